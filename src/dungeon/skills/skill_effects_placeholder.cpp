// Placeholder until the skills that act on the floor are built (shots, chain,
// dash, blade rush, fire burst, time bomb): their uses are counted, but they
// place nothing yet, so only the compass target moves with the view.
#include "dungeon/expedition_hooks.h"
#include "dungeon/floor/camera.h"
#include "dungeon/skills/passive_skills.h"
#include "dungeon/skills/skill_state.h"

void shiftSkillEffects(int32_t dx, int32_t dy) {
  compass.targetX += dx;
  compass.targetY += dy;
}
void clearSkillEffects() {}
void startFloorSkill(int32_t) {}
void updateSkillEffects() {}
