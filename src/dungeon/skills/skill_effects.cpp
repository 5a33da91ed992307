// The floor side of the skills: their start, the hits tested after the
// skills have moved this frame, the reset at expedition start and the view
// moving what they placed on the floor.
#include "dungeon/expedition_hooks.h"
#include "dungeon/floor/camera.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/skills/passive_skills.h"
#include "dungeon/skills/skill_state.h"

namespace {

// Wind-up steps past which the fire and ice shots test what they touch.
constexpr int32_t SHOT_TESTS_FROM = 10;

void shift(ShotRecord& shot, int32_t dx, int32_t dy) {
  shot.x += dx;
  shot.y += dy;
}

} // namespace

void startFloorSkill(int32_t id) {
  switch (id) {
  case SKILL_FIRE_BURST: startFireBurst(); break;
  case SKILL_CHAIN_HOOK: startChainHook(); break;
  case SKILL_FIRE_SHOT:
  case SKILL_ICE_SHOT: startShot(id); break;
  case SKILL_DASH: startDash(); break;
  case SKILL_TIME_BOMB: setTimeBomb(); break;
  case SKILL_ROSE_SHOT: startRoseShot(); break;
  case SKILL_BLADE_RUSH: startBladeRush(); break;
  default: break;
  }
}

void updateSkillEffects() {
  chainContact();
  stepFireBurst();
  if (shots.index > SHOT_TESTS_FROM) {
    iceShotStep();
    fireShotStep();
  }
  roseShotStep();
  roseWallTest();
  if (skillState.dashRunning) dashEndTest();
  if (skillState.rushRunning) bladeRushHits();
}

void clearSkillEffects() {
  freezeList = HoldList{};
  paralysisList = HoldList{};
  shots = ShotState{};
  chain = ChainHook{};
  bomb = TimeBomb{};
  burst = FireBurst{};
  dash = DashState{};
}

void shiftSkillEffects(int32_t dx, int32_t dy) {
  compass.targetX += dx;
  compass.targetY += dy;
  shift(shots.fire, dx, dy);
  shift(shots.ice, dx, dy);
  shift(shots.rose, dx, dy);
  for (int j = 0; j <= CHAIN_HEAD; j++) {
    chain.chainX[j] += dx;
    chain.chainY[j] += dy;
  }
  chain.anchorX += dx;
  chain.anchorY += dy;
  bomb.bombX += dx;
  bomb.bombY += dy;
}
