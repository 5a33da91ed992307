// Images and drawing into the software back buffer (or an off-screen image).
#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <pthread.h>
#include <unistd.h>

#include "archive/archive.h"
#include "files/file_read.h"
#include "platform/kit_internal.h"

namespace {

// Pixels of one loaded file or off-screen image. A PNG keeps its file bytes
// and is decoded on its first draw, or before that by a background thread
// that works through the images of a set in load order, so start-up reads
// files but decodes nothing on its way. Decoded pixels that were not drawn
// for a while are dropped again (and decoded anew when drawn) once the cache
// outgrows its budget.
struct Pixels {
  std::vector<uint32_t> px;     // ARGB8888, straight alpha; valid once ready
  std::atomic<bool> ready{false};
  std::vector<uint8_t> packed;  // the PNG file, for decoding on demand
  std::string path;             // for the message of a failed decode
  int w = 0, h = 0;
  bool pinned = false;  // drawn into or made here: the pixels exist nowhere else
  bool broken = false;  // the decode failed; draws nothing from now on (under decodeLock)
#ifdef __EMSCRIPTEN__
  bool fetchLater = false;  // its content set is still coming: read on the first draw
#endif
  uint64_t lastUse = 0;
};

// An image is a rectangle of shared pixels: strips cut one load into tiles.
struct Image {
  std::shared_ptr<Pixels> pixels;
  int ox = 0, oy = 0, w = 0, h = 0;
};

// Handles count up and are never reused, so a freed handle stays invalid.
std::unordered_map<int32_t, Image> images;
int32_t nextImageHandle = 0x10000;

// Decoded pixels kept beyond this are dropped, least recently drawn first.
constexpr size_t DECODED_BUDGET_BYTES = size_t(64) << 20;
// The background thread decodes at most this much per resource set, and no
// single image larger than PREWARM_LARGEST_BYTES (those wait for their draw).
// A long run of separately loaded images of one size is a gallery that is
// shown a few at a time (the bust-ups): only its first PREWARM_RUN are
// decoded ahead, so that it does not use up the budget of the images after
// it. Small images (icons, pieces) are cheap and always go.
constexpr size_t PREWARM_BUDGET_BYTES = size_t(56) << 20;
constexpr size_t PREWARM_LARGEST_BYTES = size_t(6) << 20;
constexpr size_t PREWARM_SMALL_BYTES = size_t(64) << 10;
constexpr int PREWARM_RUN = 4;

// The background thread's state lives for the whole process (never
// destroyed), so that exiting while it waits is safe.
struct PrewarmState {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Pixels>> queue;
  const Pixels* decoding = nullptr; // the one the thread is on
  size_t queuedBytes = 0;           // queued since the last bulk free
  int runW = 0, runH = 0, runLength = 0; // the run of same-sized loads so far
  bool stop = false;
  std::thread thread;
  pid_t threadProcess = 0; // the thread runs only in the process that made it
  bool forkHandlersSet = false;
};
PrewarmState& prewarm = *new PrewarmState;
std::mutex& decodeLock = prewarm.lock;
std::condition_variable& decodeChanged = prewarm.changed;
std::deque<std::shared_ptr<Pixels>>& prewarmQueue = prewarm.queue;
const Pixels*& prewarming = prewarm.decoding;
size_t& prewarmQueuedBytes = prewarm.queuedBytes;
bool& prewarmStop = prewarm.stop;
std::thread& prewarmThread = prewarm.thread;
size_t decodedBytes = 0; // an estimate, recounted whenever it passes the budget
uint64_t useClock = 0;

int drawTarget = DRAW_BACK_BUFFER;
int blendMode = BLEND_NONE;
int blendAlpha = 255;
int brightR = 255, brightG = 255, brightB = 255;

Image* findImage(int h) {
  if (h < 0) return nullptr;
  auto it = images.find(h);
  return it == images.end() ? nullptr : &it->second;
}

int32_t addImage(Image img) {
  int32_t h = nextImageHandle++;
  images.emplace(h, std::move(img));
  return h;
}

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t crc32Of(const uint8_t* p, size_t n) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), p, static_cast<uInt>(n)));
}

bool isPng(const std::vector<uint8_t>& b) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), signature, 8) == 0;
}

