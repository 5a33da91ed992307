// What a hit does to the player: a life lost, a knock-back against the
// facing, then a while of blinking invulnerability.
#include "dungeon/player/hits.h"

#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"

namespace {

constexpr int32_t KNOCK_BACK = 10;
constexpr int32_t STEP_FRAMES = 30;
constexpr int32_t SPARK_LAST_FRAME = 5;
// The player blinks up to one 30-frame step and is safe until another; the
// long guard holds longer.
constexpr int32_t BLINK_LAST = 4;
constexpr int32_t GUARD_END = 6;
constexpr int32_t LONG_BLINK_LAST = 12;
constexpr int32_t LONG_GUARD_END = 13;

} // namespace

void resolveHit() {
  if (player.hit != 1 || player.invulnerable) return;
  life -= 1;
  player.invulnerable = 1;
  player.hitEffect = 1;
  if (skillState.armorRunning) return;
  switch (player.facing) {
  case DIR_UP: player.y += KNOCK_BACK; break;
  case DIR_RIGHT: player.x -= KNOCK_BACK; break;
  case DIR_DOWN: player.y -= KNOCK_BACK; break;
  case DIR_LEFT: player.x += KNOCK_BACK; break;
  default: break;
  }
}

void updateInvulnerability() {
  if (player.hitEffect && expedition.frameCount % 3 == 0 && ++player.hitEffectFrame > SPARK_LAST_FRAME) {
    player.hitEffect = 0;
    player.hitEffectFrame = 0;
  }
  if (skillState.armorRunning) player.hit = 0;
  if (expedition.frameCount % STEP_FRAMES != 0) return;
  const int32_t end = passive.longGuard ? LONG_GUARD_END : GUARD_END;
  const int32_t blinkLast = passive.longGuard ? LONG_BLINK_LAST : BLINK_LAST;
  const int32_t step = ++player.invulnerableSteps;
  if (step >= 2) player.hit = 0;
  if (step >= 1 && step <= blinkLast) player.blinkOn = !player.blinkOn;
  if (step >= end) {
    player.invulnerableSteps = 0;
    player.invulnerable = 0;
    player.blinkOn = 0;
  }
}
