// Every record of the dungeon scene at once.
#pragma once

// Puts every record the dungeon scene writes back to its value at program
// start, the clocks the game itself never resets (spike floors, gears, the
// scissors' jaws) included. The game does not call it: it is for programs
// that play many expeditions in one process and must not carry one run into
// the next (the dungeon fuzz target). A new record of the dungeon joins here.
void resetDungeonRecords();
