// Text through SDL2_ttf with a real font found on the machine. The font is
// looked up in a fixed order so every build on the same system draws the same
// glyphs: $FENNROW_FONT, the IPA Gothic font of Debian, then the first font
// file found under /usr/share/fonts in sorted order.
#include "draw.h"

#include "common/line_break.h"

#include <cstdio>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

// Finds one font file, renders strings with it and blends their coverage into a view in any
// colour, keeping a list of what went wrong. openFont has to run first, since it starts SDL_ttf
// and sets the path that font() opens sizes from on demand; closeFont releases the lot. Measuring,
// wrapping and shrinking go through textWidth, so layout follows the regular face. Problems
// collect under the current owner until the caller reads them through textProblems.
static std::string fontPath;
// The path is not part of the key, so entries belong to the fontPath in force when they were
// opened. Size 12 is key 24 in regular and 25 in bold.
static std::map<int, TTF_Font*> fonts; // key: size * 2 + bold
static std::map<std::string, TTF_Font*> checkFonts; // fonts opened for the glyph check, by file
static std::string textOwner;
static bool edgesChecked = true;
static std::vector<std::string> problems;

static std::string findFont() {
  // A variable naming a file that does not exist is passed over silently and the search goes on.
  if (const char* env = std::getenv("FENNROW_FONT"); env && *env && fs::exists(env)) return env;
  const char* known[] = {
      "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
      "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* k : known)
    if (fs::exists(k)) return k;
  std::vector<std::string> found;
  std::error_code ec;
  // The error code keeps an unreadable or absent directory from throwing; the walk ends there and
  // what was found so far still counts.
  for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::string p = it->path().string();
    std::string ext = it->path().extension().string();
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") found.push_back(p);
  }
  // Directory order is unspecified, so without the sort the choice could differ between machines
  // with the same fonts.
  std::sort(found.begin(), found.end());
  // A path containing "ipag" wins over fonts that sort before it.
  for (auto& p : found)
    if (p.find("ipag") != std::string::npos) return p;
  return found.empty() ? std::string() : found.front();
}

bool openFont(std::string& err) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    err = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  // Only the path is settled here; the file itself is first opened when a size is asked for.
  fontPath = findFont();
  if (fontPath.empty()) {
    err = "no font found (set FENNROW_FONT to a .ttf file)";
    return false;
  }
  return true;
}

void closeFont() {
  // Fonts must be closed before TTF_Quit, which shuts down the library they belong to.
  for (auto& f : fonts) TTF_CloseFont(f.second);
  fonts.clear();
  for (auto& f : checkFonts)
    if (f.second) TTF_CloseFont(f.second);
  checkFonts.clear();
  if (TTF_WasInit()) TTF_Quit();
}

static TTF_Font* font(int size, bool bold) {
  int key = size * 2 + (bold ? 1 : 0);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath.c_str(), size);
  if (f) {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  // A failed open is stored as null too, so it is not tried again for that key.
  fonts[key] = f;
  return f;
}

int textWidth(const std::string& s, int size) {
  TTF_Font* f = font(size, false);
  int w = 0, h = 0;
  // Zero also stands for a font that did not open or a failed measurement, which callers cannot
  // tell from empty text.
  if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

namespace {

bool hasWide(const std::string& s) {
  for (size_t at = 0; at < s.size();)
    if (isWideScript(nextCodePoint(s, &at))) return true;
  return false;
}

std::string codePointName(const std::string& s, size_t from, size_t to, uint32_t cp) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
  return "'" + s.substr(from, to - from) + "' (" + hex + ")";
}

std::vector<std::string> missingIn(TTF_Font* f, const std::string& s) {
  std::vector<std::string> missing;
  for (size_t at = 0; at < s.size();) {
    // nextCodePoint moves the index on, so the start is kept to cut out the character's own bytes
    // for the report.
    size_t from = at;
    uint32_t cp = nextCodePoint(s, &at);
    if (cp == '\n' || cp == ' ') continue;
    if (!f || !TTF_GlyphIsProvided32(f, cp)) missing.push_back(codePointName(s, from, at, cp));
  }
  return missing;
}

void noteProblem(const std::string& what) {
  const std::string line = (textOwner.empty() ? std::string() : textOwner + ": ") + what;
  // Identical lines are kept once: outlinedText draws a string nine times, and a missing glyph
  // would otherwise be listed for each pass.
  if (std::find(problems.begin(), problems.end(), line) == problems.end()) problems.push_back(line);
}

} // namespace

void setTextOwner(const std::string& picture, bool checkEdges) {
  textOwner = picture;
  edgesChecked = checkEdges;
}
std::vector<std::string>& textProblems() { return problems; }
const std::string& pictureFontPath() { return fontPath; }

