// Placeholder until the passive skills are built: no party member breaks
// walls yet.
#include "dungeon/tiles/wall_break.h"

void updateWallBreakAbility() {}
