// Fonts and text. Text arrives in Shift-JIS (code page 932), is converted to
// UTF-8 and rendered with SDL2_ttf; rendered strings are cached because scenes
// draw the same text every frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iconv.h>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/file_read.h"
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
// The sanitizer builds (GCC says so one way, clang the other).
#if defined(__SANITIZE_ADDRESS__)
#define FENNROW_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FENNROW_LEAK_CHECKED 1
#endif
#endif
#ifdef FENNROW_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/kit_internal.h"

namespace {

struct FontFile;

struct Font {
  TTF_Font* ttf = nullptr;
  TTF_Font* latin = nullptr; // for text in Latin script alone; null: ttf draws everything
  int antialiased = 1;
  const FontFile* file = nullptr; // ttf's, for reopenFonts
  int size = 0;
  int italic = 0;
};

struct RenderedText {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
};

std::unordered_map<int32_t, Font> fonts;
// Handles start at 1 and only count up, even across kitShutdownText, so an old handle can never
// name a newer font.
int32_t nextFontHandle = 1;

// Least recently used cache of rendered strings.
constexpr size_t TEXT_CACHE_LIMIT = 512;
// The front is the latest use, the back the next to be evicted. Each key here has exactly one
// entry in textCache, whose pos points back at it, so inserting, evicting and clearing must touch
// both.
std::list<std::string> cacheOrder;
struct CacheEntry {
  RenderedText text;
  std::list<std::string>::iterator pos;
};
std::unordered_map<std::string, CacheEntry> textCache;

iconv_t sjisToUtf8 = reinterpret_cast<iconv_t>(-1);

#ifndef __EMSCRIPTEN__
// Asks fontconfig for IPA Gothic, the font the game is laid out for, as the
// system names it: fontconfig knows where each distribution (or a Flatpak
// runtime) keeps its fonts and which font stands in for a missing one. Empty
// when fontconfig finds no font file at all.
std::string askFontconfig() {
#ifdef FENNROW_LEAK_CHECKED
  // fontconfig's configuration parser loses a few hundred bytes once a run
  // (fontconfig 2.14); the leak check counts what the game loses, not that.
  __lsan::ScopedDisabler fontconfigAllocations;
#endif
  std::string path;
  if (!FcInit()) return path;
  if (FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"))) {
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, want, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(want);
  }
  // Nothing else in the game uses fontconfig: its caches go with the answer.
  FcFini();
  return path;
}
#endif

// Font files, each read whole through the file door once (a pipe or a folder
// under the name must not stall or fool the start): SDL_ttf reads a font
// from these bytes for as long as it is open, so they stay until shutdown.
constexpr size_t FONT_FILE_CAP = size_t(64) << 20;
struct FontFile {
  std::string path;
  std::vector<uint8_t> bytes;
};
std::list<FontFile> fontFiles;

const char* const FONT_CANDIDATES[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/truetype/takao-gothic/TakaoGothic.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

const FontFile* fontFileAt(const char* path, FileReadError* error) {
  for (const FontFile& f : fontFiles)
    if (f.path == path) return &f;
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, FONT_FILE_CAP, bytes, error)) return nullptr;
  fontFiles.push_back(FontFile{path, std::move(bytes)});
  return &fontFiles.back();
}

// A language pack may carry the font of its script: the browser's Japanese
// pack brings its own cut of IPA Gothic, so an English player never fetches
// the kanji. Null when no pack on holds one (the desktop's packs hold none).
constexpr const char* PACK_FONT_NAME = "font//ipag.ttf";
const FontFile* packFontFile() {
  const std::string shownAs = contentFileShownAs(PACK_FONT_NAME);
  if (shownAs == PACK_FONT_NAME) return nullptr;
  for (const FontFile& f : fontFiles)
    if (f.path == shownAs) return &f;
  std::vector<uint8_t> bytes;
  FileReadError error;
  if (!readContentFile(PACK_FONT_NAME, FONT_FILE_CAP, bytes, &error)) {
    std::fprintf(stderr, "fennrow: the font %s %s; the usual font draws the text\n", shownAs.c_str(),
                 describeFileReadError(error).c_str());
    return nullptr;
  }
  fontFiles.push_back(FontFile{shownAs, std::move(bytes)});
  return &fontFiles.back();
}

