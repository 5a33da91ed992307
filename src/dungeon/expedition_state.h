// The dungeon loop's own state for one expedition: phases, floor changes and
// their fades, the title card, the flash overlays, the music flags and what
// the expedition has earned so far.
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

// The title card fades in, holds, fades out, then play may start.
enum TitleCardState : uint8_t {
  CARD_FADING_IN = 0,
  CARD_HOLDING = 1,
  CARD_FADING_OUT = 2,
  CARD_DONE = 3,
};

struct ExpeditionState {
  int32_t dungeonPhase;
  int32_t dungeon;      // 0..5, taken from selectedDungeon when the loop starts
  int32_t currentFloor; // 0..13
  int32_t frameCount;   // play frames; drives every periodic rule
  uint8_t titleCardState;
  int32_t titleCardAlpha;
  int32_t fadeLevel; // 0..255, alpha of the full-screen fade image
  uint8_t fadeDone;  // the fade-out of a transition reached 255
  uint8_t floorExitRequested;
  int32_t floorExitKind;
  int32_t dungeonGauge; // 0..101
  uint8_t notExhausted;
  uint8_t restLatch;
  uint8_t electricDoorsMoving;
  uint8_t alternateMusic; // the last dungeon's gauge ran out: music 15
  uint8_t finalEscape;    // the last dungeon's event played: the screen shakes
  uint8_t panicMusic;     // ... and its music changed to slot 13
  uint8_t finalExitTaken;
  int32_t shakeX; // -1..1, added to every world draw
  int32_t shakeY;
  int32_t gameOverTimer; // 1 while alive; counts frames once life is 0
  uint8_t flashActive;
  uint8_t flashRising;
  int32_t flashLevel; // 0..255, alpha of the white flash
  uint8_t flashPeaked;
  uint8_t menuOpen;
  uint8_t menuReady;
  uint8_t menuKeyLatch;
  int32_t finaleStep;
  int32_t deepestFloorThisRun; // 1-based
  int32_t levelBonus;          // extra levels at expedition end
  int32_t expeditionMoney;     // coins picked up on the floors
  // The player has stood off the way-out cell at least once this expedition.
  uint8_t leftStartCell;
};

extern ExpeditionState expedition;

// Puts the expedition back to its start values before a new expedition's
// images are loaded. `dungeon` keeps the previous expedition's dungeon until
// the loop takes the new one.
void resetExpeditionStart();
// What the land screen leaves for the next expedition when it opens: the
// dungeon's life at 1 and its fade closed.
void settleAfterExpedition();
