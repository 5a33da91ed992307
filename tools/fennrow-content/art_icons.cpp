// Skill and treasure icons, drawn from simple shapes so each reads at 24 px.
#include "style.h"

#include <cmath>

// Draws the shared window dressing and number formatting, then the skill and treasure pictures,
// straight onto a View. Nothing is kept between calls: the glyph helpers take a centre, a nominal
// size s and colours, and place their shapes as fractions of s, so one glyph works at several
// sizes. skillIcon and itemIcon cut a 24 by 24 view, paint a plate and then hand over to
// skillGlyph or itemGlyph, which pick a drawing by id. Some item ids borrow skill drawings, so the
// two sets are linked. Shapes are painted back to front, so the order of calls within a glyph is
// part of the picture.
void uiPanel(const View& v, int x, int y, int w, int h) {
  roundRect(v, x + 2, y + 3, w - 2, h - 2, 7, SHADOW);
  roundRect(v, x, y, w - 2, h - 2, 7, WIN_BORDER);
  // The fill leaves a 2 px border on both sides: at w = 100 the border spans x to x + 98 and the
  // fill x + 2 to x + 96. Changing one inset means changing the matching width by twice as much.
  roundRect(v, x + 2, y + 2, w - 6, h - 6, 6, WIN_FILL);
  roundRect(v, x + 5, y + 4, w - 12, 2, 1, rgb(90, 110, 170, 200));
}

// Draws the string twice, first in translucent black one pixel down and right, then in ACCENT. The
// dark copy has to go first, or it would cover the coloured letters.
void uiTitle(const View& v, int x, int y, const std::string& s, int size) {
  text(v, x + 1, y + 1, s, size, rgb(0, 0, 0, 200), LEFT_ALIGN, true);
  text(v, x, y, s, size, ACCENT, LEFT_ALIGN, true);
}

// Groups the digits of the absolute value and puts the sign back at the end, so the minus never
// counts as a digit: -1234 becomes "1,234" and then "-1,234".
std::string withCommas(int n) {
  std::string s = std::to_string(n < 0 ? -n : n), o;
  for (size_t i = 0; i < s.size(); ++i) {
    // A comma goes in where the digits left to copy are a multiple of three. For 1234567 that is i
    // = 1 (six left) and i = 4 (three left), giving "1,234,567". The test on i stops "123" from
    // becoming ",123".
    if (i && (s.size() - i) % 3 == 0) o += ',';
    o += s[i];
  }
  return n < 0 ? "-" + o : o;
}

