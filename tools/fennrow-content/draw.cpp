// Pixel primitives. Shapes are anti-aliased by coverage so the art reads well
// at 1x; everything is deterministic (no floating state between calls).
#include "draw.h"

#include <algorithm>
#include <cmath>

// Linear blend of all four channels, alpha included: t = 0 gives a, t = 1 gives b, and 36 to 18 at
// 0.5 gives 27. t isn't clamped, so callers keep it within 0 to 1.
Rgba mix(Rgba a, Rgba b, double t) {
  auto m = [t](int x, int y) { return (uint8_t)std::lround(x + (y - x) * t); };
  return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Factors up to 1 scale towards black, and above 1 move towards white, reached at 2. A channel of
// 100 becomes 50 at 0.5 and 162 at 1.4. Alpha is kept.
Rgba shade(Rgba c, double f) {
  auto s = [f](int x) {
    double v = f <= 1.0 ? x * f : x + (255 - x) * (f - 1.0);
    return (uint8_t)std::clamp((int)std::lround(v), 0, 255);
  };
  return Rgba{s(c.r), s(c.g), s(c.b), c.a};
}

Rgba withAlpha(Rgba c, int a) {
  c.a = (uint8_t)std::clamp(a, 0, 255);
  return c;
}

// Every pixel starts as 0, fully transparent, which blendCover treats as an empty destination.
Canvas makeCanvas(int w, int h) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.px.assign((size_t)w * h, 0u);
  return c;
}

// A view holds a pointer to the canvas, so the canvas must outlive it.
View whole(Canvas& c) { return View{&c, 0, 0, c.w, c.h}; }

// Tiles count left to right, then down: with five per row, tile 7 is column 2, row 1.
View tileView(Canvas& c, int i, int perRow, int tw, int th) {
  return View{&c, (i % perRow) * tw, (i / perRow) * th, tw, th};
}

// The result is clipped to the parent, and its origin moves with the clip: x = -4 with w = 10
// gives a view 6 wide starting at the parent's column 0. With no overlap the size is zero and
// drawing into it does nothing.
View sub(const View& v, int x, int y, int w, int h) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(v.w, x + w), y1 = std::min(v.h, y + h);
  return View{v.c, v.ox + x0, v.oy + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

static inline bool inside(const View& v, int x, int y) {
  return x >= 0 && y >= 0 && x < v.w && y < v.h;
}

// Replaces the pixel, alpha included, instead of blending. Pixels are packed as alpha, red, green,
// blue from the top byte down.
void setPixel(const View& v, int x, int y, Rgba c) {
  if (!inside(v, x, y)) return;
  v.c->px[(size_t)(v.oy + y) * v.c->w + v.ox + x] =
      ((uint32_t)c.a << 24) | ((uint32_t)c.r << 16) | ((uint32_t)c.g << 8) | c.b;
}

// The blending step shared by the shapes here: source-over with colours not premultiplied by
// alpha. cover is the share of the pixel the shape fills and scales the colour's alpha.
static void blendCover(const View& v, int x, int y, Rgba c, double cover) {
  if (!inside(v, x, y) || cover <= 0.0) return;
  uint32_t& d = v.c->px[(size_t)(v.oy + y) * v.c->w + v.ox + x];
  if (cover >= 1.0 && c.a == 255) {
    d = 0xFF000000u | ((uint32_t)c.r << 16) | ((uint32_t)c.g << 8) | c.b;
    return;
  }
  double sa = c.a / 255.0 * std::min(1.0, cover);
  if (sa <= 0.0) return;
  // An empty pixel takes the source colour unchanged, so soft edges on a transparent canvas don't
  // pick up black.
  if ((d >> 24) == 0) {
    d = ((uint32_t)std::lround(sa * 255.0) << 24) | ((uint32_t)c.r << 16) | ((uint32_t)c.g << 8) | c.b;
    return;
  }
  double da = (d >> 24) / 255.0;
  double oa = sa + da * (1.0 - sa);
  if (oa <= 0.0) {
    d = 0;
    return;
  }
  // Each colour is weighted by its own alpha and divided by the combined one. White at half alpha
  // over half-alpha black gives alpha 0.75 and a channel of about 170.
  auto ch = [&](int s, int dd) {
    return (uint32_t)std::clamp((int)std::lround((s * sa + dd * da * (1.0 - sa)) / oa), 0, 255);
  };
  uint32_t r = ch(c.r, (d >> 16) & 255), g = ch(c.g, (d >> 8) & 255), b = ch(c.b, d & 255);
  uint32_t a = (uint32_t)std::clamp((int)std::lround(oa * 255.0), 0, 255);
  d = (a << 24) | (r << 16) | (g << 8) | b;
}

void blendPixel(const View& v, int x, int y, Rgba c) { blendCover(v, x, y, c, 1.0); }

// Clipping first keeps the loops short for rectangles reaching outside the view. Translucent
// colours blend, so overlapping fills build up.
void fillRect(const View& v, int x, int y, int w, int h, Rgba c) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(v.w, x + w), y1 = std::min(v.h, y + h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) blendCover(v, xx, yy, c, 1.0);
}

