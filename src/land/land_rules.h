// What buying a block of land means: adjacency, price, money and the effect of
// each land kind. No drawing, sound or input here.
#pragma once

#include <cstdint>

#include "save/save_data.h"

enum LandVerdict {
  LAND_CAN_BUY = 0,
  LAND_REFUSED_NOT_ADJACENT,
  LAND_REFUSED_OWNED,
  LAND_REFUSED_NO_MONEY,
};


// Grid cell under a cursor position, kept inside the grid.
int landRowAt(int cursorY);
int landColAt(int cursorX);
// The neighbour of block (r, c) in a Direction (0 up, 1 right, 2 down,
// 3 left); at the grid edge the missing neighbour is the block itself.
void landNeighbour(int r, int c, int direction, int* nr, int* nc);
// 1 when one of the four neighbours of (r, c) is owned: land is bought next
// to land already owned.
int touchesOwnedLand(int r, int c);
// The land kind whose block opens dungeon d (1-5), and back; -1 for none.
int32_t gateKindOf(int dungeon);
int dungeonOfGate(int32_t kind);
// The town place (0-8) a land kind opens; -1 for none.
int placeOfLand(int32_t kind);
// The first block (in reading order) that opens dungeon d (1-5) while it
// shows on the land, or false.
bool gateBlock(int dungeon, int* row, int* col);
// Shows the ninth place once 8 places are open, and the last gate once
// dungeons 0..4 are cleared and all eleven companions have joined.
void revealHiddenLand();
// Whether block (r, c) may be bought now.
LandVerdict judgeLandPurchase(int r, int c);
// Takes the block, pays for it and applies its kind's effect.
void buyLand(int r, int c);
void applyLandEffect(int32_t kind);
void openTownPlace(int place);
void openDungeon(int dungeon); // 1..5
// The four movement permissions of the cursor at (cursorX, cursorY).
void updateLandMoves();
