/*
 * Turns a cursor position into a grid cell, decides whether that block may be bought, and carries
 * out what a purchase changes. judgeLandPurchase only gives a verdict; buyLand repeats none of its
 * checks, so the verdict has to come first. buyLand then hands the block's kind to
 * applyLandEffect, which changes the saved game or opens a place or dungeon. revealHiddenLand
 * rewrites landKind from that progress, so it must run before a frame looks kinds up.
 */
#include "land/land_rules.h"

#include <algorithm>

#include "land/land_state.h"
#include "land/land_tables.h"
#include "save/save_data.h"

// The division drops the offset within a cell: cursorY 168 gives 48 / 24, row 2.
int landRowAt(int cursorY) {
  return std::clamp((cursorY - LAND_ORIGIN_Y) / LAND_CELL, 0, LAND_ROWS - 1);
}

int landColAt(int cursorX) {
  return std::clamp((cursorX - LAND_ORIGIN_X) / LAND_CELL, 0, LAND_COLS - 1);
}

void landNeighbour(int r, int c, int direction, int* nr, int* nc) {
  static constexpr int DR[4] = {-1, 0, 1, 0}, DC[4] = {0, 1, 0, -1};
  *nr = std::clamp(r + DR[direction & 3], 0, LAND_ROWS - 1);
  *nc = std::clamp(c + DC[direction & 3], 0, LAND_COLS - 1);
}

int touchesOwnedLand(int r, int c) {
  for (int d = 0; d < 4; d++) {
    int nr, nc;
    landNeighbour(r, c, d, &nr, &nc);
    if (landOwned[nr][nc]) return 1;
  }
  return 0;
}

int32_t gateKindOf(int dungeon) { return dungeon >= 1 && dungeon <= 5 ? LAND_GATE_FIRST + dungeon - 1 : -1; }

int dungeonOfGate(int32_t kind) {
  return kind >= LAND_GATE_FIRST && kind <= LAND_GATE_FINAL ? kind - LAND_GATE_FIRST + 1 : -1;
}

int placeOfLand(int32_t kind) {
  return kind >= LAND_PLACE_FIRST && kind <= LAND_PLACE_NINTH ? kind - LAND_PLACE_FIRST : -1;
}

bool gateBlock(int dungeon, int* row, int* col) {
  // A dungeon outside 1-5 gives kind -1, which matches no block, so row and col stay unwritten.
  const int32_t kind = gateKindOf(dungeon);
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++)
      if (kind >= 0 && landKind[r][c] == kind) {
        *row = r;
        *col = c;
        return true;
      }
  return false;
}

void revealHiddenLand() {
  // Both blocks are worked out afresh every frame, so a new game started in
  // the same run hides them again.
  if (ninthPlaceRow >= 0)
    landKind[ninthPlaceRow][ninthPlaceCol] = landScreen.placesCounter >= 8 ? LAND_PLACE_NINTH : LAND_NONE;
  if (finalGateRow >= 0) {
    bool open = true;
    for (int d = 0; d < 5; d++)
      if (!saveData.dungeonCleared[d]) open = false;
    // Index 0 is the leader, so the companions start at 1.
    for (int i = 1; i < CHARACTER_COUNT; i++)
      if (saveData.characters[i].joined != 1) open = false;
    landKind[finalGateRow][finalGateCol] = open ? LAND_GATE_FINAL : LAND_NONE;
  }
}

LandVerdict judgeLandPurchase(int r, int c) {
  if (!touchesOwnedLand(r, c)) return LAND_REFUSED_NOT_ADJACENT;
  if (landOwned[r][c]) return LAND_REFUSED_OWNED;
  // Widened to 64 bits so the subtraction cannot overflow; a price equal to the money leaves 0 and
  // is accepted.
  if (static_cast<int64_t>(saveData.money) - landPrice[r][c] < 0) return LAND_REFUSED_NO_MONEY;
  return LAND_CAN_BUY;
}

void buyLand(int r, int c) {
  landOwned[r][c] = 1;
  int64_t money = static_cast<int64_t>(saveData.money) - landPrice[r][c];
  saveData.money = static_cast<int32_t>(std::clamp<int64_t>(money, 0, MONEY_MAX));
  applyLandEffect(landKind[r][c]);
}

void openTownPlace(int place) {
  if (place < 0 || place >= PLACE_COUNT) return;
  saveData.town.placeOpened[place] = 1;
  // Counts calls, not distinct places, so each place must be opened once for the threshold of 8 to
  // hold.
  landScreen.placesCounter++;
  newMarks.eventPending[place] = 1;
}

void openDungeon(int dungeon) {
  if (dungeon < 1 || dungeon > 5) return;
  saveData.town.dungeonOpened[dungeon - 1] = 1;
  landScreen.dungeonsCounter++;
  newMarks.eventPending[10] = 1;
}

void applyLandEffect(int32_t kind) {
  if (kind == LAND_LEVEL_UP) {
    for (CharacterRecord& ch : saveData.characters)
      if (ch.joined == 1) ch.level += 2;
  } else if (kind == LAND_PRICE_UP) {
    saveData.priceRate += 0.1;
  } else if (kind == LAND_LIFE_PIECE) {
    // With 3 pieces held, the next makes 4: lifeBonus rises by one and the count returns to 0.
    if (++saveData.town.lifePieces >= 4) {
      saveData.town.lifeBonus++;
      saveData.town.lifePieces = 0;
    }
  } else if (placeOfLand(kind) >= 0) {
    openTownPlace(placeOfLand(kind));
  } else if (dungeonOfGate(kind) >= 1) {
    openDungeon(dungeonOfGate(kind));
  }
}

void updateLandMoves() {
  LandScreen& s = landScreen;
  int r = landRowAt(s.cursorY);
  int c = landColAt(s.cursorX);
  // 375 is the last column's x, 15 + 24 * 15. There std::min yields the cursor's own cell, so the
  // pixel limit is what stops the move.
  s.canMoveRight = !(landKind[r][std::min(c + 1, LAND_COLS - 1)] == LAND_NONE || s.cursorX >= 375);
  s.canMoveLeft = !(landKind[r][std::max(c - 1, 0)] == LAND_NONE || s.cursorX < 39);
  s.canMoveDown = !(landKind[std::min(r + 1, LAND_ROWS - 1)][c] == LAND_NONE || s.cursorY >= 360);
  s.canMoveUp = !(landKind[std::max(r - 1, 0)][c] == LAND_NONE || s.cursorY < 144);
}
