// Placeholder until the dungeon menu is built: there is no menu state to reset.
#include "resources/expedition_hooks.h"

void resetDungeonMenu() {}
