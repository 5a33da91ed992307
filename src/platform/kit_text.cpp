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
#include <unordered_map>

#include "platform/kit_internal.h"

namespace {

struct Font {
  TTF_Font* ttf = nullptr;
  TTF_Font* latin = nullptr; // for text in Latin script alone; null: ttf draws everything
  int antialiased = 1;
};

struct RenderedText {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
};

std::unordered_map<int32_t, Font> fonts;
int32_t nextFontHandle = 1;

// Least recently used cache of rendered strings.
constexpr size_t TEXT_CACHE_LIMIT = 512;
std::list<std::string> cacheOrder;
struct CacheEntry {
  RenderedText text;
  std::list<std::string>::iterator pos;
};
std::unordered_map<std::string, CacheEntry> textCache;

iconv_t sjisToUtf8 = reinterpret_cast<iconv_t>(-1);

const char* findFontFile() {
  if (const char* env = std::getenv("FENNROW_FONT")) return env;
  static const char* candidates[] = {
      "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
      "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
      "/usr/share/fonts/truetype/takao-gothic/TakaoGothic.ttf",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* c : candidates)
    if (FILE* f = std::fopen(c, "rb")) {
      std::fclose(f);
      return c;
    }
  return nullptr;
}

// A proportional font made for Latin script: English reads spaced as it
// should, with real punctuation, where the Japanese font gives every letter
// the same width and draws quotes full-width.
const char* findLatinFontFile() {
  if (const char* env = std::getenv("FENNROW_LATIN_FONT")) return *env ? env : nullptr;
  if (std::getenv("FENNROW_FONT")) return nullptr; // one chosen font draws everything
  // Condensed first: a page row of 60 capitals still fits the window.
  static const char* candidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
  };
  for (const char* c : candidates)
    if (FILE* f = std::fopen(c, "rb")) {
      std::fclose(f);
      return c;
    }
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
  std::string out(sjis.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  char* o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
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
  if (sjisToUtf8 != reinterpret_cast<iconv_t>(-1)) iconv_close(sjisToUtf8);
  sjisToUtf8 = reinterpret_cast<iconv_t>(-1);
  TTF_Quit();
}

int createFont(const char* name, int size, int thickness, int type, int charset, int edge, int italic) {
  if (!TTF_WasInit() || size <= 0 || size > 256) return -1;
  const char* file = findFontFile();
  if (!file) {
    std::fprintf(stderr, "fennrow: no font found for %s (install fonts-ipafont-gothic or set FENNROW_FONT)\n",
                 name ? name : "");
    return -1;
  }
  TTF_Font* f = TTF_OpenFont(file, size);
  if (!f) {
    std::fprintf(stderr, "fennrow: cannot open font %s: %s\n", file, TTF_GetError());
    return -1;
  }
  TTF_Font* latin = nullptr;
  if (const char* latinFile = findLatinFontFile()) latin = TTF_OpenFont(latinFile, size);
  if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
  if (italic && latin) TTF_SetFontStyle(latin, TTF_STYLE_ITALIC);
  int32_t h = nextFontHandle++;
  fonts[h] = Font{f, latin, type == FONT_ANTIALIASED ? 1 : 0};
  return h;
}

void drawFormattedText(int x, int y, uint32_t colour, int font, const char* format, ...) {
  auto it = fonts.find(font);
  if (it == fonts.end() || !format || kit.skipDrawing) return;
  char buf[2048];
  va_list ap;
  va_start(ap, format);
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
