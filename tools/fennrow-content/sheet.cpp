/*
 * Places the items left to right in rows under group headings, then pastes images into those
 * places. The first pass only assigns positions and collects headings, because the canvas height
 * is known only after the last row. sheetPaste reads the stored positions, so sheetLayout must run
 * first and the items must keep their order.
 */
#include "sheet.h"

#include <algorithm>

void sheetLayout(Sheet& s) {
  const int W = 2600, pad = 8, labelH = 14;
  int x = pad, y = 28, rowH = 0;
  std::string group;
  std::vector<std::pair<int, std::string>> headings;
  for (auto& it : s.items) {
    if (it.group != group) {
      if (x > pad || rowH) y += rowH + pad;
      headings.push_back({y, it.group});
      y += 24;
      x = pad;
      rowH = 0;
      group = it.group;
    }
    int w = std::max(it.w, 90);
    // Testing x > pad keeps an item wider than the page from leaving an empty row above itself.
    if (x + w > W - pad && x > pad) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    it.x = x;
    it.y = y;
    x += w + pad;
    rowH = std::max(rowH, it.h + labelH);
  }
  int H = y + rowH + pad;
  s.canvas = makeCanvas(W, H);
  View v = whole(s.canvas);
  fillRect(v, 0, 0, W, H, rgb(40, 40, 48));
  text(v, pad, 4, "Fennrow default content: every image at 1x", 16, rgb(255, 255, 255));
  for (auto& h : headings) text(v, pad, h.first + 2, h.second, 16, rgb(255, 220, 120), LEFT_ALIGN, true);
  for (auto& it : s.items) text(v, it.x, it.y, it.name, 10, rgb(200, 210, 230));
}

void sheetPaste(Sheet& s, size_t i, const Canvas& c) {
  const SheetItem& it = s.items[i];
  View v = whole(s.canvas);
  int px = it.x, py = it.y + 14;
  for (int yy = 0; yy < c.h; yy += 8)
    for (int xx = 0; xx < c.w; xx += 8)
      fillRect(v, px + xx, py + yy, std::min(8, c.w - xx), std::min(8, c.h - yy),
               ((xx + yy) / 8) % 2 ? rgb(96, 96, 104) : rgb(128, 128, 136));
  blit(v, c, px, py);
}
