// Skill effects: sparks, shots, rings, the bomb, the darkness around the
// player, and the plain full-screen images.
#include "art.h"
#include "figure.h"
#include "style.h"
#include "words.h"

#include <algorithm>
#include <cmath>

namespace {

// The row length and tile size come from the entry, while the frame counts are fixed in the
// drawers' loops. The two must agree: a drawer that loops to 8 needs an entry with eight tiles.
View tile(Canvas& c, const ImageEntry& e, int i) { return tileView(c, i, e.perRow, e.tw, e.th); }
// n is the number of steps, not the last index: with n = 5, the indices 0 to 4 give 0, 0.25, 0.5,
// 0.75 and 1. The test on n avoids dividing by zero for a single step.
double frac(int i, int n) { return n > 1 ? (double)i / (n - 1) : 0; }

// Painted from the outside in, so each hotter layer covers the one before. The core moves half as
// far as the middle layer, which makes the flame lean instead of sliding as a whole.
void fireBall(const View& v, double x, double y, double r, double flick) {
  glow(v, x, y, r * 2, rgb(255, 140, 40, 170));
  disc(v, x, y, r, rgb(240, 80, 20));
  disc(v, x + flick, y - r * 0.15, r * 0.65, rgb(255, 180, 50));
  disc(v, x + flick * 0.5, y - r * 0.1, r * 0.35, rgb(255, 250, 190));
}

// Only the star turns with rot; the glow and core are round, so turning them would not show.
void iceBall(const View& v, double x, double y, double r, double rot) {
  glow(v, x, y, r * 2, rgb(150, 220, 255, 160));
  star(v, x, y, r, r * 0.55, 6, rot, rgb(170, 230, 255));
  disc(v, x, y, r * 0.5, rgb(230, 250, 255));
}

} // namespace

void drawHitSpark(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 6; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 5);
    double r = 12 + 38 * t;
    int a = (int)(255 * (1 - t * 0.8));
    star(v, 55, 55, r, r * 0.4, 8, t, rgb(255, 230, 90, a));
    // Eight points are about 0.79 radians apart, so the extra 0.4 sets the white points midway
    // between the yellow ones.
    star(v, 55, 55, r * 0.6, r * 0.25, 8, t + 0.4, rgb(255, 255, 255, a));
    ring(v, 55, 55, r * 0.9, 3, rgb(255, 120, 60, a));
  }
}

void drawDarkness(Canvas& c, const ImageEntry& e) {
  // Black everywhere but a lit circle around the player's centre (658, 504).
  View v = whole(c);
  // Every floor is dim away from the player; the lampless mine is much darker
  // until its lamp is lit.
  double r0 = e.arg == DARK_LAMP_OUT ? 48 : e.arg == DARK_LAMP_LIT ? 130 : 150;
  // Inside r0 nothing is shaded, and from r1 outwards the shade is full. r1 must stay above r0,
  // since their difference is a divisor below.
  double r1 = e.arg == DARK_LAMP_OUT ? 96 : e.arg == DARK_LAMP_LIT ? 240 : 330;
  // Kept under 255 so that even the farthest floor shows faintly through.
  int shadeMax = e.arg == DARK_LAMP_OUT ? 246 : e.arg == DARK_LAMP_LIT ? 210 : 180;
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      // The added 0.5 measures from the pixel's centre.
      double d = std::hypot(x + 0.5 - 658, y + 0.5 - 504);
      double t = std::clamp((d - r0) / (r1 - r0), 0.0, 1.0);
      // The t * t * (3 - 2 * t) curve starts and ends flat, so neither edge of the light shows as
      // a hard ring. Dividing by 8, rounding and multiplying back keeps only multiples of 8:
      // halfway out on a normal floor, 90 becomes 88.
      int a = (int)std::lround(shadeMax * t * t * (3 - 2 * t) / 8) * 8; // banded, so it packs well
      // Rounding can overshoot: 180 / 8 is 22.5, which rounds to 23 and gives 184, so min brings
      // it back to 180.
      setPixel(v, x, y, rgb(4, 4, 12, std::min(a, shadeMax)));
    }
}

void drawFireRing(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 6; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 5);
    double r = 12 + 24 * t;
    // The flames keep one strength and drop only in the last frame, so the ring goes out quickly.
    int a = f == 5 ? 110 : 230;
    for (int k = 0; k < 10; ++k) {
      // Ten flames stand 36 degrees apart; adding t turns the whole ring as it widens.
      double ang = k * M_PI / 5 + t;
      double x = 45.5 + std::cos(ang) * r, y = 45.5 + std::sin(ang) * r;
      glow(v, x, y, 12, rgb(255, 140, 40, a));
      disc(v, x, y, 5, rgb(255, 110, 30, a));
      disc(v, x, y - 1, 2.5, rgb(255, 240, 160, a));
    }
    ring(v, 45.5, 45.5, r, 2, rgb(255, 200, 80, a / 2));
  }
}

