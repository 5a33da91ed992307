// The cast: bust-ups (one look per character, 25 expressions each), the
// small portraits on the banners, and the land screen's guide.
#include "art.h"
#include "style.h"
#include "words.h"

#include <algorithm>
#include <cmath>

namespace {

// Composes the cast from two tables: LOOKS gives a character's colours, hair and accessory, and
// FACES gives the eyes, brows, mouth and signs of an expression. head combines one row of each and
// paints from back to front, taking a scale so that the same code serves large and small
// portraits. torso paints the body in plain pixels and has to run before head. The three public
// functions turn an image entry into those calls: one character and expression, a sheet of name
// banners, or the guide. Nothing is changed between calls, as the tables are constant.
enum HairStyle { SHORT, LONG, PONYTAIL, BUN, SPIKY, BOB, HOOD, BRAIDS, CROPPED };
enum Extra { NONE, GOGGLES, HEADBAND, HAT, GLASSES, FLOWER, BANDANA, CIRCLET, MONOCLE };

// Rows are filled by position, so the order of these fields must match LOOKS. trim is shared by
// several parts: the collar, the scarf, and the headband, bandana, hat band or circlet stone.
struct Look {
  Rgba hair, skin, outfit, trim, eyes;
  HairStyle style;
  Extra extra;
  bool old;
};

// The row number is the character number used by head, torso, the banners and the guide. Rows 0
// and 6 are also named by number in the code, so moving a row means changing those places too.
// Lookups are not range checked, so a character must be 0 to 12.
const Look LOOKS[13] = {
    {rgb(120, 72, 40), rgb(250, 214, 178), rgb(52, 140, 96), rgb(210, 56, 56), rgb(90, 150, 70), SHORT, NONE, false},   // Rowan
    {rgb(200, 80, 40), rgb(236, 190, 150), rgb(120, 100, 90), rgb(230, 200, 120), rgb(80, 110, 60), CROPPED, BANDANA, false}, // Brigid
    {rgb(250, 220, 120), rgb(252, 222, 196), rgb(220, 120, 60), rgb(255, 240, 180), rgb(200, 120, 40), PONYTAIL, FLOWER, false}, // Lumi
    {rgb(60, 50, 45), rgb(214, 160, 120), rgb(60, 100, 200), rgb(250, 210, 80), rgb(70, 50, 30), SPIKY, GOGGLES, false},  // Tobias
    {rgb(40, 40, 60), rgb(230, 205, 190), rgb(50, 60, 70), rgb(130, 140, 160), rgb(150, 60, 160), HOOD, NONE, false},     // Sable
    {rgb(110, 170, 110), rgb(250, 225, 205), rgb(240, 240, 230), rgb(120, 180, 110), rgb(60, 130, 90), BRAIDS, FLOWER, false}, // Mirren
    {rgb(150, 110, 70), rgb(240, 205, 170), rgb(140, 110, 70), rgb(60, 80, 120), rgb(60, 90, 140), SHORT, GLASSES, false}, // Oswin
    {rgb(170, 60, 50), rgb(230, 185, 150), rgb(90, 110, 60), rgb(150, 100, 50), rgb(60, 120, 60), BUN, HEADBAND, false},  // Greta
    {rgb(70, 60, 50), rgb(190, 140, 105), rgb(130, 120, 160), rgb(230, 200, 100), rgb(60, 50, 40), CROPPED, NONE, false},  // Pell
    {rgb(230, 230, 250), rgb(252, 226, 214), rgb(110, 60, 160), rgb(120, 200, 255), rgb(220, 80, 60), LONG, CIRCLET, false}, // Ysolde
    {rgb(90, 80, 100), rgb(236, 206, 180), rgb(110, 80, 60), rgb(200, 170, 80), rgb(120, 100, 60), BOB, MONOCLE, false},  // Corvin
    {rgb(225, 225, 225), rgb(226, 196, 170), rgb(120, 90, 70), rgb(170, 60, 60), rgb(100, 110, 140), LONG, HAT, true},    // Nessa
    {rgb(30, 30, 40), rgb(200, 190, 200), rgb(40, 36, 60), rgb(120, 100, 200), rgb(200, 180, 255), HOOD, NONE, false},    // stranger
};

enum Eyes { OPEN, HAPPY, SHUT, WIDE, HALF, WINK, SPARKLE, AWAY, TINY };
// These enums are unscoped and share one scope, so no name may appear twice among them. OPEN
// already belongs to Eyes, hence OPEN_M here.
enum Mouth { SMALL, SMILE, GRIN, OPEN_M, O_M, FLAT, FROWN, WAVY, SMIRK, POUT, SHOUT };

struct Face {
  double brow;  // -1 angry .. +1 worried
  // How far both brows are raised, in pixels at scale 1; negative values lower them.
  double browUp;
  Eyes eyes;
  Mouth mouth;
  bool blush, sweat, tears, anger, gloom, question, zzz;
};

// Expressions 1..25.
const Face FACES[25] = {
    {0, 0, OPEN, SMALL, 0, 0, 0, 0, 0, 0, 0},      // 1 neutral
    {0, 1, OPEN, SMILE, 0, 0, 0, 0, 0, 0, 0},      // 2 smile
    {0, 2, HAPPY, GRIN, 1, 0, 0, 0, 0, 0, 0},      // 3 laughing
    {0.3, 6, WIDE, O_M, 0, 0, 0, 0, 0, 0, 0},      // 4 surprised
    {-1, -2, OPEN, FROWN, 0, 0, 0, 1, 0, 0, 0},    // 5 angry
    {1, 0, HALF, FROWN, 0, 0, 0, 0, 0, 0, 0},      // 6 sad
    {1, 0, SHUT, WAVY, 0, 0, 1, 0, 0, 0, 0},       // 7 crying
    {0.5, 0, AWAY, WAVY, 1, 0, 0, 0, 0, 0, 0},     // 8 embarrassed
    {0.2, 3, AWAY, FLAT, 0, 0, 0, 0, 0, 1, 0},     // 9 thinking
    {1, 1, OPEN, OPEN_M, 0, 1, 0, 0, 0, 0, 0},     // 10 worried
    {0, 1, WINK, GRIN, 0, 0, 0, 0, 0, 0, 0},       // 11 wink
    {-0.3, -1, HALF, SMIRK, 0, 0, 0, 0, 0, 0, 0},  // 12 smug
    {0.8, 6, TINY, OPEN_M, 0, 1, 0, 0, 1, 0, 0},   // 13 shocked
    {-0.6, -1, OPEN, FLAT, 0, 0, 0, 0, 0, 0, 0},   // 14 determined
    {0, 0, SHUT, O_M, 0, 0, 0, 0, 0, 0, 1},        // 15 sleepy
    {-0.5, -1, OPEN, POUT, 1, 0, 0, 0, 0, 0, 0},   // 16 pouting
    {0.2, 1, HAPPY, SMILE, 0, 0, 0, 0, 0, 0, 0},   // 17 gentle
    {1, 4, WIDE, WAVY, 0, 1, 0, 0, 1, 0, 0},       // 18 scared
    {-0.4, -2, HALF, FLAT, 0, 0, 0, 0, 0, 0, 0},   // 19 annoyed
    {0, 3, SPARKLE, GRIN, 1, 0, 0, 0, 0, 0, 0},    // 20 excited
    {0.6, 2, OPEN, WAVY, 0, 0, 0, 0, 0, 1, 0},     // 21 confused
    {0.7, -1, HALF, OPEN_M, 0, 1, 0, 0, 0, 0, 0},  // 22 tired
    {-0.2, -1, OPEN, FLAT, 0, 0, 0, 0, 1, 0, 0},   // 23 serious
    {0.8, 1, HAPPY, SMILE, 1, 0, 1, 0, 0, 0, 0},   // 24 tears of joy
    {-1, -2, OPEN, SHOUT, 0, 0, 0, 1, 0, 0, 0},    // 25 shouting
};

const Rgba INKLINE = rgb(50, 34, 34);

// Paints the hair that lies behind the head, so head calls it before the face, which then covers
// the middle. Styles without a case here, such as SHORT and SPIKY, have only front hair.
void backHair(const View& v, double cx, double cy, double s, const Look& l) {
  switch (l.style) {
  case LONG: // falls behind the shoulders on both sides, never under the chin
    for (int k = -1; k <= 1; k += 2)
      roundRect(v, (int)(cx + (k < 0 ? -80 : 44) * s), (int)(cy - 30 * s), (int)(36 * s), (int)(190 * s), (int)(16 * s),
                shade(l.hair, 0.85));
    break;
  case BRAIDS:
    // Five discs hang on each side, 26 apart with radius 14, so neighbours overlap by 2. The
    // alternating shades make the strand look plaited.
    for (int k = -1; k <= 1; k += 2)
      for (int i = 0; i < 5; ++i) disc(v, cx + k * 64 * s, cy + (30 + i * 26) * s, 14 * s, shade(l.hair, i % 2 ? 0.8 : 0.95));
    break;
  case PONYTAIL:
    ellipse(v, cx + 62 * s, cy + 40 * s, 22 * s, 70 * s, shade(l.hair, 0.85));
    break;
  case BUN: disc(v, cx, cy - 70 * s, 26 * s, shade(l.hair, 0.9)); break;
  // The hood takes the outfit colour and is larger than the face, 88 by 96 against 66 by 72, so it
  // shows as a rim all round.
  case HOOD: ellipse(v, cx, cy + 10 * s, 88 * s, 96 * s, l.outfit); break;
  case BOB: roundRect(v, (int)(cx - 76 * s), (int)(cy - 40 * s), (int)(152 * s), (int)(110 * s), (int)(30 * s), shade(l.hair, 0.85)); break;
  default: break;
  }
}

// Paints the hair over the forehead once the eyes and brows are done, so a fringe can overlap
// them. Styles without their own case share the cap and bangs of the default branch.
void frontHair(const View& v, double cx, double cy, double s, const Look& l) {
  Rgba h = l.hair, hd = shade(l.hair, 0.8);
  switch (l.style) {
  case HOOD:
    arc(v, cx, cy + 8 * s, 80 * s, M_PI * 1.05, M_PI * 1.95, shade(l.outfit, 0.8), 26 * s);
    polygon(v, {cx - 62 * s, cy - 28 * s, cx - 30 * s, cy - 52 * s, cx + 10 * s, cy - 40 * s, cx - 20 * s, cy - 18 * s,
                cx - 55 * s, cy}, h);
    break;
  case SPIKY:
    for (int k = 0; k < 7; ++k) {
      // Seven spikes stand 22 apart, from -66 to +66. Their tips alternate between 96 and 82 above
      // the centre and lean 4 to the right.
      double x = cx - 66 * s + k * 22 * s;
      triangle(v, x - 16 * s, cy - 30 * s, x + 16 * s, cy - 30 * s, x + 4 * s, cy - 96 * s + (k % 2) * 14 * s, h);
    }
    ellipse(v, cx, cy - 38 * s, 70 * s, 34 * s, h);
    break;
  case CROPPED:
    ellipse(v, cx, cy - 44 * s, 70 * s, 34 * s, h);
    fillRect(v, (int)(cx - 66 * s), (int)(cy - 46 * s), (int)(132 * s), (int)(14 * s), h);
    break;
  default: {
    ellipse(v, cx, cy - 40 * s, 74 * s, 42 * s, h);
    // Bangs.
    for (int k = 0; k < 5; ++k) {
      double x = cx - 52 * s + k * 26 * s;
      triangle(v, x - 16 * s, cy - 50 * s, x + 16 * s, cy - 50 * s, x + 4 * s, cy - 8 * s - (k % 2) * 10 * s, h);
    }
    // These styles also get a lock down each side of the face, in front of it, joining the hair
    // from backHair.
    if (l.style == LONG || l.style == BOB || l.style == BRAIDS) {
      roundRect(v, (int)(cx - 74 * s), (int)(cy - 40 * s), (int)(22 * s), (int)(110 * s), (int)(10 * s), h);
      roundRect(v, (int)(cx + 52 * s), (int)(cy - 40 * s), (int)(22 * s), (int)(110 * s), (int)(10 * s), h);
    }
    arc(v, cx - 10 * s, cy - 52 * s, 30 * s, M_PI * 1.1, M_PI * 1.6, shade(h, 1.3), 4 * s);
    break;
  }
  }
  (void)hd;
}

// Paints one eye at scale s. HAPPY, SHUT and the closed half of WINK are a single stroke and
// return early; the others go on to the white, the iris, the lid and the lash. It has the same
// name as the eye in the icon drawings without clashing, because both sit in unnamed namespaces.
void eye(const View& v, double x, double y, double s, const Look& l, Eyes e, bool left) {
  double w = 15 * s, h = 17 * s, t = std::max(1.5, 3.5 * s);
  switch (e) {
  case HAPPY: arc(v, x, y + 6 * s, w * 0.9, M_PI * 1.15, M_PI * 1.85, INKLINE, t); return;
  case SHUT: line(v, x - w, y + 2 * s, x + w, y + 2 * s, INKLINE, t); return;
  case WINK:
    // Only the eye on the right of the picture closes. The left one leaves the switch and is drawn
    // open.
    if (!left) {
      arc(v, x, y + 6 * s, w * 0.9, M_PI * 1.15, M_PI * 1.85, INKLINE, t);
      return;
    }
    break;
  default: break;
  }
  // At scale 1 the half-height is 17 normally, 20.4 for WIDE and TINY, and 9.35 for HALF, whose
  // centre the next line also moves down by 5.1.
  double eh = e == WIDE || e == TINY ? h * 1.2 : e == HALF ? h * 0.55 : h;
  double ey = e == HALF ? y + h * 0.3 : y;
  ellipse(v, x, ey, w, eh, rgb(255, 255, 255));
  // AWAY shifts the iris 6 left and 3 up in both eyes, so they look the same way. Otherwise it
  // sits 2 below the centre.
  double ix = x + (e == AWAY ? (left ? -6 : -6) * s : 0), iy = ey + (e == AWAY ? -3 * s : 2 * s);
  if (e == TINY) {
    disc(v, ix, iy, 3.5 * s, INKLINE);
  } else {
    ellipse(v, ix, iy, w * 0.62, eh * 0.72, l.eyes);
    ellipse(v, ix, iy + 1 * s, w * 0.32, eh * 0.4, shade(l.eyes, 0.35));
    disc(v, ix - 4 * s, iy - 5 * s, 3.5 * s, rgb(255, 255, 255));
    if (e == SPARKLE) star(v, ix + 3 * s, iy + 3 * s, 6 * s, 2 * s, 4, 0, rgb(255, 255, 255));
  }
  // The drooping lid is a skin-coloured rectangle over the top of the eye. It must follow the
  // iris, which it hides in part, and come before the lash, whose ends it would otherwise paint
  // over.
  if (e == HALF) fillRect(v, (int)(x - w - 1), (int)(ey - eh - 1), (int)(2 * w + 2), (int)(eh * 0.9), l.skin);
  arc(v, x, ey + eh * 0.2, w * 1.05, M_PI * 1.12, M_PI * 1.88, INKLINE, t);
}

void mouth(const View& v, double x, double y, double s, Mouth m) {
  double t = std::max(1.5, 3 * s);
  Rgba in = rgb(150, 50, 60), tongue = rgb(230, 110, 120);
  switch (m) {
  case SMALL: line(v, x - 7 * s, y, x + 7 * s, y + 1 * s, INKLINE, t); break;
  // Since y grows downwards, angles from 0.2 to 0.8 pi trace the bottom of a circle, which gives a
  // smile. FROWN uses 1.2 to 1.8 pi, the top, and so puts its centre below the mouth instead of
  // above it.
  case SMILE: arc(v, x, y - 8 * s, 13 * s, M_PI * 0.2, M_PI * 0.8, INKLINE, t); break;
  case GRIN:
    polygon(v, {x - 16 * s, y - 4 * s, x + 16 * s, y - 4 * s, x + 10 * s, y + 10 * s, x - 10 * s, y + 10 * s}, in);
    ellipse(v, x, y + 6 * s, 8 * s, 4 * s, tongue);
    fillRect(v, (int)(x - 14 * s), (int)(y - 4 * s), (int)(28 * s), (int)(3 * s), rgb(255, 255, 255));
    break;
  case OPEN_M: ellipse(v, x, y + 2 * s, 9 * s, 7 * s, in); ellipse(v, x, y + 5 * s, 5 * s, 3 * s, tongue); break;
  case O_M: ellipse(v, x, y + 2 * s, 6 * s, 8 * s, in); break;
  case FLAT: line(v, x - 10 * s, y + 2 * s, x + 10 * s, y + 2 * s, INKLINE, t); break;
  case FROWN: arc(v, x, y + 12 * s, 12 * s, M_PI * 1.2, M_PI * 1.8, INKLINE, t); break;
  case WAVY:
    for (int k = 0; k < 4; ++k)
      line(v, x - 12 * s + k * 6 * s, y + (k % 2 ? 3 : -1) * s, x - 6 * s + k * 6 * s, y + (k % 2 ? -1 : 3) * s, INKLINE, t);
    break;
  case SMIRK: arc(v, x + 4 * s, y - 6 * s, 10 * s, M_PI * 0.1, M_PI * 0.55, INKLINE, t); line(v, x - 8 * s, y + 2 * s, x + 2 * s, y + 3 * s, INKLINE, t); break;
  case POUT: ellipse(v, x, y + 1 * s, 5 * s, 3.5 * s, rgb(230, 120, 120)); break;
  case SHOUT:
    polygon(v, {x - 18 * s, y - 6 * s, x + 18 * s, y - 6 * s, x + 8 * s, y + 18 * s, x - 8 * s, y + 18 * s}, in);
    ellipse(v, x, y + 12 * s, 9 * s, 5 * s, tongue);
    break;
  }
}

void extraFront(const View& v, double cx, double cy, double s, const Look& l) {
  switch (l.extra) {
  case GOGGLES:
    fillRect(v, (int)(cx - 74 * s), (int)(cy - 56 * s), (int)(148 * s), (int)(10 * s), rgb(80, 60, 40));
    for (int k = -1; k <= 1; k += 2) {
      disc(v, cx + k * 24 * s, cy - 52 * s, 17 * s, rgb(120, 90, 60));
      disc(v, cx + k * 24 * s, cy - 52 * s, 12 * s, rgb(140, 210, 240));
      disc(v, cx + k * 24 * s - 4 * s, cy - 56 * s, 4 * s, rgb(255, 255, 255));
    }
    break;
  case HEADBAND: fillRect(v, (int)(cx - 70 * s), (int)(cy - 48 * s), (int)(140 * s), (int)(10 * s), l.trim); break;
  case BANDANA:
    ellipse(v, cx, cy - 52 * s, 72 * s, 26 * s, l.trim);
    triangle(v, cx + 60 * s, cy - 50 * s, cx + 90 * s, cy - 30 * s, cx + 70 * s, cy - 20 * s, l.trim);
    for (int k = 0; k < 5; ++k) disc(v, cx - 40 * s + k * 20 * s, cy - 56 * s, 3 * s, rgb(255, 255, 255, 200));
    break;
  case HAT:
    ellipse(v, cx, cy - 52 * s, 104 * s, 20 * s, rgb(110, 80, 60));
    roundRect(v, (int)(cx - 56 * s), (int)(cy - 112 * s), (int)(112 * s), (int)(64 * s), (int)(20 * s), rgb(120, 90, 70));
    fillRect(v, (int)(cx - 56 * s), (int)(cy - 66 * s), (int)(112 * s), (int)(10 * s), l.trim);
    break;
  case GLASSES:
    // The rings use the same offsets as the eyes in head, 26 to the side and 8 down. If the eyes
    // move, the glasses and the monocle must move with them.
    for (int k = -1; k <= 1; k += 2) ring(v, cx + k * 26 * s, cy + 8 * s, 19 * s, 3 * s, rgb(60, 50, 40));
    line(v, cx - 8 * s, cy + 6 * s, cx + 8 * s, cy + 6 * s, rgb(60, 50, 40), 3 * s);
    break;
  case FLOWER:
    for (int k = 0; k < 5; ++k) {
      double a = k * 2 * M_PI / 5;
      disc(v, cx + 52 * s + std::cos(a) * 9 * s, cy - 50 * s + std::sin(a) * 9 * s, 7 * s, rgb(255, 150, 180));
    }
    disc(v, cx + 52 * s, cy - 50 * s, 5 * s, rgb(255, 220, 90));
    break;
  case CIRCLET:
    arc(v, cx, cy + 10 * s, 74 * s, M_PI * 1.15, M_PI * 1.85, rgb(230, 200, 100), 4 * s);
    disc(v, cx, cy - 62 * s, 7 * s, l.trim);
    break;
  case MONOCLE:
    ring(v, cx + 26 * s, cy + 8 * s, 19 * s, 3 * s, rgb(220, 180, 80));
    line(v, cx + 44 * s, cy + 14 * s, cx + 52 * s, cy + 70 * s, rgb(220, 180, 80), 1.5 * s);
    break;
  default: break;
  }
}

// The head and face, centred on (cx, cy) with scale s (1 = bust-up size).
void head(const View& v, double cx, double cy, double s, int ch, int expr) {
  const Look& l = LOOKS[ch];
  // Expressions count from 1 and the table from 0. Values out of range go to the nearest end, so 0
  // gives the neutral face and 40 gives number 25.
  const Face& f = FACES[std::clamp(expr, 1, 25) - 1];
  backHair(v, cx, cy, s, l);
  // Ears and face.
  disc(v, cx - 62 * s, cy + 10 * s, 12 * s, shade(l.skin, 0.92));
  disc(v, cx + 62 * s, cy + 10 * s, 12 * s, shade(l.skin, 0.92));
  ellipse(v, cx, cy, 66 * s, 72 * s, l.skin);
  ellipse(v, cx, cy + 28 * s, 50 * s, 40 * s, l.skin);
  if (l.old) {
    arc(v, cx - 30 * s, cy + 24 * s, 10 * s, 0.2, 1.6, shade(l.skin, 0.8), 2 * s);
    arc(v, cx + 30 * s, cy + 24 * s, 10 * s, 1.5, 2.9, shade(l.skin, 0.8), 2 * s);
  }
  // The gloom lines go on before the eyes and the front hair, so they stay behind the features and
  // the fringe covers their upper ends.
  if (f.gloom)
    for (int k = 0; k < 5; ++k) line(v, cx - 40 * s + k * 20 * s, cy - 40 * s, cx - 40 * s + k * 20 * s, cy - 10 * s, rgb(80, 80, 140, 120), 3 * s);
  // Eyes and brows.
  for (int k = -1; k <= 1; k += 2) {
    double ex = cx + k * 26 * s, ey = cy + 8 * s;
    eye(v, ex, ey, s, l, f.eyes, k < 0);
    // At scale 1 the angry row (-1, -2) gives inner = -8 and by = ey - 24, so the inner end sits
    // at ey - 16 and the outer at ey - 26.4. The sad row (1, 0) gives ey - 34 and ey - 23.6. The
    // inner end moves fully, the outer only 0.3 as far and the other way.
    double inner = (f.brow) * 8 * s, by = ey - 26 * s - f.browUp * s;
    // Worried brows rise on the inside; angry ones drop.
    double yi = by - inner, yo = by + inner * 0.3;
    if (f.question && k > 0) { yi -= 6 * s; yo -= 6 * s; }
    // Subtracting k * 14 places the first end towards the nose on both sides, so yi is the inner
    // height for either eye.
    line(v, ex - k * 14 * s, yi, ex + k * 14 * s, yo, shade(l.hair, 0.55), std::max(2.0, 5 * s));
  }
  // Nose, cheeks, mouth.
  line(v, cx + 2 * s, cy + 26 * s, cx - 2 * s, cy + 32 * s, shade(l.skin, 0.75), std::max(1.2, 2.5 * s));
  if (f.blush)
    for (int k = -1; k <= 1; k += 2) {
      ellipse(v, cx + k * 38 * s, cy + 34 * s, 13 * s, 6 * s, rgb(255, 120, 130, 150));
      for (int i = 0; i < 3; ++i) line(v, cx + k * 38 * s - 8 * s + i * 6 * s, cy + 30 * s, cx + k * 38 * s - 11 * s + i * 6 * s, cy + 38 * s, rgb(230, 80, 100, 160), 1.5 * s);
    }
  mouth(v, cx, cy + 48 * s, s, f.mouth);
  // Front hair comes after the face, and the accessory after the hair, so goggles, hats and bands
  // lie on top.
  frontHair(v, cx, cy, s, l);
  extraFront(v, cx, cy, s, l);
  // Signs.
  if (f.tears)
    for (int k = -1; k <= 1; k += 2) {
      line(v, cx + k * 30 * s, cy + 18 * s, cx + k * 34 * s, cy + 50 * s, rgb(140, 200, 255, 220), 5 * s);
      disc(v, cx + k * 34 * s, cy + 52 * s, 4 * s, rgb(140, 200, 255, 220));
    }
  if (f.sweat) {
    disc(v, cx + 70 * s, cy - 10 * s, 8 * s, rgb(150, 210, 255));
    // The triangle is 15 wide against the disc's 16 and starts just above its centre, so together
    // they form one drop.
    triangle(v, cx + 62.5 * s, cy - 13 * s, cx + 77.5 * s, cy - 13 * s, cx + 70 * s, cy - 30 * s, rgb(150, 210, 255));
  }
  if (f.anger) {
    double ax = cx + 54 * s, ay = cy - 70 * s;
    for (int k = 0; k < 4; ++k) {
      double a = k * M_PI / 2 + M_PI / 4;
      // The four arcs stand on the diagonals. Each is centred on about a + pi, the side facing the
      // middle, so they curve in towards each other as a vein mark.
      arc(v, ax + std::cos(a) * 9 * s, ay + std::sin(a) * 9 * s, 6 * s, a + 2.0, a + 4.3, rgb(230, 40, 40), 3.5 * s);
    }
  }
  // The marks over the head are drawn without letters: a portrait on the
  // left of a conversation is shown mirrored, and a mirrored "?" or "Zzz"
  // reads wrong, while bubbles and dots read the same either way.
  if (f.question) {
    const double bx = cx + 70 * s, by = cy - 96 * s;
    disc(v, cx + 44 * s, cy - 62 * s, 5 * s, rgb(255, 255, 255, 230));
    disc(v, cx + 54 * s, cy - 74 * s, 8 * s, rgb(255, 255, 255, 230));
    ellipse(v, bx, by, 30 * s, 20 * s, rgb(60, 60, 80, 220));
    // The white ellipse is 2 smaller each way than the dark one beneath it, which leaves a thin
    // outline.
    ellipse(v, bx, by, 28 * s, 18 * s, rgb(255, 255, 255, 240));
    for (int k = -1; k <= 1; ++k) disc(v, bx + k * 12 * s, by, 4 * s, rgb(70, 70, 100));
  }
  if (f.zzz)
    for (int k = 0; k < 3; ++k) {
      // Radii grow 7, 12, 17 while the rings move up and to the right, so they seem to drift away
      // from the head.
      const double r = (7 + 5 * k) * s;
      ring(v, cx + (56 + 12 * k) * s, cy - (70 + 26 * k) * s, r, std::max(1.5, 3 * s), rgb(200, 220, 255, 230));
    }
}

// Paints the body in unscaled pixels, unlike head, with top as the line of the shoulders. ch only
// chooses the props, so a value that matches none leaves the body plain.
void torso(const View& v, double cx, double top, const Look& l, int ch) {
  // Neck, shoulders and clothes to the bottom edge.
  fillRect(v, (int)(cx - 18), (int)(top - 30), 36, 40, shade(l.skin, 0.9));
  // The body always ends at y = 520: with top = 290 it is 230 high. The 40 px beyond 480 put most
  // of the bottom corners' rounding below that line.
  roundRect(v, (int)(cx - 112), (int)top, 224, 480 - (int)top + 40, 60, l.outfit);
  polygon(v, {cx - 30, top, cx + 30, top, cx, top + 46}, shade(l.skin, 0.9));
  line(v, cx - 34, top, cx, top + 52, l.trim, 7);
  line(v, cx + 34, top, cx, top + 52, l.trim, 7);
  if (ch == 0) { // Rowan's scarf
    roundRect(v, (int)(cx - 56), (int)(top - 10), 112, 30, 14, l.trim);
    polygon(v, {cx + 30, top + 10, cx + 60, top + 90, cx + 40, top + 96, cx + 18, top + 16}, l.trim);
  }
  if (ch == 6) { // Oswin carries a rolled map
    roundRect(v, (int)(cx + 40), (int)(top + 60), 90, 26, 12, rgb(230, 215, 170));
    line(v, cx + 50, top + 66, cx + 120, top + 66, rgb(180, 150, 100), 2);
  }
  fillRect(v, (int)(cx - 112), (int)(top + 140), 224, 10, shade(l.outfit, 0.7));
}

} // namespace

