// The browser build: frames go straight to the canvas and yield to the page,
// saves persist in IndexedDB, and script text is decoded by a table (the
// browser's C library has no code page 932). Only the browser build compiles
// any of this.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit_internal.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
// An animation frame this close to the due time is taken: displays faster
// than 60 Hz skip the frames in between, a 60 Hz one never waits two.
constexpr double DUE_MARGIN_MS = 4.0;

double nextDueMs = -1;
double frameStartMs = -1;
// Time the game slept within the current frame (the dungeon's own pacing
// after a present): the page runs meanwhile, so it is no part of the frame's
// cost.
double sleptMs = 0;

// Records the cost of the frame just drawn, the time slept within it and the
// input reads so far (for the page's frame report and the browser test), then
// sleeps through animation frames until the due time, and while the tab is
// hidden. The game's stack is
// unwound meanwhile (Asyncify), so the page stays live.
EM_ASYNC_JS(void, awaitAnimationFrame, (double costMs, double sleptMs, double dueMs, double marginMs, int reads), {
  Module['inputReads'] = reads;
  Module['fennrowFrameCost'](costMs, sleptMs);
  do {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
  } while (performance.now() < dueMs - marginMs);
  // A hidden tab: the game waits here until it is shown again.
  if (document.hidden) {
    Module['fennrowHiddenPauses'] = (Module['fennrowHiddenPauses'] || 0) + 1;
    while (document.hidden)
      await new Promise(function(resolve) { document.addEventListener('visibilitychange', resolve, {once: true}); });
  }
});

// Puts RGBA pixels (640 x 480, in the module's memory) on the canvas.
EM_JS(void, putCanvasPixels, (const uint8_t* rgba, int w, int h), {
  var ctx = Module['fennrowContext'];
  if (!ctx) ctx = Module['fennrowContext'] = Module['canvas'].getContext('2d', {alpha: false});
  ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
});

// Waits while the page fetches the content set holding path, when that set is
// not here yet (the page then says how much is left over the last frame,
// which is the game's loading screen where a set is first needed).
EM_ASYNC_JS(void, fetchContentSetFor, (const char* path), {
  if (Module['fennrowNeed']) await Module['fennrowNeed'](UTF8ToString(path));
});

struct Cp932Entry {
  uint16_t code;
  uint16_t unicode;
};
constexpr Cp932Entry cp932Table[] = {
#include "cp932_table.inc"
};

// The Unicode code point of a single- or double-byte code; -1 when the code
// page has none.
long cp932Lookup(int code) {
  const Cp932Entry* end = cp932Table + sizeof cp932Table / sizeof cp932Table[0];
  const Cp932Entry* e =
      std::lower_bound(cp932Table, end, code, [](const Cp932Entry& a, int c) { return a.code < c; });
  return e != end && e->code == code ? e->unicode : -1;
}

void appendUtf8(std::string& out, long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The code of each code point the table has, by code point (the lowest code
// where two share one: both decode to the same character).
const std::vector<Cp932Entry>& byUnicode() {
  static std::vector<Cp932Entry> table = [] {
    std::vector<Cp932Entry> t(std::begin(cp932Table), std::end(cp932Table));
    std::stable_sort(t.begin(), t.end(), [](const Cp932Entry& a, const Cp932Entry& b) { return a.unicode < b.unicode; });
    return t;
  }();
  return table;
}

} // namespace

bool kitWebUtf8ToCp932(const std::string& in, std::string* out) {
  const std::vector<Cp932Entry>& t = byUnicode();
  out->clear();
  for (size_t i = 0; i < in.size();) {
    const unsigned char b = static_cast<unsigned char>(in[i]);
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > in.size()) return false;
    long cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(in[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    i += n;
    auto e = std::lower_bound(t.begin(), t.end(), cp, [](const Cp932Entry& a, long c) { return a.unicode < c; });
    if (e == t.end() || e->unicode != cp) return false;
    if (e->code > 0xFF) *out += static_cast<char>(e->code >> 8);
    *out += static_cast<char>(e->code & 0xFF);
  }
  return true;
}

void kitWebAwaitFrame() {
  double now = emscripten_get_now();
  double cost = frameStartMs < 0 ? 0 : now - frameStartMs - sleptMs;
  // More than a frame late (a long load, a hidden tab): a fresh schedule
  // rather than frames rushed to catch up.
  if (nextDueMs < 0 || now - nextDueMs > FRAME_MS) nextDueMs = now;
  awaitAnimationFrame(cost, sleptMs, nextDueMs, DUE_MARGIN_MS, kit.reads);
  nextDueMs += FRAME_MS;
  frameStartMs = emscripten_get_now();
  sleptMs = 0;
}

void kitWebSleep(int ms) {
  double start = emscripten_get_now();
  emscripten_sleep(static_cast<unsigned>(ms));
  sleptMs += emscripten_get_now() - start;
}

void kitWebShowFrame(const uint32_t* backBuffer) {
  static std::vector<uint32_t> rgba(static_cast<size_t>(SCREEN_W) * SCREEN_H);
  // XRGB8888 words to the canvas's R, G, B, A bytes.
  for (size_t i = 0; i < rgba.size(); ++i) {
    uint32_t p = backBuffer[i];
    rgba[i] = 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
  putCanvasPixels(reinterpret_cast<const uint8_t*>(rgba.data()), SCREEN_W, SCREEN_H);
}

void kitWebFetchContentFor(const char* path) {
  // Asking first keeps the usual load, whose set is in, from unwinding the
  // stack.
  if (EM_ASM_INT({ return Module['fennrowSetToFetch'] && Module['fennrowSetToFetch'](UTF8ToString($0)) ? 1 : 0; },
                 path))
    fetchContentSetFor(path);
}

bool kitWebSizeOfComingImage(const char* path, int* w, int* h) {
  int size = EM_ASM_INT({ return Module['fennrowComingImage'] ? Module['fennrowComingImage'](UTF8ToString($0)) : 0; },
                        path);
  if (size <= 0) return false;
  *w = size >> 16;
  *h = size & 0xFFFF;
  return true;
}

// The bits the page holds: the touch controls', and Escape, which the page
// keeps from SDL (in fullscreen the browser takes it) and holds for the game
// itself until the game has read it.
int kitWebTouchBits() {
  return EM_ASM_INT({ return (Module['fennrowTouchBits'] | 0) | (Module['fennrowKeyBits'] | 0); });
}

void kitWebGameEnded() {
  EM_ASM({ if (Module['fennrowGameEnded']) Module['fennrowGameEnded'](); });
}

void kitWebPersistFiles() {
  // (A check run under node has no page that stores the files.)
  EM_ASM({ if (Module['fennrowPersist']) Module['fennrowPersist'](); });
}

std::string kitWebCp932ToUtf8(const std::string& in) {
  std::string out;
  out.reserve(in.size() * 3 / 2);
  for (size_t i = 0; i < in.size();) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    long cp = -1;
    size_t used = 1;
    if (isLeadByte(b)) {
      if (i + 1 < in.size()) {
        cp = cp932Lookup(b * 256 + static_cast<unsigned char>(in[i + 1]));
        used = 2;
      }
    } else {
      cp = cp932Lookup(b);
    }
    // As on the desktop, a byte that does not convert shows as '?' and the
    // next byte starts afresh.
    if (cp < 0) {
      out += '?';
      used = 1;
    } else {
      appendUtf8(out, cp);
    }
    i += used;
  }
  return out;
}
#endif
