// The tutorial list (scene 9): re-reads the tutorial windows already shown.
#pragma once

#include <cstdint>

enum TutorialListPhase : int32_t {
  TUTORIAL_LIST_IDLE = 0,
  TUTORIAL_WINDOW_IN = 1,
  TUTORIAL_WINDOW_SHOWN = 2,
  TUTORIAL_WINDOW_OUT = 3,
  TUTORIAL_LIST_IN = 11,
  TUTORIAL_LIST_OUT = 12,
};

// Windows 0..9 can be re-read; 10 and 11 belong to the dungeon.
constexpr int TUTORIAL_LIST_ENTRIES = 10;

// Kept between frames and across visits.
struct TutorialList {
  int32_t tutorialEntry;       // 1..10
  int32_t tutorialPhase;       // TutorialListPhase
  int32_t tutorialListX;       // 124 at rest, -252 after a close
  int32_t tutorialListSpeed;
  int32_t tutorialWindowX;     // 48 at rest
  int32_t tutorialWindowSpeed;
  int32_t tutorialOutSpeed;    // shared by the list and the window
  int32_t shownWindow;         // 0..9
  int32_t tutorialDecideArmed;
  int32_t tutorialCancelArmed;
};

constexpr TutorialList TUTORIAL_LIST_START = {1, TUTORIAL_LIST_IN, -242, 60, -600, 80, 0, 0, 0, 0};

extern TutorialList tutorialList;

// The tutorial list's frame (scene 9).
void runTutorialList();
// The tutorial list's picture; only reads the records.
void drawTutorialListScreen();
// Puts the cursor back on the first window (a new game).
void resetTutorialList();
