// Placeholder until the skill effects are built: nothing is placed yet, so
// there is nothing to move or clear.
#include "dungeon/floor/camera.h"
#include "dungeon/expedition_hooks.h"

void shiftSkillEffects(int32_t, int32_t) {}
void clearSkillEffects() {}
