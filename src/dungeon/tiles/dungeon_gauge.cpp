// The gauge rules of dungeons 2 to 5 (exhaustion, periodic hurt, electric
// doors that stay open only a while, the last dungeon's countdown) and the
// electric doors that open and close with the gauge in every dungeon.
#include "dungeon/tiles/dungeon_gauge.h"

#include <iterator>

#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "ui/actions.h"

DungeonGauge dungeonGauge;

namespace {

constexpr int32_t DOOR_OPEN = 3;

struct GaugeKind {
  GaugeRule rule;
  int32_t restPoint;
};
constexpr GaugeKind GAUGE_KINDS[] = {
    {GAUGE_NONE, -1},
    {GAUGE_NONE, -1},
    {GAUGE_EXHAUSTION, TILE_REST_GAUGE_2},
    {GAUGE_PERIODIC_HURT, TILE_REST_GAUGE_3},
    {GAUGE_DOOR_TIMER, TILE_REST_GAUGE_4},
    {GAUGE_COUNTDOWN, -1},
};

bool onFloor() { return expedition.currentFloor >= 0 && expedition.currentFloor < FLOOR_COUNT; }

// Rewrites every cell of a code on the current floor.
void setCells(int32_t code, int32_t newCode, int32_t walkable) {
  if (!onFloor()) return;
  for (auto& row : dungeonMap.floors[expedition.currentFloor])
    for (MapCell& c : row)
      if (c.code == code) {
        c.code = newCode;
        c.walkable = walkable;
      }
}

// The gauge rises every `every` frames unless the expedition is ending or
// a treasure is being shown.
void rise(int32_t every) {
  if (expedition.frameCount % every == 0 && !skillState.escapeActive && !treasureWindow.open) dungeonGauge.level++;
}

// A rest: a new press of decide while facing the dungeon's rest point.
bool rest(int32_t code) {
  if (!actionHeld(KEY_DECIDE) || dungeonGauge.restLatch) return false;
  dungeonGauge.restLatch = 1;
  if (facingCell().code != code) return false;
  playSe(SE_REST);
  dungeonGauge.level = 0;
  return true;
}

// Skills the player does not tire during: the full heal's last step, a
// flying fire shot and the speed up's last step.
bool restingSkillRuns() {
  const SkillState& s = skillState;
  return (s.fullHeal.running && s.fullHeal.index == 18) || s.fireShotRunning ||
         (s.speedUp.running && s.speedUp.index == 17);
}

// Dungeon 2: the player tires and slows down until a rest.
void exhaustion(int32_t restPoint) {
  if (!dungeonGauge.exhausted) rise(30);
  rest(restPoint);
  if (restingSkillRuns()) {
    dungeonGauge.level = 0;
  } else if (dungeonGauge.level > GAUGE_FULL) {
    dungeonGauge.level = GAUGE_FULL;
    player.speedPanelState = TILE_SPEED_SLOW;
    playSe(SE_SPEED_DOWN);
    dungeonGauge.exhausted = 1;
    player.speed = SPEED_SLOW;
  }
  if (dungeonGauge.exhausted && dungeonGauge.level < GAUGE_FULL && player.speedPanelState == TILE_SPEED_SLOW) {
    playSe(SE_SPEED_UP);
    player.speed = SPEED_NORMAL;
    player.speedPanelState = TILE_SPEED_NORMAL;
    dungeonGauge.exhausted = 0;
  }
}

// Dungeon 3: a hurt at every run of the gauge.
void periodicHurt(int32_t restPoint) {
  rise(30);
  rest(restPoint);
  // The ice shot keeps the player cool.
  if (skillState.iceShotRunning) {
    dungeonGauge.level = 0;
    return;
  }
  if (dungeonGauge.level < GAUGE_FULL + 1) return;
  dungeonGauge.level = 0;
  if (player.invulnerable) return;
  player.hit = 1;
  playSe(SE_HIT);
}

// Dungeon 4: a rest opens the electric doors for a while; stairs shut them.
void doorTimer(int32_t restPoint) {
  rise(3);
  if (!rest(restPoint) && dungeonGauge.level > GAUGE_FULL) dungeonGauge.level = GAUGE_FULL;
  if (airborne() || player.floorEvent == EVENT_TREASURE) return;
  const int32_t code = probeCell(PROBE_FEET).code;
  if (code == TILE_STAIRS_UP || code == TILE_STAIRS_DOWN) {
    dungeonGauge.level = GAUGE_FULL;
    setCells(TILE_ELECTRIC_DOOR, TILE_ELECTRIC_DOOR, 0);
  }
}

// Dungeon 5: a long countdown, then the barriers open and the music changes.
// The gauge stays past its end, so every floor's barriers open on entry.
void countdown() {
  rise(150);
  if (dungeonGauge.level <= GAUGE_FULL) return;
  dungeonGauge.level = GAUGE_FULL;
  if (!musicFlags.alternate) {
    stopMusic(MUSIC_LAST_DUNGEON);
    musicFlags.alternate = 1;
  }
  setCells(TILE_BARRIER, TILE_CLEARED, 1);
}

} // namespace

