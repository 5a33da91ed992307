// Dungeon tiles and gimmicks, 32 x 32 each. Each dungeon builds with its own
// wall and floor shapes and colours, dark walls over light floors: rough
// rock over packed earth (the caves), timbered slate over gravel (the mine),
// carved sandstone over rippled sand (the ruins), basalt columns with ember
// seams over ash (the depths), riveted steel over tread plate (the works)
// and veined heart-crystal over rose quartz (the deep heart).
#include "art.h"
#include "dungeon/floor/dungeon_map.h"
#include "style.h"
#include "words.h"

#include <cmath>

namespace {

// Paints the dungeon's tile strips and the gimmicks that stand on them. The strip drawers at the
// end pick a cell with this helper, then call the styled functions with a tile set, sometimes a
// kind, and a salt; those look up their colours in SETS and scatter detail with hashAt, so the
// same arguments give the same picture on each run. Shapes are placed with fixed coordinates for a
// 32-pixel cell, and later shapes cover earlier ones, so the order of calls is part of the
// picture.
View tile(Canvas& c, const ImageEntry& e, int i) { return tileView(c, i, e.perRow, e.tw, e.th); }

// One row of colours per tile set. The rows of SETS are filled by position, so reordering these
// fields would swap colours without a compile error.
struct Palette {
  Rgba wall, floor, accent, dark;
};

// Tile sets 0..4 are the wall sets of dungeons 0..4; set 5 is the last
// dungeon's (the special solid tiles and its kinds of the fifth back group).
enum TileStyle { CAVE, MINE, SAND, EMBER, WORKS, HEART, STYLES };
// Indexed by TileStyle, and also by plain dungeon numbers 0 to 4 in the strip drawers, so the row
// order must follow the enum.
const Palette SETS[STYLES] = {
    {rgb(84, 62, 44), rgb(178, 150, 110), rgb(96, 150, 70), rgb(40, 28, 20)},     // cave
    {rgb(62, 60, 70), rgb(150, 146, 136), rgb(200, 150, 70), rgb(26, 24, 30)},    // mine
    {rgb(156, 108, 62), rgb(238, 218, 168), rgb(120, 170, 90), rgb(92, 60, 30)},  // sand
    {rgb(44, 34, 36), rgb(184, 140, 116), rgb(255, 120, 40), rgb(18, 12, 14)},    // ember
    {rgb(64, 82, 98), rgb(176, 186, 192), rgb(250, 200, 40), rgb(28, 36, 46)},    // works
    {rgb(96, 22, 62), rgb(214, 170, 198), rgb(255, 110, 190), rgb(44, 8, 30)},    // heart
};

// Cheap repeatable speckle so floors are not flat.
uint32_t hashAt(int x, int y, int salt) {
  // Unsigned arithmetic wraps on overflow, so the large products are well defined. The xor-shifts
  // mix the high bits into the low ones, which matter most because callers take small remainders.
  uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The amount is roughly the percentage of pixels touched. With 10, hash values 0 to 9 pass: the
// odd ones lighten the base and the even ones darken it, so the average tone stays close to the
// base.
void speckle(const View& v, Rgba base, int salt, int amount) {
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      int n = (int)(hashAt(x, y, salt) % 100);
      if (n < amount) blendPixel(v, x, y, n % 2 ? withAlpha(shade(base, 1.25), 90) : withAlpha(shade(base, 0.7), 90));
    }
}

// The main split is always drawn; heavy adds three side branches. Cracked tops pass 1 and cracked
// faces pass 0.
void cracks(const View& v, Rgba c, int heavy) {
  line(v, 16, 2, 13, 12, c, 1.5);
  line(v, 13, 12, 19, 18, c, 1.5);
  line(v, 19, 18, 15, 30, c, 1.5);
  line(v, 19, 18, 27, 22, c, 1.2);
  if (heavy) {
    line(v, 13, 12, 5, 15, c, 1.2);
    line(v, 15, 30, 8, 26, c, 1.2);
    line(v, 27, 22, 30, 10, c, 1.2);
  }
}

// Takes a palette rather than a style number. The strip drawers use it with the mine colours for
// the cells that belong to no dungeon, while dungeon floors go through styledFloor.
void floorTile(const View& v, const Palette& p, int k, int salt) {
  Rgba f = p.floor;
  switch (k) {
  case 1: // pebbles
    fillRect(v, 0, 0, 32, 32, f);
    speckle(v, f, salt, 10);
    for (int i = 0; i < 5; ++i)
      ellipse(v, 4 + hashAt(i, salt, 1) % 24, 4 + hashAt(salt, i, 2) % 24, 2.5, 2, shade(f, 0.75));
    break;
  case 2: // cracked slabs
    fillRect(v, 0, 0, 32, 32, shade(f, 0.95));
    frameRect(v, 0, 0, 32, 32, shade(f, 0.75), 1);
    line(v, 4, 6, 14, 16, shade(f, 0.65), 1);
    line(v, 14, 16, 12, 28, shade(f, 0.65), 1);
    break;
  case 3: // a worn path
    fillRect(v, 0, 0, 32, 32, f);
    fillRect(v, 6, 0, 20, 32, shade(f, 1.12));
    speckle(v, f, salt, 8);
    break;
  case 5: // shadowed floor
    fillRect(v, 0, 0, 32, 32, shade(f, 0.7));
    speckle(v, f, salt, 6);
    break;
  case 6: // moss or rust patches
    fillRect(v, 0, 0, 32, 32, f);
    // Centres fall between 6 and 25 and the radius is at most 5, so a patch stays inside the tile.
    // Swapping i and salt in the second hash gives y a value of its own instead of following x.
    for (int i = 0; i < 4; ++i)
      ellipse(v, 6 + hashAt(i, salt, 3) % 20, 6 + hashAt(salt, i, 4) % 20, 5, 3.5, withAlpha(p.accent, 110));
    break;
  default: // plain slabs
    fillRect(v, 0, 0, 32, 32, f);
    speckle(v, f, salt, 12);
    frameRect(v, 0, 0, 32, 32, withAlpha(shade(f, 0.8), 160), 1);
    fillRect(v, 16, 0, 1, 32, withAlpha(shade(f, 0.85), 120));
    fillRect(v, 0, 16, 32, 1, withAlpha(shade(f, 0.85), 120));
    break;
  }
}

void coinTile(const View& v, int value) {
  // Values 5, 10 and 500 have their own metal; 50 and 100 both fall through to gold and are told
  // apart by size and number.
  Rgba col = value == 5 ? rgb(200, 120, 60) : value == 10 ? rgb(200, 205, 215) : value == 500 ? rgb(120, 220, 255)
                                                                                              : rgb(250, 200, 60);
  // Three radii for the five coins: 9 for 5 and 10, 10.5 for 50, and 12 from 100 up.
  double r = value >= 100 ? 12 : value >= 50 ? 10.5 : 9;
  ellipse(v, 16, 28, r * 0.8, 2.5, rgb(0, 0, 0, 70));
  disc(v, 16, 15, r, shade(col, 0.55));
  disc(v, 15.5, 14.5, r - 1.5, col);
  ring(v, 15.5, 14.5, r - 3.5, 1, shade(col, 0.75));
  std::string s = std::to_string(value);
  // Three digits get a smaller size so that they fit the face. The text's top is derived from it:
  // size 11 starts at 8, size 10 at 9.
  int size = value >= 100 ? 10 : 11;
  text(v, 16, (int)(15 - size * 0.6), s, size, shade(col, 0.35), CENTRE_ALIGN, true);
  disc(v, 11, 9, 1.5, rgb(255, 255, 255, 200));
}

void stairs(const View& v, bool up) {
  fillRect(v, 0, 0, 32, 32, up ? rgb(150, 140, 120) : rgb(30, 26, 30));
  for (int i = 0; i < 4; ++i) {
    // Going up, the steps start at the bottom (24, 17, 10, 3) and each is a pixel narrower on both
    // sides, as if further away. Going down, they start at the top (4, 11, 18, 25), keep their
    // width and darken by a fifth each.
    int y = up ? 24 - i * 7 : 4 + i * 7;
    Rgba s = up ? shade(rgb(200, 190, 165), 1.0 - i * 0.08) : shade(rgb(130, 120, 110), 1.0 - i * 0.2);
    fillRect(v, 2 + (up ? i : 0), y, 28 - (up ? 2 * i : 0), 6, s);
    fillRect(v, 2 + (up ? i : 0), y + 5, 28 - (up ? 2 * i : 0), 1, shade(s, 0.6));
  }
  frameRect(v, 0, 0, 32, 32, rgb(60, 50, 40), 1);
  Rgba a = up ? rgb(80, 200, 255) : rgb(255, 180, 60);
  if (up) triangle(v, 16, 3, 9, 11, 23, 11, a);
  else triangle(v, 16, 29, 9, 21, 23, 21, a);
}

// Has the same shape and colours as the helper in the player's sprites, but each is private to its
// own source file, so a change to one does not reach the other.
void dust(const View& v, double x, double y, double r, int alpha) {
  disc(v, x, y, r, rgb(200, 190, 170, alpha));
  disc(v, x + r * 0.8, y - r * 0.3, r * 0.7, rgb(220, 210, 190, alpha));
}

void tablet(const View& v, Rgba stone, Rgba glyph) {
  ellipse(v, 16, 29, 12, 2.5, rgb(0, 0, 0, 80));
  roundRect(v, 5, 2, 22, 27, 6, shade(stone, 0.6));
  roundRect(v, 6, 3, 20, 25, 5, stone);
  // Rows alternate between 14 and 10 pixels wide, which reads as lines of writing.
  for (int i = 0; i < 4; ++i) fillRect(v, 9, 8 + i * 5, 14 - (i % 2) * 4, 2, glyph);
}


// Wall tops: what the player sees of a wall from above.
void styledTop(const View& v, int st, int salt) {
  // The style indexes SETS without a check, so it must be 0 to 5. HEART has no case of its own and
  // is drawn by the default branch. Each branch first fills the whole tile, so nothing drawn
  // earlier in the cell survives.
  const Palette& p = SETS[st];
  switch (st) {
  case CAVE: // a heap of rounded boulders
    fillRect(v, 0, 0, 32, 32, p.dark);
    for (int i = 0; i < 6; ++i) {
      // Each boulder is painted as shadow, body and highlight before the next one starts, so later
      // boulders lie on top of earlier ones. The radius runs from 6 to 9.
      double x = 5 + hashAt(i, salt, 5) % 23, y = 5 + hashAt(salt, i, 6) % 23, r = 6 + hashAt(i, i, salt) % 4;
      disc(v, x + 1, y + 1.5, r, shade(p.dark, 0.8));
      disc(v, x, y, r, shade(p.wall, 0.9 + 0.1 * (i % 3)));
      disc(v, x - r * 0.35, y - r * 0.35, r * 0.35, withAlpha(shade(p.wall, 1.35), 150));
    }
    break;
  case MINE: // dark slate with a coal seam, boxed in by beams
    fillRect(v, 0, 0, 32, 32, p.wall);
    speckle(v, p.wall, salt, 14);
    // The salt shifts both ends: the left lies at 12 to 16 and the right at 17 to 20, so the seam
    // always slopes down to the right.
    line(v, 0, 12 + salt % 5, 32, 20 - salt % 4, rgb(20, 18, 22), 3);
    frameRect(v, 0, 0, 32, 32, rgb(96, 66, 40), 2);
    break;
  case SAND: // the top of a wall of big dressed blocks
    fillRect(v, 0, 0, 32, 32, p.wall);
    fillRect(v, 0, 15, 32, 2, shade(p.wall, 0.7));
    // The joints of the two courses never line up: an odd salt puts them at 10 and 22, an even one
    // at 20 and 6.
    fillRect(v, (salt % 2) ? 10 : 20, 0, 2, 15, shade(p.wall, 0.7));
    fillRect(v, (salt % 2) ? 22 : 6, 17, 2, 15, shade(p.wall, 0.7));
    fillRect(v, 0, 0, 32, 1, shade(p.wall, 1.25));
    speckle(v, p.wall, salt, 8);
    break;
  case EMBER: // the ends of basalt columns, glowing seams between
    fillRect(v, 0, 0, 32, 32, rgb(150, 48, 16));
    for (int k = 0; k < 4; ++k) {
      // Four centres at 8 and 24. The corner radius of 7.2 is less than half the spacing of 16, so
      // the orange fill shows between the columns as the seam.
      double cx = (k % 2) * 16 + 8, cy = (k / 2) * 16 + 8;
      std::vector<double> hex;
      for (int a = 0; a < 6; ++a) {
        hex.push_back(cx + 7.2 * std::cos(a * M_PI / 3 + 0.5));
        hex.push_back(cy + 7.2 * std::sin(a * M_PI / 3 + 0.5));
      }
      polygon(v, hex, shade(p.wall, 0.9 + 0.1 * ((k + salt) % 3)));
    }
    break;
  case WORKS: // a riveted steel plate
    fillRect(v, 0, 0, 32, 32, p.wall);
    gradientV(v, 1, 1, 30, 30, shade(p.wall, 1.2), shade(p.wall, 0.85));
    frameRect(v, 0, 0, 32, 32, p.dark, 1);
    // k % 2 picks the column and k / 2 the row, giving rivets at 5 and 27 in each direction.
    for (int k = 0; k < 4; ++k) disc(v, 5 + (k % 2) * 22, 5 + (k / 2) * 22, 1.6, shade(p.wall, 1.6));
    line(v, 8, 16, 24, 16, shade(p.wall, 0.7), 1);
    break;
  default: // heart-crystal, veined
    fillRect(v, 0, 0, 32, 32, p.wall);
    for (int k = 0; k < 3; ++k) {
      // Each vein bends by 6 pixels at the middle and comes back to y0 at the right edge, so it
      // joins up when the same tile is repeated in a row.
      double y0 = 4 + hashAt(k, salt, 7) % 24;
      line(v, 0, y0, 16, y0 + (k % 2 ? 6 : -6), withAlpha(p.accent, 170), 1.5);
      line(v, 16, y0 + (k % 2 ? 6 : -6), 32, y0, withAlpha(p.accent, 170), 1.5);
    }
    glow(v, 16, 16, 12, withAlpha(p.accent, 50));
    break;
  }
}

// Wall faces: the side of a wall over the floor below it.
void styledFace(const View& v, int st, int salt) {
  const Palette& p = SETS[st];
  switch (st) {
  case CAVE: // rock strata
    fillRect(v, 0, 0, 32, 32, p.wall);
    for (int r = 0; r < 4; ++r) {
      // The layers are 7 apart and the hash moves them by 2 at most, so they keep their order and
      // never cross over.
      double y = 6 + r * 7 + (hashAt(r, salt, 8) % 3);
      line(v, 0, y, 12, y + 2, shade(p.wall, 0.6), 1.5);
      line(v, 12, y + 2, 32, y - 1, shade(p.wall, 0.6), 1.5);
      line(v, 0, y - 2, 32, y - 3, withAlpha(shade(p.wall, 1.4), 90), 1);
    }
    break;
  case MINE: // planks held by a post and a cross beam
    fillRect(v, 0, 0, 32, 32, p.wall);
    for (int x = 0; x < 32; x += 8) fillRect(v, x, 0, 1, 32, shade(p.wall, 0.7));
    fillRect(v, 0, 3, 32, 5, rgb(120, 82, 48));
    fillRect(v, 0, 7, 32, 1, rgb(70, 46, 26));
    fillRect(v, 13, 8, 6, 24, rgb(112, 76, 44));
    fillRect(v, 13, 8, 1, 24, rgb(150, 110, 70));
    break;
  case SAND: // big blocks with a carved band
    fillRect(v, 0, 0, 32, 32, shade(p.wall, 0.92));
    fillRect(v, 0, 12, 32, 6, shade(p.wall, 0.75));
    for (int x = 2; x < 32; x += 8) triangle(v, x, 17, x + 4, 13, x + 8, 17, shade(p.wall, 1.15));
    // One joint above the band and two below it, so the blocks are staggered like laid masonry.
    fillRect(v, 16, 0, 1, 12, shade(p.wall, 0.6));
    fillRect(v, 8, 18, 1, 14, shade(p.wall, 0.6));
    fillRect(v, 24, 18, 1, 14, shade(p.wall, 0.6));
    break;
  case EMBER: // basalt columns standing side by side
    fillRect(v, 0, 0, 32, 32, rgb(140, 44, 14));
    // Columns are 7 wide on a pitch of 8; the spare pixel leaves the ember fill visible. The salt
    // decides whether the lighter or the darker column comes first.
    for (int x = 0; x < 32; x += 8) {
      fillRect(v, x, 0, 7, 32, shade(p.wall, 0.95 + 0.1 * ((x / 8 + salt) % 2)));
      fillRect(v, x + 1, 0, 1, 32, withAlpha(shade(p.wall, 1.8), 120));
    }
    break;
  case WORKS: // steel panel over a hazard stripe
    fillRect(v, 0, 0, 32, 32, p.wall);
    fillRect(v, 0, 0, 32, 1, shade(p.wall, 1.4));
    for (int k = 0; k < 2; ++k) disc(v, 6 + k * 20, 5, 1.5, shade(p.wall, 1.6));
    // Starts at -8 because the stripes lean right: the first has its foot outside the tile, but
    // its top spans -2 to 2 and fills the upper left corner.
    for (int x = -8; x < 32; x += 8) polygon(v, {double(x), 32, double(x + 4), 32, double(x + 10), 22, double(x + 6), 22}, p.accent);
    fillRect(v, 0, 21, 32, 1, p.dark);
    break;
  default: // heart-crystal, its prisms facing out
    fillRect(v, 0, 0, 32, 32, shade(p.wall, 0.85));
    for (int x = 0; x < 32; x += 11) {
      triangle(v, x, 32, x + 11, 32, x + 5.5, 6 + hashAt(x, salt, 9) % 8, shade(p.wall, 1.25));
      // Asks for the same hash as the prism above, so the glowing edge begins 2 pixels below that
      // prism's tip whatever its height.
      line(v, x + 5.5, 8 + hashAt(x, salt, 9) % 8, x + 5.5, 30, withAlpha(p.accent, 150), 1);
    }
    break;
  }
  // Runs after the switch so that every style gets it: the lowest 6 rows fade into the dark colour
  // where the wall meets the floor.
  gradientV(v, 0, 26, 32, 6, withAlpha(p.dark, 0), withAlpha(p.dark, 150));
}

// Pillars and low walls: a prop that blocks one cell.
void styledPillar(const View& v, int st) {
  // Paints only the prop and its shadow and does not fill the tile, so what lies around it is left
  // alone. There is no salt, so a style's pillar always looks the same.
  const Palette& p = SETS[st];
  ellipse(v, 16, 28, 13, 3.5, rgb(0, 0, 0, 90));
  switch (st) {
  case CAVE: // a stalagmite
    triangle(v, 5, 29, 27, 29, 15, 2, p.wall);
    triangle(v, 15, 2, 20, 29, 27, 29, shade(p.wall, 0.7));
    break;
  case MINE: // stacked crates
    fillRect(v, 4, 8, 24, 21, rgb(140, 96, 54));
    frameRect(v, 4, 8, 24, 21, rgb(70, 46, 26), 2);
    line(v, 5, 9, 27, 28, rgb(90, 60, 34), 2);
    fillRect(v, 8, 2, 16, 7, rgb(160, 112, 64));
    frameRect(v, 8, 2, 16, 7, rgb(70, 46, 26), 1);
    break;
  case SAND: // a broken column
    fillRect(v, 8, 6, 16, 23, shade(p.wall, 1.1));
    for (int x = 11; x < 24; x += 4) fillRect(v, x, 6, 1, 23, shade(p.wall, 0.8));
    polygon(v, {7, 8, 25, 4, 25, 8, 7, 10}, shade(p.wall, 1.3));
    fillRect(v, 5, 26, 22, 4, shade(p.wall, 0.8));
    break;
  case EMBER: // a cairn of glowing lava rock
    disc(v, 16, 23, 9, p.wall);
    disc(v, 16, 13, 7, shade(p.wall, 1.2));
    disc(v, 16, 6, 4.5, shade(p.wall, 1.4));
    line(v, 12, 22, 19, 26, p.accent, 1.5);
    line(v, 14, 12, 18, 15, p.accent, 1.5);
    break;
  case WORKS: // a humming machine box
    fillRect(v, 4, 4, 24, 25, shade(p.wall, 1.1));
    frameRect(v, 4, 4, 24, 25, p.dark, 1);
    for (int y = 8; y < 20; y += 3) fillRect(v, 8, y, 16, 1, p.dark);
    disc(v, 22, 24, 2, rgb(90, 230, 120));
    triangle(v, 11, 22, 15, 22, 13, 27, p.accent);
    break;
  default: // a cluster of heart-crystals
    triangle(v, 6, 29, 14, 29, 9, 8, shade(p.accent, 0.8));
    triangle(v, 12, 29, 22, 29, 17, 2, p.accent);
    triangle(v, 19, 29, 27, 29, 24, 12, shade(p.accent, 0.7));
    line(v, 17, 5, 17, 27, rgb(255, 220, 240), 1);
    break;
  }
}

// A see-through arch the player walks under.
void styledArch(const View& v, int st) {
  const Palette& p = SETS[st];
  // Cave and sand get greens because their lintel is hung with leaves below; ember gets a plain
  // grey and the works a lighter steel.
  Rgba c = st == CAVE ? rgb(80, 130, 60) : st == MINE ? rgb(120, 82, 48) : st == SAND ? rgb(60, 140, 70)
         : st == EMBER ? rgb(90, 80, 80) : st == WORKS ? shade(p.wall, 1.2) : p.accent;
  // Only the two posts and the lintel are painted, at alpha 235, and the gap from x = 7 to 25 is
  // left open.
  fillRect(v, 2, 0, 5, 32, withAlpha(shade(c, 0.8), 235));
  fillRect(v, 25, 0, 5, 32, withAlpha(shade(c, 0.8), 235));
  fillRect(v, 0, 0, 32, 9, withAlpha(c, 235));
  if (st == CAVE || st == SAND)
    for (int k = 0; k < 5; ++k) disc(v, 4 + k * 6, 9, 4, withAlpha(shade(c, 1.2), 235));
}

// A cracked top that the wall-breaker can break: the same rock as its set,
// split, with the breakable mark in a corner.
void crackedTop(const View& v, int st, int salt) {
  // The top must come first because it fills the whole tile and would wipe out the cracks and the
  // mark.
  styledTop(v, st, salt);
  cracks(v, rgb(20, 14, 10), 1);
  roundRect(v, 23, 23, 8, 8, 2, rgb(255, 210, 80));
  text(v, 27, 22, "!", 8, rgb(60, 40, 0), CENTRE_ALIGN, true);
}

// Floors, kinds 0..6 of a back group (4 draws nothing, 7 is the neutral floor).
void styledFloor(const View& v, int st, int k, int salt) {
  const Palette& p = SETS[st];
  // Kind 5 is the shaded floor in every style. The other kinds change something only where a style
  // tests for them, so 0, 4 and 7 give the style's plain floor.
  Rgba f = k == 5 ? shade(p.floor, 0.88) : p.floor;
  fillRect(v, 0, 0, 32, 32, f);
  switch (st) {
  case CAVE: // packed earth, pebbles
    speckle(v, f, salt, 14);
    // Kind 1 is strewn with six pebbles instead of two. Their centres lie between 4 and 27, so
    // they stay inside the tile.
    for (int i = 0; i < (k == 1 ? 6 : 2); ++i)
      ellipse(v, 4 + hashAt(i, salt, 1) % 24, 4 + hashAt(salt, i, 2) % 24, 2.5, 2, shade(f, 0.72));
    if (k == 6) ellipse(v, 16, 18, 8, 5, withAlpha(p.accent, 110));
    break;
  case MINE: // gravel, and now and then the rails
    speckle(v, f, salt, 24);
    // The two sleepers are laid before the rails so that the rails run over them. The path piece
    // of the block strip asks for kind 3, so the mine's path is a stretch of track.
    if (k == 3 || k == 2) {
      fillRect(v, 0, 6, 32, 3, rgb(110, 80, 50));
      fillRect(v, 0, 22, 32, 3, rgb(110, 80, 50));
      fillRect(v, 8, 0, 3, 32, rgb(120, 120, 130));
      fillRect(v, 21, 0, 3, 32, rgb(120, 120, 130));
    }
    break;
  case SAND: // rippled sand
    for (int y = 4; y < 32; y += 7) arc(v, 16, y + 14, 18, 4.0, 5.4, shade(f, 0.86), 1.2);
    speckle(v, f, salt, 6);
    if (k == 2) frameRect(v, 0, 0, 32, 32, shade(f, 0.8), 1);
    break;
  case EMBER: // ash flags with a glowing speck
    frameRect(v, 0, 0, 32, 32, shade(f, 0.7), 1);
    fillRect(v, 16, 0, 1, 32, shade(f, 0.75));
    speckle(v, f, salt, 10);
    // The salt alone places the speck: 125, for kind 1 of the fourth back group, gives (11, 19).
    if (k == 1 || k == 6) disc(v, 6 + salt % 20, 8 + (salt * 7) % 18, 1.5, p.accent);
    break;
  case WORKS: // tread plate
    frameRect(v, 0, 0, 32, 32, shade(f, 0.75), 1);
    for (int y = 3; y < 32; y += 7)
      for (int x = 3 + (y / 7 % 2) * 3; x < 30; x += 7) line(v, x, y + 2, x + 3, y, shade(f, 0.7), 1.5);
    if (k == 2) for (int x = 0; x < 32; x += 8) fillRect(v, x, 14, 4, 4, withAlpha(p.accent, 200));
    break;
  default: // rose quartz hexes
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // Odd rows are shifted by half the pitch of 12, so the hexes interlock.
        double cx = c * 12 + (r % 2) * 6, cy = r * 11 + 5;
        std::vector<double> hex;
        for (int a = 0; a < 6; ++a) {
          hex.push_back(cx + 6.5 * std::cos(a * M_PI / 3));
          hex.push_back(cy + 6.5 * std::sin(a * M_PI / 3));
        }
        // Next to each other in a row or a column, r + c differs by one, so such neighbours never
        // have the same one of the three shades.
        polygon(v, hex, shade(f, 0.94 + 0.04 * ((r + c + salt) % 3)));
      }
    if (k == 6) glow(v, 16, 16, 10, withAlpha(p.accent, 80));
    break;
  }
}

} // namespace

