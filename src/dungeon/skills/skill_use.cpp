// Choosing a skill on the skill bar and using it: the select keys move the
// cursor with wrap-around, the use key starts the selected skill when its use
// rule allows.
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/floor/tile_kinds.h"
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

// Turns key presses into running skills and then advances them. updateSkills reads the three skill
// keys, moves the selection or passes the selected id to useSkill, and calls the step functions,
// which return at once for skills that are not running. useSkill applies the skill's own
// conditions first and changes state only when it starts: player skills get a fresh timeline and
// timers here, floor skills go through startFloorSkill. One latch serves all three keys, and
// skillInUse keeps a second skill from starting.
constexpr int32_t NEEDLE_FLOOR = 60;

void start(SkillTimeline& t) {
  // The whole timeline is reset first, since a finished one still has its index past the last step
  // and would skip the start-up.
  t = SkillTimeline{};
  t.running = 1;
  skillState.skillInUse = 1;
  skillState.skillPose = 1;
}

bool hasUse(int32_t id) { return skillState.uses[id] > 0; }
void takeUse(int32_t id) { skillState.uses[id]--; }

// Exits, pads, catapults, the straight slide and the closed doors refuse a mark.
bool markForbidden(int32_t code) { return !tileKindOf(code).mayBeMarked; }

// A floor skill starts when its single instance is not running and it has a
// use left (skills without a count always have one).
SkillUse startFloorSkillIf(int32_t id, bool idle) {
  // NO_USES marks a skill without a count; it must be told apart before hasUse, and its value is
  // never decremented.
  if (!idle || (skillState.uses[id] != NO_USES && !hasUse(id))) return SKILL_REFUSED;
  if (skillState.uses[id] != NO_USES) takeUse(id);
  startFloorSkill(id);
  return SKILL_STARTED;
}

// How long a newly selected skill's name shows under the skill bar.
constexpr int32_t SKILL_NAME_FRAMES = 90;

void selectNext() {
  restartSe(SE_SKILL_SELECT);
  skillState.skillNameTimer = SKILL_NAME_FRAMES;
  skillState.skillCursorX += SKILL_ICON_STEP;
  skillState.selectedSkill++;
  skillState.skillKeyLatch = 1;
  // The cursor position and the index move together, so a wrap must reset both or the cursor would
  // point at another skill.
  if (skillState.selectedSkill > skillList.lastActiveIndex) {
    skillState.selectedSkill = 0;
    skillState.skillCursorX = SKILL_CURSOR_X;
  }
}

void selectPrevious() {
  restartSe(SE_SKILL_SELECT);
  skillState.skillNameTimer = SKILL_NAME_FRAMES;
  skillState.skillCursorX -= SKILL_ICON_STEP;
  skillState.selectedSkill--;
  skillState.skillKeyLatch = 1;
  if (skillState.selectedSkill < 0) {
    skillState.selectedSkill = skillList.lastActiveIndex;
    // The position is computed from the index: with a last index of 4 the cursor lands four icon
    // steps from the start.
    skillState.skillCursorX = SKILL_CURSOR_X + SKILL_ICON_STEP * skillList.lastActiveIndex;
  }
}

} // namespace

