// The player's sprites: walking, stunned, caught, and every skill pose. Strips
// with one row per direction run up, right, down, left.
#include "art.h"
#include "figure.h"
#include "style.h"

#include <cmath>

namespace {

// Paints the player's frame strips cell by cell. A drawer loops over its frames, takes the cell's
// view from this helper, fills a fresh Pose and hands it to drawFigure; only the caught marker has
// no figure. Effects drawn before that call lie behind the figure, and those drawn after it lie in
// front. Strips with directions use cell d * frames + f, so a new frame count must change both the
// loop and that product.
View tile(Canvas& c, const ImageEntry& e, int i) { return tileView(c, i, e.perRow, e.tw, e.th); }

// Divides by n - 1, so frac(2, 6) is 0.4. An n of 1 or less gives 0 instead of a division by zero.
double frac(int i, int n) { return n > 1 ? (double)i / (n - 1) : 0; }

// Offset one step towards the facing.
void toward(int facing, double d, double& x, double& y) {
  // Facing 0 is up, 1 right, 2 down and 3 left, with y growing downwards. The offset is added to x
  // and y, so the caller must set both first. A negative d moves against the facing, as the dash
  // does with -12.
  x += facing == 1 ? d : facing == 3 ? -d : 0;
  y += facing == 2 ? d : facing == 0 ? -d : 0;
}

void dust(const View& v, double x, double y, double r, int alpha) {
  disc(v, x, y, r, rgb(200, 190, 170, alpha));
  disc(v, x + r * 0.8, y - r * 0.3, r * 0.7, rgb(220, 210, 190, alpha));
}

// The grip is at (hx, hy) and ang is measured clockwise from straight up, so 1.6 points almost
// level to the right. The head is a thick short line through the far end, along (cos, sin), which
// is at right angles to the handle.
void hammer(const View& v, double hx, double hy, double ang) {
  double ex = hx + std::sin(ang) * 12, ey = hy - std::cos(ang) * 12;
  line(v, hx, hy, ex, ey, rgb(130, 85, 50), 2.5);
  double px = std::cos(ang) * 5, py = std::sin(ang) * 5;
  line(v, ex - px, ey - py, ex + px, ey + py, rgb(150, 160, 175), 5);
}

} // namespace

void drawPlayerWalk(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 16; ++f) {
    Pose p;
    // Four steps per facing: frame 13 becomes facing 3, step 1.
    p.facing = f / 4;
    p.step = f % 4;
    drawFigure(tile(c, e, f), 0, 0, p);
  }
  // Cells 16 to 19 are one still pose per facing, with step left at the Pose default.
  for (int d = 0; d < 4; ++d) {
    Pose p;
    p.facing = d;
    drawFigure(tile(c, e, 16 + d), 0, 0, p);
  }
  // 20: holding up a treasure; 21: fallen.
  Pose hold;
  hold.armUp = 0.95;
  hold.happy = true;
  drawFigure(tile(c, e, 20), 0, 0, hold);
  star(tile(c, e, 20), 18, 3, 4, 1.5, 4, 0, rgb(255, 250, 180));
  Pose down;
  down.fallen = true;
  drawFigure(tile(c, e, 21), 0, 0, down);
  // The last two cells get the default pose, so they are not left blank.
  for (int f = 22; f < 24; ++f) drawFigure(tile(c, e, f), 0, 0, Pose{});
}

void drawPlayerStunned(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 16; ++f) {
    Pose p;
    p.facing = f / 4;
    p.step = f % 4;
    p.hurt = true;
    p.tint = rgb(255, 60, 60, 110);
    // Swapping between -1 and 1 on each frame makes the figure shiver as the strip plays.
    p.dx = (f % 2) ? 1 : -1;
    p.armUp = 0.35;
    View v = tile(c, e, f);
    drawFigure(v, 0, 0, p);
    star(v, 8, 4, 3, 1.2, 4, f * 0.4, rgb(255, 240, 120));
    star(v, 28, 6, 3, 1.2, 4, f * 0.4 + 0.8, rgb(255, 240, 120));
  }
}