void drawWallStrip(Canvas& c, const ImageEntry& e) {
  const Palette& cave = SETS[0];
  // The cell number is the tile code itself, so the strip follows the numbering of the TILE_
  // constants, and the bound includes TILE_UNKNOWN. Renumbering those constants moves the pictures
  // with them.
  for (int code = 0; code <= TILE_UNKNOWN; ++code) {
    View v = tile(c, e, code);
    switch (code) {
    case TILE_FLOOR: break; // plain floor: the back layer shows through
    case TILE_WAY_OUT: { // the way out: a glowing door of light
      fillRect(v, 0, 0, 32, 32, rgb(60, 50, 40));
      roundRect(v, 5, 3, 22, 29, 10, rgb(120, 90, 50));
      roundRect(v, 8, 6, 16, 26, 8, rgb(255, 240, 170));
      glow(v, 16, 20, 14, rgb(255, 255, 220, 200));
      triangle(v, 16, 9, 11, 15, 21, 15, rgb(60, 160, 80));
      fillRect(v, 14, 15, 4, 6, rgb(60, 160, 80));
      text(v, 16, 22, LABEL.exit, 8, rgb(90, 60, 20), CENTRE_ALIGN, true);
      break;
    }
    case TILE_STAIRS_UP: stairs(v, true); break;
    case TILE_STAIRS_DOWN: stairs(v, false); break;
    case TILE_EVENT: // event tablet (also inscriptions 126..129)
      fillRect(v, 0, 0, 32, 32, rgb(0, 0, 0, 0));
      glow(v, 16, 16, 16, rgb(200, 160, 255, 150));
      tablet(v, rgb(120, 110, 150), rgb(230, 200, 255));
      star(v, 16, 16, 5, 2, 4, 0, rgb(255, 240, 255));
      break;
    case TILE_REST_GAUGE_2: // rest point: an oasis well (weariness)
      ellipse(v, 16, 26, 13, 4, rgb(0, 0, 0, 80));
      roundRect(v, 4, 12, 24, 16, 6, rgb(150, 120, 90));
      ellipse(v, 16, 14, 10, 4, rgb(60, 140, 220));
      line(v, 6, 12, 6, 3, rgb(100, 70, 40), 2);
      line(v, 26, 12, 26, 3, rgb(100, 70, 40), 2);
      line(v, 4, 3, 28, 3, rgb(140, 60, 40), 3);
      text(v, 16, 18, LABEL.rest, 7, rgb(255, 255, 255), CENTRE_ALIGN, true);
      break;
    case TILE_REST_GAUGE_4: // rest point: a power switchboard (electric doors)
      roundRect(v, 4, 2, 24, 28, 4, rgb(70, 80, 100));
      roundRect(v, 7, 5, 18, 12, 2, rgb(30, 40, 60));
      line(v, 12, 6, 17, 11, rgb(255, 240, 80), 1.5);
      line(v, 17, 11, 14, 11, rgb(255, 240, 80), 1.5);
      line(v, 14, 11, 19, 16, rgb(255, 240, 80), 1.5);
      disc(v, 12, 23, 3, rgb(80, 220, 120));
      disc(v, 21, 23, 3, rgb(220, 80, 80));
      break;
    case TILE_REST_GAUGE_3: // rest point: a cool spring (heat)
      ellipse(v, 16, 27, 13, 4, rgb(0, 0, 0, 80));
      ellipse(v, 16, 22, 13, 7, rgb(140, 150, 170));
      ellipse(v, 16, 21, 10, 5, rgb(110, 200, 255));
      line(v, 16, 20, 16, 6, rgb(180, 230, 255), 2);
      // The step of 2 visits only -1 and 1, the two sides of the jet. The left arc sweeps
      // backwards, from 0 to -1.5, to mirror the right one.
      for (int k = -1; k <= 1; k += 2) arc(v, 16 + k * 5, 8, 5, k > 0 ? 3.2 : 0, k > 0 ? 4.7 : -1.5, rgb(180, 230, 255), 1.5);
      break;
    case TILE_BARRIER: // barrier
      for (int x = 3; x < 32; x += 7) {
        fillRect(v, x, 0, 3, 32, rgb(170, 90, 255, 200));
        fillRect(v, x + 1, 0, 1, 32, rgb(240, 210, 255));
      }
      glow(v, 16, 16, 18, rgb(190, 120, 255, 120));
      break;
    case TILE_INSCRIPTION: // inscription
      tablet(v, rgb(150, 150, 140), rgb(70, 70, 60));
      break;
    case TILE_HOLE: // hole
      ellipse(v, 16, 16, 14, 12, rgb(60, 45, 35));
      ellipse(v, 16, 17, 12, 10, rgb(10, 8, 10));
      arc(v, 16, 16, 13, 3.5, 5.9, rgb(120, 100, 80), 1.5);
      break;
    case TILE_COIN_5: coinTile(v, 5); break;
    case TILE_COIN_10: coinTile(v, 10); break;
    case TILE_COIN_50: coinTile(v, 50); break;
    case TILE_COIN_100: coinTile(v, 100); break;
    case TILE_COIN_500: coinTile(v, 500); break;
    case TILE_HOOK_POST: // a pot on a plinth: solid decoration
      ellipse(v, 16, 28, 12, 3, rgb(0, 0, 0, 80));
      fillRect(v, 5, 20, 22, 9, shade(cave.wall, 0.8));
      ellipse(v, 16, 13, 8, 8, rgb(190, 110, 70));
      fillRect(v, 12, 3, 8, 4, rgb(170, 95, 60));
      arc(v, 16, 13, 6, 3.4, 4.6, rgb(240, 170, 120), 1.5);
      break;
    case TILE_SLIDE_STRAIGHT: // ice slide
    case TILE_SLIDE_STEERABLE: { // oil slide
      // Both slides share the streaks and the frame; only the base colour tells ice from oil, and
      // the lighter and darker tones are derived from it.
      Rgba f = code == TILE_SLIDE_STRAIGHT ? rgb(170, 220, 245) : rgb(70, 60, 90);
      fillRect(v, 0, 0, 32, 32, withAlpha(f, 230));
      for (int k = 0; k < 3; ++k) line(v, 4 + k * 10, 28, 12 + k * 10, 4, withAlpha(shade(f, 1.4), 200), 1.5);
      frameRect(v, 0, 0, 32, 32, withAlpha(shade(f, 0.8), 200), 1);
      break;
    }
    default: break; // codes without a picture of their own
    }
  }
}

