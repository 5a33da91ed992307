// Image handles of the land development screen.
#pragma once

#include <cstdint>

struct LandImages {
  int32_t background;
  int32_t blocks[8]; // 1, 2 owned block (checkerboard); 3..7 marks
  int32_t cursor;
  int32_t guide;
  int32_t balloons[24];
  int32_t moneyWindow;
  int32_t digits[10];
  int32_t kindIcons[10]; // five kinds to buy, then the same five owned
  int32_t buyConfirmation;
  int32_t checkWindows[5];
  int32_t help[22];
};

extern LandImages landImages;