void drawPlayerTrapped(Canvas& c, const ImageEntry& e) {
  // Shown above the caught player's head: "press Z!" with struggle marks.
  for (int f = 0; f < 3; ++f) {
    View v = tile(c, e, f);
    // Frame 1 is the key pressed down. The offset is added to the top and taken from the height,
    // so the bottom edge stays put: 8 + 22 and 10 + 20 both end at 30.
    double sq = f == 1 ? 2 : 0;
    roundRect(v, 6, 4, 36, 30, 8, rgb(255, 255, 255, 235));
    triangle(v, 20, 33, 28, 33, 24, 42, rgb(255, 255, 255, 235));
    roundRect(v, 13, 8 + (int)sq, 22, 22 - (int)sq, 5, rgb(60, 60, 80));
    roundRect(v, 14, 9 + (int)sq, 20, 18 - (int)sq, 4, f == 1 ? rgb(255, 200, 80) : rgb(230, 230, 240));
    text(v, 24, 9 + (int)sq, "Z", 15, rgb(40, 40, 60), CENTRE_ALIGN, true);
    for (int k = 0; k < 3; ++k) {
      // Three marks fan out around straight up, 0.6 radians apart, and the whole fan turns by 0.2
      // per frame.
      double a = -0.6 + k * 0.6 + f * 0.2;
      line(v, 24 + std::sin(a) * 21, 22 - std::cos(a) * 21, 24 + std::sin(a) * 25, 22 - std::cos(a) * 25,
           rgb(255, 90, 60), 2);
    }
  }
}

void drawPoseWallBreak(Canvas& c, const ImageEntry& e) {
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 5; ++f) {
      View v = tile(c, e, d * 5 + f);
      Pose p;
      p.facing = d;
      double swing = f < 2 ? 0.9 - f * 0.1 : f == 2 ? 0.3 : 0.0; // raise, then bring it down
      p.armUp = swing;
      p.reach = f >= 2 ? 1.0 : 0.0;
      // Leans back by 1 while the hammer is raised and forward by 2 from frame 2 on. Left mirrors
      // right, and up and down have no sideways lean.
      p.lean = d == 1 ? (f >= 2 ? 2 : -1) : d == 3 ? (f >= 2 ? -2 : 1) : 0;
      drawFigure(v, 0, 0, p);
      double hx, hy;
      frontHand(p, hx, hy);
      if (d == 3) hx = 36 - 31 + (p.dx);
      double ang = (d == 3 ? -1 : 1) * (f < 2 ? -0.3 : f == 2 ? 0.9 : 1.6);
      // Facing up or down, the hammer is held at the figure's right side with two fixed angles.
      // The side views use ang, which is negated for left so that the blow falls the other way.
      if (d == 0 || d == 2) hammer(v, 26, f < 2 ? 14 : 24, f < 2 ? -0.2 : 1.4);
      else hammer(v, d == 1 ? 28 : 8, f < 2 ? 16 : 26, ang);
      // Impact shows on the last two frames only, 16 pixels ahead of (18, 30): facing right that
      // is (34, 30), with a dust radius of 7 and then 8.
      if (f >= 3) {
        double x = 18, y = 30;
        toward(d, 16, x, y);
        dust(v, x, y, 4 + f, 180);
        star(v, x, y - 4, 5, 2, 4, f * 0.3, rgb(255, 240, 160));
      }
    }
}

void drawPoseNeedleRelease(Canvas& c, const ImageEntry& e) {
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 5; ++f) {
      View v = tile(c, e, d * 5 + f);
      Pose p;
      p.facing = d;
      p.crouch = f == 0 ? 0.4 : 1.0;
      p.reach = 1.0;
      drawFigure(v, 0, 0, p);
      double x = 18, y = 36;
      toward(d, 12, x, y);
      // Pliers pulling a needle out of the floor.
      line(v, x, y - 2 - f * 2, x, y + 6 - f * 2, rgb(220, 225, 235), 1.5);
      // The jaws stay 2 pixels above the needle's top. Both rise 2 pixels per frame, so the needle
      // keeps its length of 8 while it comes out.
      line(v, x - 2, y - 4 - f * 2, x + 2, y - 4 - f * 2, rgb(120, 120, 140), 2.5);
      if (f >= 3) star(v, x + 4, y - 8, 4, 1.5, 4, 0.3 * f, rgb(160, 240, 255));
    }
}

void drawPoseThrow(Canvas& c, const ImageEntry& e) {
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 7; ++f) {
      View v = tile(c, e, d * 7 + f);
      Pose p;
      p.facing = d;
      double t = frac(f, 6);
      // Frames 0 and 1 are the wind-up. Frame 2 has t = 0.4, which fails the test, so the arm
      // drops, the reach extends and the line appears from there on.
      p.armUp = t < 0.4 ? 0.7 : 0.1;
      p.reach = t < 0.4 ? 0.0 : 1.0;
      p.lean = (d == 1 ? 1 : d == 3 ? -1 : 0) * (t < 0.4 ? -2 : 2);
      // The offset of 4.5 moves the figure's middle from 18 to 22.5, the x from which the line is
      // thrown.
      drawFigure(v, 4.5, 0, p);
      if (t >= 0.4) {
        double x = 22.5, y = 26;
        toward(d, 16, x, y);
        line(v, 22.5, 26, x, y, rgb(190, 195, 210, 200), 1.5);
        disc(v, x, y, 2.5, rgb(230, 230, 240));
      }
    }
}

