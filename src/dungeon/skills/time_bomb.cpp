// The time bomb: the player sets it on the cell underfoot, it counts down
// about 200 frames blinking and then blasts for ten frames, destroying the
// objects around it, breaking walls and needles (and coins, unpaid) in the
// 3 x 3 cells around its cell, and hurting a player caught in it.
#include <initializer_list>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/records/player_state.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"

TimeBomb bomb;

namespace {

constexpr int SETTING_STEPS = 10;
constexpr int SETTING_DURATIONS[SETTING_STEPS] = {15, 12, 14, 12, 12, 12, 15, 14, 12, 15};
constexpr int SETTING_IMAGES[SETTING_STEPS] = {1, 2, 3, 4, 3, 4, 2, 1, 0, 0};
constexpr int COUNTDOWN_STEPS = 14;
constexpr int COUNTDOWN_DURATIONS[COUNTDOWN_STEPS] = {30, 30, 30, 30, 15, 15, 15, 15, 6, 3, 4, 2, 6, 7};
constexpr int COUNTDOWN_IMAGES[COUNTDOWN_STEPS - 1] = {1, 0, 1, 0, 1, 0, 1, 2, 3, 4, 5, 6, 7};
// Countdown steps during which the bomb blasts.
constexpr int32_t BLAST_FIRST = 11;
constexpr int32_t BLAST_LAST = 12;

SkillState& s = skillState;

bool isCoinOrNeedle(int32_t code) { return isCoinCode(code) || code == TILE_NEEDLES; }
bool isBreakable(int32_t code) {
  for (int32_t breakable : {243, 13, 163, 173, 183, 193, 17, 167, 177, 187, 197})
    if (code == breakable) return true;
  return false;
}

void removeBomb() {
  bomb.image = 0;
  bomb.index = 0;
  freePlayer();
  s.bombActive = 0;
}

void destroyInBlast() {
  forEachAliveObject([](const ObjectRef& o) {
    for (int dy = -32; dy <= 32; dy += 32)
      for (int dx = -32; dx <= 32; dx += 32) {
        // The watchers' lower right box sits a little higher.
        const int32_t boxY = o.table == TABLE_WATCHER && dx == 32 && dy == 32 ? 24 : dy;
        if (overlaps(o, bomb.bombX + dx, bomb.bombY + boxY, SKILL_BOX_W, SKILL_BOX_H)) {
          destroyObject(o);
          return;
        }
      }
  });
}

// One coin or needle per blast frame, the first in reading order.
void clearOneCoinOrNeedle() {
  for (int r = -1; r <= 1; r++)
    for (int c = -1; c <= 1; c++) {
      MapCell& cell = cellAtGrid(bomb.bombRow + r, bomb.bombColumn + c);
      if (isCoinOrNeedle(cell.code)) {
        cell.code = TILE_CLEARED;
        return;
      }
    }
}

void breakWalls() {
  for (int r = -1; r <= 1; r++)
    for (int c = -1; c <= 1; c++) {
      MapCell& cell = cellAtGrid(bomb.bombRow + r, bomb.bombColumn + c);
      if (!isBreakable(cell.code)) continue;
      cell.code = TILE_CLEARED;
      cell.walkable = 1;
    }
}

// The middle of the player's box against the 96 x 96 blast square.
void hurtPlayer() {
  const int32_t px = player.x + 7, py = player.y + 26, pw = 17, ph = 12;
  const int32_t sx = bomb.bombX - 32, sy = bomb.bombY - 32, side = 96;
  if (!(px < sx + side && sx < px + pw && py < sy + side && sy < py + ph)) return;
  if (!player.invulnerable && !player.hit) life -= 1;
  player.hit = 1;
}

void blast() {
  playSe(SE_BLAST);
  destroyInBlast();
  clearOneCoinOrNeedle();
  breakWalls();
  hurtPlayer();
}

} // namespace

void setTimeBomb() {
  bomb = TimeBomb{};
  s.bombActive = 1;
  const int32_t fx = player.x + 18, fy = player.y + 33;
  gridPosAt(fx, fy, &bomb.bombRow, &bomb.bombColumn);
  int32_t cx = 0, cy = 0;
  cellCornerAt(fx, fy, &cx, &cy);
  bomb.bombX = cx - TILE_SIZE;
  bomb.bombY = cy - TILE_SIZE;
  s.skillInUse = 1;
  s.skillPose = 1;
}

void stepTimeBomb() {
  if (!s.bombActive) return;
  // A launch pad throws the player off and the bomb with it, unexploded.
  if (probeCell(PROBE_FEET).code == TILE_LAUNCH_PAD) {
    removeBomb();
    return;
  }
  if (!bomb.bombArmed) {
    if (player.hit) {
      removeBomb();
      return;
    }
    if (++bomb.tick > SETTING_DURATIONS[bomb.index]) {
      bomb.image = SETTING_IMAGES[bomb.index];
      bomb.index++;
      bomb.tick = 0;
    }
    if (bomb.index >= SETTING_STEPS) {
      bomb.bombArmed = 1;
      bomb.image = 0;
      bomb.index = 0;
      freePlayer();
    }
    return;
  }
  if (++bomb.tick > COUNTDOWN_DURATIONS[bomb.index]) {
    if (bomb.index < COUNTDOWN_STEPS - 1) bomb.image = COUNTDOWN_IMAGES[bomb.index];
    bomb.index++;
    bomb.tick = 0;
  }
  if (bomb.index >= COUNTDOWN_STEPS) {
    s.bombActive = 0;
    return;
  }
  if (bomb.index >= BLAST_FIRST && bomb.index <= BLAST_LAST) blast();
}
