// The in-dungeon menu: the party with their skills and the treasures found,
// with a cursor that explains what it stands on. While it is open the world
// stands still (the loop skips the world update).
#pragma once

#include <cstdint>

constexpr int MENU_TREASURES = 36;
constexpr int32_t MENU_HIDDEN = -480; // panel offset before the slide-in

struct DungeonMenu {
  int32_t menuSlide;      // vertical offset of the panel, MENU_HIDDEN .. 0
  int32_t menuSlideSpeed; // pixels per frame of the slide-in, 32 at opening
  int32_t cursorX, cursorY; // cursor in screen pixels (before the slide)
  uint8_t cursorInItems;  // 1 in the treasure grid, 0 on the party's skills
  int32_t itemIndex;      // grid index 0..35 while in the grid
  int32_t repeatCounter;  // frames a direction has been held
  uint8_t repeatLatch;    // a move was made for the current hold
};

// Whether the menu is open: put back at every expedition start, while the
// cursor above stays where it was left.
struct MenuToggle {
  uint8_t open = 0;
  uint8_t ready = 0;    // the slide-in is over: the cursor takes input
  uint8_t keyLatch = 0; // the menu key is still held from the last toggle
  uint8_t cancelLatch = 1; // the cancel key is still held (from before the menu opened)
};

extern DungeonMenu dungeonMenu;
extern MenuToggle menuToggle;
// Grid index g (six per row) shows treasure TREASURE_ORDER[g].
extern const int32_t TREASURE_ORDER[MENU_TREASURES];

// The menu key opens the menu once the title card is over, and
// closes it again; holding it does nothing more.
void updateMenuKey();
// The panel starts its slide-in from above the screen; the cursor stays where
// it was left.
void openMenuPanel();
// One frame of the slide-in; sets menuToggle.ready when the panel is in place.
void slideMenuIn();
// One frame of cursor input once the panel is in place.
void updateMenu();
void drawMenu();
// Puts the in-dungeon menu back to its closed start position; loading the
// menu's images runs it once per expedition.
void resetDungeonMenu();
