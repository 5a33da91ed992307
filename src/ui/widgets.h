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

void menuCursor(int x, int32_t* cursor, int firstY, int stepY, int count);
void drawTownProgressMap();
void drawPartyColumn(int x);
// state: 1 asks for a wipe out (becomes 9 when done), 2 for a wipe in (becomes 0).
void screenWipe(int32_t* state);
// The wipe that reveals the dungeon's first frames, in screenWipe's states:
// the town asks for it (2) as it leaves, the dungeon runs it down to 0. At
// program start it is asked for, as the town's own wipe in is.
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