void drawRose(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    // Since y grows downwards, -90 degrees points up and each quarter turn goes clockwise: frame 1
    // gives 0 degrees, right, and frame 2 gives 90, down. The other facing drawers use the same
    // formula.
    double a = f * M_PI / 2 - M_PI / 2; // facing: up, right, down, left
    double sx = 9.5 - std::cos(a) * 8, sy = 9.5 - std::sin(a) * 8;
    line(v, sx, sy, 9.5, 9.5, rgb(60, 160, 70), 1.8);
    disc(v, 9.5 + std::cos(a) * 2, 9.5 + std::sin(a) * 2, 5.5, rgb(210, 30, 60));
    arc(v, 9.5 + std::cos(a) * 2, 9.5 + std::sin(a) * 2, 3, 0, 4.5, rgb(120, 10, 30), 1);
  }
}

void drawShot(Canvas& c, const ImageEntry& e) {
  bool fire = e.arg >= 4;
  int d = e.arg % 4;
  double a = d * M_PI / 2 - M_PI / 2;
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    for (int k = 1; k <= 3; ++k) {
      // The trail lies behind the ball, against its facing: radii 4.5, 3 and 1.5 at 6, 12 and 18
      // pixels, each fainter. It is drawn first so the ball covers its near end.
      double tx = 24 - std::cos(a) * k * 6, ty = 24 - std::sin(a) * k * 6;
      disc(v, tx, ty, 6 - k * 1.5, fire ? rgb(255, 150, 40, 180 - k * 40) : rgb(180, 230, 255, 180 - k * 40));
    }
    // Fire flicks from side to side on alternate frames. Ice turns 15 degrees a frame; a
    // six-pointed star looks the same after 60, so frame 3 runs on into frame 0 without a jump.
    if (fire) fireBall(v, 24, 24, 9, (f % 2 ? 1.5 : -1.5));
    else iceBall(v, 24, 24, 10, f * M_PI / 12);
  }
}

void drawMuzzle(Canvas& c, const ImageEntry& e) {
  bool fire = e.arg >= 4;
  int d = e.arg % 4;
  double a = d * M_PI / 2 - M_PI / 2;
  for (int f = 0; f < 6; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 5);
    // An odd d is right or left and moves the start back along x by 0.3 of the width; an even d
    // does the same along y with the height.
    double cx = v.w / 2.0, cy = v.h / 2.0;
    // The burst starts at the hand side and flares outwards.
    double bx = cx - std::cos(a) * v.w * 0.3 * (d % 2 ? 1 : 0) - std::cos(a) * 0,
           by = cy - std::sin(a) * v.h * 0.3 * (d % 2 ? 0 : 1);
    double len = 10 + 22 * t;
    for (int k = 0; k < 5; ++k) {
      // Five rays fan out from -0.5 to 0.5 radians about the facing, the middle one thickest:
      // widths 2, 3, 4, 3, 2.
      double ang = a + (k - 2) * 0.25;
      double ex = bx + std::cos(ang) * len, ey = by + std::sin(ang) * len;
      line(v, bx, by, ex, ey, fire ? rgb(255, 160, 50, (int)(230 * (1 - t * 0.5))) : rgb(190, 240, 255, (int)(230 * (1 - t * 0.5))),
           4 - std::abs(k - 2));
    }
    disc(v, bx, by, 7 * (1 - t * 0.5), fire ? rgb(255, 240, 170) : rgb(240, 252, 255));
  }
}

void drawCompass(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    disc(v, 32, 32, 30, rgb(120, 90, 40));
    disc(v, 32, 32, 27, rgb(200, 170, 100));
    disc(v, 32, 32, 24, rgb(245, 240, 220));
    const char* nesw[4] = {"N", "E", "S", "W"};
    for (int k = 0; k < 4; ++k) {
      double a = k * M_PI / 2 - M_PI / 2;
      text(v, (int)(32 + std::cos(a) * 18), (int)(32 + std::sin(a) * 18 - 6), nesw[k], 10, rgb(90, 70, 40), CENTRE_ALIGN, true);
    }
    double a = f * M_PI / 2 - M_PI / 2;
    // A vector across the needle. Both halves share this base, so they meet without a gap at the
    // centre.
    double px = -std::sin(a) * 5, py = std::cos(a) * 5;
    triangle(v, 32 + std::cos(a) * 20, 32 + std::sin(a) * 20, 32 + px, 32 + py, 32 - px, 32 - py, rgb(220, 40, 40));
    triangle(v, 32 - std::cos(a) * 14, 32 - std::sin(a) * 14, 32 + px, 32 + py, 32 - px, 32 - py, rgb(70, 70, 90));
    disc(v, 32, 32, 3, rgb(200, 170, 100));
  }
}

