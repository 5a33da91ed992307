// The look shared by the windows, menus and icons.
#pragma once

#include "draw.h"

#include <string>

const Rgba WIN_FILL = rgb(22, 30, 62, 232);
const Rgba WIN_BORDER = rgb(226, 196, 120);
const Rgba INK = rgb(250, 246, 232);
const Rgba INK_DIM = rgb(176, 186, 210);
const Rgba ACCENT = rgb(255, 212, 96);
const Rgba SHADOW = rgb(0, 0, 0, 160);

// A standard window: rounded, bordered, translucent navy.
void uiPanel(const View& v, int x, int y, int w, int h);
// A header line inside a window.
void uiTitle(const View& v, int x, int y, const std::string& s, int size = 15);
// Icons (art_icons.cpp): a glyph for skill id (0..28) or treasure (0..35)
// centred at (cx, cy) in a box of the given size.
void skillGlyph(const View& v, double cx, double cy, double size, int id);
void itemGlyph(const View& v, double cx, double cy, double size, int id);
// The small 24 x 24 icon with its background plate.
void skillIcon(const View& v, int x, int y, int id);
void itemIcon(const View& v, int x, int y, int id);
// "12,345"
std::string withCommas(int n);
// 5 x 7 pixel digits for tiny counters.
void pixelDigit(const View& v, int x, int y, int d, Rgba c, int scale = 1);
