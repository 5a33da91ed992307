// The land around the town: kinds and prices of its 11 x 16 blocks, read from
// "map//result.csv" and "map//result2.csv", and the owned flags the land screen
// works on.
#pragma once

#include <cstdint>
#include <string>

#include "save/save_data.h"

enum LandKind : int32_t {
  LAND_LEVEL_UP = 0,
  LAND_PRICE_UP = 1,
  LAND_PLAIN = 2,
  LAND_NONE = 3,
  LAND_START = 4,
  LAND_LIFE_PIECE = 5,
  LAND_PLACE_FIRST = 6,  // 6..13 open town places 0..7
  LAND_PLACE_NINTH = 14, // appears on the "i" block once 8 places are open
  LAND_GATE_FIRST = 15,  // 15..18 open dungeons 1..4
  LAND_GATE_FINAL = 19,  // appears on the "8" block: opens dungeon 5
};

extern const char* const LAND_KIND_PATH;  // "map//result.csv"
extern const char* const LAND_PRICE_PATH; // "map//result2.csv"

extern int32_t landKind[LAND_ROWS][LAND_COLS];
extern int32_t landPrice[LAND_ROWS][LAND_COLS];
extern int32_t landOwned[LAND_ROWS][LAND_COLS];
// The owned flags of a new game: 1 exactly on the "S" blocks.
extern int32_t initialResultTable[LAND_ROWS][LAND_COLS];
// Last "i" and last "8" of the land map; row -1 when the map has none.
extern int32_t ninthPlaceRow, ninthPlaceCol;
extern int32_t finalGateRow, finalGateCol;

// Kind of one map character; anything unknown is not land.
int32_t landKindOfChar(char ch);
// One line of the kind map into row `row` (records "i" and "8").
void parseLandKindLine(const char* line, int row);
// One line of the price table into row `row`.
void parseLandPriceLine(const char* line, int row);
// Reads both files into the tables and rebuilds initialResultTable, refusing
// a land the game cannot play: a file it cannot read, fewer than 11 lines, a
// kind line with bytes that are not text, no start block, a price that is not
// a whole number from 0 to INT_MAX, a block without a price. On refusal the
// tables are untouched and *why (may be null) says which file, which line and
// what is wrong, for the player.
bool readLandTables(const char* kindPath, const char* pricePath, std::string* why);

// The new-game land table (the copy the saved game starts from).
void copyDefaultLandTable(int32_t out[LAND_ROWS][LAND_COLS]);
// Makes the land screen take its working grid from the saved game again on
// its next frame; a new game or a loaded game calls this.
void clearLandFirstFrame();
