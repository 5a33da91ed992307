// What the loader stores for each value of either layer; the front codes
// are read from their rows in tile_kinds.cpp.
#include "dungeon/floor/map_files.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"

bool isCoinCode(int32_t code) { return tileKindOf(code).family == FAMILY_COIN; }

int32_t coinWorth(int32_t code) {
  switch (code) {
  case TILE_COIN_5: return 5;
  case TILE_COIN_10: return 10;
  case TILE_COIN_50: return 50;
  case TILE_COIN_100: return 100;
  case TILE_COIN_500: return 500;
  default: return 0;
  }
}

// A value no row lists loads as 99, which the player may walk over.
FrontCode frontCodeOf(int32_t v) {
  const TileKind& k = tileKindOf(v);
  if (!k.listed) return FrontCode{TILE_UNKNOWN, 1, 0};
  return FrontCode{k.loadsAs >= 0 ? k.loadsAs : v, k.walkable, 1};
}

int32_t backCodeOf(int32_t v) {
  if (v >= 0 && v <= 47 && v % 10 <= 7)
    return v;
  if (v == BACK_SLIDE_STRAIGHT || v == BACK_SLIDE_STEERABLE)
    return v;
  return BACK_UNKNOWN;
}
