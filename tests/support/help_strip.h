// Help strips are drawn from text at run time: a test compares the strip a
// screen drew with the strip of the text it should say.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "ui/key_names.h"

// The back buffer's 640 x 30 strip at y.
inline std::vector<uint32_t> stripAt(int y) {
  std::vector<uint32_t> out;
  for (int row = y; row < y + 30; ++row)
    for (int x = 0; x < SCREEN_W; ++x) out.push_back(backBufferPixel(x, row) & 0xffffff);
  return out;
}

// The strip drawHelpStrip draws for text (its key marks put in) at y; the
// back buffer is cleared before and after, so a screen's strip is taken
// (stripAt) before this is called.
inline std::vector<uint32_t> stripOf(int y, const char* text, int rightAligned = 0) {
  clearScreen();
  drawHelpStrip(y, text, rightAligned);
  std::vector<uint32_t> out = stripAt(y);
  clearScreen();
  return out;
}
