// The skills' steps: building the expedition's list, the start of each
// expedition, the use keys and every running timeline. The records they
// write are in dungeon/records/skill_state.h.
#pragma once

#include <cstdint>

#include "dungeon/records/skill_state.h"

// Fills the expedition's skill list from the party.
void buildSkillList();
// Clears every running skill effect.
void clearSkillEffects();
// Expedition start, after the list is built: every skill back to its starting
// state, the uses of each skill and the party's passive skills.
void resetSkills();
// Once per play frame: selection and use keys, then every running timeline.
void updateSkills();
// The floor side of the skills (chain, fire burst, shots, dash, blade rush):
// once per play frame, right after updateSkills.
void updateSkillEffects();

// Steps of the timelines on the player (the floor skills' steps are in
// floor_skills.h); updateSkills runs them in their fixed order.
void stepArmor();
void stepNeedle();
void stepWallBreak();
void stepFullHeal();
void stepHeal();
void stepStealth();
void stepMark();
void stepLight();
void stepSpeedUp();
void stepEscape();
void stepTimeStop();
// The walking speed of the last speed panel crossed.
void restorePanelSpeed();
// What a use came to. A refusal (no use left, already running, nothing to
// act on) is silent; only an id that no rule knows sounds the failure.
enum SkillUse : int32_t { SKILL_NO_RULE = 0, SKILL_STARTED = 1, SKILL_REFUSED = 2 };
// Starts the skill id, when its use rule allows.
SkillUse useSkill(int32_t id);
// Start of a skill that acts on the floor, its use already taken.
void startFloorSkill(int32_t id);
