// The contact sheet: every generated image at 1x on one page, each with its
// file name, grouped as in the table, on a checkerboard so transparency shows.
// The layout is fixed before drawing so each image is pasted and dropped.
#pragma once

#include "content.h"

struct SheetItem {
  std::string name, group;
  int w, h;
  int x = 0, y = 0; // filled by sheetLayout
};

struct Sheet {
  Canvas canvas;
  std::vector<SheetItem> items;
};

void sheetLayout(Sheet& s);
void sheetPaste(Sheet& s, size_t i, const Canvas& c);
