// Placeholder until the dungeon menu is built: it opens and closes with the
// menu key, slides in at once and shows nothing.
#include "dungeon/hud/dungeon_menu.h"

#include "dungeon/expedition_state.h"
#include "dungeon/expedition_hooks.h"

void resetDungeonMenu() {}
void openMenuPanel() {}
void slideMenuIn() { expedition.menuReady = 1; }
void updateMenu() {}
void drawMenu() {}
