// What a new game takes from the land screen's tables.
#pragma once

#include <cstdint>

#include "save/save_data.h"

// The owned flags of a new game (1 on the starting cells).
void copyDefaultLandTable(int32_t out[LAND_ROWS][LAND_COLS]);
// Makes the land screen take its working grid from the saved game again.
void clearLandFirstFrame();
