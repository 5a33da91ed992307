// Spike, needle and scissors floors, and the wall rules of gears, walkers and
// watchers: the steps of the tile interactions that hurt or move objects.
#pragma once

// Spike cycles and the shared gear frame.
void updateSpikeClocks();
// Needle, scissors and spike floors under the player.
void updateTrapFloors();
// Wall rules of gears 0, 2 and 3 (before the gimmicks), and of gear 1, the
// watchers and the walkers (after them).
void updateEarlyWallRules();
void updateLateWallRules();
