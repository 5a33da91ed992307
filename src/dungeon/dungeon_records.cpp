#include "dungeon/dungeon_records.h"

#include <cstring>
#include <type_traits>

#include "dungeon/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/player/player_state.h"
#include "dungeon/screens/expedition_summary.h"
#include "dungeon/screens/finale.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/skills/passive_skills.h"
#include "dungeon/skills/skill_state.h"
#include "dungeon/tiles/scissors.h"
#include "dungeon/tiles/switch_state.h"
#include "dungeon/tiles/tile_state.h"

// All zero at program start, and too large to build a fresh copy on the stack.
static_assert(std::is_trivial_v<DungeonMap>);

void resetDungeonRecords() {
  std::memset(&dungeonMap, 0, sizeof dungeonMap);
  expedition = ExpeditionState{};
  player = PlayerState{};
  skillState = SkillState{};
  skillList = SkillList{};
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
  breakAbility = moneyBonus = trapRelease = longGuard = seeThrough = compassOn = treasureSearchOn = 0;

  scissorsHold = ScissorsHold{};
  wallBreak = WallBreakAnim{};
  hazardClocks = HazardClocks{};
  exitNoticePending = wayOutLatch = exitNoticeArmed = clearTutorialPending = 0;
  downStairsLatch = upStairsLatch = 0;
  resetScissorsEscape();

  lampTimer = LAMP_OUT;
  lampLit = lampLatch = 0;
  lightsOn = lightSwitchLatch = 0;
  for (int k = 0; k < SWITCH_COUNT; k++)
    doorOpen[k] = doorFrame[k] = invDoorFrame[k] = doorAnimating[k] = doorAnimTick[k] = switchLatch[k] = 0;
  chestLatch = treasureWindowOpen = 0;
  treasureWindowIndex = treasureWindowTimer = 0;

  resetFinale();
  resetExpeditionSummary();
}
