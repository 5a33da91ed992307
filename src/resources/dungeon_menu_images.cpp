// Images of the in-dungeon menu: treasures, skill windows and the party.
#include "platform/platform.h"
#include "resources/dungeon_images.h"
#include "resources/expedition_hooks.h"
#include "resources/image_tables.h"
#include "save/save_data.h"

void loadDungeonMenuImages() {
  loadHandleStrip("resource//c_item.png", 40, 10, 4, 24, 24, newHandleTable(&itemIcons, 40));
  loadHandleStrip("resource//t_item_name＿ｎ.png", 36, 1, 36, 165, 27, newHandleTable(&itemNames, 36));
  // Four spare slots past the 36 treasures stay -1.
  loadHandleStrip("resource//d_item_window_00.png", ITEM_WINDOWS_LOADED, 1, ITEM_WINDOWS_LOADED, 251, 78,
                  newHandleTable(&itemWindows, ITEM_WINDOW_SLOTS));
  loadHandleStrip("resource//c_skill_window_00.png", 29, 1, 29, 251, 70, newHandleTable(&skillWindows, 29));
  resetDungeonMenu();
  newHandleTable(&menuCursorImages, 1)[0] = loadImage("resource//d_menu_cursor.png");
  newHandleTable(&menuWindow, 1)[0] = loadImage("resource//d_menu_window.png");
  loadHandleStrip("resource//c_cha_banner_00.png", 11, 1, 11, 108, 46, newHandleTable(&menuBanners, 11));
  loadHandleStrip("resource//c_cha_name_00.png", 11, 1, 11, 137, 20, newHandleTable(&menuNames, 11));
  // Tutorial windows 10 and 11 are shown again in every expedition.
  saveData.tutorialShown[10] = 0;
  saveData.tutorialShown[11] = 0;
}
