// The resets that span several records of the dungeon scene.
#pragma once

// Puts every record the dungeon scene writes back to its value at program
// start, the clocks the game itself never resets (spike floors, gears, the
// scissors' jaws) included. The game does not call it: it is for programs
// that play many expeditions in one process and must not carry one run into
// the next (the dungeon fuzz target). A new record of the dungeon joins here.
void resetDungeonRecords();

// Puts the expedition, its screen effects, menu toggle, gauge and music flags
// back to their start values before a new expedition's images are loaded.
// `dungeon` keeps the previous expedition's dungeon until the loop takes the
// new one.
void resetExpeditionStart();
