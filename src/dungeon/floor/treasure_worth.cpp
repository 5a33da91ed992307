/*
 * Keeps the money value of each treasure and turns a dungeon number or a chest code into a
 * treasure index.
 */
#include "dungeon/floor/treasure_worth.h"

#include "dungeon/floor/dungeon_map.h"

int32_t treasureWorth[TREASURE_KINDS];
const int32_t TREASURE_TOTALS[6] = {1, 5, 6, 10, 10, 4};

namespace {

const int32_t TREASURE_FACE_VALUES[TREASURE_KINDS] = {
    10,    55500, 9999,  7650, 8000,  15000, 10050, 6000, 7000, 5250, 30000, 150,
    12000, 580,   12000, 15300, 7500, 5000,  6800,  1280, 2000, 1000, 2560,  9800,
    3980,  5800,  10000, 7600, 4560,  7000,  12000, 2980, 8000, 8000, 5000,  500,
};

} // namespace

void setTreasureWorth() {
  for (int i = 0; i < TREASURE_KINDS; i++)
    treasureWorth[i] = TREASURE_FACE_VALUES[i];
}

int32_t firstTreasureOf(int32_t dungeon) {
  int32_t first = 0;
  // For dungeon 3 this adds 1 + 5 + 6 = 12; a dungeon above 5 gives 36, the treasure count.
  for (int32_t d = 0; d < dungeon && d < 6; d++) first += TREASURE_TOTALS[d];
  return first;
}

int32_t treasureOfChest(int32_t code) { return code - TILE_CHEST_FIRST; }