void drawPoseDash(Canvas& c, const ImageEntry& e) {
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 7; ++f) {
      View v = tile(c, e, d * 7 + f);
      Pose p;
      p.facing = d;
      p.step = f % 4;
      p.lean = d == 1 ? 3 : d == 3 ? -3 : 0;
      double bx = 0, by = 0;
      // Points 12 pixels behind the player; the streaks and the dust are both placed from it.
      toward(d, -12, bx, by);
      for (int k = 0; k < 4; ++k) {
        double x = 18 + bx * (0.5 + k * 0.15), y = 18 + k * 7 + by * (0.5 + k * 0.15);
        double x2 = x + bx * 0.8, y2 = y + by * 0.8;
        // Facing up or down, the streaks become four upright lines at x = 6, 14, 22 and 30, as the
        // side layout would stack them along the direction of travel.
        if (d == 0 || d == 2) {
          x = 6 + k * 8;
          x2 = x;
          y = 24 + by * 0.4;
          y2 = y + by * 0.8;
        }
        line(v, x, y, x2, y2, rgb(255, 255, 255, 140), 1.5);
      }
      drawFigure(v, 0, 0, p);
      dust(v, 18 + bx, 44 + by * 0.2, 3 + f % 3, 150);
    }
}

void drawPoseCast(Canvas& c, const ImageEntry& e) {
  // 10 frames per direction: the hands gather a fire ball, then thrust it.
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 10; ++f) {
      View v = tile(c, e, d * 10 + f);
      Pose p;
      p.facing = d;
      double t = frac(f, 9);
      p.armUp = t < 0.7 ? 0.5 : 0.15;
      p.reach = t < 0.7 ? 0.3 : 1.0;
      p.glow = rgb(255, 140, 40, (int)(60 + 120 * t));
      drawFigure(v, 4.5, -6, p);
      double x = 22.5, y = 14;
      if (t >= 0.7) toward(d, 14, x, y);
      // The ball reaches its full radius of 7 at frame 6 (t = 0.75), the same frame on which the
      // hands thrust and the ball moves 14 pixels ahead.
      double r = 2 + 5 * std::min(1.0, t * 1.4);
      glow(v, x, y, r * 2.2, rgb(255, 160, 60, 180));
      disc(v, x, y, r, rgb(255, 120, 30));
      disc(v, x, y, r * 0.55, rgb(255, 240, 160));
    }
}

void drawPoseHeal(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 18; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 17);
    Pose p;
    p.armUp = 0.25 + 0.3 * std::sin(t * M_PI);
    p.happy = t > 0.5;
    p.glow = rgb(120, 255, 160, (int)(200 * std::sin(t * M_PI)));
    drawFigure(v, 0, 0, p);
    for (int k = 0; k < 3; ++k) {
      // The bubbles rise and wrap back to 44 after 44 pixels. The offset of 14 spreads them out:
      // at frame 0 they are at 44, 30 and 16.
      double y = 44 - std::fmod(t * 60 + k * 14, 44);
      disc(v, 8 + k * 10, y, 2, rgb(200, 255, 210, 200));
    }
    if (t > 0.3) {
      // Two bars centred on (18, 7) make a cross that fades in from frame 5 and is solid from
      // frame 11.
      fillRect(v, 16, 2, 4, 10, rgb(255, 90, 120, (int)(255 * std::min(1.0, (t - 0.3) * 3))));
      fillRect(v, 13, 5, 10, 4, rgb(255, 90, 120, (int)(255 * std::min(1.0, (t - 0.3) * 3))));
    }
  }
}

void drawPoseFullHeal(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 12; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 11);
    Pose p;
    p.armUp = 0.9;
    p.happy = true;
    p.glow = rgb(255, 220, 90, (int)(80 + 170 * std::sin(t * M_PI)));
    drawFigure(v, 0, 0, p);
    // Four sparks a quarter turn apart circle the player on an ellipse, moving on together as t
    // grows.
    for (int k = 0; k < 4; ++k)
      star(v, 18 + 14 * std::cos(t * 6 + k * M_PI / 2), 24 + 16 * std::sin(t * 6 + k * M_PI / 2), 3, 1.2, 4, 0,
           rgb(255, 250, 190));
  }
}

void drawPoseArmor(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 12; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 11);
    Pose p;
    p.crouch = 0.3;
    p.armUp = 0.3;
    p.tint = rgb(170, 190, 230, (int)(200 * t));
    drawFigure(v, 0, 0, p);
    ring(v, 18, 27, 8 + 10 * t, 2, rgb(180, 210, 255, (int)(220 * (1 - t * 0.6))));
    if (f % 3 == 0) star(v, 26, 14, 4, 1.5, 4, 0, rgb(255, 255, 255));
  }
}