void drawChainLink(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  // The wider dark ring goes first and shows as an outline around the bright one.
  ring(v, 5, 5, 4.5, 2, rgb(90, 90, 100));
  ring(v, 5, 5, 4, 1.2, rgb(210, 215, 225));
}

void drawChainHead(Canvas& c, const ImageEntry& e) {
  // Frames: facing (up, right, down, left), then the same carrying a coin.
  for (int f = 0; f < 8; ++f) {
    View v = tile(c, e, f);
    double a = (f % 4) * M_PI / 2 - M_PI / 2;
    double cx = 12.5, cy = 12.5;
    double tx = cx + std::cos(a) * 9, ty = cy + std::sin(a) * 9;
    line(v, cx - std::cos(a) * 6, cy - std::sin(a) * 6, tx, ty, rgb(200, 205, 215), 3);
    // Sideways offset for the two barbs, which run from the tip 5 pixels back and 6 to either
    // side.
    double px = -std::sin(a) * 6, py = std::cos(a) * 6;
    line(v, tx, ty, tx - std::cos(a) * 5 + px, ty - std::sin(a) * 5 + py, rgb(230, 230, 240), 2.5);
    line(v, tx, ty, tx - std::cos(a) * 5 - px, ty - std::sin(a) * 5 - py, rgb(230, 230, 240), 2.5);
    if (f >= 4) {
      disc(v, cx, cy, 5.5, rgb(160, 110, 20));
      disc(v, cx - 0.5, cy - 0.5, 4.5, rgb(250, 200, 60));
    }
  }
}

void drawTimeBomb(Canvas& c, const ImageEntry& e) {
  // 0, 1: ticking (the fuse blinks); 2..7: the blast grows and fades.
  for (int f = 0; f < 8; ++f) {
    View v = tile(c, e, f);
    if (f < 2) {
      ellipse(v, 48, 60, 12, 3, rgb(0, 0, 0, 80));
      disc(v, 48, 50, 11, rgb(30, 30, 40));
      disc(v, 44, 46, 3, rgb(120, 120, 140));
      line(v, 54, 42, 58, 36, rgb(200, 170, 120), 2);
      if (f == 1) {
        glow(v, 59, 34, 8, rgb(255, 200, 60, 220));
        star(v, 59, 34, 5, 2, 5, 0, rgb(255, 240, 150));
        // A translucent red disc the size of the body tints it while the fuse is lit.
        disc(v, 48, 50, 11, rgb(255, 60, 40, 80));
      }
      // The blast below must not run for these frames, as its t would be negative.
      continue;
    }
    double t = (f - 2) / 5.0;
    double r = 16 + 32 * t;
    // Falls from 255 to 38, so the last blast frame is still faintly visible.
    int a = (int)(255 * (1 - t * 0.85));
    glow(v, 48, 48, r * 1.2, rgb(255, 120, 30, a));
    disc(v, 48, 48, r * 0.8, rgb(255, 180, 60, a));
    disc(v, 48, 48, r * 0.45, rgb(255, 250, 200, a));
    for (int k = 0; k < 8; ++k) {
      double ang = k * M_PI / 4 + t;
      disc(v, 48 + std::cos(ang) * r, 48 + std::sin(ang) * r, 6 * (1 - t * 0.5), rgb(120, 110, 100, a));
    }
  }
}

void drawStatusIcons(Canvas& c, const ImageEntry& e) {
  // 0 speed up, 1 stealth, 2 super armor, 3 time stop, 4 spare.
  const int skills[5] = {9, 14, 15, 2, 10};
  // The position in skills is the tile and the value is the glyph: tile 3 draws glyph 2. Keep the
  // loop's bound equal to the array's length.
  for (int f = 0; f < 5; ++f) {
    View v = tile(c, e, f);
    roundRect(v, 0, 0, 16, 16, 3, rgb(20, 20, 40, 220));
    skillGlyph(v, 8, 8, 15, skills[f]);
  }
}

void drawBlade(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    double a = f * M_PI / 2 - M_PI / 2;
    arc(v, 25, 25, 20, a - 1.1, a + 1.1, rgb(200, 230, 255, 200), 5);
    arc(v, 25, 25, 17, a - 0.9, a + 0.9, rgb(255, 255, 255, 230), 2);
    double tx = 25 + std::cos(a) * 22, ty = 25 + std::sin(a) * 22;
    line(v, 25, 25, tx, ty, rgb(230, 235, 245), 3);
    // The crossguard runs through the centre at right angles to the blade, 5 pixels to each side.
    line(v, 25 - std::sin(a) * 5, 25 + std::cos(a) * 5, 25 + std::sin(a) * 5, 25 - std::cos(a) * 5,
         rgb(200, 160, 60), 2.5);
  }
}

