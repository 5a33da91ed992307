// Small hand-made dungeons for the play rules: walled floors, loaded into the
// dungeon model straight from text, and a player placed on a cell.
#pragma once

#include <string>
#include <vector>

#include "common/game_state.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_start.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "dungeon/dungeon_records.h"
#include "floor/map_fixture.h"
#include "platform/platform.h"

// The state a rule test starts from: default keys, nothing held, a fresh
// expedition whose player is not exhausted, a new save.
inline void freshExpedition() {
  setDefaultKeyBindings();
  inputBits = 0;
  resetExpeditionStart();
  expedition.dungeon = 0;
  saveData = SaveData{};
}

// A fresh expedition for a player who goes alone, has seen every tutorial
// window (so none opens to wait for a key) and buys at the plain price rate.
inline void freshLoneExpedition() {
  freshExpedition();
  for (int32_t& slot : saveData.partySlots) slot = EMPTY_SLOT;
  for (int32_t& t : saveData.tutorialShown) t = 1;
  saveData.priceRate = 1.0;
}

// Front code of a wall piece (0-7) of a tile set (0-4).
inline int32_t wallPiece(int set, int piece) {
  return (set == 0 ? TILE_WALL_SET_0 : TILE_WALL_SET_1 + 10 * (set - 1)) + piece;
}

// Fourteen floors walled at their edges, joined by stairs: the way out (floor
// 0) or up stairs at row 2, column 2, down stairs at row 2, column 4 (none on
// the last floor). Everything else is plain floor.
inline DungeonFixture walledDungeon() {
  DungeonFixture d;
  for (int f = 0; f < FLOOR_COUNT; f++) {
    d.front[f].assign(CELLS_PER_FLOOR, TILE_FLOOR);
    d.back[f].assign(CELLS_PER_FLOOR, 0);
    for (int i = 0; i < MAP_SIZE; i++)
      d.at(f, 0, i) = d.at(f, MAP_SIZE - 1, i) = d.at(f, i, 0) = d.at(f, i, MAP_SIZE - 1) = TILE_WALL_SET_0;
    d.at(f, 2, 2) = f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP;
    if (f < FLOOR_COUNT - 1) d.at(f, 2, 4) = TILE_STAIRS_DOWN;
  }
  return d;
}

// Loads every floor of the fixture into the model, as the map files would.
inline void loadFixture(const DungeonFixture& d) {
  resetFloorTables();
  std::vector<MapProblem> problems;
  for (int f = 0; f < FLOOR_COUNT; f++) {
    std::string front = gridText(d.front[f]), back = gridText(d.back[f]);
    parseMapText(front.data(), front.size(), "front.csv", MAP_FRONT, f, problems, nullptr);
    parseMapText(back.data(), back.size(), "back.csv", MAP_BACK, f, problems, nullptr);
  }
}

// The player standing on a cell of a floor, the camera at the floor's corner.
inline void standOn(int floor, int row, int column, int facing = DIR_DOWN) {
  expedition.currentFloor = floor;
  resetCamera();
  player = PlayerState{};
  player.x = column * TILE_SIZE;
  player.y = row * TILE_SIZE - 16;
  player.facing = facing;
  player.speed = 3.0;
  player.speedPanelState = 72;
  player.floorEvent = EVENT_NORMAL;
  skillState = SkillState{};
  skillState.effectBlinkOn = 1;
}

// One expedition into `dungeon` as the main loop runs it: the dungeon's images
// loaded and the expedition started first, input and presents through hooks
// (kept alive by the caller).
inline void runExpedition(int32_t dungeon, const ReplayHooks& hooks) {
  loadDungeonTiles();
  loadDungeonImages();
  startExpedition();
  selectedDungeon = dungeon;
  scene = SCENE_DUNGEON;
  setReplayHooks(&hooks);
  runDungeon();
}
