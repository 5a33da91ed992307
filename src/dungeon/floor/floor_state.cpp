/*
 * Returns the dungeon's shared state to its start values, for a whole expedition or for the floor
 * being entered. resetDungeonState needs no map data, while resetFloorGimmicks reads the current
 * floor's grid, so the map must be loaded and currentFloor set before it runs.
 */
#include "dungeon/floor/floor_state.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/floor/treasure_worth.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"

void resetDungeonState() {
  // All slots are set, used or not: 0 for up, 4 for right, 8 for down, 12 for left.
  for (int d = 0; d < CATAPULT_DIRECTIONS; d++)
    for (int f = 0; f < FLOOR_COUNT; f++)
      for (int n = 0; n < MAX_KIND_OBJECTS; n++)
        dungeonMap.catapults[d][f][n].frame = catapultFrameBase(d);
  // Down, so that the player is placed at floor 0's entry point.
  expedition.floorExitKind = 3;
  player.floorEvent = EVENT_SETUP;
  expedition.currentFloor = 0;
  setTreasureWorth();
  closeTreasureWindow();
  player.hit = 0;
  player.invulnerable = 0;
  scissorsHold.scissorsHeld = 0;
  scissorsHold.scissorsTrapped = 0;
  player.jumpTargetX = 0;
  player.jumpTargetY = 0;
  expedition.floorExitRequested = 0;
  startTitleCard();
}

void resetFloorGimmicks() {
  // Switch records exist per floor and are cleared on all of them; the door state below has no
  // floor index, so only the current floor's grid is walked for it.
  for (int f = 0; f < FLOOR_COUNT; f++) {
    for (int k = 0; k < SWITCH_COUNT; k++) {
      SwitchRecord& s = dungeonMap.switchTable[f][k];
      s.frame = 0;
      s.pressed = 0;
      s.phase = 0; // tick keeps its value
    }
  }
  for (int k = 0; k < SWITCH_COUNT; k++) {
    doors.open[k] = 0;
    doors.switchLatch[k] = 0;
  }
  FloorGrid& grid = dungeonMap.floors[expedition.currentFloor];
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      MapCell& cell = grid[r][c];
      const TileAnimation door = tileKindOf(cell.code).animation;
      if (door == ANIM_DOOR) {
        const int32_t family = tileSlotOf(cell.code);
        cell.walkable = 0;
        doors.animating[family] = 0;
        doors.frame[family] = 0;
      } else if (door == ANIM_DOOR_OPEN) {
        // These doors start the other way round: passable, and with their frame at 3 instead of 0.
        cell.walkable = 1;
        doors.invFrame[tileSlotOf(cell.code)] = 3;
      }
    }
  }
  lightSwitch.on = 0;
  lamp.latch = 0;
  lamp.timer = LAMP_OUT;
  scissorsHold.tick = 0;
  scissorsHold.frame = 0;
  wallBreak.image = 0;
  exitLatches.noticePending = 0;
  dungeonMap.electricDoorState = 0;
}