// Everything about a PNG that can be known without inflating it: the chunk
// structure, every chunk's checksum, a sane header and image data up to the
// end chunk. Returns an empty string when it holds, else the reason.
std::string checkPng(const std::vector<uint8_t>& b, int& w, int& h) {
  size_t at = 8;
  bool header = false, data = false;
  while (true) {
    if (b.size() - at < 12) return "truncated";
    uint32_t len = bigEndian32(&b[at]);
    if (len > b.size() - at - 12) return "truncated";
    const uint8_t* type = &b[at + 4];
    if (bigEndian32(&b[at + 8 + len]) != crc32Of(type, len + 4)) return "damaged (checksum)";
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return "no header";
      uint32_t iw = bigEndian32(type + 4), ih = bigEndian32(type + 8);
      uint8_t depth = type[12], colour = type[13];
      bool known = (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                   (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                   ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
      if (!known || iw == 0 || ih == 0 || iw > 16384 || ih > 16384) return "unsupported header";
      w = int(iw);
      h = int(ih);
      header = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      data = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return data ? "" : "no image data";
    }
    at += 12 + size_t(len);
  }
}

// Decodes a whole image file (any format the image library reads).
bool decodeInto(const std::vector<uint8_t>& bytes, const char* path, Pixels& p) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    std::fprintf(stderr, "fennrow: cannot decode image %s: %s\n", path, IMG_GetError());
    return false;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) {
    std::fprintf(stderr, "fennrow: cannot convert image %s: %s\n", path, SDL_GetError());
    return false;
  }
  if (p.w != 0 && (conv->w != p.w || conv->h != p.h)) {
    std::fprintf(stderr, "fennrow: image %s decodes to another size than its header says\n", path);
    SDL_FreeSurface(conv);
    return false;
  }
  p.w = conv->w;
  p.h = conv->h;
  p.px.clear();
  p.px.reserve(static_cast<size_t>(p.w) * p.h);
  SDL_LockSurface(conv);
  for (int y = 0; y < p.h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(conv->pixels) + y * conv->pitch);
    p.px.insert(p.px.end(), row, row + p.w);
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return true;
}

// Drops the least recently drawn decoded pixels that can be decoded again
// until the cache fits its budget; `keep` stays.
void trimDecoded(const Pixels* keep) {
  std::vector<Pixels*> held;
  size_t total = 0;
  for (auto& e : images) {
    Pixels* p = e.second.pixels.get();
    if (!p->ready.load(std::memory_order_acquire) || std::find(held.begin(), held.end(), p) != held.end()) continue;
    held.push_back(p);
    total += p->px.size() * 4;
  }
  decodedBytes = total;
  if (total <= DECODED_BUDGET_BYTES) return;
  std::sort(held.begin(), held.end(), [](const Pixels* a, const Pixels* b) { return a->lastUse < b->lastUse; });
  for (Pixels* p : held) {
    if (decodedBytes <= DECODED_BUDGET_BYTES * 3 / 4) break;
    if (p == keep || p->pinned || p->packed.empty()) continue;
    decodedBytes -= p->px.size() * 4;
    p->ready.store(false, std::memory_order_release);
    std::vector<uint32_t>().swap(p->px);
  }
}

// Decodes the next queued image; hold is locked on entry and on return.
void decodeNextQueued(std::unique_lock<std::mutex>& hold, bool markDecoding) {
  std::shared_ptr<Pixels> p = prewarmQueue.front();
  prewarmQueue.pop_front();
  if (markDecoding) prewarming = p.get();
  hold.unlock();
  Pixels fresh;
  fresh.w = p->w;
  fresh.h = p->h;
  bool ok = decodeInto(p->packed, p->path.c_str(), fresh);
  hold.lock();
  if (ok) {
    p->px.swap(fresh.px);
    p->ready.store(true, std::memory_order_release);
  } else {
    p->broken = true;
  }
  if (markDecoding) prewarming = nullptr;
  decodeChanged.notify_all();
}

[[maybe_unused]] void prewarmImages() { // (no thread in the browser build)
  std::unique_lock<std::mutex> hold(decodeLock);
  while (true) {
    decodeChanged.wait(hold, [] { return prewarmStop || !prewarmQueue.empty(); });
    if (prewarmStop) break;
    decodeNextQueued(hold, true);
  }
  // SDL keeps an error message per thread and frees it only for its own
  // threads: a failed decode here would otherwise leak it.
  SDL_TLSCleanup();
}

bool loadedSincePresent = false;

