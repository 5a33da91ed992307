// The program's icon for desktop menus: a dungeon's arched door with stairs
// going down and a coin above it, drawn at any size from the same shapes, and
// written once more as SVG from those shapes for menus that scale it.
#include "app_icon.h"

#include "content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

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

std::string hex(Rgba c) {
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", c.r, c.g, c.b);
  return b;
}

// The shapes of drawAppIcon on its 256 x 256 layout; the corners are cut by a
// clip path instead of by the alpha pass.
std::string appIconSvg() {
  std::ostringstream o;
  auto rect = [&o](double x, double y, double w, double h, Rgba c) {
    o << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << hex(c)
      << "\"/>\n";
  };
  auto circle = [&o](double cx, double cy, double r, Rgba c) {
    o << "  <circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r << "\" fill=\"" << hex(c) << "\"/>\n";
  };
  const Rgba glowColour = rgb(255, 220, 120, 150);
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
    << "  <title>Fennrow</title>\n"
    << "  <defs>\n"
    << "    <clipPath id=\"corners\"><rect width=\"256\" height=\"256\" rx=\"44\"/></clipPath>\n"
    << "    <radialGradient id=\"glow\">\n";
  // The pixel glow fades as (1 - d) squared.
  for (int i = 0; i <= 4; ++i) {
    const double d = i / 4.0, a = (1 - d) * (1 - d) * glowColour.a / 255.0;
    o << "      <stop offset=\"" << d << "\" stop-color=\"" << hex(glowColour) << "\" stop-opacity=\"" << a << "\"/>\n";
  }
  o << "    </radialGradient>\n  </defs>\n  <g clip-path=\"url(#corners)\">\n";
  rect(0, 0, 256, 256, rgb(28, 36, 72));
  o << "  <ellipse cx=\"128\" cy=\"268\" rx=\"190\" ry=\"96\" fill=\"" << hex(rgb(52, 88, 60)) << "\"/>\n";
  const double doorX = 64, doorY = 96, doorW = 128, doorH = 132;
  rect(doorX, doorY + 40, doorW, doorH - 40, rgb(150, 140, 126));
  circle(doorX + doorW / 2, doorY + 48, doorW / 2, rgb(150, 140, 126));
  rect(doorX + 20, doorY + 52, doorW - 40, doorH - 52, rgb(14, 12, 20));
  circle(doorX + doorW / 2, doorY + 56, doorW / 2 - 20, rgb(14, 12, 20));
  for (int i = 0; i < 3; ++i) {
    const double inset = 26 + 10 * i;
    rect(doorX + inset, doorY + doorH - 14 - 16 * i, doorW - 2 * inset, 8, rgb(92 - 20 * i, 84 - 18 * i, 96 - 18 * i));
  }
  o << "  <circle cx=\"196\" cy=\"62\" r=\"52\" fill=\"url(#glow)\"/>\n";
  circle(196, 62, 30, rgb(236, 184, 48));
  // The ring is drawn inside the coin's edge, 4 wide.
  o << "  <circle cx=\"196\" cy=\"62\" r=\"28\" fill=\"none\" stroke=\"" << hex(rgb(160, 112, 24))
    << "\" stroke-width=\"4\"/>\n  <polygon fill=\"" << hex(rgb(255, 240, 170)) << "\" points=\"";
  for (int i = 0; i < 10; ++i) {
    const double a = M_PI * i / 5 - M_PI / 2, r = (i % 2) ? 7 : 16;
    char b[48];
    std::snprintf(b, sizeof b, "%s%.2f,%.2f", i ? " " : "", 196 + r * std::cos(a), 62 + r * std::sin(a));
    o << b;
  }
  o << "\"/>\n  </g>\n</svg>\n";
  return o.str();
}

} // namespace

bool writeAppIcons(const std::string& dir, std::string& err) {
  for (int size : APP_ICON_SIZES) {
    Canvas c = makeCanvas(size, size);
    drawAppIcon(c);
    if (!savePng(c, dir + "/fennrow-" + std::to_string(size) + ".png", err)) return false;
  }
  const std::string svg = dir + "/fennrow.svg";
  std::ofstream f(svg, std::ios::binary);
  f << appIconSvg();
  if (!f.flush()) {
    err = svg + ": cannot write it";
    return false;
  }
  return true;
}
