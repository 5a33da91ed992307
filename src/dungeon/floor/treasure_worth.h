// Money each of the 36 treasure chests is worth, paid by the expedition summary.
#pragma once

#include <cstdint>

#include "save/save_data.h"

extern int32_t treasureWorth[TREASURE_KINDS];

// Fills treasureWorth with the chests' face values.
void setTreasureWorth();