// Queues a freshly read image for the background thread.
void queuePrewarm(const std::shared_ptr<Pixels>& p) {
  if (kit.skipDrawing) return;
  size_t bytes = size_t(p->w) * p->h * 4;
  std::lock_guard<std::mutex> hold(decodeLock);
  if (p->w == prewarm.runW && p->h == prewarm.runH) {
    ++prewarm.runLength;
  } else {
    prewarm.runW = p->w;
    prewarm.runH = p->h;
    prewarm.runLength = 1;
  }
  if (prewarm.runLength > PREWARM_RUN && bytes > PREWARM_SMALL_BYTES) return;
  if (bytes > PREWARM_LARGEST_BYTES || prewarmQueuedBytes + bytes > PREWARM_BUDGET_BYTES) return;
  prewarmQueuedBytes += bytes;
#ifndef __EMSCRIPTEN__
  // (The browser build has no threads: what is queued is decoded as the
  // loading frame is presented, or on first draw.)
  if (!prewarm.forkHandlersSet) {
    // A forked copy of the process (a test's death test) has no thread: the
    // image it was on and everything queued is decoded on demand there.
    pthread_atfork([] { prewarm.lock.lock(); }, [] { prewarm.lock.unlock(); },
                   [] {
                     prewarm.decoding = nullptr;
                     prewarm.lock.unlock();
                   });
    prewarm.forkHandlersSet = true;
  }
  if (!prewarmThread.joinable()) {
    prewarmStop = false;
    prewarmThread = std::thread(prewarmImages);
    prewarm.threadProcess = getpid();
  }
#endif
  prewarmQueue.push_back(p);
  decodeChanged.notify_all();
}

// Forgets what is queued (a bulk free); the image being decoded finishes.
void clearPrewarm() {
  std::lock_guard<std::mutex> hold(decodeLock);
  prewarmQueue.clear();
  prewarmQueuedBytes = 0;
}

#ifdef __EMSCRIPTEN__
// The browser: an image whose content set was still being fetched when it
// was loaded is read on its first draw, waiting for the set if need be.
void readFetchedImage(Pixels& p) {
  p.fetchLater = false;
  kitWebFetchContentFor(p.path.c_str());
  std::string err;
  int w = 0, h = 0;
  if (!readResourceFile(p.path.c_str(), p.packed, err)) {
    std::fprintf(stderr, "fennrow: cannot load image %s\n", err.c_str());
  } else if (std::string why = checkPng(p.packed, w, h); !why.empty() || w != p.w || h != p.h) {
    std::fprintf(stderr, "fennrow: cannot decode image %s: %s\n", p.path.c_str(),
                 why.empty() ? "not the size the content list gives" : why.c_str());
    p.packed.clear();
  }
}
#endif

// The pixels of an image, decoded now if they were not yet; null when the
// image cannot be decoded.
const uint32_t* pixelsOf(Pixels& p) {
  p.lastUse = ++useClock;
  if (p.ready.load(std::memory_order_acquire)) return p.px.data();
#ifdef __EMSCRIPTEN__
  if (p.fetchLater) readFetchedImage(p);
#endif
  if (p.packed.empty()) return nullptr;
  {
    std::unique_lock<std::mutex> hold(decodeLock);
    // The background thread is on it: it is nearly done.
    decodeChanged.wait(hold, [&] { return prewarming != &p; });
    if (p.broken) return nullptr;
    if (!p.ready.load(std::memory_order_acquire)) {
      auto it = std::find_if(prewarmQueue.begin(), prewarmQueue.end(),
                             [&](const std::shared_ptr<Pixels>& q) { return q.get() == &p; });
      if (it != prewarmQueue.end()) prewarmQueue.erase(it);
    }
  }
  if (!p.ready.load(std::memory_order_acquire)) {
    if (!decodeInto(p.packed, p.path.c_str(), p)) {
      std::lock_guard<std::mutex> hold(decodeLock);
      p.broken = true;
      return nullptr;
    }
    p.ready.store(true, std::memory_order_release);
  }
  decodedBytes += p.px.size() * 4;
  if (decodedBytes > DECODED_BUDGET_BYTES) trimDecoded(&p);
  return p.px.data();
}

// Pixels that are about to be drawn into: decoded, and kept from then on.
Pixels* writablePixels(Image* img) {
  if (!img || !pixelsOf(*img->pixels)) return nullptr;
  img->pixels->pinned = true;
  return img->pixels.get();
}