// FENNROW_FONT when it is set, otherwise a language pack's font, otherwise the first of the usual fonts that
// reads; null with a line on stderr when there is none.
const FontFile* findFontFile(const char* name) {
  if (const char* env = std::getenv("FENNROW_FONT"); env && *env) {
    FileReadError error;
    const FontFile* f = fontFileAt(env, &error);
    if (!f)
      std::fprintf(stderr, "fennrow: the font FENNROW_FONT names, %s, %s\n", env, describeFileReadError(error).c_str());
    return f;
  }
  if (const FontFile* f = packFontFile()) return f;
#ifndef __EMSCRIPTEN__
  // Looked up once: fontconfig reads its caches of every font on the system.
  static std::string asked;
  static bool looked = false;
  if (!looked) {
    looked = true;
    asked = askFontconfig();
  }
  if (!asked.empty())
    if (const FontFile* f = fontFileAt(asked.c_str(), nullptr)) return f;
#endif
  // Without fontconfig's answer (and in the browser, whose file system
  // carries the font at Debian's path), the font's usual places.
  for (const char* c : FONT_CANDIDATES)
    if (const FontFile* f = fontFileAt(c, nullptr)) return f;
  std::fprintf(stderr, "fennrow: no font found for %s (install fonts-ipafont-gothic or set FENNROW_FONT)\n",
               name ? name : "");
  return nullptr;
}

// A proportional font made for Latin script: English reads spaced as it
// should, with real punctuation, where the Japanese font gives every letter
// the same width and draws quotes full-width.
const FontFile* findLatinFontFile() {
  if (const char* env = std::getenv("FENNROW_LATIN_FONT")) {
    if (!*env) return nullptr;
    FileReadError error;
    const FontFile* f = fontFileAt(env, &error);
    if (!f)
      std::fprintf(stderr, "fennrow: the font FENNROW_LATIN_FONT names, %s, %s\n", env,
                   describeFileReadError(error).c_str());
    return f;
  }
  if (std::getenv("FENNROW_FONT")) return nullptr; // one chosen font draws everything
  // Condensed first: a page row of 60 capitals still fits the window.
  static const char* candidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
  };
  for (const char* c : candidates)
    if (const FontFile* f = fontFileAt(c, nullptr)) return f;
  return nullptr;
}

// True when no character of the text needs the Japanese font: nothing from
// the CJK radicals (U+2E80) on, which holds kana, kanji and the full-width forms.
bool latinOnly(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xE3) return false; // U+3000 and up
    if (c == 0xE2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0xBA) return false;
  }
  return true;
}

// The font that draws this text.
TTF_Font* fontFor(const Font& font, const std::string& utf8) {
  return font.latin && latinOnly(utf8) ? font.latin : font.ttf;
}