void drawBlockStrip(Canvas& c, const ImageEntry& e) {
  // Frames 8 s + k: piece k of wall set s (0 top, 1 face, 2 path, 3 cracked
  // face, 4 arch, 5 pillar, 6 pebbles, 7 cracked top); 42 the floor of code
  // 5; 43..47 the last dungeon's set: top, face, cracked face, arch, pillar.
  for (int st = 0; st < 5; ++st)
    for (int k = 0; k < 8; ++k) {
      View v = tile(c, e, st * 8 + k);
      // The cell number doubles as the salt, so pieces of the same set get different speckles and
      // joints. Changing the layout of the strip therefore also changes the patterns.
      const int salt = st * 8 + k;
      switch (k) {
      case 0: styledTop(v, st, salt); break;
      case 1: styledFace(v, st, salt); break;
      case 2: styledFloor(v, st, 3, salt); break;
      // The salt differs from that of piece 1, so a style that uses it may vary a little beneath
      // the cracks.
      case 3: styledFace(v, st, salt); cracks(v, rgb(16, 10, 8), 0); break;
      case 4: styledArch(v, st); break;
      case 5: styledPillar(v, st); break;
      case 6: styledFloor(v, st, 1, salt); break;
      default: crackedTop(v, st, salt); break;
      }
    }
  for (int k = 40; k < 48; ++k) {
    View v = tile(c, e, k);
    switch (k) {
    case 43: styledTop(v, HEART, k); break;
    case 44: styledFace(v, HEART, k); break;
    case 45: styledFace(v, HEART, k); cracks(v, rgb(30, 0, 16), 0); break;
    case 46: styledArch(v, HEART); break;
    case 47: styledPillar(v, HEART); break;
    default:
      // Handles 40 to 42. The first two are plain slabs; 42 gets the patched kind 6 and a faint
      // ring to set it apart.
      floorTile(v, SETS[1], k == 42 ? 6 : 0, k);
      if (k == 42) ring(v, 16, 16, 9, 1.5, rgb(255, 255, 255, 60));
      break;
    }
  }
}

