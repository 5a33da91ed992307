// The skill records and the counters of the skill bar, which read them alone.
#include "dungeon/records/skill_state.h"

#include <algorithm>

SkillState skillState;
SkillList skillList;

void clampSkillUses() {
  // NO_USES is itself negative (-1), so it must be let through or a skill without a count would
  // turn into one with 0 uses.
  for (int32_t& u : skillState.uses)
    if (u != NO_USES && u < 0) u = 0;
}

// lastActiveIndex is 0 both for one active skill and for none, so the first id decides: 3 gives
// length 1, 19 (passive) gives 0.
int skillListLength() {
  if (skillList.ids[0] < 0 || skillList.ids[0] >= ACTIVE_SKILLS) return 0;
  return skillList.lastActiveIndex + 1;
}

int skillCounterDigit(int slot) {
  if (slot < 0 || slot >= skillListLength()) return -1;
  const int32_t id = skillList.ids[slot];
  if (id == SKILL_MARK) return skillState.mark.running ? 0 : 1;
  if (id == SKILL_FULL_HEAL) return skillState.fullHealState == FULL_HEAL_SPENT ? 0 : 1;
  // The slot check above keeps passive ids and NO_SKILL out, so id fits the uses array. 12 uses
  // show as 9.
  const int32_t u = skillState.uses[id];
  return u == NO_USES ? -1 : std::clamp(u, 0, 9);
}

void freePlayer() {
  skillState.skillInUse = 0;
  skillState.skillPose = 0;
}
