// Backgrounds and the town: the fen landscape, the title logo, the town
// progress map with its nine places, the finale picture and the land screen.
#include "art.h"
#include "style.h"
#include "words.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell i of a sheet laid out e.perRow to a row. Callers draw in coordinates that start at the
// cell's own corner, so the same numbers serve for every cell.
View tile(Canvas& c, const ImageEntry& e, int i) { return tileView(c, i, e.perRow, e.tw, e.th); }

// A fixed scatter instead of a random generator: the same pair gives the same value on every run,
// so stars, reeds and trees stay put between builds. Callers pass the item index as x and a
// separate channel number as y, which keeps an item's position and size unrelated. The casts to
// unsigned make the overflowing products wrap in a defined way.
uint32_t hash2(int x, int y) {
  uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The fens at dusk or dawn: sky, far hills, water with reeds.
void landscape(const View& v, Rgba skyTop, Rgba skyLow, Rgba hills, Rgba water, bool sun) {
  gradientV(v, 0, 0, 640, 300, skyTop, skyLow);
  if (sun) {
    glow(v, 470, 250, 160, rgb(255, 230, 170, 160));
    disc(v, 470, 250, 40, rgb(255, 240, 200));
  }
  for (int i = 0; i < 40; ++i) {
    // The hash is unsigned, so the remainder can't be negative: x falls in 0..639 and y in 0..159,
    // the upper sky.
    int x = hash2(i, 1) % 640, y = hash2(i, 2) % 160;
    // The radius is 1 or 1.5. With the sun up the stars drop to alpha 40 and nearly vanish.
    disc(v, x, y, 1 + (hash2(i, 3) % 2) * 0.5, rgb(255, 255, 255, sun ? 40 : 160));
  }
  // A flat list of x, y pairs. It starts at the bottom left corner, follows the ridge from left to
  // right and ends at the bottom right, so the outline closes below the picture's visible hills.
  std::vector<double> far = {0, 480, 0, 250};
  for (int x = 0; x <= 640; x += 40) {
    far.push_back(x);
    far.push_back(230 + 20 * std::sin(x * 0.013) + 12 * std::sin(x * 0.041));
  }
  far.push_back(640);
  far.push_back(480);
  polygon(v, far, hills);
  // Must come after the hills, whose polygon runs down to 480. The ridge stays between y 198 and
  // 262, so the water from 280 down covers only their lower part.
  gradientV(v, 0, 280, 640, 200, water, shade(water, 0.6));
  for (int i = 0; i < 30; ++i) {
    int x = hash2(i, 4) % 640, y = 290 + hash2(i, 5) % 180;
    fillRect(v, x, y, 20 + hash2(i, 6) % 40, 1, withAlpha(shade(water, 1.5), 90));
  }
  for (int i = 0; i < 60; ++i) {
    int x = hash2(i, 7) % 640, y = 300 + hash2(i, 8) % 180;
    // Reeds are 14 to 33 pixels tall and lean 2 to the right; the head is centred on the tip of
    // the stalk.
    double h = 14 + hash2(i, 9) % 20;
    line(v, x, y, x + 2, y - h, rgb(50, 70, 40, 200), 1.5);
    ellipse(v, x + 2, y - h, 1.5, 4, rgb(110, 80, 50, 220));
  }
}

// x, y is the bottom left corner of the wall, not the top. The roof overhangs by 4 on each side
// and rises 0.6 of the width above the wall: w 34 and h 22 standing at y 44 give a wall from 22 to
// 44 and a peak near 1.6.
void house(const View& v, double x, double y, double w, double h, Rgba wall, Rgba roof, bool lit) {
  fillRect(v, (int)x, (int)(y - h), (int)w, (int)h, wall);
  triangle(v, x - 4, y - h, x + w + 4, y - h, x + w / 2, y - h - w * 0.6, roof);
  // The door is half the wall's height and ends at the ground. The minimum of 3 pixels matters for
  // walls narrower than 15.
  fillRect(v, (int)(x + w * 0.4), (int)(y - h * 0.5), (int)std::max(3.0, w * 0.2), (int)(h * 0.5), shade(wall, 0.5));
  if (lit) fillRect(v, (int)(x + w * 0.12), (int)(y - h * 0.8), (int)std::max(3.0, w * 0.18), (int)std::max(3.0, h * 0.22), rgb(255, 220, 120));
}

} // namespace

void drawBackground(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  landscape(v, rgb(40, 52, 100), rgb(190, 150, 160), rgb(60, 70, 90), rgb(60, 80, 110), false);
  // A calm veil so windows and text over it stay readable.
  fillRect(v, 0, 0, 640, 480, rgb(12, 16, 36, 70));
}

