/*
 * Works out the compass direction and the chest counts of the current floor and leaves them in the
 * shared compass and treasureSearch records. The compass target is searched only when the floor
 * number changes, so later map changes on that floor do not move it; the direction and the counts
 * are renewed on each call.
 */
#include "dungeon/skills/compass.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/player_state.h"
#include "save/save_data.h"

namespace {

bool validFloor(int32_t f) { return f >= 0 && f < FLOOR_COUNT; }

} // namespace

void updateCompass() {
  const int32_t f = expedition.currentFloor;
  if (compass.compassFloor != f && validFloor(f)) {
    compass.compassFloor = f;
    // The last row holding a way down wins; a floor without one keeps the
    // previous target.
    for (int r = 0; r < MAP_SIZE; r++) {
      for (int c = 0; c < MAP_SIZE; c++) {
        const MapCell& cell = dungeonMap.floors[f][r][c];
        if (cell.code == TILE_STAIRS_DOWN || cell.code == TILE_EVENT) {
          compass.targetX = cellLeft(c);
          compass.targetY = cellTop(r);
          break;
        }
      }
    }
  }
  // Squares compare the distances without their signs, and 64 bits keep them from overflowing.
  // With dx -96 and dy 64, 9216 beats 4096 and the compass points left; a tie also goes to the
  // horizontal.
  const int64_t dx = compass.targetX - player.x, dy = compass.targetY - player.y;
  if (dx * dx < dy * dy) compass.direction = dy < 0 ? DIR_UP : DIR_DOWN;
  else compass.direction = dx < 0 ? DIR_LEFT : DIR_RIGHT;
}

void updateTreasureSearch() {
  const int32_t f = expedition.currentFloor;
  treasureSearch = TreasureSearch{};
  if (!validFloor(f)) return;
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      const int32_t code = dungeonMap.floors[f][r][c].code;
      if (!isChestCode(code)) continue;
      treasureSearch.chestCount++;
      if (saveData.treasureFound[code - TILE_CHEST_FIRST]) treasureSearch.chestsFound++;
    }
  }
}