void drawBackStrip(Canvas& c, const ImageEntry& e) {
  // Group g, kind k: the floors of dungeon g; the fifth group's kinds 3, 5
  // and 6 are the last dungeon's.
  for (int g = 0; g < 5; ++g)
    for (int k = 0; k < 8; ++k) {
      // The fifth group is shared by two dungeons: cell 37 (g = 4, k = 5) is heart floor in its
      // shaded form, while cell 34 (k = 2) remains works plate.
      const int st = g == 4 && (k == 3 || k == 5 || k == 6) ? HEART : g;
      // Adding 100 keeps these salts clear of the block strip's, which stay below 48, so the two
      // strips do not repeat each other's speckle.
      styledFloor(tile(c, e, g * 8 + k), st, k, g * 8 + k + 100);
    }
  // 40, 41: slide floors; 42: the neutral floor.
  for (int k = 40; k < 48; ++k) {
    View v = tile(c, e, k);
    if (k == 40 || k == 41) {
      Rgba f = k == 40 ? rgb(170, 215, 240) : rgb(150, 190, 230);
      fillRect(v, 0, 0, 32, 32, f);
      for (int i = 0; i < 3; ++i) line(v, 2 + i * 11, 30, 10 + i * 11, 2, shade(f, 1.35), 2);
      frameRect(v, 0, 0, 32, 32, shade(f, 0.85), 1);
    } else {
      // Cells 43 to 47 get this floor too, each with its own salt, so none of the row is left
      // empty.
      floorTile(v, SETS[1], 0, k + 200);
    }
  }
}

