#include "front/new_game.h"

#include "land/land_tables.h"
#include "save/save_data.h"
#include "save/save_game.h"
#include "town/options_menu.h"
#include "town/settings_screen.h"
#include "town/town.h"
#include "town/tutorial_list.h"

void resetToNewGame() {
  resetTownMenu();
  resetOptionsMenu();
  resetSettingsScreen();
  resetTutorialList();
  resetProgress();
  // The land belongs to the land screen: a new game starts from its default
  // table, and the screen takes its working grid from the save again.
  copyDefaultLandTable(saveData.town.resultTable);
  clearLandFirstFrame();
}
