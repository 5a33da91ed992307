// The town hub: one frame of scene 2.
#include "town/town.h"

#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/floor/treasure_worth.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_game.h"
#include "town/character_screen.h"
#include "ui/actions.h"
#include "ui/message_window.h"
#include "ui/menu_images.h"
#include "ui/motion.h"
#include "ui/widgets.h"
#include "ui/key_hint.h"
#include "common/translation.h"

// Kept as a global because the town is a state machine spread over many frames: townInput moves
// townState along and drawTown picks what to show from it. Its values also outlast other scenes,
// so the townState stored just before leaving is where the town resumes.
TownScreen townScreen;

namespace {

constexpr int MENU_REST_X = 16;
constexpr int MENU_OUT_X = -160;
constexpr int PARTY_OUT_X = -120;
constexpr int LIST_REST_X = 115;
constexpr int LIST_PARKED_X = -191;
constexpr int DUNGEON_ROWS = 6;

// Opens the confirmation window for a departure to `target`.
void openConfirmation(int target, int alpha) {
  TownScreen& t = townScreen;
  t.townState = TOWN_CONFIRM;
  t.confirmTarget = target;
  // The decide press that opened the window must not also accept it; confirmStep arms the answer
  // once both keys are up.
  t.confirmArmed = 0;
  t.confirmAlpha = alpha;
}

// Acts on the chosen command; returns false when the frame goes straight to
// drawing.
bool runCommand() {
  TownScreen& t = townScreen;
  switch (t.menuSelection) {
  case TOWN_CMD_CHARACTERS:
    // These two departures slide out without a confirmation; confirmTarget only carries the scene
    // that TOWN_PANELS_OUT enters when the slide ends.
    t.townState = TOWN_PANELS_OUT;
    t.confirmTarget = SCENE_CHARACTERS;
    resetCharacterScreen();
    t.menuX = MENU_REST_X;
    return true;
  case TOWN_CMD_PARTY:
    t.townState = TOWN_PANELS_OUT;
    t.confirmTarget = SCENE_PARTY;
    t.menuX = MENU_REST_X;
    return true;
  case TOWN_CMD_BUILD:
    openConfirmation(SCENE_RESULTS, 5);
    return false;
  case TOWN_CMD_OPTIONS:
    // Switches at once, without a slide or a refresh request, and leaves townState at TOWN_MENU.
    scene = SCENE_OPTIONS;
    return true;
  case TOWN_CMD_SAVE_QUIT:
    openConfirmation(SCENE_TITLE, 5);
    return false;
  case TOWN_CMD_DUNGEON:
    t.townState = TOWN_LIST_IN;
    playUiSound(seDecide);
    return true;
  default:
    return true;
  }
}

// The first dungeon needs no flag, so the flags are shifted by one: row 3 reads dungeonOpened[2].
// Callers keep row within 0..5.
bool dungeonRowOpen(int row) { return row == 0 || saveData.town.dungeonOpened[row - 1] == 1; }

void confirmStep(int decide, int cancel) {
  TownScreen& t = townScreen;
  if (t.confirmAlpha == 0) {
    t.confirmAlpha = 5;
    return;
  }
  t.confirmAlpha = std::min(t.confirmAlpha + 50, 255);
  if (t.confirmAlpha != 255) return;
  if (t.confirmArmed) {
    if (cancel) {
      playUiSound(seCancel);
      t.townState = t.confirmTarget == SCENE_DUNGEON ? TOWN_LIST : TOWN_MENU;
    } else if (decide) {
      playUiSound(seDecide);
      if (!saveGameOrTell()) {
        // Quitting now would throw the unsaved progress away: stay in the
        // town. A departure goes on; the progress stays in memory.
        if (t.confirmTarget == SCENE_TITLE) {
          t.townState = TOWN_MENU;
          t.confirmArmed = 0;
          return;
        }
      }
      t.townState = TOWN_COVER;
      if (t.confirmTarget == SCENE_RESULTS) landLoadPending = LAND_LOAD_REQUESTED;
      t.menuSelection = 1;
      stopMusic(MUSIC_TOWN);
    }
  }
  if (!decide && !cancel) t.confirmArmed = 1;
}

void listStep(int decide, int cancel) {
  TownScreen& t = townScreen;
  if (pressedOnce(t.listDecideArmed, decide)) {
    // The cursor counts from 1 and the rows from 0; the range check comes first so that
    // dungeonRowOpen never indexes outside its flags.
    int row = t.listSelection - 1;
    if (row >= 0 && row < DUNGEON_ROWS && dungeonRowOpen(row)) {
      selectedDungeon = row;
      openConfirmation(SCENE_DUNGEON, 0);
      playUiSound(seDecide);
    } else {
      playUiSound(seFailure);
    }
  }
  if (!cancel) {
    // Stays disarmed when the confirmation has just opened. Cancelling there returns to the list
    // with the key still down, and that same press must not close the list too.
    t.listCancelArmed = t.townState == TOWN_CONFIRM ? 0 : 1;
  } else if (t.listCancelArmed) {
    t.listDecideArmed = t.listCancelArmed = 0;
    t.townState = TOWN_LIST_OUT;
    t.listSelection = 1;
    playUiSound(seCancel);
  }
}

// Handles decide on the menu first, then advances the current state by one step. Opening a command
// disarms decide, so a held key cannot run a second one on return to the menu.
void townInput() {
  TownScreen& t = townScreen;
  int decide = actionHeld(KEY_DECIDE);
  int cancel = actionHeld(KEY_CANCEL);
  if (t.townState == TOWN_MENU && !decide) {
    t.decideArmed = 1;
    return;
  }
  if (t.townState == TOWN_MENU && t.decideArmed) {
    t.decideArmed = 0;
    playUiSound(seDecide);
    // On true the new state takes its first step in this same frame; on false the confirmation is
    // drawn at its starting alpha before confirmStep first raises it.
    if (!runCommand()) return;
  }
  switch (t.townState) {
  case TOWN_PANELS_IN: {
    int32_t menuIn = slideIn(t.menuX, t.menuSpeed, MENU_REST_X);
    // The party column trails the menu by one speed step.
    moveToward(t.partyX, t.menuSpeed, 0);
    if (menuIn) {
      // The next slide in starts from 45 again, whatever speed this one ended with.
      t.menuSpeed = 45;
      t.partyX = 0;
      t.outSpeed = 0;
      t.townState = TOWN_MENU;
    }
    break;
  }
  case TOWN_PANELS_OUT: {
    // The character screen waits for decide to be released first.
    if (t.confirmTarget == SCENE_CHARACTERS && decide) break;
    int32_t menuOff = slideOut(t.menuX, t.outSpeed, MENU_OUT_X);
    moveToward(t.partyX, t.outSpeed, PARTY_OUT_X);
    if (menuOff) {
      // Stored before the scene changes, so that the panels slide back in on return;
      // refreshPending makes that first frame run refreshUnlocks.
      t.townState = TOWN_PANELS_IN;
      scene = t.confirmTarget;
      t.refreshPending = 1;
      t.outSpeed = 0;
    }
    break;
  }
  case TOWN_CONFIRM:
    confirmStep(decide, cancel);
    break;
  case TOWN_LIST_IN:
    if (slideIn(t.listX, t.listSpeed, LIST_REST_X)) {
      t.listSpeed = 55;
      t.townState = TOWN_LIST;
    }
    break;
  case TOWN_LIST:
    listStep(decide, cancel);
    break;
  case TOWN_LIST_OUT:
    if (slideOut(t.listX, t.outSpeed, LIST_PARKED_X)) {
      t.listSelection = 1;
      t.townState = TOWN_MENU;
      t.outSpeed = 0;
    }
    break;
  default:
    break;
  }
}

// Up to two digits in the two places at x and x + 14, without a leading 0
// ("7", not "07"): right-aligned ends in the second place, otherwise the
// number starts in the first. The two digits of a number stand 11 pixels
// apart, as the money's do (14 would read "1 0"). Values outside 0..99 show
// their nearest.
constexpr int LIST_PLACE_STEP = 14, LIST_DIGIT_STEP = 11;

void drawUpToTwoDigits(int x, int y, int32_t value, bool rightAligned) {
  int v = std::clamp(value, 0, 99);
  if (v >= 10) {
    int tensX = rightAligned ? x + LIST_PLACE_STEP - LIST_DIGIT_STEP : x;
    drawImage(tensX, y, smallDigitImages[v / 10], 1);
    drawImage(tensX + LIST_DIGIT_STEP, y, smallDigitImages[v % 10], 1);
  } else {
    drawImage(rightAligned ? x + LIST_PLACE_STEP : x, y, smallDigitImages[v], 1);
  }
}

void drawDungeonList() {
  const TownScreen& t = townScreen;
  drawImage(t.listX, 146, dungeonListImage, 1);
  for (int i = 0; i < DUNGEON_ROWS; i++) {
    int y = 185 + 24 * i;
    if (!dungeonRowOpen(i)) {
      drawImage(t.listX + 7, y - 5, dungeonRowCoverImages[i & 1], 1);
      continue;
    }
    // A dungeon never entered has no deepest floor to show.
    if (saveData.deepestFloor[i] > 0) drawUpToTwoDigits(t.listX + 152, y, saveData.deepestFloor[i], true);
    drawUpToTwoDigits(t.listX + 236, y, saveData.treasuresTaken[i], true); // against the "/"
    drawUpToTwoDigits(t.listX + 278, y, TREASURE_TOTALS[i], false);
    if (saveData.dungeonCleared[i] == 1) drawImage(t.listX + 195, y + 1, dungeonClearedImage, 1);
  }
}

// The money the player has to spend, in its panel at the top right of the
// map: right-aligned, no leading zeros.
constexpr int MONEY_PANEL_X = 474, MONEY_PANEL_Y = 38;
constexpr int MONEY_UNITS_X = MONEY_PANEL_X + 118, MONEY_DIGITS_Y = MONEY_PANEL_Y + 6;
constexpr int MONEY_DIGIT_STEP = 11;

void drawTownMoney() {
  drawImage(MONEY_PANEL_X, MONEY_PANEL_Y, townMoneyImage, 1);
  int64_t v = std::max<int64_t>(saveData.money, 0);
  int x = MONEY_UNITS_X;
  do {
    drawImage(x, MONEY_DIGITS_Y, smallDigitImages[v % 10], 1);
    v /= 10;
    x -= MONEY_DIGIT_STEP;
  } while (v > 0);
}

int32_t helpLineImage(int selection) {
  switch (selection) {
  case 1: return helpStripB[6];
  case 2: return helpStripB[7];
  case 3: return helpLine02Image;
  case 4: return helpStripB[8];
  case 5: return helpStripB[13];
  case 6: return helpStripB[15];
  // The same value that marks a missing image, for a selection outside 1..6.
  default: return -1;
  }
}

void drawTown() {
  const TownScreen& t = townScreen;
  drawImage(0, 0, titleBackgroundImage, 0);
  drawImage(t.townState == TOWN_MENU ? MENU_REST_X : t.menuX, 42, townCommandImage, 1);
  drawImage(0, 0, helpStripB[1], 0);
  drawImage(0, 450, helpLineImage(t.menuSelection), 0);
  drawTownProgressMap();
  drawPartyColumn(t.partyX);
  drawTownMoney();
  bool listShown = (t.townState >= TOWN_LIST_IN && t.townState <= TOWN_LIST_IN + 9) ||
                   (t.townState == TOWN_CONFIRM && t.confirmTarget == SCENE_DUNGEON);
  if (listShown) drawDungeonList();
  if (t.townState == TOWN_MENU) drawMenuCursor(2, t.menuSelection, 54, 24);
  else if (t.townState == TOWN_LIST) drawMenuCursor(110, t.listSelection, 188, 24);

  if (t.townState == TOWN_CONFIRM) {
    int32_t window = -1;
    if (t.confirmTarget == SCENE_TITLE) window = checkWindowImages[1];
    else if (t.confirmTarget == SCENE_DUNGEON) window = checkWindowImages[0];
    else if (t.confirmTarget == SCENE_RESULTS) window = checkResultImage;
    setBlendMode(BLEND_ALPHA, t.confirmAlpha);
    drawImage(128, 192, window, 1);
    drawKeyHint(496, 272, N_("{decide}: yes   {cancel}: no"));
    setBlendMode(BLEND_NONE, 0);
  }
}

// The cursor steps after the picture, so the picture shows where it was.
void moveTownCursor() {
  TownScreen& t = townScreen;
  if (t.townState == TOWN_MENU) moveMenuCursor(&t.menuSelection, 6);
  else if (t.townState == TOWN_LIST) moveMenuCursor(&t.listSelection, 6);
}

// True on the frame the town's own wipe in completes.
bool stepTownWipe() {
  TownScreen& t = townScreen;
  const bool uncovered = stepScreenWipe(&t.townState);
  if (t.townState == TOWN_COVERED) {
    scene = t.confirmTarget;
    t.refreshPending = 1;
    if (soundBank.musicPlaying[MUSIC_TOWN]) {
      soundBank.musicPlaying[MUSIC_TOWN] = 0;
      stopSound(soundBank.musicHandles[MUSIC_TOWN]);
    }
    // Both scenes wipe in: the next one now, the town when it is back.
    t.townState = TOWN_UNCOVER;
    arrivalWipe = WIPE_UNCOVER;
  }
  return uncovered;
}

} // namespace

void drawTownScreen() { drawTown(); }

void runTown() {
  TownScreen& t = townScreen;
  if (gameInitState == GAME_INIT_DONE) gameInitState = GAME_INIT_DUE;
  if (t.refreshPending) {
    refreshUnlocks();
    t.refreshPending = 0;
  }
  townInput();
  drawTownScreen();
  moveTownCursor();
  const bool uncovered = stepTownWipe();
  drawScreenWipe();
  if (uncovered) showArrivalWindows(true);
}

void resetTownMenu() { townScreen.menuSelection = 1; }