void drawSwitches(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 3; ++f) {
    View v = tile(c, e, f);
    roundRect(v, 2, 2, 28, 28, 5, rgb(80, 80, 96));
    roundRect(v, 4, 4, 24, 24, 4, rgb(120, 120, 140));
    Rgba b = f == 0 ? rgb(230, 60, 60) : f == 1 ? rgb(230, 170, 60) : rgb(70, 200, 90);
    // The cap sinks by 2 pixels a frame while the shadow under it moves by 1. They start 2 apart
    // and meet at 19 on the last frame, when the cap has also shrunk from 8 to 6.
    int depth = f * 2;
    disc(v, 16, 17 + depth * 0.5, 8, shade(b, 0.5));
    disc(v, 16, 15 + depth, 8 - f, b);
    disc(v, 13, 12 + depth, 2, rgb(255, 255, 255, 180));
  }
}

void drawLightSwitch(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 2; ++f) {
    View v = tile(c, e, f);
    roundRect(v, 3, 3, 26, 26, 5, rgb(90, 90, 100));
    roundRect(v, 5, 5, 22, 22, 4, f ? rgb(250, 240, 180) : rgb(50, 50, 60));
    // Drawn between the plate and the bulb, so the light spreads over the plate but does not wash
    // out the bulb.
    if (f) glow(v, 16, 16, 16, rgb(255, 250, 200, 160));
    disc(v, 16, 14, 6, f ? rgb(255, 240, 120) : rgb(120, 120, 130));
    fillRect(v, 13, 19, 6, 5, rgb(160, 160, 170));
  }
}