// Reads an image file. A PNG is checked but not decoded yet.
std::shared_ptr<Pixels> readImage(const char* path) {
  auto p = std::make_shared<Pixels>();
  std::string err;
#ifdef __EMSCRIPTEN__
  // Its set still coming: the size is in the page's content list, the
  // pixels are read when first drawn.
  if (kitWebSizeOfComingImage(path, &p->w, &p->h)) {
    p->path = path;
    p->fetchLater = true;
    return p;
  }
  kitWebFetchContentFor(path);
#endif
  if (!readResourceFile(path, p->packed, err)) {
    std::fprintf(stderr, "fennrow: cannot load image %s\n", err.c_str());
    return nullptr;
  }
  if (!isPng(p->packed)) {
    // Other formats are decoded at once.
    std::vector<uint8_t> bytes;
    bytes.swap(p->packed);
    if (!decodeInto(bytes, path, *p)) return nullptr;
    p->pinned = true;
    p->ready = true;
    decodedBytes += p->px.size() * 4;
    return p;
  }
  std::string why = checkPng(p->packed, p->w, p->h);
  if (!why.empty()) {
    std::fprintf(stderr, "fennrow: cannot decode image %s: %s\n", path, why.c_str());
    return nullptr;
  }
  p->packed.shrink_to_fit();
  p->path = path;
  queuePrewarm(p);
  loadedSincePresent = true;
  return p;
}

inline uint32_t mixChannel(uint32_t s, uint32_t d, uint32_t a) { return (s * a + d * (255 - a) + 127) / 255; }

// Clips a w x h rectangle at (x, y) against a canvas; returns false when empty.
bool clip(const Canvas& c, int& x, int& y, int& w, int& h, int& sx, int& sy) {
  sx = sy = 0;
  if (x < 0) { sx = -x; w += x; x = 0; }
  if (y < 0) { sy = -y; h += y; y = 0; }
  if (x + w > c.w) w = c.w - x;
  if (y + h > c.h) h = c.h - y;
  return w > 0 && h > 0;
}

} // namespace

int kitInitImages() {
  kit.backBuffer.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0xFF000000u);
  kit.lastFrame.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0xFF000000u);
  int flags = IMG_INIT_PNG;
  if ((IMG_Init(flags) & flags) != flags) {
    std::fprintf(stderr, "fennrow: SDL_image: %s\n", IMG_GetError());
    return -1;
  }
  return 0;
}

void kitShutdownImages() {
  {
    std::lock_guard<std::mutex> hold(decodeLock);
    prewarmStop = true;
    prewarmQueue.clear();
    prewarmQueuedBytes = 0;
    decodeChanged.notify_all();
  }
  if (prewarmThread.joinable() && prewarm.threadProcess == getpid()) prewarmThread.join();
  images.clear();
  decodedBytes = 0;
  IMG_Quit();
}

void kitFinishPrewarm() {
  bool loaded = loadedSincePresent;
  loadedSincePresent = false;
  // The first frame is the start-up's: it is shown at once and the thread
  // goes on in the background.
  if (!loaded || kit.frames == 0) return;
  std::unique_lock<std::mutex> hold(decodeLock);
  while (!prewarmQueue.empty()) decodeNextQueued(hold, false);
  decodeChanged.wait(hold, [] { return prewarming == nullptr; });
}

Canvas kitTarget() {
  if (drawTarget != DRAW_BACK_BUFFER) {
    if (Pixels* p = writablePixels(findImage(drawTarget))) {
      Image* img = findImage(drawTarget);
      return Canvas{p->px.data() + static_cast<size_t>(img->oy) * p->w + img->ox, p->w, img->w, img->h};
    }
  }
  if (kit.backBuffer.empty()) kit.backBuffer.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0xFF000000u);
  return Canvas{kit.backBuffer.data(), SCREEN_W, SCREEN_W, SCREEN_H};
}