void drawBustUp(Canvas& c, const ImageEntry& e) {
  // The argument packs character * 100 + expression, so 1207 means character 12 with expression 7.
  // An expression of 0 ends up as 1 through the clamp in head.
  int ch = e.arg / 100, ex = e.arg % 100;
  View v = whole(c);
  const Look& l = LOOKS[ch];
  torso(v, 144, 290, l, ch);
  head(v, 144, 180, 1.0, ch, ex);
}

void drawBanners(Canvas& c, const ImageEntry& e) {
  // Banner c: a portrait and the name, 108 x 46.
  for (int i = 0; i < e.tiles; ++i) {
    View v = tileView(c, i, e.perRow, e.tw, e.th);
    // The tile number is also the character number, for both LOOKS and CHARACTERS, so the entry
    // may not ask for more tiles than those tables have rows.
    const Look& l = LOOKS[i];
    roundRect(v, 0, 0, 108, 46, 6, shade(l.outfit, 0.55));
    roundRect(v, 2, 2, 104, 42, 5, shade(l.outfit, 0.9));
    View face = sub(v, 3, 3, 40, 40);
    roundRect(face, 0, 0, 40, 40, 5, rgb(250, 240, 220));
    // At scale 0.24 the face is about 16 px to either side of its centre at 20, which fits the 40
    // px frame.
    head(face, 20, 25, 0.24, i, 2);
    Rgba back = shade(l.outfit, 0.9);
    // Weighs the channels by perceived brightness to pick readable ink. A back of (200, 100, 50)
    // gives 60 + 59 + 5.5 = 124.5, which is not above 150, so the text is white.
    bool light = back.r * 0.3 + back.g * 0.59 + back.b * 0.11 > 150;
    Rgba ink = light ? rgb(40, 40, 50) : rgb(255, 255, 255);
    // A width of 60 centred on 76 spans 46 to 106, between the portrait, which ends at 43, and the
    // edge of the inner panel at 106.
    text(v, 76, 6, CHARACTERS[i].name, fitSize(CHARACTERS[i].name, 13, 60), ink, CENTRE_ALIGN, true);
    text(v, 76, 25, CHARACTERS[i].title, fitSize(CHARACTERS[i].title, 10, 60), ink, CENTRE_ALIGN);
  }
}

void drawGuide(Canvas& c, const ImageEntry& e) {
  // Oswin the cartographer shows the land, waist up.
  View v = whole(c);
  // His rolled map is held up in view: at the bust-ups' height it would sit
  // under the land screen's help strip with only its top edge showing.
  const Look& l = LOOKS[6];
  // Passing -1 instead of 6 keeps torso from adding the map at its usual place, as it is drawn
  // separately below.
  torso(v, 118, 170, l, -1);
  roundRect(v, 150, 196, 84, 24, 11, rgb(230, 215, 170));
  line(v, 160, 202, 224, 202, rgb(180, 150, 100), 2);
  // The head is scaled to 0.72 but the torso is not, so the distance between them is set by hand:
  // 80 px here against 110 in the bust-ups, close to 0.72 of it.
  head(v, 118, 90, 0.72, 6, 2);
}