void drawPoseFloat(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 7; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 6);
    Pose p;
    p.armUp = 0.8;
    p.happy = true;
    p.dy = -t * 10;
    p.alpha = 1.0 - t * 0.5;
    p.glow = rgb(190, 230, 255, 160);
    // The shadow stays on the ground and shrinks as the figure rises, which is what makes the lift
    // readable.
    ellipse(v, 18, 46, 10 * (1 - t * 0.6), 2.5, rgb(0, 0, 0, 70));
    drawFigure(v, 0, 0, p);
    for (int k = 0; k < 3; ++k) {
      double a = t * 3 + k * 2.1;
      ellipse(v, 18 + std::cos(a) * 13, 30 + std::sin(a) * 4 - t * 8, 3, 1.5, rgb(255, 255, 255, 200));
    }
  }
}

void drawPoseBombSet(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 5; ++f) {
    View v = tile(c, e, f);
    Pose p;
    p.crouch = f == 0 ? 0 : 1;
    p.reach = f >= 1 ? 1 : 0;
    drawFigure(v, 0, 0, p);
    disc(v, 18, 40, 5, rgb(40, 40, 50));
    disc(v, 16, 38, 1.5, rgb(130, 130, 150));
    line(v, 20, 36, 23, 32, rgb(200, 170, 120), 1.2);
    if (f >= 2) star(v, 23, 31, 3, 1, 5, f * 0.5, rgb(255, 200, 60));
  }
}

void drawPoseTimeMagic(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 21; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 20);
    Pose p;
    p.armUp = 0.7 * std::min(1.0, t * 2);
    p.glow = rgb(140, 160, 255, (int)(180 * std::sin(t * M_PI)));
    // Moved right by 2 so that the figure's middle falls on x = 20, the centre of the clock ring.
    drawFigure(v, 2, 0, p);
    double r = 16;
    ring(v, 20, 24, r, 1.5, rgb(200, 210, 255, (int)(230 * std::sin(t * M_PI))));
    // Subtracting a quarter turn starts the hand at twelve o'clock; with y growing downwards it
    // then runs clockwise.
    double a = t * 2 * M_PI - M_PI / 2;
    line(v, 20, 24, 20 + std::cos(a) * r * 0.8, 24 + std::sin(a) * r * 0.8, rgb(255, 255, 255, 220), 1.5);
    for (int k = 0; k < 12; ++k) {
      double b = k * M_PI / 6;
      disc(v, 20 + std::cos(b) * r, 24 + std::sin(b) * r, 1, rgb(255, 255, 255, (int)(255 * std::sin(t * M_PI))));
    }
  }
}

void drawPoseSpeedUp(Canvas& c, const ImageEntry& e) {
  // The box is 48 x 70, drawn 8 left and 7 above the player.
  for (int f = 0; f < 18; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 17);
    for (int k = 0; k < 3; ++k) {
      double a = t * 4 * M_PI + k * 2.1;
      // Each arc climbs 60 pixels and starts again at 62. The three are 20 apart, so they stay
      // evenly spread.
      double y = 62 - std::fmod(t * 80 + k * 20, 60);
      arc(v, 24, y, 14 + 3 * std::sin(a), a, a + 2.2, rgb(130, 255, 150, 200), 2);
    }
    Pose p;
    p.step = f % 4;
    p.glow = rgb(120, 255, 140, 120);
    drawFigure(v, 8, 7 + 15, p);
    for (int k = 0; k < 2; ++k) {
      double x = 12 + k * 16;
      line(v, x - 4, 10 - t * 6 + 6, x, 4 - t * 6 + 6, rgb(140, 255, 160), 2);
      line(v, x, 4 - t * 6 + 6, x + 4, 10 - t * 6 + 6, rgb(140, 255, 160), 2);
    }
  }
}

void drawPoseMark(Canvas& c, const ImageEntry& e) {
  // The same red and blue as the two frames of drawMarks, so the pose matches the mark on the
  // floor.
  Rgba col = e.arg ? rgb(80, 150, 255) : rgb(255, 80, 80);
  for (int f = 0; f < 15; ++f) {
    View v = tile(c, e, f);
    double t = frac(f, 14);
    Pose p;
    p.crouch = 0.8;
    p.reach = 1;
    double k = std::min(1.0, t * 1.3);
    ellipse(v, 18, 42, 13 * k, 4.5 * k, withAlpha(col, 120));
    ring(v, 18, 42, 9 * k, 1.5, col);
    drawFigure(v, 0, 0, p);
    if (f % 4 == 0) star(v, 28, 36, 3, 1, 4, 0, rgb(255, 255, 255));
  }
}