namespace {

// The per-pixel work of a blit, specialised so that the common case (no
// mirroring, no tint, no global alpha) runs without per-pixel branches on them.
template <bool Mirrored, bool Tinted, bool GlobalAlpha>
void blitRows(const uint32_t* src, int srcStride, int sw, int sx, int sy, uint32_t* dst, int dstStride, int w, int h,
              bool trans, uint32_t globalA) {
  for (int row = 0; row < h; ++row) {
    const uint32_t* s = src + static_cast<size_t>(sy + row) * srcStride;
    uint32_t* d = dst + static_cast<size_t>(row) * dstStride;
    for (int col = 0; col < w; ++col) {
      uint32_t p = Mirrored ? s[sw - 1 - (sx + col)] : s[sx + col];
      uint32_t a = trans ? (p >> 24) : 255u;
      if (GlobalAlpha) a = (a * globalA + 127) / 255;
      if (a == 0) continue;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (Tinted) {
        r = r * brightR / 255;
        g = g * brightG / 255;
        b = b * brightB / 255;
      }
      if (a == 255) {
        d[col] = 0xFF000000u | (r << 16) | (g << 8) | b;
      } else {
        uint32_t q = d[col];
        d[col] = 0xFF000000u | (mixChannel(r, (q >> 16) & 0xFF, a) << 16) | (mixChannel(g, (q >> 8) & 0xFF, a) << 8) |
                 mixChannel(b, q & 0xFF, a);
      }
    }
  }
}

// x / 255, exact for x below 65535, with shifts instead of a division.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t blendPixel(uint32_t p, uint32_t q) {
  const uint32_t a = p >> 24, na = 255 - a;
  const uint32_t r = div255(((p >> 16) & 0xFF) * a + ((q >> 16) & 0xFF) * na + 127);
  const uint32_t g = div255(((p >> 8) & 0xFF) * a + ((q >> 8) & 0xFF) * na + 127);
  const uint32_t b = div255((p & 0xFF) * a + (q & 0xFF) * na + 127);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The common blit (no mirroring, tint or global alpha), the bulk of every
// frame. Pixels go in runs of eight: a run wholly opaque is copied, one wholly
// transparent skipped, and any other blended without a branch per pixel (a
// blend with alpha 255 gives the source and with alpha 0 the destination
// exactly), so the compiler can work on several pixels at once.
void blitPlainRows(const uint32_t* src, int srcStride, int sx, int sy, uint32_t* dst, int dstStride, int w, int h,
                   bool trans) {
  constexpr int RUN = 8;
  for (int row = 0; row < h; ++row) {
    const uint32_t* __restrict s = src + static_cast<size_t>(sy + row) * srcStride + sx;
    uint32_t* __restrict d = dst + static_cast<size_t>(row) * dstStride;
    if (!trans) {
      for (int col = 0; col < w; ++col) d[col] = s[col] | 0xFF000000u;
      continue;
    }
    int col = 0;
    for (; col + RUN <= w; col += RUN) {
      uint32_t all = 0xFFFFFFFFu, any = 0;
      for (int k = 0; k < RUN; ++k) {
        all &= s[col + k];
        any |= s[col + k];
      }
      if ((all >> 24) == 255) {
        for (int k = 0; k < RUN; ++k) d[col + k] = s[col + k];
      } else if ((any >> 24) != 0) {
        for (int k = 0; k < RUN; ++k) d[col + k] = blendPixel(s[col + k], d[col + k]);
      }
    }
    for (; col < w; ++col) d[col] = blendPixel(s[col], d[col]);
  }
}

} // namespace

void kitBlit(const uint32_t* src, int srcStride, int sw, int sh, int dx, int dy, int trans, int mirrored) {
  if (kit.skipDrawing) return;
  Canvas c = kitTarget();
  int x = dx, y = dy, w = sw, h = sh, sx, sy;
  if (!clip(c, x, y, w, h, sx, sy)) return;
  const bool tinted = brightR != 255 || brightG != 255 || brightB != 255;
  const uint32_t globalA = blendMode == BLEND_ALPHA ? static_cast<uint32_t>(std::clamp(blendAlpha, 0, 255)) : 255u;
  if (globalA == 0) return;
  uint32_t* d = c.px + static_cast<size_t>(y) * c.stride + x;
  const bool t = trans != 0;
  if (!mirrored && !tinted && globalA == 255) {
    blitPlainRows(src, srcStride, sx, sy, d, c.stride, w, h, t);
  } else if (mirrored) {
    blitRows<true, true, true>(src, srcStride, sw, sx, sy, d, c.stride, w, h, t, globalA);
  } else {
    blitRows<false, true, true>(src, srcStride, sw, sx, sy, d, c.stride, w, h, t, globalA);
  }
}

