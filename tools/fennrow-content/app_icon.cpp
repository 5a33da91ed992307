// The program's icon for desktop menus: a dungeon's arched door with stairs
// going down and a coin above it, drawn at any size from the same shapes.
#include "app_icon.h"

#include "content.h"

#include <algorithm>
#include <cmath>

namespace {

void drawAppIcon(Canvas& c) {
  View v = whole(c);
  const double s = c.w / 256.0; // the shapes are laid out on 256 x 256
  auto S = [s](double x) { return static_cast<int>(x * s + 0.5); };
  // Night sky over a hill.
  roundRect(v, 0, 0, c.w, c.h, S(44), rgb(28, 36, 72));
  ellipse(v, 128 * s, 268 * s, 190 * s, 96 * s, rgb(52, 88, 60));
  // The door: stone frame, dark inside, three steps going down.
  const double doorX = 64, doorY = 96, doorW = 128, doorH = 132;
  fillRect(v, S(doorX), S(doorY + 40), S(doorW), S(doorH - 40), rgb(150, 140, 126));
  disc(v, (doorX + doorW / 2) * s, (doorY + 48) * s, (doorW / 2) * s, rgb(150, 140, 126));
  fillRect(v, S(doorX + 20), S(doorY + 52), S(doorW - 40), S(doorH - 52), rgb(14, 12, 20));
  disc(v, (doorX + doorW / 2) * s, (doorY + 56) * s, (doorW / 2 - 20) * s, rgb(14, 12, 20));
  for (int i = 0; i < 3; ++i) {
    const double inset = 26 + 10 * i;
    fillRect(v, S(doorX + inset), S(doorY + doorH - 14 - 16 * i), S(doorW - 2 * inset), S(8), rgb(92 - 20 * i, 84 - 18 * i, 96 - 18 * i));
  }
  // The coin the dungeons pay out, with its glow.
  glow(v, 196 * s, 62 * s, 52 * s, rgb(255, 220, 120, 150));
  disc(v, 196 * s, 62 * s, 30 * s, rgb(236, 184, 48));
  ring(v, 196 * s, 62 * s, 30 * s, 4 * s, rgb(160, 112, 24));
  star(v, 196 * s, 62 * s, 16 * s, 7 * s, 5, 0, rgb(255, 240, 170));
  // The hill reaches the edges: round the corners off everything at the end.
  const double r = 44 * s;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double dx = std::max({r - px, px - (c.w - r), 0.0}), dy = std::max({r - py, py - (c.h - r), 0.0});
      const double cover = std::clamp(r - std::hypot(dx, dy) + 0.5, 0.0, 1.0);
      uint32_t& p = c.px[static_cast<size_t>(y) * c.w + x];
      const uint32_t a = static_cast<uint32_t>((p >> 24) * cover + 0.5);
      p = (p & 0x00FFFFFFu) | (a << 24);
    }
}

} // namespace

bool writeAppIcons(const std::string& dir, std::string& err) {
  for (int size : APP_ICON_SIZES) {
    Canvas c = makeCanvas(size, size);
    drawAppIcon(c);
    if (!savePng(c, dir + "/fennrow-" + std::to_string(size) + ".png", err)) return false;
  }
  return true;
}
