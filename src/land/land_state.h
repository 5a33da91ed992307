// The land development screen's own state: one record kept across visits.
#pragma once

#include <cstdint>

enum LandState : int32_t {
  LAND_BROWSE = 3,
  LAND_CONFIRM_BUY = 4,
  LAND_BUY = 5,
  LAND_NOT_ADJACENT = 6,
  LAND_NO_MONEY = 7,
  LAND_CONFIRM_LEAVE = 9,
};

// Block (r, c) is drawn at (LAND_ORIGIN_X + 24c, LAND_ORIGIN_Y + 24r).
constexpr int LAND_ORIGIN_X = 15;
constexpr int LAND_ORIGIN_Y = 120;
constexpr int LAND_CELL = 24;

// The cursor starts on a block inside the grid so that the block under it can
// always be looked up, even before the screen's images were loaded.
struct LandScreen {
  int32_t landState = LAND_BROWSE;
  int32_t cursorX = LAND_ORIGIN_X, cursorY = LAND_ORIGIN_Y;
  double fadeIn = 0; // 0..1; input is taken only at 1
  int32_t startTime = 0;
  int32_t balloonOffset = 0, balloonSpeed = 0;
  int32_t moneyOffset = 0, moneySpeed = 0;
  uint8_t inputReady = 1; // 0 while an arrow is held between repeats
  int32_t repeatCounter = 0;
  // Edge latches; they start as held so that a key held over from the
  // previous screen does nothing until it is released.
  uint8_t decideHeld = 1, cancelHeld = 1;
  int32_t canMoveLeft = 0, canMoveRight = 0, canMoveUp = 0, canMoveDown = 0;
  int32_t cellKind = 0, cellPrice = 0, cellOwned = 0;
  int32_t placesCounter = 0, dungeonsCounter = 0;
  uint8_t gridTaken = 0; // the working grid has been taken from the saved game
};

extern LandScreen landScreen;