void drawTreasureSearch(Canvas& c, const ImageEntry& e) {
  // Frame n: n chests of this floor still closed.
  for (int n = 0; n < 10; ++n) {
    View v = tile(c, e, n);
    roundRect(v, 0, 0, 58, 51, 8, rgb(10, 14, 34, 200));
    roundRect(v, 6, 8, 24, 16, 3, rgb(170, 100, 45));
    roundRect(v, 6, 4, 24, 8, 3, rgb(190, 115, 55));
    fillRect(v, 16, 9, 4, 6, rgb(230, 190, 70));
    // At zero the number turns grey, and the label below changes with it.
    outlinedText(v, 44, 2, std::to_string(n), 22, n ? rgb(255, 230, 120) : rgb(150, 150, 160), rgb(40, 20, 0),
                 CENTRE_ALIGN);
    text(v, 29, 33, n ? LABEL.toFind : LABEL.allFound, 11, INK, CENTRE_ALIGN);
  }
}

void drawHealSparkles(Canvas& c, const ImageEntry& e) {
  // Frame 0 is unused (no sparkle); 1..6 rise and fade; 7 spare.
  for (int f = 1; f < 8; ++f) {
    View v = tile(c, e, f);
    double t = (f - 1) / 6.0;
    for (int k = 0; k < 5; ++k) {
      // The remainders break up the row: x runs 6, 14, 18, 26, 30, and the starting heights differ
      // by up to 10 pixels.
      double x = 6 + k * 6 + (k % 2) * 2, y = 44 - t * 36 - (k % 3) * 5;
      star(v, x, y, 4 * (1 - t * 0.5), 1.5, 4, t + k, rgb(200, 255, 210, (int)(255 * (1 - t * 0.7))));
    }
  }
}

void drawStealthSmoke(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 8; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 7);
    int a = (int)(220 * (1 - t));
    for (int k = 0; k < 6; ++k) {
      double ang = k * M_PI / 3 + t;
      double r = 6 + 14 * t;
      // The 0.6 flattens the circle of puffs so the smoke spreads like a low cloud.
      disc(v, 24 + std::cos(ang) * r, 24 + std::sin(ang) * r * 0.6, 7 + 4 * t, rgb(180, 180, 200, a));
    }
    disc(v, 24, 24, 8 * (1 - t), rgb(210, 210, 230, a));
  }
}

void drawShine(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 3; ++f) {
    View v = tile(c, e, f);
    double r = 8 + f * 7;
    glow(v, 26.5, 16, r * 1.5, rgb(255, 250, 200, 200));
    star(v, 26.5, 16, r, r * 0.35, 8, f * 0.2, rgb(255, 255, 220));
    Pose p;
    p.armUp = 0.9;
    // Drawn last so that the figure stands in front of the burst.
    drawFigure(v, 8.5, -4, p);
  }
}

void drawTimeEffect(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 9; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 8);
    int a = (int)(230 * std::sin(t * M_PI));
    ring(v, 26.5, 42, 10 + 14 * t, 2, rgb(180, 200, 255, a));
    for (int k = 0; k < 3; ++k) {
      // fmod wraps the climb, so a numeral that leaves the top comes back at the bottom. The 25
      // per numeral staggers them: in frame 0, y is 80, 55 and 30.
      double y = 80 - std::fmod(t * 90 + k * 25, 80);
      text(v, 14 + k * 12, (int)y - 8, k == 1 ? "II" : "I", 12, rgb(220, 230, 255, a), CENTRE_ALIGN, true);
    }
  }
}

void drawFlat(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  fillRect(v, 0, 0, v.w, v.h, e.arg == FLAT_WHITE ? rgb(255, 255, 255) : rgb(0, 0, 0));
}

void drawEndWhite(Canvas& c, const ImageEntry& e) {
  // White above; below, the light thins out to show the picture underneath.
  View v = whole(c);
  fillRect(v, 0, 0, 640, 480, rgb(255, 255, 255));
  for (int y = 480; y < 960; ++y) {
    double t = (y - 480) / 480.0;
    // Squaring makes the white thin out early: halfway down its alpha is 63, not 127. Row 480
    // starts at 255, leaving no seam in opacity with the block above.
    fillRect(v, 0, y, 640, 1, rgb(255, 252, 240, (int)(255 * (1 - t) * (1 - t))));
  }
}

void drawGaugeBar(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  gradientV(v, 0, 0, v.w, v.h, rgb(255, 230, 90), rgb(240, 80, 40));
  // A translucent strip near the left edge, laid over the gradient as a highlight.
  fillRect(v, 1, 0, 2, v.h, rgb(255, 255, 255, 110));
}
