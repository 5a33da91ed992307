// Placeholder until the floor gimmicks are built: pads, holes, lamps,
// switches and chests do nothing yet.
#include "dungeon/tiles/gimmicks.h"

void updateJumpTiles() {}
void updateLamps() {}
void updateSwitches() {}
void updateChests() {}
