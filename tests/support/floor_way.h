// A shortest way over a loaded floor, for the tests that walk the player
// through the default content with held keys or pad buttons.
#pragma once

#include <algorithm>
#include <deque>
#include <iterator>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/tiles/cells.h"

namespace fixtures {

// Cells a walk keeps off: what hurts, holds, throws or moves the player.
inline bool hazard(int32_t code) {
  switch (code) {
  case TILE_ELECTRIC_DOOR: case TILE_BARRIER: case TILE_SPIKES_B: case TILE_NEEDLES: case TILE_SCISSORS:
  case TILE_SPIKES_A: case TILE_LAUNCH_PAD: case TILE_HOLE: case TILE_SLIDE_STRAIGHT: case TILE_SLIDE_STEERABLE:
    return true;
  default:
    return isJumpPad(code) || isCatapult(code) || isWatcher(code) || isGear(code) || isWalker(code);
  }
}

// The next cell on a shortest way from (r, c) to a cell holding goal, or
// false when there is none.
inline bool nextStep(int f, int r, int c, int32_t goal, int* nr, int* nc) {
  static int from[MAP_SIZE * MAP_SIZE];
  std::fill(std::begin(from), std::end(from), -1);
  std::deque<int> open{r * MAP_SIZE + c};
  from[r * MAP_SIZE + c] = r * MAP_SIZE + c;
  const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};
  while (!open.empty()) {
    int at = open.front();
    open.pop_front();
    const MapCell& cell = dungeonMap.floors[f][at / MAP_SIZE][at % MAP_SIZE];
    if (cell.code == goal && at != r * MAP_SIZE + c) {
      while (from[at] != r * MAP_SIZE + c) at = from[at];
      *nr = at / MAP_SIZE;
      *nc = at % MAP_SIZE;
      return true;
    }
    for (int k = 0; k < 4; k++) {
      int rr = at / MAP_SIZE + dr[k], cc = at % MAP_SIZE + dc[k];
      if (rr < 0 || cc < 0 || rr >= MAP_SIZE || cc >= MAP_SIZE || from[rr * MAP_SIZE + cc] >= 0) continue;
      const MapCell& n = dungeonMap.floors[f][rr][cc];
      if (n.code != goal && (!n.walkable || hazard(n.code))) continue;
      from[rr * MAP_SIZE + cc] = at;
      open.push_back(rr * MAP_SIZE + cc);
    }
  }
  return false;
}

} // namespace fixtures
