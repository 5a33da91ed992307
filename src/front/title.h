// The title scene's state, kept between frames and visits.
#pragma once

#include <cstdint>

#include "ui/widgets.h"

enum TitlePhase : int32_t {
  TITLE_MENU = 0,
  TITLE_WIPE_OUT = WIPE_COVER,
  TITLE_WIPE_IN = WIPE_UNCOVER,
  TITLE_LOGO_GROWING = 11,
  TITLE_LOGO_SHRINKING = 12,
  TITLE_STAFF = 20,
  TITLE_STAFF_CLOSING = 21,
  TITLE_CONFIRM = 30,
};

enum TitleMenuItem : int32_t { MENU_NEW_GAME = 1, MENU_CONTINUE = 2, MENU_STAFF = 3, MENU_SETTINGS = 4, MENU_QUIT = 5 };
constexpr int32_t TITLE_MENU_ROWS = 5;

struct TitleState {
  int32_t state;      // TitlePhase
  int32_t cursor;     // TitleMenuItem
  uint8_t cursorInitialised;
  int32_t logoHalfW, logoHalfH;
  int32_t decideArmed, cancelArmed;
  int32_t targetScene;
  int32_t confirmAlpha;
  int32_t confirmArmed;
  int32_t staffState, staffAlpha, staffScroll, staffCounter;
  uint8_t nothingToContinue; // no save nor backup on disk when the title first showed
  // The credits after the ending: 1 due when the menu would next show, 2
  // rolling (the staff roll with the cast, whom the player has met by then).
  uint8_t endingCredits;
};

extern TitleState titleScreen;

// The title scene's frame (scene 0): its keys, the picture, the cursor's
// step, the music, the wipe's step and sheet, the staff roll's step and
// picture.
void runTitle();
// The title's picture (background, logo, menu, cursor, confirmation) and the
// staff roll over it; both only read titleScreen.
void drawTitleScreen();
void drawTitleStaffRoll();
