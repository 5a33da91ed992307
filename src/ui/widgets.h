// Widgets shared by several scenes: menu cursor, town progress map, party
// column, slide wipe, event windows and tutorial windows.
#pragma once

#include <cstdint>

#include "save/save_data.h"

enum EventWindow {
  EVENT_PLACE_OPENED = 0, // 0..8, one per town place
  EVENT_MEMBER_JOINED = 9,
  EVENT_DUNGEON_OPENED = 10,
  EVENT_SKILL_SLOT = 11,
  EVENT_FIRST_SKILL_SLOT = 12,
};

// The menu cursor. A menu draws it on the row the frame found it on
// (drawMenuCursor, with the rest of its picture) and then steps it
// (moveMenuCursor: at once on a press, again after 18 frames held, then every
// 6; rows 1..count, wrapping); the picture shows a move on the next frame.
void drawMenuCursor(int x, int32_t cursor, int firstY, int stepY);
void moveMenuCursor(int32_t* cursor, int count);
void drawTownProgressMap();
void drawPartyColumn(int x);

// A screen's wipe request, in the state field the screen hands to the wipe.
enum WipeRequest : int32_t {
  WIPE_NONE = 0,
  WIPE_COVER = 1,   // a black sheet slides in from the left until it covers the screen
  WIPE_UNCOVER = 2, // ... and slides out to the right
  WIPE_COVERED = 9, // written by the wipe once WIPE_COVER is complete
};
// Moves the sheet one step (50 pixels) for a state of WIPE_COVER or
// WIPE_UNCOVER and writes the state on when the wipe completes; any other state
// leaves the sheet hidden. True on the step an uncover completes: the screen
// then shows its arrival windows (showArrivalWindows) once its picture is drawn.
bool stepScreenWipe(int32_t* state);
// Draws the sheet where the last step left it, when that step moved it.
void drawScreenWipe();
// After an uncover: the first two tutorial windows not yet seen and, when
// asked, the pending event windows, over the picture drawn so far.
void showArrivalWindows(bool events);
// The wipe that reveals the dungeon's first frames, in the wipe's states:
// the town asks for it (WIPE_UNCOVER) as it leaves, the dungeon runs it down
// to WIPE_NONE. At program start it is asked for, as the town's own wipe in is.
extern int32_t arrivalWipe;
void showEvents();
// The event window on screen (0..12) while showEvents waits for decide, -1
// otherwise; read by players that look at the screen's state (the bot).
extern int32_t eventWindowShown;
void markNewMembers(NewMarks* marks);
void tutorialPopup(int n);
// The cursor repeat, the wipe and the tutorial window's press as at program
// start; for programs that play many runs in one process (the fuzz targets).
void resetSharedWidgets();
