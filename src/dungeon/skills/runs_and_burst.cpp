// The skills that act through the player's own box: the dash and the blade
// rush run at 8 pixels a frame until a wall or a cell that stops a run (the
// rush destroying what it touches), and the fire burst burns everything
// around the player for 19 frames after a 20-frame charge.
#include "audio/sound_bank.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/player_state.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/skills/skills.h"
#include "dungeon/floor/tile_kinds.h"

// Moves the player's box along its facing for two kinds of run and burns the area around it for
// the burst. Each skill has a start function that raises its running flag, a step function that
// returns at once while the flag is down, and an end function that lowers it and frees the player.
// The runs move in their step and are stopped by a separate test that calls runBlocked; the burst
// tests its hits inside its own step. A hit on the player ends any of the three.
FireBurst burst;
DashState dash;

namespace {

constexpr double RUN_SPEED = 8.0;
constexpr int32_t RUN_STEP = 8;
constexpr int32_t POSES_PER_FACING = 7;
constexpr int RUN_UP_STEPS = 3;
// The run-up counts with >, so a step lasts one frame more than its entry: 8, 10 and 5 frames, 23
// before the first move.
constexpr int RUN_UP_DURATIONS[RUN_UP_STEPS] = {7, 9, 4};
constexpr int RUNNING_DURATION = 6;
constexpr int32_t RUNNING_FIRST_IMAGE = 4;

constexpr int BURST_LAST = 5;
constexpr int BURST_DURATIONS[BURST_LAST + 1] = {20, 5, 2, 2, 3, 7};

SkillState& s = skillState;

// An out-of-range facing becomes DIR_DOWN, so the image arithmetic and the direction switches get
// a valid side.
int facing() { return player.facing >= 0 && player.facing < 4 ? player.facing : DIR_DOWN; }

void runForward() {
  // This speed outlasts the step, which is why endDash and endRush call restorePanelSpeed.
  player.speed = RUN_SPEED;
  switch (facing()) {
  case DIR_UP: player.y -= RUN_STEP; break;
  case DIR_RIGHT: player.x += RUN_STEP; break;
  case DIR_DOWN: player.y += RUN_STEP; break;
  default: player.x -= RUN_STEP; break;
  }
}

bool stopsRun(int32_t code) { return tileKindOf(code).stopsRun != 0; }

void endDash() {
  s.dashRunning = 0;
  dash.dashing = 0;
  freePlayer();
  restorePanelSpeed();
}

void endRush() {
  s.rushRunning = 0;
  freePlayer();
  restorePanelSpeed();
}

void endBurst() {
  s.fireBurstRunning = 0;
  burst = FireBurst{};
  freePlayer();
}

struct ProbePoint {
  int32_t dx, dy;
};
constexpr ProbePoint UPPER_LEFT{12, 22}, UPPER_RIGHT{24, 22}, LOWER_LEFT{12, 45}, LOWER_RIGHT{24, 45};

bool blockedAt(ProbePoint p) { return cellAt(player.x + p.dx, player.y + p.dy).walkable == 0; }
// The corner of the cell under a probe, also beyond the grid's edge.
int32_t cornerX(ProbePoint p) {
  int32_t x = 0, y = 0;
  cellCornerAt(player.x + p.dx, player.y + p.dy, &x, &y);
  return x;
}
int32_t cornerY(ProbePoint p) {
  int32_t x = 0, y = 0;
  cellCornerAt(player.x + p.dx, player.y + p.dy, &x, &y);
  return y;
}

} // namespace

bool runBlocked() {
  if (blockedAt(UPPER_LEFT) || blockedAt(LOWER_LEFT) || blockedAt(UPPER_RIGHT) || blockedAt(LOWER_RIGHT)) {
    // Any blocked corner stops the run, but the snap follows the facing: the box is set edge to
    // edge with the cell under a probe on its leading side, undoing the overlap left by the
    // 8-pixel step.
    switch (facing()) {
    case DIR_UP: player.y = cornerY(UPPER_LEFT) + TILE_SIZE; break;
    case DIR_RIGHT: player.x = cornerX(UPPER_RIGHT) - PLAYER_W; break;
    case DIR_DOWN: player.y = cornerY(LOWER_LEFT) - PLAYER_H; break;
    default: player.x = cornerX(UPPER_LEFT) + TILE_SIZE; break;
    }
    return true;
  }
  return stopsRun(probeCell(PROBE_FEET).code);
}

void startDash() {
  s.dashRunning = 1;
  dash = DashState{};
  dash.dashImage = POSES_PER_FACING * facing();
  s.skillInUse = 1;
  s.skillPose = 1;
}

void stepDash() {
  if (!s.dashRunning) return;
  if (player.hit) {
    endDash();
    return;
  }
  if (!dash.dashing) {
    if (++dash.tick > RUN_UP_DURATIONS[dash.index]) {
      dash.dashImage = dash.index + POSES_PER_FACING * facing();
      dash.tick = 0;
      dash.index++;
    }
    // The frame that finishes the third step only changes phase; the first move comes on the next
    // frame.
    if (dash.index >= RUN_UP_STEPS) {
      dash.dashing = 1;
      dash.index = 0;
    }
    return;
  }
  playSe(SE_RUN);
  runForward();
  scrollView();
  // An image lasts 7 frames, and the index cycles 0, 1, 2: with facing 1 the images are 11, 12 and
  // 13.
  if (++dash.tick > RUNNING_DURATION) {
    dash.tick = 0;
    dash.dashImage = RUNNING_FIRST_IMAGE + dash.index + POSES_PER_FACING * facing();
    dash.index = (dash.index + 1) % 3;
  }
}

void dashEndTest() {
  if (runBlocked()) endDash();
}

void startBladeRush() {
  s.rushRunning = 1;
  s.skillInUse = 1;
  s.skillPose = 1;
}

void stepBladeRush() {
  if (!s.rushRunning) return;
  if (player.hit) {
    endRush();
    return;
  }
  runForward();
  playSe(SE_BLADE);
  scrollView();
}

void bladeRushHits() {
  // Destroying comes before the wall test, so the test sees the cells as the rush has left them.
  destroyObjectsIn(player.x, player.y, PLAYER_W, PLAYER_H);
  if (runBlocked()) endRush();
}

void startFireBurst() {
  s.fireBurstRunning = 1;
  burst = FireBurst{};
  s.skillInUse = 1;
  s.skillPose = 1;
}

void stepFireBurst() {
  if (!s.fireBurstRunning) return;
  if (player.hit) {
    endBurst();
    return;
  }
  if (burst.burstPhase == 0) {
    // The modulo test matches the entry exactly, so durations here gain no extra frame: 20 for the
    // charge, then 5+2+2+3+7 = 19.
    if (++burst.burstTick % BURST_DURATIONS[burst.burstIndex] == 0) {
      burst.burstIndex++;
      burst.burstTick = 0;
      burst.burstPhase = 1;
    }
    return;
  }
  playSe(SE_BURST);
  burst.burstTick++;
  // Nine boxes of the player's size, shifted by 18 pixels sideways and 24 vertically, are tested
  // anew on every burning frame.
  for (int dy = -24; dy <= 24; dy += 24)
    for (int dx = -18; dx <= 18; dx += 18) destroyObjectsIn(player.x + dx, player.y + dy, PLAYER_W, PLAYER_H);
  if (burst.burstTick % BURST_DURATIONS[burst.burstIndex] == 0) {
    burst.burstTick = 0;
    burst.burstIndex++;
  }
  // Ending as the index reaches 6 keeps the six-entry table from being read past its end.
  if (burst.burstIndex > BURST_LAST) endBurst();
}