std::vector<std::string> missingGlyphs(const std::string& fontFile, const std::string& s) {
  auto it = checkFonts.find(fontFile);
  // A file that cannot be opened is cached as null, and missingIn then reports every character
  // except spaces and newlines.
  if (it == checkFonts.end()) it = checkFonts.emplace(fontFile, TTF_OpenFont(fontFile.c_str(), 16)).first;
  return missingIn(it->second, s);
}

int fitSize(const std::string& s, int size, int w) {
  // The floor only stops the shrinking: a size already below it is returned unchanged.
  const int readable = hasWide(s) ? 10 : 8;
  while (size > readable && textWidth(s, size) > w) --size;
  if (textWidth(s, size) > w)
    noteProblem("\"" + s + "\" does not fit in " + std::to_string(w) + " px even at the readable size " +
                std::to_string(size));
  return size;
}

int text(const View& v, int x, int y, const std::string& s, int size, Rgba c, Align al, bool bold) {
  TTF_Font* f = font(size, bold);
  if (!f || s.empty()) return 0;
  for (const std::string& m : missingIn(f, s))
    noteProblem("the font " + fontPath + " has no glyph for " + m + " in \"" + s + "\"");
  // Rendered in white because only the alpha is used; the colour comes from c when blending.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return 0;
  // The fixed format puts alpha in the top byte, which the shift below relies on.
  SDL_Surface* g = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(glyphs);
  if (!g) return 0;
  int w = g->w;
  // With x = 50 and a width of 21, centred text starts at 40 and right-aligned text at 29.
  int x0 = al == CENTRE_ALIGN ? x - w / 2 : al == RIGHT_ALIGN ? x - w : x;
  SDL_LockSurface(g);
  int outside = 0;
  for (int yy = 0; yy < g->h; ++yy) {
    const uint32_t* row = (const uint32_t*)((const uint8_t*)g->pixels + yy * g->pitch);
    for (int xx = 0; xx < g->w; ++xx) {
      int a = (int)(row[xx] >> 24);
      if (!a) continue;
      // Coverage scales the colour's own alpha: 128 of 255 with c.a = 128 gives 64.
      blendPixel(v, x0 + xx, y + yy, withAlpha(c, a * c.a / 255));
      // A glyph's faint edge may touch the border; its body may not.
      const int px = x0 + xx, py = y + yy;
      if (a >= 128 && (px < 0 || py < 0 || px >= v.w || py >= v.h)) ++outside;
    }
  }
  if (outside && edgesChecked) noteProblem("\"" + s + "\" is drawn partly outside its picture (" + std::to_string(outside) + " pixels)");
  SDL_UnlockSurface(g);
  SDL_FreeSurface(g);
  return w;
}

int outlinedText(const View& v, int x, int y, const std::string& s, int size, Rgba c, Rgba edge, Align al) {
  static const int d[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
  // The edge passes come first so the final pass covers their middle; they reach one pixel further
  // out on each side, and the edge check applies to them as well.
  for (auto& o : d) text(v, x + o[0], y + o[1], s, size, edge, al);
  return text(v, x, y, s, size, c, al);
}

// A box ends where its picture (or tile) does, less a border of 3 pixels:
// a text that would run past that shrinks, down to the readable size.
int textBox(const View& v, int x, int y, int w, const std::string& s, int size, Rgba c, int lineGap) {
  const int readable = hasWide(s) ? 10 : 8;
  const int bottom = v.h - 3;
  std::vector<std::string> lines = wrapText(s, size, w);
  // Each smaller size is wrapped afresh, as more text may fit on a line. In a view 48 high the
  // bottom is 45: from y = 5, three lines at size 12 with gap 2 end at 5 + 42 - 2 = 45 and fit,
  // while four end at 59 and shrink.
  while (size > readable && y + static_cast<int>(lines.size()) * (size + lineGap) - lineGap > bottom)
    lines = wrapText(s, --size, w);
  const int lineH = size + lineGap;
  if (y + static_cast<int>(lines.size()) * lineH - lineGap > bottom)
    noteProblem("\"" + s + "\" takes " + std::to_string(lines.size()) + " lines and runs past the bottom of its box");
  int cy = y;
  for (const std::string& line : lines) {
    text(v, x, cy, line, size, c);
    cy += lineH;
  }
  // The height includes the gap after the last line, so three lines of 14 return 42 and a
  // following box can start right there.
  return cy - y;
}

std::vector<std::string> wrapText(const std::string& s, int size, int w) {
  return breakIntoLines(s, w, [size](const std::string& line) { return textWidth(line, size); });
}