void clearScreen() {
  if (kit.skipDrawing) return;
  Canvas c = kitTarget();
  for (int y = 0; y < c.h; ++y) std::fill_n(c.px + static_cast<size_t>(y) * c.stride, c.w, 0xFF000000u);
}

void setDrawTarget(int target) {
  if (target == DRAW_BACK_BUFFER || writablePixels(findImage(target))) drawTarget = target;
}

int loadImage(const char* path) {
  auto p = readImage(path);
  if (!p) return -1;
  Image img{p, 0, 0, p->w, p->h};
  return addImage(std::move(img));
}

int imageDecodes(int image) {
  Image* img = findImage(image);
  return img && pixelsOf(*img->pixels) ? 1 : 0;
}

int loadImageStrip(const char* path, int n, int perRow, int rows, int w, int h, int* out) {
  if (!out || n <= 0) return -1;
  for (int i = 0; i < n; ++i) out[i] = -1;
  if (perRow <= 0 || rows <= 0 || w <= 0 || h <= 0) return -1;
  auto p = readImage(path);
  if (!p) return -1;
  if (p->w < perRow * w || p->h < rows * h) {
    std::fprintf(stderr, "fennrow: image %s is %dx%d, too small for %d x %d tiles of %dx%d\n", path, p->w, p->h,
                 perRow, rows, w, h);
    return -1;
  }
  for (int i = 0; i < n && i < perRow * rows; ++i) out[i] = addImage(Image{p, (i % perRow) * w, (i / perRow) * h, w, h});
  return 0;
}

void drawImage(int x, int y, int image, int trans) {
  if (kit.skipDrawing) return;
  Image* img = findImage(image);
  const uint32_t* px = img ? pixelsOf(*img->pixels) : nullptr;
  if (!px) return;
  kitBlit(px + static_cast<size_t>(img->oy) * img->pixels->w + img->ox, img->pixels->w, img->w, img->h, x, y, trans, 0);
}

void drawImageMirrored(int x, int y, int image, int trans) {
  if (kit.skipDrawing) return;
  Image* img = findImage(image);
  const uint32_t* px = img ? pixelsOf(*img->pixels) : nullptr;
  if (!px) return;
  kitBlit(px + static_cast<size_t>(img->oy) * img->pixels->w + img->ox, img->pixels->w, img->w, img->h, x, y, trans, 1);
}

void drawImageStretched(int x1, int y1, int x2, int y2, int image, int trans) {
  if (kit.skipDrawing) return;
  Image* img = findImage(image);
  const uint32_t* px = img ? pixelsOf(*img->pixels) : nullptr;
  if (!px) return;
  int dw = x2 - x1, dh = y2 - y1;
  if (dw <= 0 || dh <= 0 || dw > 16 * SCREEN_W || dh > 16 * SCREEN_H) return;
  // Nearest-neighbour scale into a scratch rectangle, then blit it.
  static std::vector<uint32_t> scratch;
  scratch.resize(static_cast<size_t>(dw) * dh);
  const int pw = img->pixels->w;
  for (int y = 0; y < dh; ++y) {
    int sy = img->oy + static_cast<int>(static_cast<int64_t>(y) * img->h / dh);
    for (int x = 0; x < dw; ++x) {
      int sx = img->ox + static_cast<int>(static_cast<int64_t>(x) * img->w / dw);
      scratch[static_cast<size_t>(y) * dw + x] = px[static_cast<size_t>(sy) * pw + sx];
    }
  }
  kitBlit(scratch.data(), dw, dw, dh, x1, y1, trans, 0);
}

void setBlendMode(int mode, int alpha) {
  blendMode = mode == BLEND_ALPHA ? BLEND_ALPHA : BLEND_NONE;
  blendAlpha = std::clamp(alpha, 0, 255);
}

void setDrawBrightness(int r, int g, int b) {
  brightR = std::clamp(r, 0, 255);
  brightG = std::clamp(g, 0, 255);
  brightB = std::clamp(b, 0, 255);
}

uint32_t colorOf(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         static_cast<uint32_t>(b & 0xFF);
}

void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  uint32_t px = 0xFF000000u | colour;
  // A solid rectangle is a one-pixel-wide source repeated (stride 0).
  static std::vector<uint32_t> solid;
  auto span = [&](int x, int y, int len, int hh) {
    if (len <= 0 || hh <= 0) return;
    solid.assign(static_cast<size_t>(len), px);
    kitBlit(solid.data(), 0, len, hh, x, y, 0, 0);
  };
  if (fill) {
    span(x1, y1, w, h);
  } else {
    span(x1, y1, w, 1);
    span(x1, y2 - 1, w, 1);
    span(x1, y1, 1, h);
    span(x2 - 1, y1, 1, h);
  }
}

