// The chain hook: a throwing pose, then a chain that flies up to 128 pixels
// and comes back. It passes over low walls, brings back a coin (paid only
// when it is home), works switches, and on a hook post pulls the player
// across to it.
#include <algorithm>

#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/player_state.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/tile_interactions.h"

ChainHook chain;

namespace {

constexpr int32_t CHAIN_RANGE = 128;
constexpr int32_t HEAD_SPEED = 10;
constexpr int32_t TOUCH = 6; // the head touches cells 6 pixels into its image
constexpr int32_t POSE_FRAMES = 6;
constexpr int32_t POSES_PER_FACING = 7;

// Starts by facing, from the player's corner.
constexpr int32_t LINK_X[4] = {12, 32, 12, -14};
constexpr int32_t LINK_Y[4] = {-12, 22, 48, 22};
constexpr int32_t HEAD_X[4] = {7, 32, 7, -23};
constexpr int32_t HEAD_Y[4] = {-21, 18, 48, 18};
// One step away from the player, by facing.
constexpr int32_t AWAY_X[4] = {0, 1, 0, -1};
constexpr int32_t AWAY_Y[4] = {-1, 0, 1, 0};

SkillState& s = skillState;

int facing() { return player.facing >= 0 && player.facing < 4 ? player.facing : DIR_DOWN; }

// Position of a chain entry along the throw, growing away from the player.
int32_t along(int32_t x, int32_t y) { return x * AWAY_X[facing()] + y * AWAY_Y[facing()]; }
void moveAlong(int j, int32_t d) {
  chain.chainX[j] += d * AWAY_X[facing()];
  chain.chainY[j] += d * AWAY_Y[facing()];
}
int32_t headDistance() {
  return along(chain.chainX[CHAIN_HEAD] - chain.anchorX, chain.chainY[CHAIN_HEAD] - chain.anchorY);
}

void endChain() {
  s.chainRunning = 0;
  s.hookPulling = 0;
  chain.chainReturning = 0;
  chain.chainCarrying = 0;
  chain.chainThrown = 0;
  chain.chainPoseDone = 0;
  freePlayer();
}

// Low walls the chain flies over.
bool passesOver(int32_t code) { return wallPieceOf(code) == 5; }

// As the decide key does: the press of the switch's record, then its phase.
void workSwitch(int32_t code) {
  const int32_t f = expedition.currentFloor;
  if (f < 0 || f >= FLOOR_COUNT) return;
  SwitchRecord* records = dungeonMap.switchTable[f];
  const int k = switchSlotOf(code);
  records[k].pressed = 1;
  records[k].tick = 1;
  const int first = k == 0 ? 0 : 1, last = k == 0 ? 0 : SWITCH_COUNT - 1;
  for (int j = first; j <= last; j++) {
    SwitchRecord& r = records[j];
    if (r.pressed == 1 && (r.phase == 0 || r.phase == 2)) r.phase = r.frame = 1;
  }
}

// Where along the throw the links are pulled to: 6 pixels into the post,
// through its edge facing the player.
int32_t pullTarget() {
  const MapPoint post{cellLeft(chain.postColumn), cellTop(chain.postRow)};
  switch (facing()) {
  case DIR_UP: return along(0, post.y + TILE_SIZE - TOUCH);
  case DIR_RIGHT: return along(post.x + TOUCH, 0);
  case DIR_DOWN: return along(0, post.y + TOUCH);
  default: return along(post.x + TILE_SIZE - TOUCH, 0);
  }
}

int32_t linkAlong(int j) { return along(chain.chainX[j], chain.chainY[j]); }

// First contact with a hook post: the steps of the pull. A post within one
// speed step of the first link is reached already.
void startPull(int32_t px, int32_t py) {
  int32_t row = 0, column = 0;
  gridPosAt(px, py, &row, &column);
  chain.postRow = row;
  chain.postColumn = column;
  const double speed = player.speed > 0 ? player.speed : SPEED_NORMAL;
  chain.pullSteps = static_cast<int32_t>((pullTarget() - linkAlong(0)) / speed);
  if (chain.pullSteps <= 0) {
    endChain();
    return;
  }
  for (int k = 0; k < CHAIN_LINKS; k++)
    chain.linkStep[k] = std::max(1, (pullTarget() - linkAlong(k)) / chain.pullSteps);
  s.hookPulling = 1;
}

bool playerAtPost() {
  const MapPoint post{cellLeft(chain.postColumn), cellTop(chain.postRow)};
  switch (facing()) {
  case DIR_UP: return post.y + TILE_SIZE >= player.y;
  case DIR_RIGHT: return player.x + PLAYER_W >= post.x;
  case DIR_DOWN: return player.y + PLAYER_H >= post.y;
  default: return post.x + TILE_SIZE >= player.x;
  }
}

void pull() {
  if (playerAtPost()) {
    endChain();
    return;
  }
  const int32_t step = static_cast<int32_t>(2 * player.speed);
  player.x += step * AWAY_X[facing()];
  player.y += step * AWAY_Y[facing()];
  const int32_t target = pullTarget();
  for (int k = 0; k < CHAIN_LINKS; k++)
    moveAlong(k, std::min(2 * chain.linkStep[k], std::max(0, target - linkAlong(k))));
  scrollView();
}

// Back just outside the touched cell, on the player's side.
void putBack(int32_t px, int32_t py) {
  int32_t cx = 0, cy = 0;
  cellCornerAt(px, py, &cx, &cy);
  for (int j = 0; j <= CHAIN_HEAD; j++) {
    int32_t& x = chain.chainX[j];
    int32_t& y = chain.chainY[j];
    switch (facing()) {
    case DIR_UP: y = std::max(y, cy + TILE_SIZE - TOUCH); break;
    case DIR_RIGHT: x = std::min(x, cx - TOUCH - 1); break;
    case DIR_DOWN: y = std::min(y, cy - TOUCH - 1); break;
    default: x = std::max(x, cx + TILE_SIZE - TOUCH); break;
    }
  }
}

} // namespace

