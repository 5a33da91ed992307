// Spike, needle and scissors floors under the player, and the rules by which
// gears bounce and walkers and watchers turn at blocked cells.
#include "dungeon/tiles/hazards.h"

#include <cstddef>

#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/mover_kinds.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/records/tile_state.h"

namespace {

// A trap cell arms when its corner lies within this squared radius of the
// player's reference point.
constexpr int32_t ARM_RADIUS_SQ = 145;
constexpr int32_t MAX_SPIKE_LIFT = 40;

// One spike floor's cycle: the first rule that applies fires, sets the new
// state and phase and restarts the clock. A divisor of 0 means "always";
// 2 means "on even clocks".
struct SpikeRule {
  uint32_t divisor;
  int32_t state, phase, newState, newPhase;
};
constexpr SpikeRule SPIKE_RULES_A[] = {
    {128, 0, -1, 1, 1}, {48, 1, 1, 2, 2}, {2, 1, 3, 0, 2}, {0, 2, 2, 3, 3}, {2, 2, 4, 1, 3}, {64, 3, 3, 2, 4},
};
constexpr SpikeRule SPIKE_RULES_B[] = {
    {64, 0, -1, 1, 1}, {24, 1, 1, 2, 2}, {0, 1, 3, 0, 2}, {0, 2, 2, 3, 3}, {0, 2, 4, 1, 3}, {32, 3, 3, 2, 4},
};

template <std::size_t N>
void stepSpikes(const SpikeRule (&rules)[N], uint32_t& clock, int32_t& state, int32_t& phase) {
  for (const SpikeRule& r : rules) {
    if (r.divisor && clock % r.divisor != 0) continue;
    if (state != r.state || (r.phase >= 0 && phase != r.phase)) continue;
    state = r.newState;
    phase = r.newPhase;
    clock = 0;
    return;
  }
}

void hurt() {
  if (player.invulnerable) return;
  player.hit = 1;
  playSe(SE_HIT);
}

constexpr Probe TRAP_PROBES[] = {PROBE_UPPER_RIGHT, PROBE_UPPER_LEFT, PROBE_LOWER_RIGHT, PROBE_LOWER_LEFT, PROBE_FEET};

bool arms(Probe p, HurtRule rule, int32_t dyOffset) {
  if (tileKindOf(probeCell(p).code).hurts != rule) return false;
  const MapPoint c = probeCorner(p);
  const int32_t dx = c.x - player.x - 2;
  const int32_t dy = c.y - player.y - dyOffset;
  return dx * dx + dy * dy < ARM_RADIUS_SQ;
}

void checkNeedles() {
  for (Probe p : TRAP_PROBES) {
    if (arms(p, HURTS_NEAR_CORNER, 20)) {
      hurt();
      return;
    }
  }
}

void checkScissors() {
  for (Probe p : TRAP_PROBES) {
    if (!arms(p, HOLDS_NEAR_CORNER, p == PROBE_FEET ? 8 : 20)) continue;
    const MapPoint c = probeCorner(p);
    if (!scissorsHold.scissorsTrapped) {
      scissorsHold.frame = scissorsHold.step = scissorsHold.tick = 0;
      player.x = c.x;
      player.y = c.y - STAND_OFFSET_Y;
      scissorsHold.scissorsHeld = 1;
      scissorsHold.scissorsTrapped = 1;
      playSe(SE_SCISSORS);
    }
    break;
  }
  if (!scissorsHold.scissorsHeld) return;
  if (++scissorsHold.tick > 4) {
    static constexpr int32_t HOLD_FRAMES[4] = {0, 1, 0, 2};
    scissorsHold.tick = 0;
    scissorsHold.step = (scissorsHold.step + 1) % 4;
    scissorsHold.frame = HOLD_FRAMES[scissorsHold.step];
  }
}

// Armed spikes hurt, unless the escape skill lifts the player over them.
void checkSpikes(int32_t code, int32_t state) {
  if (cellAt(player.x + 18, player.y + 36).code != code && cellAt(player.x + 18, player.y + 37).code != code) return;
  if (state == 2 || state == 3) {
    if (skillState.escapeActive) {
      if (!skillState.spikeLifted) {
        if (skillState.spikeLift < MAX_SPIKE_LIFT) skillState.spikeLift++;
        skillState.spikeLifted = 1;
        player.y -= skillState.spikeLift;
      }
    } else {
      hurt();
    }
  } else {
    skillState.spikeLifted = 0;
  }
}

// Grid geometry of the current floor, worked out from the point, so a lookup
// past the grid still yields the right place.
int32_t rowOf(int32_t py) { return py / TILE_SIZE; }
int32_t columnOf(int32_t px) { return px / TILE_SIZE; }
int32_t rowTop(int32_t py) { return cellTop(rowOf(py)); }
int32_t columnLeft(int32_t px) { return cellLeft(columnOf(px)); }
bool blockedAt(int32_t px, int32_t py) { return cellAt(px, py).walkable == 0; }
bool walkableGrid(int32_t row, int32_t column) { return cellAtGrid(row, column).walkable != 0; }

void bounceGears(int32_t kind) {
  Gear* gears = floorObjects.gears[kind];
  for (int32_t i = 0; i < floorObjects.gearCount[kind]; i++) {
    Gear& g = gears[i];
    if (g.alive != 1) continue;
    if (gearKind(kind).horizontal) {
      if (blockedAt(g.x, g.y) || blockedAt(g.x, g.y + 12)) g.direction = DIR_RIGHT;
      else if (blockedAt(g.x + 24, g.y) || blockedAt(g.x + 24, g.y + 12)) g.direction = DIR_LEFT;
    } else {
      // Vertical gears: 0 moves down, 2 moves up.
      if (blockedAt(g.x + 24, g.y) || blockedAt(g.x, g.y)) g.direction = 0;
      else if (blockedAt(g.x, g.y + 24) || blockedAt(g.x + 24, g.y + 24)) g.direction = 2;
    }
  }
}

// Pushes a character back out of the blocked cell ahead of it by `d` pixels
// from that cell's edge; true when it was blocked.
bool pushBack(int32_t& x, int32_t& y, int32_t direction, int32_t d) {
  switch (direction) {
  case DIR_UP:
    if (!blockedAt(x + 16, y)) return false;
    y = rowTop(y) + d;
    return true;
  case DIR_RIGHT:
    if (!blockedAt(x + 32, y + 16)) return false;
    x = columnLeft(x + 32) - d;
    return true;
  case DIR_DOWN:
    if (!blockedAt(x + 16, y + 32)) return false;
    y = rowTop(y + 32) - d;
    return true;
  case DIR_LEFT:
    if (!blockedAt(x, y + 16)) return false;
    x = columnLeft(x) + d;
    return true;
  default:
    return false;
  }
}

void pushBackWatchers(int32_t kind) {
  for (int32_t i = 0; i < floorObjects.watcherCount[kind]; i++) {
    Watcher& w = floorObjects.watchers[kind][i];
    if (w.alive == 1) pushBack(w.x, w.y, w.direction, watcherKind(kind).pushBack);
  }
}

// A hugging walker keeps a wall on its right: where that wall ends it turns right
// around the corner.
void turnAroundCorner(Walker& w) {
  auto r = [&w](int32_t v) { return rowOf(w.y + v); };
  auto c = [&w](int32_t v) { return columnOf(w.x + v); };
  switch (w.direction) {
  case DIR_UP:
    if (walkableGrid(r(28), c(32)) && walkableGrid(r(0), c(32)) && !walkableGrid(r(4) + 1, c(32) - 1))
      w.direction = DIR_RIGHT;
    break;
  case DIR_RIGHT:
    if (walkableGrid(r(32), c(4)) && walkableGrid(r(32), c(32)) && !walkableGrid(r(32), c(28) - 1))
      w.direction = DIR_DOWN;
    break;
  case DIR_DOWN:
    if (walkableGrid(r(4), c(0)) && walkableGrid(r(32), c(0)) && !walkableGrid(r(28) - 1, c(0)))
      w.direction = DIR_LEFT;
    break;
  case DIR_LEFT:
    if (walkableGrid(r(0), c(28)) && walkableGrid(r(0), c(0)) && !walkableGrid(r(0), c(4) + 1))
      w.direction = DIR_UP;
    break;
  default:
    break;
  }
}

void turnWalkers(int32_t kind) {
  const MoverKind& info = walkerKind(kind);
  const bool turnsRight = info.turn == TURN_RIGHT;
  for (int32_t i = 0; i < floorObjects.walkerCount[kind]; i++) {
    Walker& w = floorObjects.walkers[kind][i];
    if (w.alive != 1) continue;
    if (pushBack(w.x, w.y, w.direction, info.pushBack)) {
      w.direction = (w.direction + (turnsRight ? 1 : 3)) % 4;
      continue;
    }
    if (info.turn == TURN_LEFT_HUGGING) turnAroundCorner(w);
  }
}

} // namespace

void updateSpikeClocks() {
  HazardClocks& h = hazardClocks;
  stepSpikes(SPIKE_RULES_A, h.clockA, h.spikeStateA, h.spikePhaseA);
  stepSpikes(SPIKE_RULES_B, h.clockB, h.spikeStateB, h.spikePhaseB);
  if (h.clockC % 2 == 0) h.gearFrame = (h.gearFrame + 1) % 4;
}

void updateTrapFloors() {
  checkNeedles();
  checkScissors();
  checkSpikes(TILE_SPIKES_A, hazardClocks.spikeStateA);
  checkSpikes(TILE_SPIKES_B, hazardClocks.spikeStateB);
}

void updateEarlyWallRules() {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return;
  bounceGears(0);
  bounceGears(2);
  bounceGears(3);
}

void updateLateWallRules() {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return;
  bounceGears(1);
  for (int32_t k = 0; k < WATCHER_KINDS; k++) pushBackWatchers(k);
  for (int32_t k = 0; k < WALKER_KINDS; k++) turnWalkers(k);
}