void clearRect(const View& v, int x, int y, int w, int h) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(v.w, x + w), y1 = std::min(v.h, y + h);
  // Needs setPixel, since blending a fully transparent colour would leave the pixel as it was.
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) setPixel(v, xx, yy, Rgba{0, 0, 0, 0});
}

void frameRect(const View& v, int x, int y, int w, int h, Rgba c, int t) {
  fillRect(v, x, y, w, t, c);
  fillRect(v, x, y + h - t, w, t, c);
  // The sides leave out the rows already covered by top and bottom, so a translucent frame doesn't
  // blend its corners twice.
  fillRect(v, x, y + t, t, h - 2 * t, c);
  fillRect(v, x + w - t, y + t, t, h - 2 * t, c);
}

void roundRect(const View& v, int x, int y, int w, int h, int r, Rgba c) {
  // Capping the radius at half the shorter side also keeps the clamp bounds below in order.
  r = std::min(r, std::min(w, h) / 2);
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      double px = xx + 0.5, py = yy + 0.5;
      // (cx, cy) is the nearest point of the rectangle shrunk by r. With r = 4, a corner pixel is
      // 4.95 away and gets no cover, while one in the middle of an edge is 3.5 away and gets full
      // cover.
      double cx = std::clamp(px, (double)x + r, (double)x + w - r);
      double cy = std::clamp(py, (double)y + r, (double)y + h - r);
      double d = std::hypot(px - cx, py - cy);
      blendCover(v, xx, yy, c, r > 0 ? std::clamp(r - d + 0.5, 0.0, 1.0) : 1.0);
    }
}

void gradientV(const View& v, int x, int y, int w, int h, Rgba top, Rgba bottom) {
  // Dividing by h - 1 makes the last row exactly the bottom colour; a single row takes the top
  // one.
  for (int yy = 0; yy < h; ++yy) fillRect(v, x, y + yy, w, 1, mix(top, bottom, h > 1 ? (double)yy / (h - 1) : 0));
}

void gradientH(const View& v, int x, int y, int w, int h, Rgba left, Rgba right) {
  for (int xx = 0; xx < w; ++xx) fillRect(v, x + xx, y, 1, h, mix(left, right, w > 1 ? (double)xx / (w - 1) : 0));
}

void ellipse(const View& v, double cx, double cy, double rx, double ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  int x0 = (int)std::floor(cx - rx - 1), x1 = (int)std::ceil(cx + rx + 1);
  int y0 = (int)std::floor(cy - ry - 1), y1 = (int)std::ceil(cy + ry + 1);
  double rm = std::min(rx, ry);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      double d = std::sqrt(dx * dx + dy * dy);
      // d is 1 on the outline. Multiplying by the smaller radius turns it back into roughly
      // pixels, giving an edge about one pixel soft; for a circle this is exact.
      blendCover(v, x, y, c, std::clamp((1.0 - d) * rm + 0.5, 0.0, 1.0));
    }
}

void disc(const View& v, double cx, double cy, double r, Rgba c) { ellipse(v, cx, cy, r, r, c); }

// r is the outer radius and the thickness t grows inwards: r = 4.5 with t = 2 covers 2.5 to 4.5.
// The cover is the lesser of the outer and inner edge's.
void ring(const View& v, double cx, double cy, double r, double t, Rgba c) {
  int x0 = (int)std::floor(cx - r - 1), x1 = (int)std::ceil(cx + r + 1);
  int y0 = (int)std::floor(cy - r - 1), y1 = (int)std::ceil(cy + r + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      double cov = std::min(std::clamp(r - d + 0.5, 0.0, 1.0), std::clamp(d - (r - t) + 0.5, 0.0, 1.0));
      blendCover(v, x, y, c, cov);
    }
}

void line(const View& v, double x0, double y0, double x1, double y1, Rgba c, double t) {
  double hw = t / 2.0;
  int bx0 = (int)std::floor(std::min(x0, x1) - hw - 1), bx1 = (int)std::ceil(std::max(x0, x1) + hw + 1);
  int by0 = (int)std::floor(std::min(y0, y1) - hw - 1), by1 = (int)std::ceil(std::max(y0, y1) + hw + 1);
  double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // u is the nearest position along the segment, held to its ends, which gives round caps. A
      // zero-length line becomes a dot of diameter t.
      double u = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
      double d = std::hypot(px - (x0 + u * dx), py - (y0 + u * dy));
      blendCover(v, x, y, c, std::clamp(hw - d + 0.5, 0.0, 1.0));
    }
}

