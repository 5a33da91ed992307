/*
 * Returns the dungeon scene's global records to their start values at two widths. The full reset
 * covers map, objects, skills, tiles, menus and end screens, mostly by assigning a fresh value to
 * each global. The narrow one repeats five of those resets but carries the dungeon number across,
 * and leaves map, player and skills alone.
 */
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

// All zero at program start, and too large to build a fresh copy on the stack.
static_assert(std::is_trivial_v<DungeonMap>);

void resetDungeonRecords() {
  // Cleared in place: the two cell layers alone are 14 * 2 * 3600 cells of 16 bytes, about 1.6 MB.
  std::memset(&dungeonMap, 0, sizeof dungeonMap);
  camera = Camera{};
  expedition = ExpeditionState{};
  resetScreenEffects();
  menuToggle = MenuToggle{};
  dungeonGauge = DungeonGauge{};
  musicFlags = MusicFlags{};
  player = PlayerState{};
  skillState = SkillState{};
  skillList = SkillList{};
  // Runs before the assignment below, which overwrites whatever the release would read from the
  // record.
  releaseFloorObjects();
  floorObjects = FloorObjects{};
  dungeonMenu = DungeonMenu{};
  dungeonEventSeen = 0;

  chain = ChainHook{};
  dash = DashState{};
  burst = FireBurst{};
  bomb = TimeBomb{};
  shots = ShotState{};
  freezeList = HoldList{};
  paralysisList = HoldList{};
  compass = CompassState{};
  treasureSearch = TreasureSearch{};
  passive = PassiveSkills{};

  scissorsHold = ScissorsHold{};
  wallBreak = WallBreakAnim{};
  hazardClocks = HazardClocks{};
  exitLatches = ExitLatches{};
  resetScissorsEscape();

  lamp = LampState{};
  lightSwitch = LightSwitch{};
  doors = DoorState{};
  treasureWindow = TreasureWindow{};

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
