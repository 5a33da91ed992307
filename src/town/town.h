// The town hub: the command menu, the dungeon list and the departures.
#pragma once

#include <cstdint>

#include "ui/widgets.h"

enum TownState : int32_t {
  TOWN_MENU = 0,
  TOWN_COVER = WIPE_COVER,     // the wipe covers the screen before leaving
  TOWN_UNCOVER = WIPE_UNCOVER, // the wipe uncovers the town after arriving
  TOWN_COVERED = WIPE_COVERED, // written by the wipe once the cover is complete
  TOWN_PANELS_IN = 11,
  TOWN_PANELS_OUT = 12,
  TOWN_CONFIRM = 30,
  TOWN_LIST_IN = 100,
  TOWN_LIST = 101,
  TOWN_LIST_OUT = 102,
};

// Commands of the town menu, in menu order.
enum TownCommand : int32_t {
  TOWN_CMD_CHARACTERS = 1,
  TOWN_CMD_PARTY = 2,
  TOWN_CMD_BUILD = 3,
  TOWN_CMD_OPTIONS = 4,
  TOWN_CMD_SAVE_QUIT = 5,
  TOWN_CMD_DUNGEON = 6,
};

struct TownScreen {
  int32_t townState = TOWN_UNCOVER;
  int32_t menuSelection = 1;
  int32_t menuX = 16, menuSpeed = 45;
  int32_t outSpeed = 0; // shared by the panels and the list sliding out
  int32_t partyX = 0;
  int32_t listX = -126, listSpeed = 55;
  int32_t listSelection = 1;
  int32_t confirmAlpha = 0;
  int32_t confirmTarget = 0; // scene entered when the confirmation is accepted
  int32_t confirmArmed = 0;
  int32_t decideArmed = 0;
  int32_t listDecideArmed = 0, listCancelArmed = 0;
  uint8_t refreshPending = 1;
};

extern TownScreen townScreen;

// The town's frame (scene 2): its keys, the picture, the cursor's step, the
// wipe's step (which leaves for the next scene) and sheet, the arrival windows.
void runTown();
// The town's picture up to the wipe; only reads the records.
void drawTownScreen();
// Puts the command menu's cursor back on its first entry (a new game).
void resetTownMenu();
