/*
 * Paints a small person from a Pose, building it from simple shapes laid back to front so that
 * later ones cover earlier ones. drawFigure has drawBody paint onto a private canvas, then tints
 * and fades the finished pixels and copies them to the target. Working on the finished picture
 * keeps overlapping shapes from showing through each other when the figure is faded. frontHand
 * draws nothing: it gives a fixed point for each facing, moved by the pose's offset.
 */
#include "figure.h"

#include <cmath>

namespace {

const Rgba SKIN = rgb(250, 214, 178);
const Rgba HAIR = rgb(120, 72, 40);
const Rgba HAIR_DARK = rgb(84, 48, 26);
const Rgba TUNIC = rgb(52, 140, 96);
const Rgba TUNIC_DARK = rgb(34, 96, 66);
const Rgba SCARF = rgb(210, 56, 56);
const Rgba PANTS = rgb(64, 58, 96);
const Rgba BOOTS = rgb(92, 58, 34);
const Rgba OUTLINE = rgb(30, 24, 30);

// Steps 0 and 2 are the legs-together frames; step 1 swings one way (1) and step 3 the other (-1).
// Standing (-1) gives 0 as well.
double legSwing(int step) { return step < 0 ? 0 : (step % 2 == 0 ? 0 : (step == 1 ? 1 : -1)); }

// Draws facing right or facing front/back; left is drawn mirrored by the caller.
void drawBody(const View& v, const Pose& p) {
  double s = legSwing(p.step);
  double bob = (p.step == 1 || p.step == 3) ? -1 : 0;
  // A full crouch lowers the body by 5 pixels but shortens the legs by only 3: the legs start at
  // 40 instead of 35 and are 6 high instead of 9, so the boots sink just 2 pixels and stay inside
  // the box.
  double cr = p.crouch * 5;
  double ox = p.dx, oy = p.dy + bob + cr;
  if (p.glow.a) glow(v, 18 + ox, 26 + oy, 24, p.glow);
  // Lying down uses fixed coordinates, so step, crouch, lean and arms change nothing in the body;
  // only the glow, already painted, follows the offset.
  if (p.fallen) {
    // Lying on the ground, seen from above: head to the left.
    ellipse(v, 18, 44, 17, 4, rgb(0, 0, 0, 70));
    fillRect(v, 12, 34, 18, 9, TUNIC);
    fillRect(v, 28, 35, 7, 7, PANTS);
    disc(v, 9, 38, 7.5, SKIN);
    disc(v, 7, 37, 7, HAIR);
    line(v, 10, 39, 13, 39, OUTLINE, 1);
    star(v, 10, 28, 3, 1.2, 4, 0, rgb(255, 240, 120));
    star(v, 16, 26, 2.5, 1, 4, 0.3, rgb(255, 240, 120));
    return;
  }
  // The shadow ignores the offset and the bob, so it stays on the ground when the body is lifted.
  ellipse(v, 18, 46, 10, 2.5, rgb(0, 0, 0, 70));
  bool side = p.facing == 1;
  bool back = p.facing == 0;
  double hx = 18 + ox + p.lean, hy = 13 + oy;
  // Legs.
  double legY = 35 + oy, legH = 9 - cr * 0.6;
  if (side) {
    // The legs move in opposition: at step 1 the far leg goes from x 15 to 12 and the near one
    // from 18 to 21. The far leg is darker and drawn first.
    double a = s * 3;
    fillRect(v, (int)(15 + ox - a), (int)legY, 5, (int)legH, shade(PANTS, 0.85));
    fillRect(v, (int)(18 + ox + a), (int)legY, 5, (int)legH, PANTS);
    fillRect(v, (int)(15 + ox - a), (int)(legY + legH - 3), 7, 4, BOOTS);
    fillRect(v, (int)(18 + ox + a), (int)(legY + legH - 3), 7, 4, BOOTS);
  } else {
    // Seen from front or back, a negative swing lifts a leg and a positive one never lowers it. At
    // step 1 the leg at x 19 rises 2 pixels, and both become 1 pixel shorter.
    double l = s * 2, r = -s * 2;
    fillRect(v, (int)(12 + ox), (int)(legY + std::min(0.0, l)), 5, (int)(legH - std::fabs(l) * 0.5), PANTS);
    fillRect(v, (int)(19 + ox), (int)(legY + std::min(0.0, r)), 5, (int)(legH - std::fabs(r) * 0.5), PANTS);
    fillRect(v, (int)(11 + ox), (int)(legY + legH - 3 + std::min(0.0, l)), 6, 4, BOOTS);
    fillRect(v, (int)(19 + ox), (int)(legY + legH - 3 + std::min(0.0, r)), 6, 4, BOOTS);
  }
  // Back arm.
  double armSwing = s * 0.5;
  // Angle 0 hangs straight down, pi/2 points right and pi points up, because sine drives x and
  // cosine drives y.
  auto arm = [&](double sx, double sy, double ang, double len, Rgba sleeve) {
    double ex = sx + std::sin(ang) * len, ey = sy + std::cos(ang) * len;
    line(v, sx, sy, ex, ey, sleeve, 4);
    disc(v, ex, ey, 2.2, SKIN);
  };
  double up = p.armUp * M_PI;
  // Drawn before the body so the torso covers the shoulder; it swings against the front arm and
  // ignores reach.
  if (side) arm(17 + ox + p.lean * 0.5, 25 + oy, -armSwing + up * 0.9 + 0.0, 9, TUNIC_DARK);
  // Body.
  roundRect(v, (int)(11 + ox + p.lean * 0.5), (int)(22 + oy), 14, 14, 4, OUTLINE);
  roundRect(v, (int)(12 + ox + p.lean * 0.5), (int)(23 + oy), 12, 12, 3, TUNIC);
  fillRect(v, (int)(12 + ox + p.lean * 0.5), (int)(31 + oy), 12, 2, BOOTS);
  if (back) roundRect(v, (int)(13 + ox), (int)(23 + oy), 10, 9, 3, rgb(150, 100, 60)); // backpack
  // Front arms.
  if (side) {
    // A full reach adds a quarter turn, which brings a hanging arm level, pointing right.
    double ang = armSwing + up * 0.9 + p.reach * (M_PI / 2);
    arm(19 + ox + p.lean * 0.5, 25 + oy, ang, 9, TUNIC);
  } else {
    // The left arm gets the negated angle, so the two mirror each other. With armUp at 1 the angle
    // is 0.95 * pi + 0.15, about 3.13, which is almost straight up.
    double l = armSwing + up, r = -armSwing + up;
    if (p.reach > 0 && !back) r = r + p.reach * 1.2;
    arm(12 + ox, 25 + oy, -l * 0.95 - 0.15, 9, TUNIC);
    arm(24 + ox, 25 + oy, r * 0.95 + 0.15, 9, TUNIC);
  }
  // Scarf.
  fillRect(v, (int)(12 + ox + p.lean * 0.5), (int)(22 + oy), 12, 3, SCARF);
  if (side) polygon(v, {12 + ox, 23 + oy, 7 + ox, 27 + oy + s, 9 + ox, 29 + oy, 13 + ox, 25 + oy}, SCARF);
  // Head.
  disc(v, hx, hy, 10.5, OUTLINE);
  disc(v, hx, hy, 9.5, SKIN);
  if (back) {
    disc(v, hx, hy - 0.5, 9.5, HAIR);
    arc(v, hx, hy - 2, 6, 3.6, 5.8, HAIR_DARK, 1.5);
  } else if (side) {
    polygon(v, {hx - 10, hy, hx - 9, hy - 7, hx - 3, hy - 10.5, hx + 6, hy - 9.5, hx + 9.5, hy - 4, hx + 3, hy - 5,
                hx - 2, hy - 3, hx - 3, hy + 8, hx - 9, hy + 6},
            HAIR);
    // Here hurt changes only the eye, so a smile can still appear; in the front view hurt replaces
    // the whole face and happy has no effect.
    if (p.hurt) {
      line(v, hx + 4, hy - 1, hx + 8, hy + 2, OUTLINE, 1.4);
      line(v, hx + 4, hy + 2, hx + 8, hy - 1, OUTLINE, 1.4);
    } else {
      fillRect(v, (int)(hx + 5), (int)(hy - 1), 2, 4, OUTLINE);
    }
    disc(v, hx - 1, hy + 2, 2, rgb(240, 170, 150)); // ear
    if (p.happy) arc(v, hx + 5, hy + 4, 2.5, 0.3, 2.6, OUTLINE, 1);
  } else {
    polygon(v, {hx - 10, hy + 2, hx - 9.5, hy - 6, hx - 4, hy - 10.5, hx + 4, hy - 10.5, hx + 9.5, hy - 6, hx + 10,
                hy + 2, hx + 7, hy - 3, hx + 2, hy - 5, hx - 3, hy - 4, hx - 7, hy - 2},
            HAIR);
    if (p.hurt) {
      for (int k = -1; k <= 1; k += 2) {
        double ex = hx + k * 4;
        line(v, ex - 2, hy, ex + 2, hy + 3, OUTLINE, 1.3);
        line(v, ex - 2, hy + 3, ex + 2, hy, OUTLINE, 1.3);
      }
      ellipse(v, hx, hy + 6, 1.6, 1.8, OUTLINE);
    } else {
      fillRect(v, (int)(hx - 5), (int)(hy), 2, 4, OUTLINE);
      fillRect(v, (int)(hx + 3), (int)(hy), 2, 4, OUTLINE);
      if (p.happy) arc(v, hx, hy + 4, 3, 0.4, 2.7, OUTLINE, 1.2);
      else line(v, hx - 1.5, hy + 6, hx + 1.5, hy + 6, rgb(180, 90, 80), 1);
      disc(v, hx - 6, hy + 4, 1.5, rgb(255, 160, 160, 150));
      disc(v, hx + 6, hy + 4, 1.5, rgb(255, 160, 160, 150));
    }
  }
}

} // namespace

