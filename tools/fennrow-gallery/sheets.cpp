// Contact sheets: each shot at half size under its caption, three a row.
#include "gallery.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <fstream>

#include "content.h"

namespace {

// With these sizes a sheet is 10 + 3 * 330 = 1000 pixels wide and each row of shots takes 240 + 20
// + 10 = 270 pixels. A 640 x 480 shot halves to exactly one thumbnail.
constexpr int COLUMNS = 3, THUMB_W = 320, THUMB_H = 240, PAD = 10, CAPTION_H = 20, TITLE_H = 34;

// The screenshot at half size (each pixel the mean of a 2 x 2 block); an
// empty canvas when the file cannot be read.
Canvas halfSize(const std::string& file) {
  Canvas out;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return out;
  // The conversion fixes one 32-bit layout, whatever format the image was stored in; the shifts by
  // 16, 8 and 0 below depend on it.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  // The division drops an odd last row or column, so the 2 x 2 block never reads past the surface:
  // a width of 641 gives 320, and the last column read is 639.
  out = makeCanvas(s->w / 2, s->h / 2);
  for (int y = 0; y < out.h; y++)
    for (int x = 0; x < out.w; x++) {
      unsigned r = 0, g = 0, b = 0;
      for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
          // The pitch counts bytes and may include padding, so the row is found on a byte pointer
          // before the cast to pixels.
          uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (2 * y + j) * s->pitch)[2 * x + i];
          r += (p >> 16) & 0xff;
          g += (p >> 8) & 0xff;
          b += p & 0xff;
        }
      // Each sum is at most 4 * 255 = 1020, so the quotient fits its 8 bits. The alpha is set to
      // opaque and the source's own alpha is ignored.
      out.px[y * out.w + x] = 0xff000000u | ((r / 4) << 16) | ((g / 4) << 8) | (b / 4);
    }
  SDL_FreeSurface(s);
  return out;
}

// The region (x, y, w, h) of a screenshot at full size.
Canvas crop(const std::string& file, int x0, int y0, int w, int h) {
  Canvas out;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  // The result has the asked size even when the region reaches past the screenshot; pixels outside
  // it keep what makeCanvas gave them.
  out = makeCanvas(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const int sx = x0 + x, sy = y0 + y;
      if (sx < 0 || sy < 0 || sx >= s->w || sy >= s->h) continue;
      out.px[y * w + x] = 0xff000000u | reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + sy * s->pitch)[sx];
    }
  SDL_FreeSurface(s);
  return out;
}

// Works one character at a time, so the '&' of an entity just added is not escaped again.
std::string escapeHtml(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else if (c == '&') o += "&amp;";
    else o += c;
  }
  return o;
}

} // namespace

bool writeSheet(const Area& a, const std::string& file, std::string& err) {
  const int n = static_cast<int>(a.shots.size());
  // Rounds up: 7 shots give (7 + 2) / 3 = 3 rows, and no shots give 0 rows, a sheet with only its
  // title.
  const int rows = (n + COLUMNS - 1) / COLUMNS;
  const int W = PAD + COLUMNS * (THUMB_W + PAD), H = TITLE_H + rows * (THUMB_H + CAPTION_H + PAD) + PAD;
  Canvas sheet = makeCanvas(W, H);
  View v = whole(sheet);
  fillRect(v, 0, 0, W, H, rgb(34, 34, 42));
  text(v, PAD, 8, a.name, 18, rgb(255, 220, 120), LEFT_ALIGN, true);
  for (int i = 0; i < n; i++) {
    // Shot 4 lands in column 1 of row 1: x = 10 + 330 = 340, y = 34 + 270 = 304.
    const int x = PAD + (i % COLUMNS) * (THUMB_W + PAD), y = TITLE_H + (i / COLUMNS) * (THUMB_H + CAPTION_H + PAD);
    text(v, x, y, a.shots[i].caption, fitSize(a.shots[i].caption, 13, THUMB_W), rgb(220, 226, 240));
    Canvas t = halfSize(a.shots[i].file);
    // A shot that cannot be loaded gets a red box in its place and the sheet goes on, so one bad
    // file does not cost the whole area.
    if (t.w == 0) {
      fillRect(v, x, y + CAPTION_H, THUMB_W, THUMB_H, rgb(90, 20, 20));
      text(v, x + 8, y + CAPTION_H + 8, "missing", 14, rgb(255, 255, 255));
      continue;
    }
    blit(v, t, x, y + CAPTION_H);
  }
  return savePng(sheet, file, err);
}

void writeIndex(const std::vector<Area>& areas, const std::vector<std::string>& contrastLines,
                const std::vector<std::string>& pairs, const std::string& file) {
  std::ofstream f(file);
  f << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Fennrow screens</title>\n"
       "<style>body{background:#22222a;color:#dde;font-family:sans-serif;margin:2em}"
       "img{max-width:100%;border:1px solid #444}h2{color:#fc8}td,th{padding:2px 10px}</style></head><body>\n"
       "<h1>Every screen as a player sees it</h1>\n"
       "<p>Made by <code>tools/fennrow-gallery/gallery.sh</code> from the default content: each area's "
       "screens at half size, played through <code>fennrow-replay</code>.</p>\n";
  if (!contrastLines.empty()) {
    f << "<h2>Wall and floor on each dungeon's first floor</h2>\n<table><tr><th>dungeon</th><th>walls</th>"
         "<th>floor</th><th>difference</th><th>difference near the player</th></tr>\n";
    // These lines go in unescaped, so the caller must pass finished table rows with five cells to
    // match the header.
    for (const std::string& l : contrastLines) f << l << "\n";
    f << "</table>\n<p>Mean luminance (0 to 255) of the wall cells and of the plain floor cells in view, and the "
         "difference over the cells within 112 pixels of the player (the lit part of a dark floor).</p>\n";
  }
  for (const Area& a : areas) {
    f << "<h2>" << escapeHtml(a.name) << "</h2>\n<img src=\"" << a.slug << ".png\" alt=\"" << escapeHtml(a.name)
      << "\">\n<ol>";
    for (const Shot& s : a.shots) f << "<li>" << escapeHtml(s.caption) << "</li>";
    f << "</ol>\n";
  }
  if (!pairs.empty()) {
    f << "<h2>Before and after</h2>\n";
    for (const std::string& p : pairs)
      f << "<p>" << escapeHtml(p) << "<br><img src=\"before-after/" << p << "-before.png\"> <img src=\"before-after/"
        << p << "-after.png\"></p>\n";
  }
  f << "</body></html>\n";
}

bool writePair(const std::string& before, const std::string& after, int x, int y, int w, int h,
               const std::string& stem, std::string& err) {
  Canvas b = crop(before, x, y, w, h), a = crop(after, x, y, w, h);
  if (b.w == 0 || a.w == 0) {
    err = "cannot read " + (b.w == 0 ? before : after);
    return false;
  }
  // The second picture is tried only after the first is saved, so err tells of the one that
  // failed.
  return savePng(b, stem + "-before.png", err) && savePng(a, stem + "-after.png", err);
}
