/*
 * Resets the menus, the tutorial list and the progress for a new game.
 */
#include "town/new_game.h"

#include "save/save_game.h"
#include "town/options_menu.h"
#include "town/town.h"
#include "town/tutorial_list.h"

void resetToNewGame() {
  resetTownMenu();
  resetOptionsMenu();
  resetTutorialList();
  resetProgress();
}