void startChainHook() {
  const int f = facing();
  chain = ChainHook{};
  s.chainRunning = 1;
  chain.poseImage = POSES_PER_FACING * f;
  s.skillInUse = 1;
  s.skillPose = 1;
  for (int j = 0; j < CHAIN_LINKS; j++) {
    chain.chainX[j] = player.x + LINK_X[f];
    chain.chainY[j] = player.y + LINK_Y[f];
  }
  chain.chainX[CHAIN_HEAD] = chain.anchorX = player.x + HEAD_X[f];
  chain.chainY[CHAIN_HEAD] = chain.anchorY = player.y + HEAD_Y[f];
  // A post right in front leaves no room to throw.
  if (facingCell().code == TILE_HOOK_POST) endChain();
}

void stepChainHook() {
  if (!s.chainRunning) return;
  if (s.hookPulling) {
    pull();
    return;
  }
  if (player.hit) {
    endChain(); // what it carried is lost
    return;
  }
  if (!chain.chainPoseDone && ++chain.poseTick > POSE_FRAMES) {
    chain.poseTick = 0;
    const int32_t next = chain.poseImage + 1;
    if (next % 4 == 0) chain.chainThrown = 1;
    if (next % POSES_PER_FACING == 0) chain.chainPoseDone = 1;
    else chain.poseImage = next;
  }
  if (!chain.chainPoseDone || !chain.chainThrown) return;
  const int32_t sign = chain.chainReturning ? -1 : 1;
  playSe(chain.chainReturning && chain.chainCarrying ? SE_COIN : SE_CHAIN);
  for (int j = 0; j < CHAIN_LINKS; j++) moveAlong(j, sign * 2 * j);
  moveAlong(CHAIN_HEAD, sign * HEAD_SPEED);
  const int32_t d = headDistance();
  if (!chain.chainReturning && d >= CHAIN_RANGE) chain.chainReturning = 1;
  if (chain.chainReturning && d < 0) {
    if (chain.chainCarrying) expedition.expeditionMoney += chain.chainMoney;
    endChain();
  }
}

void chainContact() {
  if (!s.chainRunning) return;
  const int32_t px = chain.chainX[CHAIN_HEAD] + TOUCH, py = chain.chainY[CHAIN_HEAD] + TOUCH;
  MapCell& cell = cellAt(px, py);
  const bool coin = isCoinCode(cell.code);
  if (cell.walkable && !coin) return;
  if (!cell.walkable && passesOver(cell.code)) return;
  chain.chainReturning = 1;
  if (cell.code == TILE_HOOK_POST) {
    if (!s.hookPulling) startPull(px, py);
    if (!s.chainRunning) return;
  } else if (coin) {
    // Brought back at face value: the money bonus is for coins walked over.
    chain.chainCarrying = 1;
    chain.chainMoney = coinWorth(cell.code);
    cell.code = TILE_CLEARED;
  } else if (isAnySwitch(cell.code)) {
    workSwitch(cell.code);
    playSe(SE_SWITCH);
  }
  if (!s.hookPulling) putBack(px, py);
}