SkillUse useSkill(int32_t id) {
  switch (id) {
  case SKILL_WALL_BREAK:
    start(skillState.wallBreak);
    // Wall break has no count and no running test here, so a crumble still being shown is cut off
    // by the new start.
    skillState.crumbling = 0;
    skillState.wallBreak.image = 5 * player.facing;
    return SKILL_STARTED;
  case SKILL_FIRE_BURST: return startFloorSkillIf(id, !skillState.fireBurstRunning);
  case SKILL_TIME_STOP:
    // Money is needed because stepTimeStop takes one coin per frame once the start-up is over.
    if (expedition.expeditionMoney == 0 || skillState.timeStopped || !hasUse(id)) return SKILL_REFUSED;
    takeUse(id);
    start(skillState.timeStop);
    // Set already for the start-up, because stepTimeStop does nothing without it.
    skillState.timeStopped = 1;
    skillState.timeStopEffect = SkillTimeline{};
    return SKILL_STARTED;
  case SKILL_HEAL:
    // The refusal at full life comes before takeUse, so no use is wasted.
    if (skillState.heal.running || !hasUse(id) || life == lifeMax) return SKILL_REFUSED;
    takeUse(id);
    start(skillState.heal);
    return SKILL_STARTED;
  case SKILL_NEEDLE_RELEASE:
    if (skillState.needle.running || !hasUse(id) || facingCell().code != NEEDLE_FLOOR) return SKILL_REFUSED;
    // No use is taken yet; stepNeedle takes it when the skill finishes or is interrupted.
    start(skillState.needle);
    skillState.needle.image = 5 * player.facing;
    return SKILL_STARTED;
  case SKILL_CHAIN_HOOK: return startFloorSkillIf(id, !skillState.chainRunning);
  case SKILL_FIRE_SHOT: return startFloorSkillIf(id, !skillState.fireShotRunning);
  case SKILL_ICE_SHOT: return startFloorSkillIf(id, !skillState.iceShotRunning);
  case SKILL_DASH: return startFloorSkillIf(id, !skillState.dashRunning);
  case SKILL_SPEED_UP:
    if (skillState.speedUp.running || !hasUse(id)) return SKILL_REFUSED;
    takeUse(id);
    start(skillState.speedUp);
    // The count begins once the start-up is over, so its length does not shorten the boost.
    skillState.speedUpTimer = 480;
    return SKILL_STARTED;
  case SKILL_LIGHT:
    if (skillState.light.running || !hasUse(id)) return SKILL_REFUSED;
    takeUse(id);
    start(skillState.light);
    cancelWhiteFlash();
    return SKILL_STARTED;
  case SKILL_TIME_BOMB: return startFloorSkillIf(id, !skillState.bombActive);
  case SKILL_ESCAPE:
    if (skillState.escapeActive || !hasUse(id)) return SKILL_REFUSED;
    takeUse(id);
    start(skillState.escape);
    skillState.escapeActive = 1;
    skillState.spikeLifted = 0;
    // endEscape leaves 900.0 here. Without this reset the first rising frame would move the player
    // by 900 pixels.
    skillState.escapeAcceleration = 0.0;
    skillState.escapeVelocity = 0.0;
    playSe(SE_HEAL);
    return SKILL_STARTED;
  case SKILL_MARK: {
    // The mark has no count. Its timeline runs until stepMark sees a floor change cell, which
    // limits the party to one mark at a time.
    if (skillState.mark.running) return SKILL_REFUSED;
    const MapCell& feet = probeCell(PROBE_FEET);
    // Placing the mark overwrites the cell's code, so cells whose kind may not be marked are
    // refused before the pose starts.
    if (!feet.walkable || markForbidden(feet.code)) return SKILL_REFUSED;
    start(skillState.mark);
    skillState.markPlaced = 0;
    // An odd random number picks variant 1, an even one variant 0.
    skillState.markVariant = randomUpTo(9999) % 2 == 1 ? 1 : 0;
    return SKILL_STARTED;
  }
  case SKILL_STEALTH:
    if (skillState.stealth.running || !hasUse(id)) return SKILL_REFUSED;
    takeUse(id);
    start(skillState.stealth);
    skillState.stealthActive = 1;
    skillState.stealthTimer = 600;
    playSe(SE_STEALTH);
    return SKILL_STARTED;
  case SKILL_SUPER_ARMOR:
    if (skillState.armor.running || !hasUse(id)) return SKILL_REFUSED;
    takeUse(id);
    start(skillState.armor);
    skillState.armorRunning = 1;
    skillState.armorTimer = 300;
    return SKILL_STARTED;
  case SKILL_FULL_HEAL:
    // Full heal is limited by its state instead of a count; stepFullHeal sets it to spent on
    // completion and on a hit alike.
    if (skillState.fullHeal.running || skillState.fullHealState == FULL_HEAL_SPENT) return SKILL_REFUSED;
    start(skillState.fullHeal);
    skillState.fullHealState = 270;
    return SKILL_STARTED;
  case SKILL_ROSE_SHOT: return startFloorSkillIf(id, !skillState.roseRunning);
  case SKILL_BLADE_RUSH: return startFloorSkillIf(id, !skillState.rushRunning);
  default: return SKILL_NO_RULE;
  }
}

void updateSkills() {
  if (skillState.skillNameTimer > 0) skillState.skillNameTimer--;
  const bool next = actionHeld(KEY_NEXT_SKILL), previous = actionHeld(KEY_PREVIOUS_SKILL), use = actionHeld(KEY_USE_SKILL);
  // A single-entry list has nothing to select, so the select keys are passed over and the use key
  // is still examined.
  if (next && !skillState.skillKeyLatch && skillList.lastActiveIndex != 0) {
    selectNext();
  } else if (previous && !skillState.skillKeyLatch && skillList.lastActiveIndex != 0) {
    selectPrevious();
  } else if (use && !skillState.skillKeyLatch && !skillState.skillInUse) {
    // Latched whether or not the skill starts, so holding the key neither repeats the skill nor
    // its failure sound.
    skillState.skillKeyLatch = 1;
    const int32_t i = skillState.selectedSkill;
    // An index outside the list becomes NO_SKILL instead of reading beyond the array.
    const int32_t id = i >= 0 && i < SKILL_LIST_SIZE ? skillList.ids[i] : NO_SKILL;
    // A refusal is silent; only an id no rule knows sounds the failure.
    if (useSkill(id) == SKILL_NO_RULE) playUiSound(seFailure);
  } else if (!next && !previous && !use) {
    // The latch opens only when all three keys are up, so changing from one key to another without
    // letting go does nothing.
    skillState.skillKeyLatch = 0;
  }
  if (passive.treasureSearchOn) updateTreasureSearch();
  if (passive.compassOn) updateCompass();
  // The steps follow the key handling, so a skill started above gets its first tick on this same
  // frame.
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
  // The wind-up must precede both flights: it sets launched, which they test on the same frame.
  stepShotWindup();
  stepIceShotFlight();
  stepFireShotFlight();
  stepEscape();
  stepBladeRush();
  stepChainHook();
  stepTimeStop();
  stepTimeBomb();
}
