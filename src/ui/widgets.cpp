/*
 * Draws and steps the widgets that the scenes share, keeping their state in file-level records, so
 * one menu cursor, one wipe and one tutorial press serve the whole program. The cursor and the
 * wipe advance one step per call and leave the waiting to the caller's frame loop. The event and
 * tutorial windows instead run their own loops, pumping messages, reading input and presenting
 * frames until decide closes them. What has already been announced or seen is kept in newMarks and
 * saveData, so a window does not come up again on the next call.
 */
#include "ui/widgets.h"

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/key_bindings.h"
#include "ui/actions.h"
#include "ui/menu_images.h"
#include "ui/quit_window.h"
#include "ui/tutorial_window.h"
#include "ui/key_hint.h"

int32_t arrivalWipe = WIPE_UNCOVER;
int32_t eventWindowShown = -1;

namespace {

// One key-repeat state shared by every menu.
struct MenuCursorState {
  // Calls of moveMenuCursor since the last move; calls with both directions held are not counted.
  int32_t repeatTimer;
  // Moves made in the present hold; from the second on, the repeat shortens from 18 frames to 6.
  int32_t upCount;
  int32_t downCount;
  int32_t latch; // 1 while up or down is held
};
MenuCursorState cursorState;

struct WipeState {
  // Left edge of the sheet: -SCREEN_W to 0 while covering, 0 to SCREEN_W while uncovering.
  int32_t x;
  int32_t active;
  int32_t shown; // the last step moved the sheet: it is drawn this frame
};
WipeState wipe;

// 0 waiting for release, 1 released, 2 pressed.
int32_t tutorialPress = 0;

struct PlacePosition {
  int place, x, y;
};
// Drawing order of the town places on the progress map.
const PlacePosition PLACE_POSITIONS[PLACE_COUNT] = {
    {6, 388, 124}, {4, 481, 173}, {1, 429, 189}, {3, 136, 190}, {2, 193, 254},
    {0, 240, 151}, {7, 333, 232}, {5, 248, 259}, {8, 535, 96},
};

// Rows count from 1, so stepping up from row 1 gives 0 and wraps to the last row.
void cursorMove(int32_t* cursor, int32_t* count, int step, int items) {
  ++*count;
  cursorState.latch = 1;
  cursorState.repeatTimer = 0;
  playUiSound(seCursor);
  *cursor += step;
  if (*cursor < 1) *cursor = items;
  if (*cursor > items) *cursor = 1;
}

bool decideHeld() { return actionHeld(KEY_DECIDE) != 0; }

} // namespace

// Row 1 sits at firstY: with firstY 100 and stepY 20, row 3 is drawn at 140.
void drawMenuCursor(int x, int32_t cursor, int firstY, int stepY) {
  drawImage(x, firstY + stepY * (cursor - 1), cursorImage, 1);
}

void moveMenuCursor(int32_t* cursor, int count) {
  bool down = (inputBits & INPUT_DOWN) != 0;
  bool up = (inputBits & INPUT_UP) != 0;
  if (down && up) return;
  MenuCursorState& s = cursorState;
  ++s.repeatTimer;
  if (up) {
    if (s.repeatTimer >= 18 || (s.repeatTimer >= 6 && s.upCount >= 2) || s.latch == 0)
      cursorMove(cursor, &s.upCount, -1, count);
  } else {
    s.upCount = 0;
    // The latch falls only when both directions are up. Going straight from up to down therefore
    // gives no immediate move: the new direction waits until 18 frames after the last one.
    if (!down) s.latch = 0;
  }
  if (down) {
    if (s.repeatTimer >= 18 || (s.repeatTimer >= 6 && s.downCount >= 2) || s.latch == 0)
      cursorMove(cursor, &s.downCount, 1, count);
  } else {
    s.downCount = 0;
    if (!up) s.latch = 0;
  }
}

void drawTownProgressMap() {
  drawImage(0, 0, progressMapBaseImage, 1);
  for (const PlacePosition& p : PLACE_POSITIONS) {
    int image = saveData.town.placeOpened[p.place] == 1 ? placeOpenImages[p.place] : placeClosedImages[p.place];
    drawImage(p.x, p.y, image, 1);
  }
}

void drawPartyColumn(int x) {
  drawImage(x, 229, myPartyImage, 1);
  drawImage(x + 2, 261, characterBannerImages[0], 1);
  for (int i = 0; i < 3; ++i) {
    // A slot outside the character range leaves its row empty; the rows below keep their places at
    // 308, 355 and 402.
    int32_t c = saveData.partySlots[i];
    if (c >= 0 && c < CHARACTER_COUNT) drawImage(x + 2, 308 + 47 * i, characterBannerImages[c], 1);
  }
}

bool stepScreenWipe(int32_t* state) {
  wipe.shown = *state == WIPE_COVER || *state == WIPE_UNCOVER;
  if (!wipe.shown) return false;
  // The start edge is set once per wipe; the step below follows at once, so an uncover is first
  // drawn at x = 50, not 0.
  if (!wipe.active) {
    wipe.x = (*state == WIPE_COVER) ? -SCREEN_W : 0;
    wipe.active = 1;
  }
  wipe.x += 50;
  if (*state == WIPE_COVER && wipe.x >= 0) {
    // Steps of 50 can overshoot the edge, so x is pinned to it. The sheet is still drawn on this
    // frame, and the next call finds the finished state and hides it.
    wipe.x = 0;
    *state = WIPE_COVERED;
    wipe.active = 0;
  } else if (*state == WIPE_UNCOVER && wipe.x >= SCREEN_W) {
    wipe.x = SCREEN_W;
    *state = WIPE_NONE;
    wipe.active = 0;
    return true;
  }
  return false;
}

