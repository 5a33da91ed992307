// Start of an expedition and floor set-up.
#pragma once

// Expedition start, before the map files are read.
void resetDungeonState();

// Floor entry by stairs or hole and expedition start (not a launch pad's
// re-entry): switches off, switch doors closed, lamp out, animations at rest.
void resetFloorGimmicks();
