// What the loader stores for each value of either layer.
#include "dungeon/floor/map_files.h"

#include "dungeon/floor/dungeon_map.h"

namespace {

// Wall sets: 10-17 and 160-197 share one layout; the even pieces 2, 4, 6 can be
// walked on, the others block.
bool isWallSetPiece(int32_t v) {
  int32_t unit = v % 10;
  if (unit > 7)
    return false;
  int32_t tens = v / 10;
  return v >= 10 && (tens == 1 || (tens >= 16 && tens <= 19));
}

FrontCode listed(int32_t code, int32_t walkable) { return FrontCode{code, walkable, 1}; }

} // namespace

FrontCode frontCodeOf(int32_t v) {
  if (v >= 0 && v <= 5)
    return listed(v, 1);
  if (isWallSetPiece(v)) {
    int32_t unit = v % 10;
    return listed(v, (unit == 2 || unit == 4 || unit == 6) ? 1 : 0);
  }
  if (v >= 20 && v <= 25)
    return listed(v, 0);
  if (v >= 30 && v <= 39)
    return listed(v, 0);
  if (v >= 40 && v <= 47)
    return listed(v, 1);
  if (v >= 50 && v <= 67)
    return listed(v, 1);
  if (v == TILE_GEAR_2)
    return listed(TILE_GEAR_3, 1); // the vertical slow gear's cell reads as 69
  if (v == 69)
    return listed(v, 1);
  if (v >= 70 && v <= 76)
    return listed(v, 1);
  if (v == 77)
    return listed(v, 0);
  if (v == 78 || (v >= 80 && v <= 87))
    return listed(v, 1);
  if (v == 88 || v == 93)
    return listed(v, 0);
  if (v == 97 || v == 98)
    return listed(v, 1);
  if (v >= 100 && v <= 139)
    return listed(v, 0);
  if (v >= 140 && v <= 159)
    return listed(v, 1);
  if (v >= 200 && v <= 235)
    return listed(v, 0);
  if (v == 240 || v == 241 || v == 243 || v == 245 || v == 246)
    return listed(v, 0);
  if (v == 242 || v == 244)
    return listed(v, 1);
  return FrontCode{TILE_UNKNOWN, 1, 0};
}

int32_t backCodeOf(int32_t v) {
  if (v >= 0 && v <= 47 && v % 10 <= 7)
    return v;
  if (v == 50 || v == 51)
    return v;
  return BACK_UNKNOWN;
}
