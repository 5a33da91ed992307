// Money each of the 36 treasure chests is worth, paid by the expedition summary.
#pragma once

#include <cstdint>

#include "save/save_data.h"

extern int32_t treasureWorth[TREASURE_KINDS];

// Fills treasureWorth with the chests' face values.
void setTreasureWorth();

// Chests to be found in each dungeon, in chest order: dungeon 0 holds chest 0,
// dungeon 1 chests 1-5, and so on. The town's dungeon list shows them and the
// default maps place them.
extern const int32_t TREASURE_TOTALS[6];
// The first treasure of dungeon d (0-5): its chests are treasures
// firstTreasureOf(d) to firstTreasureOf(d) + TREASURE_TOTALS[d] - 1.
int32_t firstTreasureOf(int32_t dungeon);
// The treasure a chest code (TILE_CHEST_FIRST to TILE_CHEST_LAST) holds.
int32_t treasureOfChest(int32_t code);