GaugeRule gaugeRuleOf(int32_t dungeon) {
  return dungeon >= 0 && dungeon < static_cast<int32_t>(std::size(GAUGE_KINDS)) ? GAUGE_KINDS[dungeon].rule : GAUGE_NONE;
}

int32_t restPointOf(int32_t dungeon) {
  return dungeon >= 0 && dungeon < static_cast<int32_t>(std::size(GAUGE_KINDS)) ? GAUGE_KINDS[dungeon].restPoint : -1;
}

bool electricDoorsWillOpen() { return dungeonGauge.level < GAUGE_FULL && dungeonMap.electricDoorState == 0; }

bool electricDoorsWillClose() {
  return dungeonGauge.level == GAUGE_FULL && dungeonMap.electricDoorState == DOOR_OPEN;
}

void updateElectricDoors() {
  int32_t& state = dungeonMap.electricDoorState;
  const int32_t gauge = dungeonGauge.level;
  if (!dungeonGauge.electricDoorsMoving) {
    if (electricDoorsWillOpen() || electricDoorsWillClose()) dungeonGauge.electricDoorsMoving = 1;
    return;
  }
  if (expedition.frameCount % 2 != 0) return;
  if (gauge < GAUGE_FULL) {
    if (state < DOOR_OPEN) state++;
    if (state >= DOOR_OPEN) {
      state = DOOR_OPEN;
      dungeonGauge.electricDoorsMoving = 0;
      setCells(TILE_ELECTRIC_DOOR, TILE_ELECTRIC_DOOR, 1);
    }
  } else if (gauge == GAUGE_FULL) {
    if (state > 0) state--;
    if (state <= 0) {
      state = 0;
      dungeonGauge.electricDoorsMoving = 0;
      setCells(TILE_ELECTRIC_DOOR, TILE_ELECTRIC_DOOR, 0);
    }
  }
}

void fillGaugeAtSetup(int32_t dungeon) {
  if (gaugeRuleOf(dungeon) == GAUGE_DOOR_TIMER) dungeonGauge.level = GAUGE_FULL;
}

void releaseRestLatch() {
  if (!actionHeld(KEY_DECIDE)) dungeonGauge.restLatch = 0;
}

void updateDungeonGauge(int32_t dungeon) {
  const int32_t restPoint = restPointOf(dungeon);
  switch (gaugeRuleOf(dungeon)) {
  case GAUGE_EXHAUSTION: exhaustion(restPoint); break;
  case GAUGE_PERIODIC_HURT: periodicHurt(restPoint); break;
  case GAUGE_DOOR_TIMER: doorTimer(restPoint); break;
  case GAUGE_COUNTDOWN: countdown(); break;
  default: break;
  }
}