int makeOffscreen(int w, int h) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return -1;
  auto p = std::make_shared<Pixels>();
  p->w = w;
  p->h = h;
  p->px.assign(static_cast<size_t>(w) * h, 0xFF000000u);
  p->ready = true;
  p->pinned = true;
  decodedBytes += p->px.size() * 4;
  return addImage(Image{p, 0, 0, w, h});
}

void captureScreen(int x1, int y1, int x2, int y2, int image) {
  if (kit.skipDrawing) return;
  Image* img = findImage(image);
  if (kit.backBuffer.empty()) return;
  Pixels* target = writablePixels(img);
  if (!target) return;
  Pixels& p = *target;
  for (int y = y1; y < y2; ++y) {
    int ty = y - y1;
    if (y < 0 || y >= SCREEN_H || ty >= img->h) continue;
    for (int x = x1; x < x2; ++x) {
      int tx = x - x1;
      if (x < 0 || x >= SCREEN_W || tx >= img->w) continue;
      p.px[static_cast<size_t>(img->oy + ty) * p.w + img->ox + tx] =
          kit.backBuffer[static_cast<size_t>(y) * SCREEN_W + x] | 0xFF000000u;
    }
  }
}

int getImageSize(int image, int* w, int* h) {
  Image* img = findImage(image);
  if (!img) return -1;
  if (w) *w = img->w;
  if (h) *h = img->h;
  return 0;
}

int deleteImage(int image) {
  if (image < 0) return -1;
  if (image == drawTarget) drawTarget = DRAW_BACK_BUFFER;
  return images.erase(image) ? 0 : -1;
}

void deleteAllImages() {
  clearPrewarm();
  images.clear();
  decodedBytes = 0;
  drawTarget = DRAW_BACK_BUFFER;
}

uint32_t backBufferPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H || kit.backBuffer.empty()) return 0;
  return kit.backBuffer[static_cast<size_t>(y) * SCREEN_W + x] & 0xFFFFFFu;
}

void copyBackBuffer(uint32_t* out) {
  if (!out || kit.backBuffer.empty()) return;
  std::copy(kit.backBuffer.begin(), kit.backBuffer.end(), out);
}

void restoreLastFrame() {
  if (kit.skipDrawing || kit.backBuffer.empty()) return;
  if (kit.lastFrame.size() == kit.backBuffer.size())
    kit.backBuffer = kit.lastFrame;
  else
    std::fill(kit.backBuffer.begin(), kit.backBuffer.end(), 0xFF000000u);
}

int saveLastFrame(const char* path) {
  if (kit.lastFrame.empty()) return -1;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(kit.lastFrame.data(), SCREEN_W, SCREEN_H, 32, SCREEN_W * 4,
                                                      SDL_PIXELFORMAT_XRGB8888);
  if (!s) return -1;
  int r = IMG_SavePNG(s, path);
  SDL_FreeSurface(s);
  if (r != 0) std::fprintf(stderr, "fennrow: cannot write %s: %s\n", path, IMG_GetError());
  return r == 0 ? 0 : -1;
}

// The window's icon, read through the file door like every file the game reads.
int kitApplyWindowIcon() {
  if (!kit.window || kit.settings.iconPath.empty()) return -1;
  std::vector<uint8_t> bytes;
  FileReadError e;
  const char* path = kit.settings.iconPath.c_str();
  if (!readWholeFile(path, 4 << 20, bytes, &e)) {
    std::fprintf(stderr, "fennrow: the window's icon %s %s\n", path, describeFileReadError(e).c_str());
    return -1;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    std::fprintf(stderr, "fennrow: cannot decode the window's icon %s: %s\n", path, IMG_GetError());
    return -1;
  }
  SDL_SetWindowIcon(kit.window, s);
  SDL_FreeSurface(s);
  kit.iconShown = 1;
  return 0;
}

int setWindowIconFile(const char* path) {
  kit.settings.iconPath = path ? path : "";
  kit.iconShown = 0;
  return kit.window ? kitApplyWindowIcon() : 0;
}

int windowIconShown() { return kit.iconShown; }