void frontHand(const Pose& p, double& hx, double& hy) {
  switch (p.facing) {
  case 0: hx = 18; hy = 14; break;
  case 1: hx = 31; hy = 26; break;
  case 2: hx = 18; hy = 36; break;
  // The mirror image of facing right in a box 36 wide: 36 - 31 = 5.
  default: hx = 5; hy = 26; break;
  }
  hx += p.dx;
  hy += p.dy;
}

void drawFigure(const View& v, double x, double y, const Pose& p) {
  Canvas tmp = makeCanvas(36, 48);
  View t = whole(tmp);
  Pose q = p;
  // Left is painted as right and flipped in the final blit, so lean and reach point forward both
  // ways.
  if (q.facing == 3) q.facing = 1;
  drawBody(t, q);
  // The tint's alpha sets its strength, while each pixel keeps its own alpha. Empty pixels are
  // skipped, so the wash follows the figure and does not fill the box.
  if (p.tint.a)
    for (uint32_t& px : tmp.px) {
      int a = px >> 24;
      if (!a) continue;
      Rgba c{(uint8_t)(px >> 16), (uint8_t)(px >> 8), (uint8_t)px, (uint8_t)a};
      Rgba m = mix(c, withAlpha(p.tint, a), p.tint.a / 255.0);
      px = ((uint32_t)a << 24) | ((uint32_t)m.r << 16) | ((uint32_t)m.g << 8) | m.b;
    }
  // Scales the alpha that is already there: a pixel at 70 with p.alpha 0.5 ends at 35.
  if (p.alpha < 1.0)
    for (uint32_t& px : tmp.px) px = (px & 0xFFFFFFu) | ((uint32_t)std::lround((px >> 24) * p.alpha) << 24);
  blit(v, tmp, (int)std::lround(x), (int)std::lround(y), p.facing == 3);
}
