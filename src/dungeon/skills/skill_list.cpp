// The expedition's skill list and the reset of every skill at its start.
#include "dungeon/skills/skills.h"

#include <algorithm>
#include <iterator>

#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/switch_state.h"
#include "save/save_data.h"

namespace {

// Uses per expedition; NO_USES for the skills without a count.
constexpr int32_t START_USES[ACTIVE_SKILLS] = {NO_USES, 1, 6, 4, 9, NO_USES, 5, 5, NO_USES, 2,
                                               3,       9, 1, NO_USES, 2, 2, NO_USES, 5, 3};

// n carries on from one character to the next, so the list fills without gaps and stops at
// SKILL_LIST_SIZE. Closed slots and characters out of range add nothing.
void addCharacterSkills(int32_t character, int32_t& n) {
  if (character < 0 || character >= CHARACTER_COUNT) return;
  const CharacterRecord& c = saveData.characters[character];
  for (int k = 0; k < 3 && n < SKILL_LIST_SIZE; k++)
    if (c.skillSlotOpen[k] == 1) skillList.ids[n++] = c.skills[k];
}

// Flags stay 1 however often a skill occurs, but the life and level changes add up. Life and
// lifeMax build on whatever they hold when resetSkills is called.
void applyPassive(int32_t id) {
  switch (id) {
  case SKILL_TRAP_RELEASE: passive.trapRelease = 1; break;
  case SKILL_EXTRA_LIFE: lifeMax++; life++; break;
  case SKILL_MONEY_BONUS: passive.moneyBonus = 1; break;
  case SKILL_LONG_GUARD: passive.longGuard = 1; break;
  case SKILL_COMPASS: passive.compassOn = 1; break;
  case SKILL_SEE_THROUGH: passive.seeThrough = 1; break;
  case SKILL_TREASURE_SEARCH: passive.treasureSearchOn = 1; break;
  case SKILL_LEVEL_BONUS: expedition.levelBonus++; break;
  case SKILL_LIFE_PENALTY: lifeMax--; life--; break;
  case SKILL_WALL_BREAKER: passive.breakAbility = 1; break;
  default: break;
  }
}

} // namespace

void buildSkillList() {
  std::fill(std::begin(skillList.ids), std::end(skillList.ids), NO_SKILL);
  int32_t n = 0;
  addCharacterSkills(0, n);
  for (int32_t member : saveData.partySlots)
    if (member != EMPTY_SLOT) addCharacterSkills(member, n);
  skillList.count = n;
  // Provisional, as n still includes the passive skills; resetSkills replaces it with the last
  // active one.
  skillList.lastActiveIndex = n - 1;
  std::sort(std::begin(skillList.ids), std::end(skillList.ids));
}

void resetSkills() {
  skillState = SkillState{};
  skillState.effectBlinkOn = 1;
  for (int i = 0; i < ACTIVE_SKILLS; i++) skillState.uses[i] = START_USES[i];
  skillState.timeStopTimer = 300;
  skillState.stealthTimer = 600;
  skillState.escapeAcceleration = 900.0;
  skillState.skillCursorX = SKILL_CURSOR_X;
  skillState.skillCursorY = 2;
  endWhiteFlash();
  lamp.lit = 0;
  clearSkillEffects();
  // Must come before the loop below, which sets the flags this clears.
  resetPassiveSkills();

  int32_t actives = 0;
  for (int32_t id : skillList.ids) {
    // Relies on buildSkillList having run and on NO_SKILL sorting behind every real id.
    if (id == NO_SKILL) break;
    if (id >= 0 && id < ACTIVE_SKILLS) actives++;
    else applyPassive(id);
  }
  // Sorting puts the active skills ahead of the passive ones with higher ids: 3 active and 2
  // passive give 2. Without active skills it is 0, not -1.
  skillList.lastActiveIndex = std::max(0, actives - 1);
}