// Even-odd test: each edge crossed to the right of the point flips the result. j starts at the
// last vertex, which closes the outline.
static bool pointIn(const std::vector<double>& xy, double px, double py) {
  bool in = false;
  size_t n = xy.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    // The first condition rejects horizontal edges, so the division never sees yj equal to yi.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

void polygon(const View& v, const std::vector<double>& xy, Rgba c) {
  // xy holds x, y pairs, so fewer than three points draw nothing.
  if (xy.size() < 6) return;
  double mnx = xy[0], mxx = xy[0], mny = xy[1], mxy = xy[1];
  for (size_t i = 0; i < xy.size(); i += 2) {
    mnx = std::min(mnx, xy[i]);
    mxx = std::max(mxx, xy[i]);
    mny = std::min(mny, xy[i + 1]);
    mxy = std::max(mxy, xy[i + 1]);
  }
  // Four sample points per pixel, so cover comes in quarters: an edge that takes in two of them
  // blends at 0.5.
  static const double sp[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
  for (int y = (int)std::floor(mny); y <= (int)std::ceil(mxy); ++y)
    for (int x = (int)std::floor(mnx); x <= (int)std::ceil(mxx); ++x) {
      if (!inside(v, x, y)) continue;
      int n = 0;
      for (auto& s : sp) n += pointIn(xy, x + s[0], y + s[1]);
      blendCover(v, x, y, c, n / 4.0);
    }
}

void triangle(const View& v, double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
  polygon(v, {x0, y0, x1, y1, x2, y2}, c);
}

void glow(const View& v, double cx, double cy, double r, Rgba c) {
  int x0 = (int)std::floor(cx - r), x1 = (int)std::ceil(cx + r);
  int y0 = (int)std::floor(cy - r), y1 = (int)std::ceil(cy + r);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      // The squared falloff fades quickly: halfway out, only a quarter of the colour's alpha is
      // left.
      if (d < 1.0) blendCover(v, x, y, c, (1.0 - d) * (1.0 - d));
    }
}

void arc(const View& v, double cx, double cy, double r, double a0, double a1, Rgba c, double t) {
  // Chords are about two pixels long, with at least eight of them; a full circle of radius 20
  // takes 62. Angles are in radians and, as y points down, grow clockwise.
  int steps = std::max(8, (int)(std::fabs(a1 - a0) * r / 2.0));
  double px = cx + r * std::cos(a0), py = cy + r * std::sin(a0);
  for (int i = 1; i <= steps; ++i) {
    double a = a0 + (a1 - a0) * i / steps;
    double nx = cx + r * std::cos(a), ny = cy + r * std::sin(a);
    line(v, px, py, nx, ny, c, t);
    px = nx;
    py = ny;
  }
}

void star(const View& v, double cx, double cy, double r0, double r1, int n, double rot, Rgba c) {
  std::vector<double> xy;
  for (int i = 0; i < 2 * n; ++i) {
    // Points alternate between r0 and r1, half a spike apart. Subtracting a quarter turn makes the
    // first r0 point face up when rot is 0.
    double a = rot + M_PI * i / n - M_PI / 2;
    double r = (i % 2) ? r1 : r0;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy + r * std::sin(a));
  }
  polygon(v, xy, c);
}

void panel(const View& v, int x, int y, int w, int h, Rgba fill, Rgba border) {
  // The border is a full rounded box with the fill laid over it two pixels in, so a translucent
  // fill lets the border colour show through.
  roundRect(v, x, y, w, h, 6, border);
  roundRect(v, x + 2, y + 2, w - 4, h - 4, 5, fill);
  roundRect(v, x + 4, y + 4, w - 8, 2, 1, withAlpha(shade(fill, 1.35), fill.a));
}

void blit(const View& v, const Canvas& src, int x, int y, bool flip) {
  for (int sy = 0; sy < src.h; ++sy)
    for (int sx = 0; sx < src.w; ++sx) {
      // flip mirrors by reading the row backwards: in a source 4 wide, column 0 takes column 3.
      uint32_t p = src.px[(size_t)sy * src.w + (flip ? src.w - 1 - sx : sx)];
      if ((p >> 24) == 0) continue;
      // blendPixel drops whatever falls outside the view, so x and y may be negative.
      blendPixel(v, x + sx, y + sy,
                 Rgba{(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p, (uint8_t)(p >> 24)});
    }
}
