// The map checker: loads every floor of a dungeon as the game does and
// collects everything wrong with it instead of stopping at the first fault.
#pragma once

#include <cstdint>
#include <vector>

#include "dungeon/floor/map_files.h"

// root is the content directory (the one holding "map"). Loads into the
// global dungeon model, replacing what it held.
void checkDungeonMaps(const char* root, int32_t dungeon, std::vector<MapProblem>& problems);
