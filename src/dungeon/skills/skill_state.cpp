// Placeholder until the party's skills are built: the skill list is empty,
// nothing runs and nothing is drawn. Only the reset is real, so that the
// player is shown and no skill flag survives from an earlier expedition.
#include "dungeon/skills/skill_state.h"

#include "dungeon/expedition_state.h"
#include "dungeon/skills/passive_skills.h"

SkillState skillState;

void resetSkills() {
  skillState = SkillState{};
  skillState.effectBlinkOn = 1;
  breakAbility = 0;
  moneyBonus = 0;
  trapRelease = 0;
  longGuard = 0;
  seeThrough = 0;
  expedition.levelBonus = 0;
}

void updateSkills() {}
void clampSkillUses() {}
void updateSkillEffects() {}
void drawSkillLayer() {}
int skillCounterDigit(int) { return -1; }
int skillListLength() { return 0; }
