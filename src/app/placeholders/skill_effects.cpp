// Placeholder until the skill effects are built: nothing is placed yet.
#include "dungeon/floor/camera.h"

void shiftSkillEffects(int32_t, int32_t) {}
