// The dungeon loop's own state for one expedition: its phase, the floor and
// the requests to leave it, the finale's step and what the expedition has
// earned so far. The screen effects, the menu, the gauge and the music flags
// keep records of their own (ARCHITECTURE.md lists them).
#pragma once

#include <cstdint>

enum DungeonPhase : int32_t {
  PHASE_SETUP = 0,
  PHASE_PLAY = 1,
  PHASE_SUMMARY = 3,
  PHASE_FINALE = 4,
};

// What a floor change request asks for.
enum FloorExitKind : int32_t {
  EXIT_NONE = 0, // also: fade back in after a floor change
  EXIT_WAY_OUT = 1,
  EXIT_UP = 2,
  EXIT_DOWN = 3,
  EXIT_FINALE = 4,
};

// Frames after the last life is lost before the game over's tune and fade.
constexpr int32_t GAME_OVER_FADE_FRAME = 60;

// The finale's steps in the order they show (screens/finale.cpp). Picture n
// (2..4) fades in at FINALE_PICTURES + 2 (n - 2), then shows and fades out at
// the step after.
enum FinaleStep : int32_t {
  FINALE_WHITE_CLEARS = 0, // the way out's white clears over the first picture
  FINALE_FIRST_HOLD = 1,
  FINALE_SECOND_IN = 2,
  FINALE_SHEET = 3, // the second picture shows, then the white sheet slides up over it
  FINALE_PICTURES = 4,
  FINALE_LAST_FADE = 10,
  FINALE_DONE = 11,
};

struct ExpeditionState {
  int32_t dungeonPhase = PHASE_SETUP;
  int32_t dungeon = 0;      // 0..5, taken from selectedDungeon when the loop starts
  int32_t currentFloor = 0; // 0..13
  int32_t frameCount = 0;   // play frames; drives every periodic rule
  uint8_t floorExitRequested = 0;
  int32_t floorExitKind = EXIT_NONE;
  uint8_t finalExitTaken = 0;
  int32_t gameOverTimer = 1; // 1 while alive; counts frames once life is 0
  int32_t finaleStep = FINALE_WHITE_CLEARS; // FinaleStep; only the finale moves it
  int32_t deepestFloorThisRun = 0; // 1-based
  int32_t levelBonus = 0;          // extra levels at expedition end
  int32_t expeditionMoney = 0;     // coins picked up on the floors
  int32_t coinsLost = 0;           // what a game over took of them, for the summary to say
  // The player has stood off the way-out cell at least once this expedition.
  uint8_t leftStartCell = 0;
};

extern ExpeditionState expedition;

// What the land screen leaves for the next expedition when it opens: the
// dungeon's life at 1 and its fade closed.
void settleAfterExpedition();
