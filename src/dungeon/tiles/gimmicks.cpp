// Placeholder until the floor gimmicks are built: pads, holes, lamps,
// switches, chests and the wall-breaking ability do nothing yet.
#include "dungeon/tiles/gimmicks.h"

void updateWallBreakAbility() {}
void updateJumpTiles() {}
void updateLamps() {}
void updateSwitches() {}
void updateChests() {}
