// What the loader stores for each value of either layer; the front codes
// are read from their rows in tile_kinds.cpp.
#include "dungeon/floor/map_files.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"

// A value no row lists loads as 99, which the player may walk over.
FrontCode frontCodeOf(int32_t v) {
  const TileKind& k = tileKindOf(v);
  if (!k.listed) return FrontCode{TILE_UNKNOWN, 1, 0};
  return FrontCode{k.loadsAs >= 0 ? k.loadsAs : v, k.walkable, 1};
}

int32_t backCodeOf(int32_t v) {
  // Tens 0 to 4 combined with a last digit 0 to 7: 37 passes, 38 does not.
  if (v >= 0 && v <= 47 && v % 10 <= 7)
    return v;
  if (v == BACK_SLIDE_STRAIGHT || v == BACK_SLIDE_STEERABLE)
    return v;
  return BACK_UNKNOWN;
}