void drawSpeedPanels(Canvas& c, const ImageEntry& e) {
  // 0 slow, 1 fast, 2 normal.
  const Rgba cols[3] = {rgb(210, 70, 60), rgb(60, 190, 90), rgb(70, 120, 210)};
  for (int f = 0; f < 3; ++f) {
    View v = tile(c, e, f);
    roundRect(v, 1, 1, 30, 30, 4, shade(cols[f], 0.5));
    roundRect(v, 3, 3, 26, 26, 3, cols[f]);
    Rgba a = rgb(255, 255, 255, 230);
    // Each arrowhead is two strokes meeting at y = 16. Fast has its tips on the right, slow on the
    // left, and normal gets two level bars without a direction.
    if (f == 1)
      for (int k = 0; k < 2; ++k) {
        line(v, 8 + k * 9, 9, 15 + k * 9, 16, a, 3);
        line(v, 15 + k * 9, 16, 8 + k * 9, 23, a, 3);
      }
    else if (f == 0)
      for (int k = 0; k < 2; ++k) {
        line(v, 24 - k * 9, 9, 17 - k * 9, 16, a, 3);
        line(v, 17 - k * 9, 16, 24 - k * 9, 23, a, 3);
      }
    else {
      fillRect(v, 9, 11, 14, 3, a);
      fillRect(v, 9, 18, 14, 3, a);
    }
  }
}

void drawJumpPads(Canvas& c, const ImageEntry& e) {
  const double h[5] = {0, -2, -4, 5, 2}; // spring height per frame: rest, squash, squash, launch, settle
  for (int f = 0; f < 5; ++f) {
    View v = tile(c, e, f);
    roundRect(v, 2, 18, 28, 12, 4, rgb(90, 90, 110));
    // A positive height raises the plate, so its y is 14, 16, 18, 9 and 12 over the five frames.
    double top = 14 - h[f];
    for (int k = 0; k < 3; ++k) {
      // Three coils are spread evenly between the plate and the base at 28, so they crowd together
      // when squashed and spread apart at launch.
      double y = 28 - (28 - top) * (k + 0.5) / 3.0;
      line(v, 8, y + 1.5, 24, y - 1.5, rgb(200, 200, 215), 2);
    }
    roundRect(v, 5, (int)top - 4, 22, 6, 3, rgb(240, 110, 60));
    fillRect(v, 8, (int)top - 3, 16, 1, rgb(255, 200, 160));
    if (f == 3) {
      triangle(v, 16, 1, 11, 6, 21, 6, rgb(255, 255, 255, 200));
    }
  }
}

void drawScissors(Canvas& c, const ImageEntry& e) {
  // 0 set (open), 1 and 2 closing, 3 shut.
  const double open[4] = {0.75, 0.45, 0.2, 0.0};
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    ellipse(v, 16, 26, 13, 4, rgb(0, 0, 0, 70));
    double a = open[f];
    for (int s = -1; s <= 1; s += 2) {
      // Each blade is turned from straight up by the same angle, one to either side. At frame 0
      // the tips are about 19 pixels apart; at frame 3 both are at (16, 8).
      double ang = -M_PI / 2 + s * a;
      double ex = 16 + std::cos(ang) * 14, ey = 22 + std::sin(ang) * 14;
      line(v, 16, 22, ex, ey, rgb(200, 205, 215), 3);
      for (int t = 1; t <= 3; ++t) {
        double px = 16 + std::cos(ang) * t * 4, py = 22 + std::sin(ang) * t * 4;
        // The tooth stands at right angles to its blade, and s turns it towards the other one: on
        // the upright right-hand blade it points left.
        line(v, px, py, px - s * std::sin(ang) * 3 * -1, py + s * std::cos(ang) * 3 * -1, rgb(230, 230, 240), 1.2);
      }
    }
    disc(v, 16, 22, 3, rgb(120, 60, 50));
    if (f == 3) star(v, 16, 9, 5, 2, 4, 0.4, rgb(255, 230, 120));
  }
}

