// The fallback drawer: a numbered frame per tile.
#include "art.h"

void drawGeneric(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < e.tiles; ++i) {
    View v = tileView(c, i, e.perRow, e.tw, e.th);
    fillRect(v, 0, 0, v.w, v.h, rgb(60, 60, 90, 200));
    frameRect(v, 0, 0, v.w, v.h, rgb(255, 255, 255));
    text(v, 2, 2, std::to_string(i), 10, rgb(255, 255, 0));
  }
}