void drawScreenWipe() {
  if (wipe.shown) drawBox(wipe.x, 0, wipe.x + SCREEN_W, SCREEN_H, colorOf(0, 0, 0), 1);
}

void showArrivalWindows(bool events) {
  tutorialPopup(0);
  tutorialPopup(1);
  if (events) showEvents();
}

void markNewMembers(NewMarks* marks) {
  for (int i = 0; i < CHARACTER_COUNT; ++i) {
    // memberKnown lets each member raise the event once; several joining together share one
    // window.
    if (saveData.characters[i].joined == 1 && marks->memberKnown[i] == 0) {
      marks->memberKnown[i] = 1;
      marks->eventPending[EVENT_MEMBER_JOINED] = 1;
    }
  }
}

void showEvents() {
  NewMarks& m = newMarks;
  markNewMembers(&m);
  const CharacterRecord& leader = saveData.characters[0];
  for (int i = 0; i < 3; ++i) {
    if (m.slotKnown[i] == 0 && leader.skillSlotOpen[i] == 1) {
      m.eventPending[EVENT_SKILL_SLOT] = 1;
      // The first slot raises two windows, 11 and then 12. The check below stops at 11 because 12
      // is raised here only along with it.
      if (i == 0) m.eventPending[EVENT_FIRST_SKILL_SLOT] = 1;
      m.slotKnown[i] = 1;
    }
  }
  bool any = false;
  for (int i = 0; i <= EVENT_SKILL_SLOT; ++i) any = any || m.eventPending[i];
  if (!any) return;

  // Loaded for the windows and let go after them.
  int32_t eventImages[13];
  for (int32_t& h : eventImages) h = -1;
  loadAssetStrip(IMG_EVENT_WINDOWS, eventImages);
  int backdrop = makeOffscreen(SCREEN_W, SCREEN_H);
  // The picture drawn so far is kept, since each frame of the loop clears the screen and needs it
  // again behind the window.
  captureScreen(0, 0, SCREEN_W, SCREEN_H, backdrop);

  // Each window needs a fresh press of decide while it is shown; decide down
  // when the first one opens waits for its release.
  bool firstFrame = true;
  for (int i = 0; i < 13; ++i) {
    if (!m.eventPending[i]) continue;
    eventWindowShown = i;
    while (pumpMessages() == 0) {
      clearScreen();
      readFrameInput();
      drawImage(0, 0, backdrop, 0);
      drawImage(128, 192, eventImages[i], 1);
      drawKeyHint(496, 272, "{decide}");
      const bool fresh = !firstFrame;
      firstFrame = false;
      if (fresh && actionPressed(KEY_DECIDE)) {
        playUiSound(seDecide);
        break;
      }
      // Escape is left for the main loop, which ends the program.
      if (escapeEnds()) {
        eventWindowShown = -1;
        return;
      }
      presentFrame();
    }
  }
  eventWindowShown = -1;

  deleteImage(backdrop);
  for (int i = 0; i < 13; ++i) {
    m.eventPending[i] = 0;
    deleteImage(eventImages[i]);
  }
}

void tutorialPopup(int n) {
  if (n < 0 || n >= 12) return;
  // Window 3 holds back until window 2 has been seen.
  if (n == 3 && saveData.tutorialShown[2] == 0) return;
  if (saveData.tutorialShown[n]) return;
  // An already playing sound is not started again; without sound handles the window opens
  // silently.
  if (soundBank.seHandles && isSoundPlaying(soundBank.seHandles[SE_TUTORIAL_WINDOW]) != 1)
    playSound(soundBank.seHandles[SE_TUTORIAL_WINDOW], PLAY_BACKGROUND, 1);
  if (n == 10 || n == 11)
    drawTutorialWindow(n, 189, 189);
  else if (n >= 3 && n <= 7)
    drawTutorialWindow(n, 48, 184);
  else
    drawTutorialWindow(n, 48, 73);
  presentFrame();
  if (pumpMessages() == -1) return;
  escapeQuitsWindow = 1;
  do {
    readFrameInput();
    if (escapeEnds()) endProcess(1);
    bool decide = decideHeld();
    // Closing takes a release, a press and another release, so a decide still held from the menu
    // before cannot dismiss the window. The key is up again on return, and only then is the window
    // marked as seen.
    if (tutorialPress == 0 && !decide) {
      tutorialPress = 1;
    } else if (tutorialPress == 1 && decide) {
      tutorialPress = 2;
    } else if (tutorialPress == 2 && !decide) {
      playUiSound(seDecide);
      tutorialPress = 0;
      saveData.tutorialShown[n] = 1;
      escapeQuitsWindow = 0;
      return;
    }
    // Shows the same frame again: it keeps the window painted and paces the
    // wait at the display's refresh instead of spinning.
    presentFrame();
  } while (pumpMessages() != -1);
  escapeQuitsWindow = 0;
}

void resetSharedWidgets() {
  // A zero latch lets the next press move at once, and a cleared wipe starts again from its own
  // edge.
  cursorState = MenuCursorState{};
  wipe = WipeState{};
  arrivalWipe = WIPE_UNCOVER;
  tutorialPress = 0;
}
