// Placeholder until traps and wall rules are built: spikes stay retracted,
// traps do not arm and nothing turns at walls.
#include "dungeon/tiles/hazards.h"

void updateSpikeClocks() {}
void updateTrapFloors() {}
void updateEarlyWallRules() {}
void updateLateWallRules() {}
