/*
 * Steps and draws the tutorial list as a phase machine: the list slides in and rests, a chosen
 * window slides over it and away again, and the list slides out to the options scene. The key
 * handlers, the slide step and the picture share one record and meet only in its phase. Keys come
 * before the slide in a frame, so a press already moves something in the picture of that same
 * frame.
 */
#include "common/translation.h"
#include "town/tutorial_list.h"

#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "town/options_menu.h"
#include "ui/actions.h"
#include "ui/menu_images.h"
#include "ui/motion.h"
#include "ui/widgets.h"
#include "ui/key_names.h"
#include "ui/tutorial_window.h"

TutorialList tutorialList = TUTORIAL_LIST_START;

namespace {

// The start record in the header repeats 60, 80 and -600 as plain numbers, so change them there as
// well.
constexpr int LIST_REST_X = 124;
constexpr int LIST_CLOSED_X = -252;
constexpr int LIST_IN_SPEED = 60;
constexpr int WINDOW_REST_X = 48;
constexpr int WINDOW_OFF_X = -600;
constexpr int WINDOW_IN_SPEED = 80;

// Keys act only on the list at rest and on a window fully shown.
bool takesInput(const TutorialList& t) {
  return t.tutorialPhase == TUTORIAL_LIST_IDLE || t.tutorialPhase == TUTORIAL_WINDOW_SHOWN;
}

void tutorialDecide(TutorialList& t) {
  if (!takesInput(t)) return;
  if (!pressedOnce(t.tutorialDecideArmed, actionHeld(KEY_DECIDE))) return;
  if (t.tutorialPhase == TUTORIAL_WINDOW_SHOWN) {
    // With a window open, decide closes it just as cancel does.
    t.tutorialPhase = TUTORIAL_WINDOW_OUT;
    playUiSound(seCancel);
    return;
  }
  // Entries count from 1 and windows from 0: entry 10 opens window 9.
  int window = t.tutorialEntry - 1;
  if (saveData.tutorialShown[window]) {
    playUiSound(seDecide);
    t.tutorialPhase = TUTORIAL_WINDOW_IN;
    t.tutorialWindowX = WINDOW_OFF_X;
    t.shownWindow = window;
  } else {
    playUiSound(seFailure);
  }
}

void tutorialCancel(TutorialList& t) {
  if (!takesInput(t)) return;
  if (!pressedOnce(t.tutorialCancelArmed, actionHeld(KEY_CANCEL))) return;
  playUiSound(seCancel);
  if (t.tutorialPhase == TUTORIAL_LIST_IDLE) {
    // Keys held while leaving must not act on the next visit.
    t.tutorialDecideArmed = 0;
    t.tutorialPhase = TUTORIAL_LIST_OUT;
  } else {
    t.tutorialPhase = TUTORIAL_WINDOW_OUT;
  }
}

void slideTutorialList(TutorialList& t) {
  switch (t.tutorialPhase) {
  case TUTORIAL_LIST_IN:
    if (slideIn(t.tutorialListX, t.tutorialListSpeed, LIST_REST_X)) {
      // The record outlives the visit, so the speed is put back here for the next entrance.
      t.tutorialListSpeed = LIST_IN_SPEED;
      t.tutorialPhase = TUTORIAL_LIST_IDLE;
    }
    break;
  case TUTORIAL_LIST_OUT:
    if (slideOut(t.tutorialListX, t.tutorialOutSpeed, LIST_CLOSED_X)) {
      // The phase is set for the next visit before the scene changes; otherwise the list would
      // come back still sliding out.
      t.tutorialPhase = TUTORIAL_LIST_IN;
      scene = SCENE_OPTIONS;
      t.tutorialOutSpeed = 0;
    }
    break;
  case TUTORIAL_WINDOW_IN:
    if (slideIn(t.tutorialWindowX, t.tutorialWindowSpeed, WINDOW_REST_X)) {
      t.tutorialWindowSpeed = WINDOW_IN_SPEED;
      t.tutorialPhase = TUTORIAL_WINDOW_SHOWN;
    }
    break;
  case TUTORIAL_WINDOW_OUT:
    if (slideOut(t.tutorialWindowX, t.tutorialOutSpeed, WINDOW_OFF_X)) {
      // The list slides out with this same speed, so it must be zero again before either starts.
      t.tutorialOutSpeed = 0;
      t.tutorialPhase = TUTORIAL_LIST_IDLE;
    }
    break;
  default:
    break;
  }
}

void drawTutorialList(const TutorialList& t) {
  drawOptionsBackdrop();
  drawImage(91, 123, optionWindowImage, 1);
  drawPartyColumn(0);
  drawImage(t.tutorialListX, 171, tutorialListImage, 1);
  bool listActive = t.tutorialPhase == TUTORIAL_LIST_IDLE || t.tutorialPhase == TUTORIAL_LIST_IN ||
                    t.tutorialPhase == TUTORIAL_LIST_OUT;
  drawImage(0, 0, helpStripB[1], 0);
  if (listActive) drawImage(0, 450, helpStripB[11], 0);
  else drawHelpStrip(450, N_("{decide} or {cancel}: close the window"));
  for (int i = 0; i < TUTORIAL_LIST_ENTRIES; ++i) {
    // A window not yet shown has its row covered, the two covers alternating by row. The cover
    // moves with the list: at rest, row 3 is covered at x 131, y 246.
    if (saveData.tutorialShown[i] == 0) drawImage(t.tutorialListX + 7, 174 + 24 * i, tutorialCoverImages[i & 1], 1);
  }
  if (t.tutorialPhase == TUTORIAL_LIST_IDLE) drawMenuCursor(110, t.tutorialEntry, 183, 24);
  // This range test relies on the window phases being numbered 1 to 3 in a row, with the list's
  // phases outside them.
  if (t.tutorialPhase >= TUTORIAL_WINDOW_IN && t.tutorialPhase <= TUTORIAL_WINDOW_OUT) {
    // The tall windows in the middle of the set sit lower.
    int y = (t.shownWindow >= 3 && t.shownWindow <= 7) ? 148 : 69;
    drawTutorialWindow(t.shownWindow, t.tutorialWindowX, y);
  }
}

} // namespace

void drawTutorialListScreen() { drawTutorialList(tutorialList); }

void runTutorialList() {
  TutorialList& t = tutorialList;
  // Once decide has started a slide, takesInput turns cancel away, so one frame never acts on both
  // keys.
  tutorialDecide(t);
  tutorialCancel(t);
  slideTutorialList(t);
  drawTutorialListScreen();
  // The cursor steps after the picture, so the picture shows where it was.
  if (t.tutorialPhase == TUTORIAL_LIST_IDLE) moveMenuCursor(&t.tutorialEntry, TUTORIAL_LIST_ENTRIES);
}

void resetTutorialList() { tutorialList.tutorialEntry = 1; }