void drawTitleLogo(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  glow(v, 320, 150, 260, rgb(255, 230, 160, 70));
  for (int k = 0; k < 5; ++k) house(v, 236 + k * 36, 276 - (k % 2) * 4, 22, 16, rgb(90, 70, 60), rgb(150, 60, 50), true);
  outlinedText(v, 320, 80, GAME_TITLE, 96, rgb(255, 226, 120), rgb(70, 30, 10), CENTRE_ALIGN);
  // The shadow goes first, 2 pixels right and down, so the bright subtitle lands on top of it.
  text(v, 322, 192, GAME_SUBTITLE, 22, rgb(0, 0, 0, 160), CENTRE_ALIGN);
  text(v, 320, 190, GAME_SUBTITLE, 22, INK, CENTRE_ALIGN);
  fillRect(v, 170, 226, 300, 2, rgb(255, 226, 120, 200));
}

void drawPrologue(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  fillRect(v, 0, 0, 640, 480, rgb(8, 10, 20));
  glow(v, 320, 220, 140, rgb(120, 160, 255, 90));
  star(v, 320, 200, 34, 12, 4, 0, rgb(220, 230, 255));
  text(v, 320, 260, STUDIO_NAME, 26, INK, CENTRE_ALIGN);
  text(v, 320, 300, LABEL.presents, 16, INK_DIM, CENTRE_ALIGN);
}

// Where each place sits on the town map (the game draws the pieces there).
static const int PLACE_AT[9][2] = {{240, 151}, {429, 189}, {193, 254}, {136, 190}, {481, 173},
                                   {248, 259}, {388, 124}, {333, 232}, {535, 96}};

void drawTownMap(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  // The island, the river and the roads between the places.
  // The command window rests at (16, 42)-(166, 208) and is drawn under this
  // map, so the island's coast keeps clear of it (and of the party column).
  std::vector<double> island;
  // Forty points around an ellipse whose radius wobbles by at most a tenth, for an uneven coast.
  for (int k = 0; k < 40; ++k) {
    double a = k * 2 * M_PI / 40;
    double r = 1 + 0.06 * std::sin(a * 5) + 0.04 * std::cos(a * 3);
    double x = 372 + std::cos(a) * 262 * r, y = 214 + std::sin(a) * 150 * r;
    // Only points beside the window are pushed right. At k = 20, r is 0.96, so x would be about
    // 120 at y 214 and becomes 176. The limit of 216 lies below the window's 208 with room for the
    // 4 pixel lift further down.
    if (y < 216) x = std::max(x, 176.0);
    island.push_back(x);
    island.push_back(y);
  }
  polygon(v, island, rgb(70, 60, 40, 200));
  // Lifts every y in place, so the green land leaves a strip of the darker first polygon showing
  // along the lower coast.
  for (size_t i = 0; i < island.size(); i += 2) island[i + 1] -= 4;
  polygon(v, island, rgb(120, 160, 90, 235));
  for (int x = 120; x < 630; x += 3) {
    // The river climbs to the right with a slight wave. Discs of radius 5 every 3 pixels overlap
    // into one band.
    double y = 330 - (x - 120) * 0.35 + 10 * std::sin(x * 0.03);
    disc(v, x, y, 5, rgb(80, 140, 200, 220));
  }
  // Place 0 is the hub: each road joins it to one other place. PLACE_AT holds the corner of a
  // piece, and adding 42, 40 reaches the middle of its buildings, so the offsets must follow the
  // layout in drawTownPiece.
  for (int p = 1; p < 9; ++p)
    line(v, PLACE_AT[0][0] + 42, PLACE_AT[0][1] + 40, PLACE_AT[p][0] + 42, PLACE_AT[p][1] + 40, rgb(200, 180, 130, 220), 4);
  for (int i = 0; i < 40; ++i) {
    int x = 130 + hash2(i, 11) % 480, y = 90 + hash2(i, 12) % 240;
    // Trees in the corner by the command window are dropped, not moved, so fewer than 40 may
    // appear. The limit is 8 pixels past the coast's 176, more than a tree's radius of 5.
    if (x < 184 && y < 222) continue;
    disc(v, x, y, 5, rgb(60, 110, 60, 200));
  }
  text(v, 600, 300, "N", 14, INK, CENTRE_ALIGN, true);
  triangle(v, 600, 284, 595, 296, 605, 296, INK);
}

