// The dungeon on the default content, headless: entering a dungeon (its 28
// map files and the dungeon image set) and one play frame (update and draw)
// on the busiest default floor, every gear and enemy moving, with hits and
// the gauge rules.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/game_state.h"
#include "dungeon/enemies/enemies.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/floor_state.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/hud/dungeon_draw.h"
#include "dungeon/player/hits.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/scissors.h"
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/records/tile_state.h"
#include "platform/platform.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/expedition_start.h"
#include "dungeon/skills/skills.h"
#include "ui/actions.h"
#include "save/save_data.h"

namespace {

bool enterContent() {
  static bool ready = false;
  if (ready) return true;
  std::string content = std::string(FENNROW_BINARY_DIR) + "/content";
  if (!std::filesystem::exists(content + "/map/map0-0.csv") || chdir(content.c_str()) != 0) return false;
  setHeadless(1);
  setVirtualTime(1);
  if (initKit() < 0) return false;
  setDrawTarget(DRAW_BACK_BUFFER);
  setDefaultKeyBindings();
  for (int32_t& t : saveData.tutorialShown) t = 1;
  for (int32_t& s : saveData.partySlots) s = EMPTY_SLOT;
  ready = true;
  return true;
}

// The expedition's start as the dungeon's set-up does it.
void enterFloorZero(int dungeon) {
  expedition.dungeon = dungeon;
  expedition.dungeonPhase = PHASE_SETUP;
  resetDungeonState();
  loadMaps(dungeon);
  loadBackMaps(dungeon);
  resetPlayer();
  resetSkills();
  createFloorObjects();
  centreCameraX();
  centreCameraY();
  player.floorEvent = EVENT_NORMAL;
  resetFloorGimmicks();
  life = lifeMax = 3;
  expedition.dungeonPhase = PHASE_PLAY;
  titleCard.state = CARD_DONE;
  // Deep enough that the way out never stops to warn (that waits for a key).
  expedition.deepestFloorThisRun = FLOOR_COUNT;
}

void BM_EnterDungeon(benchmark::State& state) {
  if (!enterContent()) {
    state.SkipWithError("the default content is not built");
    return;
  }
  for (auto _ : state) {
    deleteAllImages();
    releaseDungeonTables();
    loadDungeonTiles();
    loadDungeonImages();
    startExpedition();
    releaseFloorObjects();
    enterFloorZero(static_cast<int>(state.range(0)));
  }
}
BENCHMARK(BM_EnterDungeon)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// The floor with the most cells that are neither plain floor nor wall.
void busiestFloor(int* dungeon, int* floor) {
  int best = -1;
  for (int d = 0; d < 6; d++) {
    releaseFloorObjects();
    enterFloorZero(d);
    for (int f = 0; f < FLOOR_COUNT; f++) {
      int busy = 0;
      for (int r = 0; r < MAP_SIZE; r++)
        for (int c = 0; c < MAP_SIZE; c++) {
          int code = dungeonMap.floors[f][r][c].code;
          if (code != TILE_FLOOR && code != TILE_UNKNOWN && wallSetOf(code) != 0) busy++;
        }
      if (busy > best) best = busy, *dungeon = d, *floor = f;
    }
  }
}

void BM_PlayFrame(benchmark::State& state) {
  if (!enterContent()) {
    state.SkipWithError("the default content is not built");
    return;
  }
  deleteAllImages();
  releaseDungeonTables();
  loadDungeonTiles();
  loadDungeonImages();
  startExpedition();
  int d = 0, f = 0;
  busiestFloor(&d, &f);
  releaseFloorObjects();
  enterFloorZero(d);
  releaseFloorObjects();
  expedition.currentFloor = f;
  expedition.floorExitKind = EXIT_DOWN;
  placePlayerAtArrival();
  createFloorObjects();
  resetCamera();
  centreCameraX();
  centreCameraY();
  int n = 0;
  for (auto _ : state) {
    // Walk back and forth so the camera and the tile rules have work.
    inputBits = (n++ / 60) % 2 ? INPUT_LEFT : INPUT_RIGHT;
    movePlayer();
    updateEnemies();
    checkHazardContact();
    updateTileInteractions(d);
    updateSlideFloor();
    resolveHit();
    if (scissorsHold.scissorsTrapped) runScissorsEscape();
    if (player.invulnerable) updateInvulnerability();
    updateElectricDoors();
    pushOutOfClosedDoor();
    updateDungeonGauge(d);
    life = 3; // hits keep coming; the player must not fall
    expedition.floorExitRequested = 0; // stay on the floor
    clearScreen();
    drawDungeonFrame();
  }
  state.counters["dungeon"] = d;
  state.counters["floor"] = f;
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
