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
// 1 when one of the four neighbours of (r, c) is owned; at the grid edge the
// missing neighbour is the block itself.
int touchesOwnedLand(int r, int c);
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