void drawTownPiece(Canvas& c, const ImageEntry& e) {
  int place = e.arg / 2;
  bool open = e.arg % 2 == 0;
  View v = whole(c);
  static const Rgba roofs[9] = {rgb(190, 70, 50), rgb(120, 80, 40), rgb(130, 130, 140), rgb(220, 170, 60),
                                rgb(90, 90, 140), rgb(80, 150, 80), rgb(70, 90, 170), rgb(230, 230, 230),
                                rgb(160, 60, 120)};
  if (open) {
    ellipse(v, 42, 44, 36, 8, rgb(0, 0, 0, 70));
    if (place == 4 || place == 8) { // towers
      fillRect(v, 32, 6, 20, 40, rgb(200, 190, 170));
      triangle(v, 28, 8, 56, 8, 42, -8, roofs[place]);
      if (place == 8) {
        disc(v, 42, 20, 7, rgb(250, 250, 240));
        line(v, 42, 20, 42, 15, rgb(40, 40, 40), 1.5);
        line(v, 42, 20, 46, 21, rgb(40, 40, 40), 1.5);
      }
    } else {
      house(v, 14, 44, 34, 22, rgb(225, 210, 180), roofs[place], true);
      // The lodge stands just left of the watchtower's name: one house, so
      // the name stays in the open.
      if (place != 1) house(v, 46, 44, 24, 16, rgb(210, 195, 165), shade(roofs[place], 0.8), place % 2 == 0);
    }
    // The name's plate is as wide as the name, so that neighbouring places'
    // names (the quarry's and the herb garden's) do not run into each other.
    const int size = fitSize(PLACES[place].name, 11, 76);
    const int plate = std::min(80, textWidth(PLACES[place].name, size) + 10);
    roundRect(v, 42 - plate / 2, 44, plate, 15, 4, rgb(20, 24, 50, 220));
    text(v, 42, 45, PLACES[place].name, size, INK, CENTRE_ALIGN, true);
  } else {
    ellipse(v, 42, 34, 30, 12, rgb(90, 80, 60, 170));
    for (int k = 0; k < 4; ++k) line(v, 20 + k * 14, 24, 20 + k * 14, 40, rgb(150, 120, 80, 200), 2);
    line(v, 16, 30, 68, 30, rgb(150, 120, 80, 200), 2);
    text(v, 42, 12, "?", 16, rgb(255, 255, 255, 200), CENTRE_ALIGN, true);
  }
}

void drawFinaleBackground(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  landscape(v, rgb(90, 140, 210), rgb(255, 210, 160), rgb(80, 120, 90), rgb(90, 150, 200), true);
  for (int k = 0; k < 9; ++k) house(v, 90 + k * 50, 300 - (k % 3) * 6, 34, 26 + (k % 2) * 8, rgb(230, 215, 185), rgb(180, 70, 50), true);
  fillRect(v, 60, 300, 480, 12, rgb(120, 100, 70));
}

void drawLandBlocks(Canvas& c, const ImageEntry& e) {
  // 1, 2: owned land (checkerboard); 3..7: place, level, price, life, gate marks.
  View f0 = tile(c, e, 0);
  fillRect(f0, 0, 0, 24, 24, rgb(120, 100, 70));
  for (int k = 1; k <= 2; ++k) {
    View v = tile(c, e, k);
    // Bright, with a light rim: the game dims the blocks for sale next to
    // owned land to 112 and the others to 54, and only a bright block keeps
    // those two apart at a glance.
    fillRect(v, 0, 0, 24, 24, k == 1 ? rgb(150, 214, 110) : rgb(132, 196, 96));
    frameRect(v, 0, 0, 24, 24, rgb(250, 255, 215), 2);
    for (int i = 0; i < 5; ++i) line(v, 4 + i * 4, 18, 5 + i * 4, 14, rgb(196, 240, 150), 1);
  }
  View p = tile(c, e, 3);
  triangle(p, 3, 11, 21, 11, 12, 3, rgb(210, 70, 50));
  fillRect(p, 6, 11, 12, 9, rgb(240, 225, 190));
  fillRect(p, 10, 14, 4, 6, rgb(110, 70, 40));
  View l = tile(c, e, 4);
  triangle(l, 12, 3, 4, 12, 20, 12, rgb(255, 210, 80));
  fillRect(l, 9, 12, 6, 9, rgb(255, 210, 80));
  text(l, 12, 12, "L", 8, rgb(90, 60, 0), CENTRE_ALIGN, true);
  View pr = tile(c, e, 5);
  disc(pr, 12, 12, 9, rgb(160, 110, 20));
  // The smaller disc leaves 1.5 pixels of the darker one as the coin's rim.
  disc(pr, 12, 12, 7.5, rgb(250, 200, 60));
  text(pr, 12, 5, "+", 12, rgb(110, 60, 0), CENTRE_ALIGN, true);
  View li = tile(c, e, 6);
  disc(li, 8, 9, 4.5, rgb(235, 50, 80));
  disc(li, 16, 9, 4.5, rgb(235, 50, 80));
  // The triangle's top corners match the outer edges of the two discs (8 - 4.5 and 16 + 4.5),
  // which makes the heart's sides run on without a step.
  triangle(li, 3.5, 10.5, 20.5, 10.5, 12, 20, rgb(235, 50, 80));
  line(li, 12, 6, 12, 19, rgb(255, 255, 255), 1.5);
  View g = tile(c, e, 7);
  roundRect(g, 4, 3, 16, 19, 7, rgb(90, 60, 130));
  // Both shapes end at y 22, so the frame shows at the sides and top while the gateway stays open
  // at the bottom.
  roundRect(g, 7, 6, 10, 16, 5, rgb(190, 150, 255));
  glow(g, 12, 14, 10, rgb(255, 255, 255, 120));
}