void drawGears(Canvas& c, const ImageEntry& e) {
  // A spiked wheel: the needle floor and the moving gears spin with it.
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    // The wheel repeats every eighth of a turn, and four frames of a thirty-second each add up to
    // exactly that, so the strip loops without a jump.
    double rot = f * M_PI / 16;
    star(v, 16, 16, 14, 9, 8, rot, rgb(150, 155, 170));
    disc(v, 16, 16, 9, rgb(110, 115, 130));
    disc(v, 16, 16, 4, rgb(60, 60, 70));
    for (int k = 0; k < 8; ++k) {
      double a = rot + k * M_PI / 4 - M_PI / 2;
      line(v, 16 + std::cos(a) * 9, 16 + std::sin(a) * 9, 16 + std::cos(a) * 14, 16 + std::sin(a) * 14,
           rgb(235, 235, 245), 1);
    }
  }
}

void drawCatapults(Canvas& c, const ImageEntry& e) {
  // Rows: up, right, down, left; four frames each: the arm lies back loaded,
  // then swings over towards the direction it flings.
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 4; ++f) {
      View v = tile(c, e, d * 4 + f);
      roundRect(v, 1, 1, 30, 30, 5, rgb(110, 80, 50));
      roundRect(v, 3, 3, 26, 26, 4, rgb(160, 120, 75));
      double dir = d * M_PI / 2 - M_PI / 2; // screen angle of the direction
      // (fx, fy) points the way it flings and (px, py) lies across it. Everything below is built
      // from these two, so one set of shapes serves all four rows.
      double fx = std::cos(dir), fy = std::sin(dir), px = -fy, py = fx;
      // A wide arrow painted on the plate.
      triangle(v, 16 + fx * 13, 16 + fy * 13, 16 + fx * 4 + px * 9, 16 + fy * 4 + py * 9, 16 + fx * 4 - px * 9,
               16 + fy * 4 - py * 9, rgb(255, 214, 90, f == 2 ? 255 : 190));
      // Swings half a turn in three equal steps, from opposite the direction to exactly along it.
      // Facing right, the arm's end goes from (5, 16) through about (10, 26) and (22, 26) to (27,
      // 16).
      double th = dir + M_PI - f * (M_PI / 3.0);
      double ex = 16 + std::cos(th) * 11, ey = 16 + std::sin(th) * 11;
      line(v, 16, 16, ex, ey, rgb(90, 60, 30), 3.5);
      disc(v, ex, ey, 4, rgb(70, 50, 30));
      disc(v, ex, ey, 2.5, rgb(120, 90, 60));
      disc(v, 16, 16, 2.5, rgb(60, 40, 20));
      // Streaks of motion on frame 2 only, the same frame on which the arrow is brightest.
      if (f == 2) for (int k = -1; k <= 1; ++k) line(v, 16 + fx * 2 + px * k * 5, 16 + fy * 2 + py * k * 5, 16 + fx * 8 + px * k * 6, 16 + fy * 8 + py * k * 6, rgb(255, 255, 255, 200), 1.2);
    }
}

void drawSwitchDoors(Canvas& c, const ImageEntry& e) {
  // 0 shut ... 3 open (the bars sink into the floor).
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    fillRect(v, 0, 26, 32, 6, rgb(70, 70, 84));
    // The height goes 26, 18, 10, 2 while the bottom stays at 26, so the bars' top edge moves down
    // through 0, 8, 16 and 24. An open door still shows a low stub.
    int h = 26 - f * 8;
    if (h > 0) {
      fillRect(v, 2, 26 - h, 28, h, rgb(90, 90, 110, 200));
      for (int x = 4; x < 30; x += 6) {
        fillRect(v, x, 26 - h, 3, h, rgb(170, 175, 190));
        fillRect(v, x, 26 - h, 1, h, rgb(230, 230, 240));
      }
      fillRect(v, 2, 26 - h, 28, 3, rgb(200, 160, 60));
    }
    // Comes last so that the dark slot covers the feet of the bars and they seem to go into the
    // floor.
    fillRect(v, 0, 25, 32, 2, rgb(40, 40, 50));
  }
}

void drawBearTrap(Canvas& c, const ImageEntry& e) {
  // A single picture, so it takes the whole canvas and reads nothing from the entry.
  View v = whole(c);
  ellipse(v, 16, 18, 14, 9, rgb(100, 100, 110));
  ellipse(v, 16, 18, 10, 6, rgb(60, 50, 50));
  for (int k = 0; k < 8; ++k) {
    double x = 8 + k * 2.3;
    // The upper teeth end at 16 and the lower ones at 20, leaving 4 pixels between the open jaws.
    triangle(v, x, 12, x + 2, 12, x + 1, 16, rgb(230, 230, 240));
    triangle(v, x, 24, x + 2, 24, x + 1, 20, rgb(230, 230, 240));
  }
  disc(v, 16, 18, 2.5, rgb(200, 60, 50));
}

void drawChests(Canvas& c, const ImageEntry& e) {
  // 32 x 64, drawn 34 pixels above its cell: the chest sits in the lower half.
  for (int f = 0; f < 2; ++f) {
    View v = tile(c, e, f);
    ellipse(v, 16, 62, 14, 3, rgb(0, 0, 0, 80));
    // The body is the same in both frames, so the chest does not shift when the lid changes from
    // shut to open.
    roundRect(v, 3, 44, 26, 18, 3, rgb(110, 60, 30));
    roundRect(v, 4, 45, 24, 16, 2, rgb(170, 100, 45));
    fillRect(v, 4, 50, 24, 2, rgb(200, 160, 60));
    if (f == 0) {
      roundRect(v, 3, 34, 26, 12, 5, rgb(110, 60, 30));
      roundRect(v, 4, 35, 24, 10, 4, rgb(190, 115, 55));
      fillRect(v, 4, 41, 24, 2, rgb(200, 160, 60));
      // The clasp comes after the lid and reaches from 40 to 48, across the seam between lid and
      // body.
      roundRect(v, 13, 40, 6, 8, 2, rgb(230, 190, 70));
      fillRect(v, 15, 43, 2, 3, rgb(80, 50, 20));
    } else {
      roundRect(v, 3, 30, 26, 8, 3, rgb(110, 60, 30));
      roundRect(v, 4, 31, 24, 6, 2, rgb(150, 90, 40));
      fillRect(v, 5, 42, 22, 5, rgb(40, 20, 10));
      glow(v, 16, 40, 14, rgb(255, 240, 150, 160));
      star(v, 16, 22, 6, 2.5, 4, 0, rgb(255, 250, 200));
    }
  }
}

void drawSpikes(Canvas& c, const ImageEntry& e) {
  // 0 hidden, 1 tips showing, 2 half out, 3 fully out (harmful).
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    roundRect(v, 1, 1, 30, 30, 3, rgb(90, 80, 80));
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) {
        double x = 6 + k * 10, y = 8 + r * 9;
        ellipse(v, x, y + 2, 3, 1.5, rgb(30, 25, 25));
        if (f > 0) {
          // The spikes grow 3 pixels per frame, up to 9, from a fixed foot at y + 2. The holes are
          // drawn on all frames, so hidden spikes can still be seen as a pattern.
          double h = f * 3.0;
          triangle(v, x - 2.5, y + 2, x + 2.5, y + 2, x, y + 2 - h, f == 3 ? rgb(235, 235, 245) : rgb(180, 180, 190));
          if (f == 3) line(v, x - 0.5, y + 1, x - 0.5, y - h + 3, rgb(255, 255, 255), 0.8);
        }
      }
    if (f == 3) frameRect(v, 1, 1, 30, 30, rgb(220, 60, 50), 1);
  }
}