// Paints one digit as square blocks from a 5 by 7 bitmap, leaving the background alone where the
// bitmap has a '0'. The digit covers 5 * scale by 7 * scale pixels, so 10 by 14 at scale 2, and
// the caller adds any gap between digits.
void pixelDigit(const View& v, int x, int y, int d, Rgba c, int scale) {
  static const char* font[10][7] = {
      {"01110", "10001", "10011", "10101", "11001", "10001", "01110"},
      {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
      {"01110", "10001", "00001", "00010", "00100", "01000", "11111"},
      {"11110", "00001", "00001", "01110", "00001", "00001", "11110"},
      {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},
      {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},
      {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},
      {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},
      {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},
      {"01110", "10001", "10001", "01111", "00001", "00010", "01100"},
  };
  for (int r = 0; r < 7; ++r)
    for (int k = 0; k < 5; ++k)
      if (font[d % 10][r][k] == '1') fillRect(v, x + k * scale, y + r * scale, scale, scale, c);
}

namespace {

// Two discs form the lobes and a triangle the point. Each disc has radius 0.27 s but sits only
// 0.25 s from the middle, so they overlap slightly there and leave no slit between the lobes.
void heart(const View& v, double cx, double cy, double s, Rgba c) {
  disc(v, cx - s * 0.25, cy - s * 0.1, s * 0.27, c);
  disc(v, cx + s * 0.25, cy - s * 0.1, s * 0.27, c);
  triangle(v, cx - s * 0.5, cy, cx + s * 0.5, cy, cx, cy + s * 0.5, c);
}

// The polygon list alternates x and y, as in the other glyphs here, so points must be added or
// removed in pairs. The inner ellipse ends at cy + 0.4 s, level with the base of the outer flame.
void flame(const View& v, double cx, double cy, double s, Rgba outer, Rgba inner) {
  polygon(v, {cx, cy - s * 0.5, cx + s * 0.35, cy + s * 0.05, cx + s * 0.3, cy + s * 0.4, cx - s * 0.3, cy + s * 0.4,
              cx - s * 0.35, cy + s * 0.05},
          outer);
  ellipse(v, cx, cy + s * 0.15, s * 0.18, s * 0.25, inner);
}

void gem(const View& v, double cx, double cy, double s, Rgba c) {
  polygon(v, {cx - s * 0.4, cy - s * 0.1, cx - s * 0.2, cy - s * 0.35, cx + s * 0.2, cy - s * 0.35, cx + s * 0.4,
              cy - s * 0.1, cx, cy + s * 0.42},
          c);
  polygon(v, {cx - s * 0.2, cy - s * 0.1, cx, cy - s * 0.32, cx + s * 0.2, cy - s * 0.1, cx, cy + s * 0.3},
          shade(c, 1.4));
  // The girdle line goes on last so that it runs unbroken over the facet. Its width follows s but
  // never drops below 1: at s = 22, s / 24 would be about 0.92.
  line(v, cx - s * 0.4, cy - s * 0.1, cx + s * 0.4, cy - s * 0.1, shade(c, 0.6), std::max(1.0, s / 24));
}

void shield(const View& v, double cx, double cy, double s, Rgba c) {
  polygon(v, {cx - s * 0.38, cy - s * 0.4, cx + s * 0.38, cy - s * 0.4, cx + s * 0.36, cy + s * 0.05, cx,
              cy + s * 0.45, cx - s * 0.36, cy + s * 0.05},
          c);
  // This second shape covers only the left part, with its right edge on cx, which gives the shield
  // a fold down the middle.
  polygon(v, {cx - s * 0.25, cy - s * 0.3, cx, cy - s * 0.3, cx, cy + s * 0.32, cx - s * 0.25, cy + s * 0.02},
          shade(c, 1.35));
}

// The rim is what the smaller disc leaves showing of the larger one, 0.07 s wide. The hands keep
// at least 1 px of width, which matters when skillGlyph uses the clock as a small badge: 0.45 of
// 22 is 9.9, and 9.9 / 14 is only about 0.7.
void clockFace(const View& v, double cx, double cy, double s, Rgba c) {
  disc(v, cx, cy, s * 0.42, shade(c, 0.5));
  disc(v, cx, cy, s * 0.35, rgb(250, 245, 225));
  line(v, cx, cy, cx, cy - s * 0.25, rgb(40, 40, 60), std::max(1.0, s / 14));
  line(v, cx, cy, cx + s * 0.18, cy + s * 0.05, rgb(40, 40, 60), std::max(1.0, s / 14));
}

void coin(const View& v, double cx, double cy, double s, Rgba c) {
  disc(v, cx, cy, s * 0.4, shade(c, 0.6));
  // The face is shifted 0.03 s up and left of the rim disc, so the rim shows 0.03 s wide on the
  // left and 0.09 s on the right, which reads as thickness.
  disc(v, cx - s * 0.03, cy - s * 0.03, s * 0.34, c);
  ring(v, cx - s * 0.03, cy - s * 0.03, s * 0.26, std::max(1.0, s / 20), shade(c, 0.75));
}

// Lays blade, guard and grip along the unit vector (dx, dy), with the guard along its
// perpendicular (-dy, dx). Since y grows downwards, a negative angle points up: -pi/4 puts the tip
// at the upper right. The guard is painted after the blade and the grip last, all meeting 0.15 s
// behind the centre.
void sword(const View& v, double cx, double cy, double s, double ang, Rgba blade) {
  double dx = std::cos(ang), dy = std::sin(ang);
  line(v, cx - dx * s * 0.15, cy - dy * s * 0.15, cx + dx * s * 0.45, cy + dy * s * 0.45, blade, s * 0.12);
  line(v, cx - dx * s * 0.15 - dy * s * 0.18, cy - dy * s * 0.15 + dx * s * 0.18, cx - dx * s * 0.15 + dy * s * 0.18,
       cy - dy * s * 0.15 - dx * s * 0.18, rgb(200, 160, 60), s * 0.1);
  line(v, cx - dx * s * 0.15, cy - dy * s * 0.15, cx - dx * s * 0.4, cy - dy * s * 0.4, rgb(110, 70, 40), s * 0.1);
}

void eye(const View& v, double cx, double cy, double s, bool open) {
  if (open) {
    ellipse(v, cx, cy, s * 0.42, s * 0.24, rgb(250, 250, 250));
    disc(v, cx, cy, s * 0.16, rgb(60, 120, 200));
    disc(v, cx, cy, s * 0.08, rgb(10, 10, 20));
  } else {
    // The closed lid is the lower part of a circle. 2.64 is about pi - 0.5, so the arc is even on
    // both sides; change both angles together.
    arc(v, cx, cy - s * 0.15, s * 0.35, 0.5, 2.64, rgb(240, 240, 250), std::max(1.5, s / 10));
  }
}

} // namespace

// Draws the picture for one skill id, from 0 to 28, with no plate behind it. Any other id draws
// nothing, so skillIcon then shows an empty plate. itemGlyph also calls this with fixed ids, so
// renumbering cases here changes treasure pictures too.
void skillGlyph(const View& v, double cx, double cy, double s, int id) {
  // Common stroke width: 2.2 at the icon size of 22, and never under 1.5, a floor that takes over
  // below s = 15.
  double t = std::max(1.5, s / 10);
  switch (id) {
  case 0: // wall break: cracked bricks
  case 28: // wall breaker: hammer
    // Rectangles take whole pixels, and the casts cut the fraction off. With centre 12 and s = 22
    // the wall starts at 3, 5 (from 3.2, 5.4) and measures 17 by 13, while lines and discs keep
    // their fractions.
    fillRect(v, (int)(cx - s * 0.4), (int)(cy - s * 0.3), (int)(s * 0.8), (int)(s * 0.6), rgb(170, 100, 70));
    line(v, cx - s * 0.4, cy, cx + s * 0.4, cy, rgb(90, 50, 40), std::max(1.0, s / 24));
    line(v, cx, cy - s * 0.3, cx, cy, rgb(90, 50, 40), std::max(1.0, s / 24));
    line(v, cx - s * 0.2, cy, cx - s * 0.2, cy + s * 0.3, rgb(90, 50, 40), std::max(1.0, s / 24));
    if (id == 0) {
      // The crack is three strokes, each starting where the last ended, so a moved corner has to
      // be changed in two calls.
      line(v, cx + s * 0.05, cy - s * 0.3, cx - s * 0.05, cy - s * 0.05, rgb(20, 20, 20), t);
      line(v, cx - s * 0.05, cy - s * 0.05, cx + s * 0.12, cy + s * 0.1, rgb(20, 20, 20), t);
      line(v, cx + s * 0.12, cy + s * 0.1, cx, cy + s * 0.3, rgb(20, 20, 20), t);
    } else {
      line(v, cx - s * 0.05, cy + s * 0.05, cx + s * 0.35, cy - s * 0.35, rgb(120, 80, 50), s * 0.1);
      // The hammer head is painted after the handle to cover the handle's lower end.
      fillRect(v, (int)(cx - s * 0.2), (int)(cy - s * 0.05), (int)(s * 0.3), (int)(s * 0.2), rgb(150, 160, 175));
    }
    break;
  case 1: // fire burst: ring of flames
    for (int i = 0; i < 6; ++i) {
      // Six flames stand 60 degrees apart on a circle of 0.28 s. Only their positions turn; each
      // flame stays upright.
      double a = i * M_PI / 3;
      flame(v, cx + std::cos(a) * s * 0.28, cy + std::sin(a) * s * 0.28, s * 0.3, rgb(240, 90, 30), rgb(255, 220, 80));
    }
    disc(v, cx, cy, s * 0.12, rgb(255, 240, 160));
    break;
  case 2: clockFace(v, cx, cy, s, rgb(120, 140, 220)); break;
  case 3: // heal
    heart(v, cx, cy - s * 0.02, s * 0.8, rgb(230, 60, 90));
    // Two crossing bars make the plus sign. The floor of 2 keeps the thin side visible when s is
    // small: at s = 15 a tenth would truncate to 1.
    fillRect(v, (int)(cx - s * 0.05), (int)(cy - s * 0.2), (int)std::max(2.0, s * 0.1), (int)(s * 0.36), INK);
    fillRect(v, (int)(cx - s * 0.18), (int)(cy - s * 0.07), (int)(s * 0.36), (int)std::max(2.0, s * 0.1), INK);
    break;
  case 4: // needle release
    for (int i = -1; i <= 1; ++i)
      triangle(v, cx + i * s * 0.25 - s * 0.08, cy + s * 0.3, cx + i * s * 0.25 + s * 0.08, cy + s * 0.3,
               cx + i * s * 0.25, cy - s * 0.3, rgb(200, 205, 215));
    // The red stroke comes after the needles so that it crosses them out.
    line(v, cx - s * 0.4, cy - s * 0.4, cx + s * 0.4, cy + s * 0.4, rgb(230, 50, 50), t * 1.3);
    break;
  case 5: // chain hook
    // The links climb 0.2 s to the right and up at each step, ending at (cx + 0.12 s, cy - 0.2 s),
    // close to where the hook's arc begins its curve.
    for (int i = 0; i < 3; ++i) ring(v, cx - s * 0.28 + i * s * 0.2, cy + s * 0.2 - i * s * 0.2, s * 0.11, t, rgb(190, 195, 205));
    arc(v, cx + s * 0.22, cy - s * 0.12, s * 0.18, -0.5, 2.5, rgb(220, 220, 230), t * 1.2);
    break;
  case 6: // fire shot
    disc(v, cx + s * 0.1, cy, s * 0.24, rgb(240, 90, 30));
    disc(v, cx + s * 0.12, cy, s * 0.13, rgb(255, 220, 80));
    // The tail is translucent and painted over the ball. Its tip reaches cx while the ball starts
    // at cx - 0.14 s, so the two blend where they overlap.
    triangle(v, cx - s * 0.45, cy - s * 0.15, cx - s * 0.45, cy + s * 0.15, cx, cy, rgb(250, 140, 40, 200));
    break;
  case 7: // ice shot
    // Each line runs right through the centre, so three of them, 60 degrees apart, give six arms.
    for (int i = 0; i < 3; ++i) {
      double a = i * M_PI / 3;
      line(v, cx - std::cos(a) * s * 0.4, cy - std::sin(a) * s * 0.4, cx + std::cos(a) * s * 0.4,
           cy + std::sin(a) * s * 0.4, rgb(170, 230, 255), t);
    }
    disc(v, cx, cy, s * 0.12, rgb(230, 250, 255));
    break;
  case 8: // dash
    triangle(v, cx + s * 0.45, cy, cx, cy - s * 0.3, cx, cy + s * 0.3, rgb(250, 220, 90));
    for (int i = -1; i <= 1; ++i) line(v, cx - s * 0.45, cy + i * s * 0.15, cx - s * 0.05, cy + i * s * 0.15, INK, t);
    break;
  case 9: // speed up: double chevron
    for (int i = 0; i < 2; ++i) {
      double x = cx - s * 0.2 + i * s * 0.25;
      line(v, x - s * 0.12, cy - s * 0.3, x + s * 0.12, cy, rgb(110, 240, 140), t * 1.4);
      line(v, x + s * 0.12, cy, x - s * 0.12, cy + s * 0.3, rgb(110, 240, 140), t * 1.4);
    }
    break;
  case 10: // light: sun
    star(v, cx, cy, s * 0.45, s * 0.25, 8, 0, rgb(255, 230, 110));
    disc(v, cx, cy, s * 0.2, rgb(255, 250, 200));
    break;
  case 11: // time bomb
    disc(v, cx - s * 0.05, cy + s * 0.08, s * 0.3, rgb(40, 40, 50));
    disc(v, cx - s * 0.15, cy - s * 0.02, s * 0.08, rgb(120, 120, 140));
    line(v, cx + s * 0.12, cy - s * 0.15, cx + s * 0.28, cy - s * 0.35, rgb(200, 170, 120), t);
    star(v, cx + s * 0.3, cy - s * 0.38, s * 0.13, s * 0.05, 5, 0, rgb(255, 200, 60));
    break;
  case 12: // escape: rising feather arrow
    triangle(v, cx, cy - s * 0.45, cx - s * 0.3, cy - s * 0.05, cx + s * 0.3, cy - s * 0.05, rgb(160, 220, 255));
    // The shaft starts at cy - 0.1 s, a little above the base of the arrowhead at cy - 0.05 s, so
    // the overlap hides the join even after the casts. Case 26 uses the same arrow.
    fillRect(v, (int)(cx - s * 0.1), (int)(cy - s * 0.1), (int)(s * 0.2), (int)(s * 0.5), rgb(160, 220, 255));
    break;
  case 13: // mark: flag
    line(v, cx - s * 0.25, cy - s * 0.4, cx - s * 0.25, cy + s * 0.42, rgb(220, 220, 220), t);
    triangle(v, cx - s * 0.22, cy - s * 0.4, cx + s * 0.4, cy - s * 0.22, cx - s * 0.22, cy - s * 0.04, rgb(240, 80, 80));
    break;
  case 14: // stealth: closed eye
    eye(v, cx, cy, s, false);
    for (int i = -1; i <= 1; ++i) line(v, cx + i * s * 0.2, cy + s * 0.02, cx + i * s * 0.25, cy + s * 0.2, rgb(240, 240, 250), t * 0.8);
    break;
  case 15: shield(v, cx, cy, s, rgb(120, 150, 210)); break;
  case 16: // full heal: big heart with a star
    heart(v, cx, cy, s * 0.95, rgb(250, 80, 120));
    star(v, cx, cy + s * 0.02, s * 0.2, s * 0.09, 5, 0, rgb(255, 240, 160));
    break;
  case 17: // rose
    line(v, cx, cy, cx - s * 0.1, cy + s * 0.45, rgb(60, 160, 70), t);
    disc(v, cx, cy - s * 0.1, s * 0.25, rgb(210, 30, 60));
    arc(v, cx, cy - s * 0.1, s * 0.13, 0, 4.5, rgb(120, 10, 30), std::max(1.0, t * 0.7));
    break;
  case 18: sword(v, cx, cy, s, -M_PI / 4, rgb(220, 230, 240)); break;
  case 19: // trap release: open jaws
    // The upper jaw is centred below cy and the lower one above it, which brings the halves
    // closer. Their ends still stop about 0.05 s short of cy on either side, leaving a gap of
    // roughly 0.1 s.
    arc(v, cx, cy + s * 0.05, s * 0.32, M_PI * 1.1, M_PI * 1.9, rgb(200, 200, 210), t * 1.3);
    arc(v, cx, cy - s * 0.05, s * 0.32, M_PI * 0.1, M_PI * 0.9, rgb(200, 200, 210), t * 1.3);
    break;
  case 20: // extra life
    heart(v, cx - s * 0.08, cy, s * 0.7, rgb(230, 60, 90));
    text(v, (int)(cx + s * 0.12), (int)(cy - s * 0.5), "+", (int)std::max(8.0, s * 0.5), INK, LEFT_ALIGN, true);
    break;
  case 21: coin(v, cx, cy, s, rgb(250, 200, 60)); break;
  case 22: // long guard
    shield(v, cx - s * 0.06, cy, s * 0.9, rgb(100, 180, 140));
    clockFace(v, cx + s * 0.22, cy + s * 0.2, s * 0.45, rgb(100, 180, 140));
    break;
  case 23: // compass
    disc(v, cx, cy, s * 0.4, rgb(200, 170, 100));
    disc(v, cx, cy, s * 0.32, rgb(240, 235, 215));
    // Both needle halves share a base on cy, so the red one points up and the dark one down
    // without a gap.
    triangle(v, cx - s * 0.08, cy, cx + s * 0.08, cy, cx, cy - s * 0.3, rgb(220, 50, 50));
    triangle(v, cx - s * 0.08, cy, cx + s * 0.08, cy, cx, cy + s * 0.3, rgb(60, 60, 80));
    break;
  case 24: eye(v, cx, cy, s, true); break;
  case 25: // treasure search
    fillRect(v, (int)(cx - s * 0.35), (int)(cy - s * 0.1), (int)(s * 0.7), (int)(s * 0.4), rgb(170, 110, 50));
    fillRect(v, (int)(cx - s * 0.35), (int)(cy - s * 0.3), (int)(s * 0.7), (int)(s * 0.2), rgb(200, 140, 60));
    text(v, (int)cx, (int)(cy - s * 0.55), "?", (int)std::max(8.0, s * 0.55), rgb(255, 240, 120), CENTRE_ALIGN, true);
    break;
  case 26: // level bonus
    triangle(v, cx, cy - s * 0.42, cx - s * 0.3, cy - s * 0.05, cx + s * 0.3, cy - s * 0.05, rgb(255, 200, 80));
    fillRect(v, (int)(cx - s * 0.1), (int)(cy - s * 0.1), (int)(s * 0.2), (int)(s * 0.5), rgb(255, 200, 80));
    star(v, cx + s * 0.28, cy + s * 0.28, s * 0.14, s * 0.06, 5, 0, INK);
    break;
  case 27: // life penalty: broken heart
    heart(v, cx, cy, s * 0.8, rgb(120, 60, 80));
    line(v, cx, cy - s * 0.2, cx - s * 0.08, cy, rgb(20, 20, 30), t);
    line(v, cx - s * 0.08, cy, cx + s * 0.06, cy + s * 0.15, rgb(20, 20, 30), t);
    line(v, cx + s * 0.06, cy + s * 0.15, cx, cy + s * 0.35, rgb(20, 20, 30), t);
    break;
  default: break;
  }
}

// Draws the picture for one treasure id, from 0 to 35; any other id draws nothing. It follows the
// same rules as skillGlyph but takes s / 12 for its stroke, about 1.83 at s = 22, with the floor
// of 1.5 reached at s = 18.
void itemGlyph(const View& v, double cx, double cy, double s, int id) {
  static const Rgba gemColours[] = {rgb(230, 40, 60), rgb(60, 120, 240), rgb(80, 220, 140), rgb(250, 180, 40),
                                    rgb(200, 120, 240), rgb(240, 240, 255)};
  Rgba gold = rgb(245, 195, 60), silver = rgb(200, 210, 225), bronze = rgb(200, 130, 70), wood = rgb(160, 105, 60);
  double t = std::max(1.5, s / 12);
  switch (id) {
  case 0: line(v, cx - s * 0.3, cy + s * 0.3, cx + s * 0.25, cy - s * 0.25, rgb(150, 100, 80), t * 1.4);
    line(v, cx + s * 0.15, cy - s * 0.35, cx + s * 0.35, cy - s * 0.15, rgb(150, 100, 80), t * 1.8); break;
  case 1: // crown
    polygon(v, {cx - s * 0.4, cy + s * 0.25, cx - s * 0.4, cy - s * 0.2, cx - s * 0.2, cy, cx, cy - s * 0.35, cx + s * 0.2,
                cy, cx + s * 0.4, cy - s * 0.2, cx + s * 0.4, cy + s * 0.25},
            gold);
    disc(v, cx, cy + s * 0.08, s * 0.08, gemColours[1]);
    break;
  case 2: // purse
    ellipse(v, cx, cy + s * 0.1, s * 0.35, s * 0.28, rgb(150, 80, 60));
    line(v, cx - s * 0.15, cy - s * 0.2, cx + s * 0.15, cy - s * 0.2, gold, t);
    coin(v, cx + s * 0.2, cy + s * 0.2, s * 0.4, gold);
    break;
  // This treasure is the picture of skill 23, so a change to that case shows up here as well.
  case 3: skillGlyph(v, cx, cy, s, 23); break;
  case 4: // jade frog
    ellipse(v, cx, cy + s * 0.1, s * 0.38, s * 0.25, rgb(60, 170, 100));
    disc(v, cx - s * 0.18, cy - s * 0.12, s * 0.1, rgb(80, 200, 120));
    disc(v, cx + s * 0.18, cy - s * 0.12, s * 0.1, rgb(80, 200, 120));
    // The pupils must follow the larger discs at the same centres, or the eyes would hide them.
    disc(v, cx - s * 0.18, cy - s * 0.12, s * 0.04, rgb(10, 30, 10));
    disc(v, cx + s * 0.18, cy - s * 0.12, s * 0.04, rgb(10, 30, 10));
    break;
  case 5: coin(v, cx, cy, s * 1.1, bronze); star(v, cx, cy, s * 0.2, s * 0.1, 8, 0, rgb(255, 230, 120)); break;
  case 6: gem(v, cx, cy, s, gemColours[4]); break;
  case 7: line(v, cx - s * 0.4, cy + s * 0.2, cx + s * 0.35, cy - s * 0.2, bronze, s * 0.22);
    disc(v, cx + s * 0.36, cy - s * 0.2, s * 0.12, rgb(160, 210, 255)); break;
  // The sun of skill 10 is drawn first and the grey block is set over its lower rays as a base.
  case 8: skillGlyph(v, cx, cy, s, 10); fillRect(v, (int)(cx - s * 0.15), (int)(cy + s * 0.2), (int)(s * 0.3), (int)(s * 0.2), rgb(90, 90, 100)); break;
  case 9: ellipse(v, cx, cy, s * 0.3, s * 0.2, rgb(210, 170, 90));
    triangle(v, cx + s * 0.25, cy - s * 0.05, cx + s * 0.45, cy - s * 0.1, cx + s * 0.28, cy + s * 0.05, rgb(240, 140, 40));
    disc(v, cx + s * 0.12, cy - s * 0.18, s * 0.14, rgb(210, 170, 90)); break;
  case 10: disc(v, cx, cy - s * 0.05, s * 0.32, rgb(220, 240, 255, 230));
    disc(v, cx - s * 0.12, cy - s * 0.08, s * 0.07, rgb(40, 60, 90)); disc(v, cx + s * 0.12, cy - s * 0.08, s * 0.07, rgb(40, 60, 90));
    fillRect(v, (int)(cx - s * 0.15), (int)(cy + s * 0.2), (int)(s * 0.3), (int)(s * 0.12), rgb(220, 240, 255)); break;
  case 11: ellipse(v, cx - s * 0.15, cy - s * 0.15, s * 0.15, s * 0.2, wood);
    line(v, cx - s * 0.05, cy - s * 0.02, cx + s * 0.35, cy + s * 0.38, wood, t * 1.2); break;
  case 12: gem(v, cx, cy, s, gemColours[0]); break;
  case 13: fillRect(v, (int)(cx - s * 0.12), (int)(cy - s * 0.15), (int)(s * 0.24), (int)(s * 0.45), rgb(60, 90, 190));
    disc(v, cx, cy - s * 0.28, s * 0.13, rgb(240, 200, 170));
    fillRect(v, (int)(cx - s * 0.14), (int)(cy - s * 0.45), (int)(s * 0.28), (int)(s * 0.1), rgb(30, 30, 40)); break;
  case 14: gem(v, cx, cy, s, gemColours[1]); break;
  case 15: fillRect(v, (int)(cx - s * 0.4), (int)(cy - s * 0.35), (int)(s * 0.8), (int)(s * 0.7), rgb(30, 40, 90));
    // The remainders scatter the stars in a fixed pattern, so the picture is the same on each
    // draw. For i = 0 to 4 the columns are 0, 2, 4, 1, 3 and the rows 0, 3, 2, 1, 0, in steps of
    // 0.12 s. The offsets reach 0.23 s across and 0.16 s down, inside the dark panel.
    for (int i = 0; i < 5; ++i) star(v, cx - s * 0.25 + (i * 37 % 5) * s * 0.12, cy - s * 0.2 + (i * 3 % 4) * s * 0.12, s * 0.08, s * 0.03, 5, 0, rgb(255, 240, 160));
    break;
  case 16: ring(v, cx - s * 0.2, cy, s * 0.15, t, gold);
    line(v, cx - s * 0.05, cy, cx + s * 0.4, cy, gold, t * 1.2);
    line(v, cx + s * 0.3, cy, cx + s * 0.3, cy + s * 0.15, gold, t); break;
  case 17: line(v, cx - s * 0.35, cy - s * 0.4, cx - s * 0.35, cy + s * 0.4, wood, t);
    polygon(v, {cx - s * 0.32, cy - s * 0.38, cx + s * 0.38, cy - s * 0.38, cx + s * 0.25, cy - s * 0.05, cx + s * 0.38, cy + s * 0.25, cx - s * 0.32, cy + s * 0.25}, rgb(170, 40, 60));
    break;
  case 18: ellipse(v, cx, cy, s * 0.35, s * 0.38, rgb(240, 170, 40, 220)); ellipse(v, cx, cy, s * 0.12, s * 0.08, rgb(60, 40, 10)); break;
  case 19: ellipse(v, cx, cy + s * 0.1, s * 0.32, s * 0.25, bronze); line(v, cx + s * 0.25, cy, cx + s * 0.42, cy - s * 0.2, bronze, t); line(v, cx - s * 0.15, cy - s * 0.2, cx + s * 0.15, cy - s * 0.2, rgb(60, 40, 30), t); break;
  case 20: disc(v, cx, cy, s * 0.35, rgb(245, 245, 240)); disc(v, cx, cy, s * 0.18, rgb(60, 160, 90)); disc(v, cx, cy, s * 0.08, rgb(10, 10, 10)); break;
  // The arc covers 1.4 pi, or 252 degrees, over the top and leaves the bottom open.
  case 21: arc(v, cx, cy, s * 0.3, M_PI * 0.8, M_PI * 2.2, silver, t * 1.8); break;
  case 22: polygon(v, {cx, cy + s * 0.35, cx - s * 0.42, cy - s * 0.2, cx + s * 0.42, cy - s * 0.2}, rgb(230, 200, 210));
    // The ribs fan out from the lowest point and end at most 0.36 s from the middle, inside the
    // fan's edge at 0.42 s.
    for (int i = -2; i <= 2; ++i) line(v, cx, cy + s * 0.35, cx + i * s * 0.18, cy - s * 0.2, rgb(150, 80, 100), 1);
    break;
  case 23: arc(v, cx, cy - s * 0.1, s * 0.32, 0.2, M_PI - 0.2, rgb(250, 250, 245), t * 1.6);
    disc(v, cx, cy + s * 0.28, s * 0.08, rgb(250, 250, 245)); break;
  case 24: fillRect(v, (int)(cx - s * 0.35), (int)(cy - s * 0.1), (int)(s * 0.7), (int)(s * 0.4), wood);
    fillRect(v, (int)(cx - s * 0.35), (int)(cy - s * 0.25), (int)(s * 0.7), (int)(s * 0.12), shade(wood, 1.3));
    text(v, (int)cx, (int)(cy - s * 0.45), "~", (int)std::max(8.0, s * 0.5), INK, CENTRE_ALIGN); break;
  case 25: ellipse(v, cx, cy, s * 0.34, s * 0.4, rgb(200, 140, 80));
    arc(v, cx, cy + s * 0.05, s * 0.18, 0.3, M_PI - 0.3, rgb(60, 30, 20), t);
    disc(v, cx - s * 0.13, cy - s * 0.1, s * 0.06, rgb(60, 30, 20)); disc(v, cx + s * 0.13, cy - s * 0.1, s * 0.06, rgb(60, 30, 20)); break;
  case 26: polygon(v, {cx - s * 0.3, cy - s * 0.35, cx + s * 0.3, cy - s * 0.35, cx + s * 0.15, cy, cx - s * 0.15, cy}, gold);
    fillRect(v, (int)(cx - s * 0.05), (int)cy, (int)std::max(2.0, s * 0.1), (int)(s * 0.25), gold);
    fillRect(v, (int)(cx - s * 0.2), (int)(cy + s * 0.25), (int)(s * 0.4), (int)(s * 0.1), gold); break;
  case 27: gem(v, cx, cy, s, rgb(120, 120, 160)); line(v, cx + s * 0.05, cy - s * 0.3, cx - s * 0.1, cy, rgb(255, 255, 120), t);
    line(v, cx - s * 0.1, cy, cx + s * 0.1, cy + s * 0.05, rgb(255, 255, 120), t); line(v, cx + s * 0.1, cy + s * 0.05, cx - s * 0.05, cy + s * 0.35, rgb(255, 255, 120), t); break;
  case 28: polygon(v, {cx - s * 0.35, cy - s * 0.3, cx + s * 0.3, cy - s * 0.35, cx + s * 0.38, cy + s * 0.3, cx - s * 0.2, cy + s * 0.35}, rgb(230, 215, 170));
    line(v, cx - s * 0.2, cy - s * 0.1, cx + s * 0.2, cy + s * 0.1, rgb(200, 60, 60), t); break;
  case 29: // bell
    polygon(v, {cx - s * 0.3, cy + s * 0.25, cx - s * 0.2, cy - s * 0.25, cx + s * 0.2, cy - s * 0.25, cx + s * 0.3, cy + s * 0.25}, silver);
    disc(v, cx, cy + s * 0.3, s * 0.07, rgb(120, 120, 130)); break;
  case 30: for (int i = 0; i < 3; ++i) ellipse(v, cx - s * 0.15 + i * s * 0.15, cy - s * 0.1 + i * s * 0.1, s * 0.18, s * 0.13, rgb(80, 160, 110)); break;
  case 31: fillRect(v, (int)(cx - s * 0.15), (int)(cy - s * 0.35), (int)(s * 0.22), (int)(s * 0.5), rgb(120, 80, 50));
    // The foot starts 0.05 s above the bottom of the leg and has the same colour, so the two
    // rectangles join without a seam.
    fillRect(v, (int)(cx - s * 0.15), (int)(cy + s * 0.1), (int)(s * 0.48), (int)(s * 0.2), rgb(120, 80, 50)); break;
  case 32: star(v, cx, cy, s * 0.42, s * 0.3, 10, 0, bronze); disc(v, cx, cy, s * 0.12, rgb(60, 40, 30)); break;
  case 33: disc(v, cx, cy, s * 0.38, silver); disc(v, cx - s * 0.05, cy - s * 0.05, s * 0.28, rgb(200, 220, 255));
    arc(v, cx + s * 0.05, cy, s * 0.14, 1.2, 4.5, rgb(255, 250, 200), t); break;
  case 34: ellipse(v, cx, cy, s * 0.36, s * 0.18, rgb(170, 160, 140));
    triangle(v, cx + s * 0.3, cy, cx + s * 0.45, cy - s * 0.15, cx + s * 0.45, cy + s * 0.15, rgb(170, 160, 140));
    for (int i = -1; i <= 1; ++i) line(v, cx + i * s * 0.1, cy - s * 0.12, cx + i * s * 0.1, cy + s * 0.12, rgb(110, 100, 90), 1);
    break;
  case 35: polygon(v, {cx - s * 0.3, cy - s * 0.15, cx + s * 0.3, cy - s * 0.15, cx + s * 0.22, cy + s * 0.25, cx - s * 0.22, cy + s * 0.25}, rgb(240, 240, 250));
    ring(v, cx + s * 0.32, cy + s * 0.02, s * 0.1, t * 0.8, rgb(240, 240, 250));
    line(v, cx - s * 0.05, cy - s * 0.1, cx + s * 0.05, cy + s * 0.15, rgb(90, 90, 110), 1); break;
  default: break;
  }
}

// Paints plate and glyph in a 24 by 24 view placed at x, y, so the coordinates below count from
// the icon's own corner. The glyph gets size 22 round the centre 12, 12, which matches the inner
// plate.
void skillIcon(const View& v, int x, int y, int id) {
  View t = sub(v, x, y, 24, 24);
  // The plate colour splits the ids in two groups: 18 is still blue and 19 is the first green one.
  Rgba plate = id >= 19 ? rgb(40, 110, 80) : rgb(40, 70, 140);
  roundRect(t, 0, 0, 24, 24, 4, shade(plate, 0.6));
  roundRect(t, 1, 1, 22, 22, 3, plate);
  skillGlyph(t, 12, 12, 22, id);
}

// Works like skillIcon, but with one brown plate for all ids. The darker plate goes down first and
// stays visible as a 1 px edge round the lighter one.
void itemIcon(const View& v, int x, int y, int id) {
  View t = sub(v, x, y, 24, 24);
  roundRect(t, 0, 0, 24, 24, 4, rgb(70, 50, 30));
  roundRect(t, 1, 1, 22, 22, 3, rgb(120, 90, 50));
  itemGlyph(t, 12, 12, 22, id);
}
