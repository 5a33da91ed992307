#include "dungeon/dungeon_records.h"

#include <cstring>
#include <type_traits>

#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/screens/expedition_summary.h"
#include "dungeon/screens/finale.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/scissors.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"

namespace {

// A record's value at program start: what its type's own defaults give.
template <typename T> const T START_VALUE{};

template <typename T> constexpr DungeonRecordRow row(const char* name, T& record) {
  // Put back byte for byte, so a record must hold no more than plain values.
  static_assert(std::is_trivially_copyable_v<T>);
  // Trivial records start all zero (the map is too large for a second copy).
  return {name, &record, sizeof record, std::is_trivial_v<T> ? nullptr : &START_VALUE<T>};
}

// Set before any code runs, so that a test may read it from its own start.
#define RECORD(r) row(#r, r)
constinit const DungeonRecordRow DUNGEON_RECORDS[] = {
    RECORD(expedition),   RECORD(dungeonMap),     RECORD(camera),        RECORD(titleCard),
    RECORD(screenFade),   RECORD(whiteFlash),     RECORD(screenShake),   RECORD(menuToggle),
    RECORD(dungeonGauge), RECORD(musicFlags),     RECORD(player),        RECORD(skillState),
    RECORD(skillList),    RECORD(floorObjects),   RECORD(dungeonMenu),   RECORD(dungeonEventSeen),
    RECORD(chain),        RECORD(dash),           RECORD(burst),         RECORD(bomb),
    RECORD(shots),        RECORD(freezeList),     RECORD(paralysisList), RECORD(compass),
    RECORD(treasureSearch), RECORD(passive),      RECORD(scissorsHold),  RECORD(wallBreak),
    RECORD(hazardClocks), RECORD(exitLatches),    RECORD(lamp),          RECORD(lightSwitch),
    RECORD(doors),        RECORD(treasureWindow),
};
#undef RECORD

} // namespace

std::span<const DungeonRecordRow> dungeonRecords() { return DUNGEON_RECORDS; }

void resetDungeonRecords() {
  // The floor's objects own their memory; give it back before the pointers go.
  releaseFloorObjects();
  for (const DungeonRecordRow& r : dungeonRecords()) {
    if (r.start) std::memcpy(r.at, r.start, r.size);
    else std::memset(r.at, 0, r.size);
  }
  // Records private to their files.
  resetScissorsEscape();
  resetFinale();
  resetExpeditionSummary();
}

// The local carries `dungeon` over the whole-record assignment, so 3 stays 3 while floor and frame
// count restart.
void resetExpeditionStart() {
  const int32_t previousDungeon = expedition.dungeon;
  expedition = ExpeditionState{};
  expedition.dungeon = previousDungeon;
  resetScreenEffects();
  menuToggle = MenuToggle{};
  dungeonGauge = DungeonGauge{};
  musicFlags = MusicFlags{};
}
