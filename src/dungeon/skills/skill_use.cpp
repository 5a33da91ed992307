// Choosing a skill on the skill bar and using it: the select keys move the
// cursor with wrap-around, the use key starts the selected skill when its use
// rule allows.
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/skills/skills.h"
#include "dungeon/skills/compass.h"
#include "platform/platform.h"
#include "ui/actions.h"

namespace {

constexpr int SE_SELECT = 2;
constexpr int SE_HEAL = 37;
constexpr int SE_STEALTH = 29;
constexpr int32_t NEEDLE_FLOOR = 60;

SkillState& s = skillState;

void start(SkillTimeline& t) {
  t = SkillTimeline{};
  t.running = 1;
  s.skillInUse = 1;
  s.skillPose = 1;
}

bool hasUse(int32_t id) { return s.uses[id] > 0; }
void takeUse(int32_t id) { s.uses[id]--; }

// Cells a mark may not be left on: exits, slides, pads, catapults, gimmick
// tiles and the closed door.
bool markForbidden(int32_t code) {
  return isPassageOrEvent(code) || code == TILE_ELECTRIC_DOOR || usesJumpPadTable(code) || isCatapult(code) ||
         code == TILE_SLIDE_STRAIGHT || isDoorClosed(code) || code == TILE_SPECIAL_DOOR;
}

// A floor skill starts when its single instance is not running and it has a
// use left (skills without a count always have one).
bool startFloorSkillIf(int32_t id, bool idle) {
  if (!idle || (s.uses[id] != NO_USES && !hasUse(id))) return true;
  if (s.uses[id] != NO_USES) takeUse(id);
  startFloorSkill(id);
  return true;
}

void selectNext() {
  restartSe(SE_SELECT);
  s.skillCursorX += SKILL_ICON_STEP;
  s.selectedSkill++;
  s.skillKeyLatch = 1;
  if (s.selectedSkill > skillList.lastActiveIndex) {
    s.selectedSkill = 0;
    s.skillCursorX = SKILL_CURSOR_X;
  }
}

void selectPrevious() {
  restartSe(SE_SELECT);
  s.skillCursorX -= SKILL_ICON_STEP;
  s.selectedSkill--;
  s.skillKeyLatch = 1;
  if (s.selectedSkill < 0) {
    s.selectedSkill = skillList.lastActiveIndex;
    s.skillCursorX = SKILL_CURSOR_X + SKILL_ICON_STEP * skillList.lastActiveIndex;
  }
}

} // namespace

bool useSkill(int32_t id) {
  switch (id) {
  case SKILL_WALL_BREAK:
    start(s.wallBreak);
    s.crumbling = 0;
    s.wallBreak.image = 5 * player.facing;
    return true;
  case SKILL_FIRE_BURST: return startFloorSkillIf(id, !s.fireBurstRunning);
  case SKILL_TIME_STOP:
    if (expedition.expeditionMoney == 0 || s.timeStopped || !hasUse(id)) return true;
    takeUse(id);
    start(s.timeStop);
    s.timeStopped = 1;
    s.timeStopEffect = SkillTimeline{};
    return true;
  case SKILL_HEAL:
    if (s.heal.running || !hasUse(id) || life == lifeMax) return true;
    takeUse(id);
    start(s.heal);
    return true;
  case SKILL_NEEDLE_RELEASE:
    if (s.needle.running || !hasUse(id) || facingCell().code != NEEDLE_FLOOR) return true;
    start(s.needle);
    s.needle.image = 5 * player.facing;
    return true;
  case SKILL_CHAIN_HOOK: return startFloorSkillIf(id, !s.chainRunning);
  case SKILL_FIRE_SHOT: return startFloorSkillIf(id, !s.fireShotRunning);
  case SKILL_ICE_SHOT: return startFloorSkillIf(id, !s.iceShotRunning);
  case SKILL_DASH: return startFloorSkillIf(id, !s.dashRunning);
  case SKILL_SPEED_UP:
    if (s.speedUp.running || !hasUse(id)) return true;
    takeUse(id);
    start(s.speedUp);
    s.speedUpTimer = 480;
    return true;
  case SKILL_LIGHT:
    if (s.light.running || !hasUse(id)) return true;
    takeUse(id);
    start(s.light);
    cancelWhiteFlash();
    return true;
  case SKILL_TIME_BOMB: return startFloorSkillIf(id, !s.bombActive);
  case SKILL_ESCAPE:
    if (s.escapeActive || !hasUse(id)) return true;
    takeUse(id);
    start(s.escape);
    s.escapeActive = 1;
    s.spikeLifted = 0;
    s.escapeAcceleration = 0.0;
    s.escapeVelocity = 0.0;
    playSe(SE_HEAL);
    return true;
  case SKILL_MARK: {
    if (s.mark.running) return true;
    const MapCell& feet = cellAt(player.x + 18, player.y + 33);
    if (!feet.walkable || markForbidden(feet.code)) return true;
    start(s.mark);
    s.markPlaced = 0;
    s.markVariant = randomUpTo(9999) % 2 == 1 ? 1 : 0;
    return true;
  }
  case SKILL_STEALTH:
    if (s.stealth.running || !hasUse(id)) return true;
    takeUse(id);
    start(s.stealth);
    s.stealthActive = 1;
    s.stealthTimer = 600;
    playSe(SE_STEALTH);
    return true;
  case SKILL_SUPER_ARMOR:
    if (s.armor.running || !hasUse(id)) return true;
    takeUse(id);
    start(s.armor);
    s.armorRunning = 1;
    s.armorTimer = 300;
    return true;
  case SKILL_FULL_HEAL:
    if (s.fullHeal.running || s.fullHealState == FULL_HEAL_SPENT) return true;
    start(s.fullHeal);
    s.fullHealState = 270;
    return true;
  case SKILL_ROSE_SHOT: return startFloorSkillIf(id, !s.roseRunning);
  case SKILL_BLADE_RUSH: return startFloorSkillIf(id, !s.rushRunning);
  default: return false;
  }
}

void updateSkills() {
  const bool next = actionHeld(KEY_NEXT_SKILL), previous = actionHeld(KEY_PREVIOUS_SKILL), use = actionHeld(KEY_USE_SKILL);
  if (next && !s.skillKeyLatch && skillList.lastActiveIndex != 0) {
    selectNext();
  } else if (previous && !s.skillKeyLatch && skillList.lastActiveIndex != 0) {
    selectPrevious();
  } else if (use && !s.skillKeyLatch && !s.skillInUse) {
    s.skillKeyLatch = 1;
    const int32_t i = s.selectedSkill;
    const int32_t id = i >= 0 && i < SKILL_LIST_SIZE ? skillList.ids[i] : NO_SKILL;
    if (!useSkill(id)) playUiSound(seFailure);
  } else if (!next && !previous && !use) {
    s.skillKeyLatch = 0;
  }
  if (passive.treasureSearchOn) updateTreasureSearch();
  if (passive.compassOn) updateCompass();
  stepArmor();
  stepNeedle();
  stepWallBreak();
  stepFullHeal();
  stepHeal();
  stepStealth();
  stepDash();
  stepMark();
  stepLight();
  stepSpeedUp();
  stepRoseFlight();
  stepShotWindup();
  stepIceShotFlight();
  stepFireShotFlight();
  stepEscape();
  stepBladeRush();
  stepChainHook();
  stepTimeStop();
  stepTimeBomb();
}