std::string toUtf8(const std::string& sjis) {
  bool ascii = true;
  for (unsigned char c : sjis) ascii = ascii && c < 0x80;
  if (ascii) return sjis;
#ifdef __EMSCRIPTEN__
  return kitWebCp932ToUtf8(sjis);
#endif
  if (sjisToUtf8 == reinterpret_cast<iconv_t>(-1)) sjisToUtf8 = iconv_open("UTF-8", "CP932");
  if (sjisToUtf8 == reinterpret_cast<iconv_t>(-1)) return sjis;
  iconv(sjisToUtf8, nullptr, nullptr, nullptr, nullptr);
  // No input byte yields more than three UTF-8 bytes, so 10 bytes get room for 34.
  std::string out(sjis.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  char* o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    // iconv moves in, o and both counts past what it converted before failing, so after the '?'
    // the loop resumes right behind the bad byte.
    if (iconv(sjisToUtf8, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
      if (outLeft < 3) break;
      // An invalid byte shows as '?' rather than ending the text.
      *o++ = '?';
      --outLeft;
      ++in;
      --inLeft;
    }
  }
  out.resize(out.size() - outLeft);
  return out;
}

const RenderedText* render(int32_t fontHandle, const Font& font, uint32_t colour, const std::string& utf8) {
  std::string key = std::to_string(fontHandle) + ':' + std::to_string(colour) + ':' + utf8;
  auto it = textCache.find(key);
  if (it != textCache.end()) {
    cacheOrder.splice(cacheOrder.begin(), cacheOrder, it->second.pos);
    return &it->second.text;
  }
  SDL_Color c{static_cast<Uint8>((colour >> 16) & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
              static_cast<Uint8>(colour & 0xFF), 255};
  TTF_Font* f = fontFor(font, utf8);
  SDL_Surface* s = font.antialiased ? TTF_RenderUTF8_Blended(f, utf8.c_str(), c) : TTF_RenderUTF8_Solid(f, utf8.c_str(), c);
  if (!s) return nullptr;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return nullptr;
  RenderedText t;
  t.w = conv->w;
  t.h = conv->h;
  t.px.resize(static_cast<size_t>(t.w) * t.h);
  SDL_LockSurface(conv);
  for (int y = 0; y < t.h; ++y)
    std::memcpy(&t.px[static_cast<size_t>(y) * t.w], static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                static_cast<size_t>(t.w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  if (textCache.size() >= TEXT_CACHE_LIMIT) {
    textCache.erase(cacheOrder.back());
    cacheOrder.pop_back();
  }
  cacheOrder.push_front(key);
  auto& e = textCache[key];
  e.text = std::move(t);
  e.pos = cacheOrder.begin();
  return &e.text;
}

} // namespace

int kitInitText() {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "fennrow: SDL_ttf: %s\n", TTF_GetError());
    return -1;
  }
  return 0;
}

void kitShutdownText() {
  textCache.clear();
  cacheOrder.clear();
  for (auto& f : fonts) {
    TTF_CloseFont(f.second.ttf);
    if (f.second.latin) TTF_CloseFont(f.second.latin);
  }
  fonts.clear();
  fontFiles.clear();
  if (sjisToUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(sjisToUtf8);
  sjisToUtf8 = reinterpret_cast<iconv_t>(-1);
  TTF_Quit();
}

int createFont(const char* name, int size, int thickness, int type, int charset, int edge, int italic) {
  if (!TTF_WasInit() || size <= 0 || size > 256) return -1;
  const FontFile* file = findFontFile(name);
  if (!file) return -1;
  SDL_RWops* rw = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
  if (!f) {
    std::fprintf(stderr, "fennrow: cannot open font %s: %s\n", file->path.c_str(), TTF_GetError());
    return -1;
  }
  TTF_Font* latin = nullptr;
  if (const FontFile* latinFile = findLatinFontFile()) {
    SDL_RWops* lrw = SDL_RWFromConstMem(latinFile->bytes.data(), static_cast<int>(latinFile->bytes.size()));
    latin = lrw ? TTF_OpenFontRW(lrw, 1, size) : nullptr;
  }
  if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
  if (italic && latin) TTF_SetFontStyle(latin, TTF_STYLE_ITALIC);
  int32_t h = nextFontHandle++;
  fonts[h] = Font{f, latin, type == FONT_ANTIALIASED ? 1 : 0, file, size, italic};
  return h;
}

void awaitContentFile(const char* path) {
#ifdef __EMSCRIPTEN__
  kitWebFetchContentFor(path);
#else
  (void)path;
#endif
}

void reopenFonts() {
  if (!TTF_WasInit()) return;
  for (auto& [handle, font] : fonts) {
    const FontFile* file = findFontFile(nullptr);
    if (!file || file == font.file) continue;
    SDL_RWops* rw = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, font.size) : nullptr;
    if (!f) {
      // The font open so far keeps drawing.
      std::fprintf(stderr, "fennrow: cannot open font %s: %s\n", file->path.c_str(), TTF_GetError());
      continue;
    }
    if (font.italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    TTF_CloseFont(font.ttf);
    font.ttf = f;
    font.file = file;
  }
  textCache.clear();
  cacheOrder.clear();
}

void drawFormattedText(int x, int y, uint32_t colour, int font, const char* format, ...) {
  auto it = fonts.find(font);
  if (it == fonts.end() || !format || kit.skipDrawing) return;
  char buf[2048];
  va_list ap;
  va_start(ap, format);
  // Longer text is cut to 2047 bytes; if the cut splits a double-byte character, toUtf8 shows its
  // first half as '?'.
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (!buf[0]) return;
  const RenderedText* t = render(font, it->second, colour & 0xFFFFFFu, toUtf8(buf));
  if (t) kitBlit(t->px.data(), t->w, t->w, t->h, x, y, 1, 0);
}

int textWidth(int font, const char* text) {
  auto it = fonts.find(font);
  if (it == fonts.end() || !text || !text[0]) return 0;
  int w = 0, h = 0;
  const std::string utf8 = toUtf8(text);
  if (TTF_SizeUTF8(fontFor(it->second, utf8), utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool convertText(const char* to, const char* from, const std::string& in, std::string* out) {
#ifdef __EMSCRIPTEN__
  // The browser's C library converts no code page 932: the kit's table does
  // (a translation's UTF-8 to the Shift-JIS the game draws).
  if (!std::strcmp(to, "CP932") && !std::strcmp(from, "UTF-8")) return kitWebUtf8ToCp932(in, out);
#endif
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->assign(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out->data();
  size_t dstLeft = out->size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  out->resize(out->size() - dstLeft);
  return true;
}