void drawLamps(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 2; ++f) {
    View v = tile(c, e, f);
    // Comes first so that the light lies behind the post and the lamp's head.
    if (f) glow(v, 16, 10, 16, rgb(255, 220, 120, 200));
    ellipse(v, 16, 29, 8, 2.5, rgb(0, 0, 0, 80));
    fillRect(v, 14, 16, 4, 13, rgb(70, 60, 60));
    fillRect(v, 10, 27, 12, 3, rgb(70, 60, 60));
    roundRect(v, 9, 3, 14, 14, 4, rgb(60, 50, 50));
    roundRect(v, 11, 5, 10, 10, 3, f ? rgb(255, 230, 130) : rgb(50, 50, 70));
    if (f) triangle(v, 16, 6, 13.5, 13, 18.5, 13, rgb(255, 150, 40));
  }
}

void drawMarks(Canvas& c, const ImageEntry& e) {
  for (int f = 0; f < 2; ++f) {
    View v = tile(c, e, f);
    Rgba col = f ? rgb(80, 150, 255) : rgb(255, 80, 80);
    ellipse(v, 16, 17, 13, 10, withAlpha(col, 90));
    ring(v, 16, 17, 11, 2, col);
    star(v, 16, 17, 7, 3, 5, 0, col);
  }
}

void drawElectricDoors(Canvas& c, const ImageEntry& e) {
  // 0 shut (crackling), 3 open.
  for (int f = 0; f < 4; ++f) {
    View v = tile(c, e, f);
    fillRect(v, 0, 0, 4, 32, rgb(80, 90, 110));
    fillRect(v, 28, 0, 4, 32, rgb(80, 90, 110));
    disc(v, 2, 4, 2, rgb(255, 240, 100));
    disc(v, 30, 4, 2, rgb(255, 240, 100));
    // Three bolts, then two, then one, then none; the glow weakens with them at alpha 120, 80 and
    // 40.
    int bolts = 3 - f;
    for (int k = 0; k < bolts; ++k) {
      // The extra 2 pixels per frame move the remaining bolts, so they flicker instead of standing
      // still.
      double y = 6 + k * 9 + f * 2;
      std::vector<double> pts;
      double px = 4, py = y;
      for (int s = 1; s <= 6; ++s) {
        // Six steps of 4 pixels lead from the left post at 4 to the right post at 28. Adding k to
        // the parity makes neighbouring bolts zigzag in opposite phase.
        double nx = 4 + s * 4, ny = y + ((s + k) % 2 ? 3 : -3);
        line(v, px, py, nx, ny, rgb(255, 250, 160), 1.8);
        px = nx;
        py = ny;
      }
      line(v, px, py, 28, y, rgb(255, 250, 160), 1.8);
    }
    if (bolts) glow(v, 16, 16, 16, rgb(200, 220, 255, 40 * bolts));
  }
}

void drawEnemy(Canvas& c, const ImageEntry& e) {
  // A fen imp: rows up, right, down, left; four waddle frames.
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 4; ++f) {
      View v = tile(c, e, d * 4 + f);
      // Lifts the body, horns and face on odd frames. The feet and the shadow leave it out and
      // stay on the ground.
      double bob = (f % 2) ? -1.5 : 0;
      // Added to one foot and taken from the other, so the feet spread to 9.5 and 22.5 on frame 1
      // and close to 12.5 and 19.5 on frame 3.
      double sway = f == 1 ? -1.5 : f == 3 ? 1.5 : 0;
      ellipse(v, 16, 29, 10, 2.5, rgb(0, 0, 0, 80));
      // Feet.
      ellipse(v, 11 + sway, 27, 3.5, 2, rgb(80, 30, 60));
      ellipse(v, 21 - sway, 27, 3.5, 2, rgb(80, 30, 60));
      // Body and horns.
      ellipse(v, 16, 17 + bob, 11, 10, rgb(60, 20, 40));
      ellipse(v, 16, 17 + bob, 10, 9, rgb(170, 60, 110));
      triangle(v, 7, 11 + bob, 10, 4 + bob, 12, 10 + bob, rgb(240, 220, 200));
      triangle(v, 25, 11 + bob, 22, 4 + bob, 20, 10 + bob, rgb(240, 220, 200));
      double ex = d == 1 ? 4 : d == 3 ? -4 : 0;
      double ey = d == 0 ? -3 : d == 2 ? 1 : 0;
      if (d != 0) {
        disc(v, 16 + ex, 16 + ey + bob, 5, rgb(255, 255, 230));
        // The pupil is moved 1.4 times as far as the eye, so it sits off centre and looks towards
        // the facing.
        disc(v, 16 + ex * 1.4, 16 + ey + bob, 2.5, rgb(20, 10, 20));
        line(v, 12 + ex, 23 + bob, 20 + ex, 23 + bob, rgb(60, 10, 30), 1.5);
      } else {
        ellipse(v, 16, 16 + bob, 5, 4, rgb(140, 50, 95)); // back: a darker patch
        line(v, 16, 24 + bob, 16, 28 + bob, rgb(110, 40, 80), 2); // tail
      }
    }
}

void drawBlockCrumble(Canvas& c, const ImageEntry& e) {
  // Row = tile set; four frames of a block falling apart at the centre cell.
  for (int s = 0; s < 5; ++s)
    for (int f = 0; f < 4; ++f) {
      View v = tile(c, e, s * 4 + f);
      const Palette& p = SETS[s];
      // Runs 0, 1/3, 2/3, 1, so the last frame shows the full spread.
      double t = f / 3.0;
      for (int k = 0; k < 9; ++k) {
        int gx = k % 3, gy = k / 3;
        // The block is cut into nine pieces 11 pixels apart, centred on (48, 48), inside the cell
        // that starts at 32.
        double cx = 32 + gx * 11 + 5, cy = 32 + gy * 11 + 5;
        // Pieces fly outwards in proportion to t, the middle one not at all, while the squared
        // term pulls them all down faster and faster. The top left piece goes from (37, 37) to
        // (15, 33).
        double dx = (gx - 1) * 22 * t, dy = (gy - 1) * 22 * t + 18 * t * t;
        double sz = 10 * (1 - t * 0.5);
        // The extra pixel makes a piece 11 wide at the start, equal to the spacing, so frame 0
        // shows a block without gaps. By the last frame the size has halved to 5.
        View piece = sub(v, (int)(cx + dx - sz / 2), (int)(cy + dy - sz / 2), (int)sz + 1, (int)sz + 1);
        fillRect(piece, 0, 0, (int)sz + 1, (int)sz + 1, withAlpha(p.wall, (int)(255 * (1 - t * 0.6))));
        frameRect(piece, 0, 0, (int)sz + 1, (int)sz + 1, withAlpha(p.dark, (int)(255 * (1 - t * 0.6))), 1);
      }
      // The cloud grows from 10 to 22 while it fades from 120 to 60, and the last frame has none.
      if (f < 3) dust(v, 48, 60, 10 + f * 6, 120 - f * 30);
    }
}