void drawLandCursor(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  // A dark line outside the accent frame sets it off from bright blocks; the inner 18 by 18 pixels
  // stay untouched.
  frameRect(v, 0, 0, 24, 24, rgb(90, 50, 0), 1);
  frameRect(v, 1, 1, 22, 22, ACCENT, 2);
}

void drawBalloons(Canvas& c, const ImageEntry& e) {
  // The tile index picks the text directly, so e.tiles must not exceed the number of entries in
  // BALLOONS.
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    ellipse(v, 106, 94, 102, 86, rgb(60, 50, 40));
    ellipse(v, 106, 93, 100, 84, rgb(255, 252, 240));
    triangle(v, 120, 170, 150, 168, 128, 208, rgb(60, 50, 40));
    // Drawn last of the four shapes: it covers the balloon's dark edge where the tail joins, so
    // both read as one outline.
    triangle(v, 122, 168, 148, 166, 129, 204, rgb(255, 252, 240));
    const WindowWords& w = BALLOONS[i];
    int ts = fitSize(w.title, 18, 160);
    text(v, 106, 36, w.title, ts, rgb(120, 60, 20), CENTRE_ALIGN, true);
    textBox(v, 36, 70, 142, w.body, 14, rgb(50, 40, 40), 3);
  }
}

void drawMoneyWindow(Canvas& c, const ImageEntry& e) {
  // Price digits end at x 147, money digits at x 359 (units at 131 and 343), y 12.
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  text(v, 12, 14, LABEL.price, 14, ACCENT, LEFT_ALIGN, true);
  // Both currency labels start 5 pixels after the last digit of their number, so they must move
  // together with the digit positions.
  text(v, 152, 14, LABEL.currency, 14, INK_DIM);
  text(v, 182, 14, LABEL.money, 14, ACCENT, LEFT_ALIGN, true);
  text(v, 364, 14, LABEL.currency, 14, INK_DIM);
}

void drawKindIcons(Canvas& c, const ImageEntry& e) {
  const int mark[5] = {3, 4, 5, 6, 7};
  (void)mark;
  // Frames 5..9: the same kinds, owned.
  for (int i = 0; i < 10; ++i) {
    View v = tile(c, e, i);
    uiPanel(v, 0, 0, v.w, v.h);
    View ic = sub(v, 10, 10, 40, 40);
    roundRect(ic, 0, 0, 40, 40, 6, rgb(60, 90, 50));
    switch (i % 5) {
    case 0: triangle(ic, 6, 20, 34, 20, 20, 6, rgb(210, 70, 50)); fillRect(ic, 10, 20, 20, 14, rgb(240, 225, 190)); break;
    case 1: triangle(ic, 20, 5, 7, 20, 33, 20, rgb(255, 210, 80)); fillRect(ic, 14, 20, 12, 14, rgb(255, 210, 80)); break;
    case 2: disc(ic, 20, 20, 14, rgb(250, 200, 60)); text(ic, 20, 9, "+", 20, rgb(110, 60, 0), CENTRE_ALIGN, true); break;
    case 3: disc(ic, 13, 16, 7, rgb(235, 50, 80)); disc(ic, 27, 16, 7, rgb(235, 50, 80)); triangle(ic, 6, 18, 34, 18, 20, 33, rgb(235, 50, 80)); break;
    default: roundRect(ic, 9, 5, 22, 30, 10, rgb(90, 60, 130)); roundRect(ic, 13, 9, 14, 26, 7, rgb(190, 150, 255)); break;
    }
    uiTitle(v, 58, 10, KIND_WINDOWS[i].title, 16);
    textBox(v, 58, 34, v.w - 66, KIND_WINDOWS[i].body, 12, INK, 2);
  }
}

void drawStaffBackground(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  // Opaque: at full strength the roll hides the title menu under it.
  gradientV(v, 0, 0, 640, 480, rgb(6, 8, 20), rgb(20, 14, 40));
  // Channels 21 and 22 are used nowhere else here, so this star field doesn't repeat the
  // landscape's.
  for (int i = 0; i < 80; ++i) disc(v, hash2(i, 21) % 640, hash2(i, 22) % 480, 1, rgb(255, 255, 255, 120));
}
