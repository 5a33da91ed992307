// The floor side of the skills: their start, the hits tested after the
// skills have moved this frame and the reset at expedition start.
#include "dungeon/skills/skills.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"

namespace {

// Wind-up steps past which the fire and ice shots test what they touch.
constexpr int32_t SHOT_TESTS_FROM = 10;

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
