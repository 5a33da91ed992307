// The resets that span several records of the dungeon scene.
#pragma once

#include <cstddef>
#include <span>

// One row per record of the dungeon scene, the one list of them: the full
// reset puts each back, and the tests read each (a drawn frame changes none,
// the reset reaches all). A new record of the dungeon joins here.
struct DungeonRecordRow {
  const char* name;
  void* at;
  size_t size;
  const void* start; // its value at program start; null when that is all zero
};
std::span<const DungeonRecordRow> dungeonRecords();

// Puts every record the dungeon scene writes back to its value at program
// start, the clocks the game itself never resets (spike floors, gears, the
// scissors' jaws) included. The game does not call it: it is for programs
// that play many expeditions in one process and must not carry one run into
// the next (the dungeon fuzz target).
void resetDungeonRecords();

// Puts the expedition, its screen effects, menu toggle, gauge and music flags
// back to their start values, as a new expedition starts (startExpedition).
// `dungeon` keeps the previous expedition's dungeon until the loop takes the
// new one.
void resetExpeditionStart();
