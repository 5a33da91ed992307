// Images of the in-dungeon menu: treasures, skill windows and the party.
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/expedition_hooks.h"
#include "resources/image_tables.h"
#include "save/save_data.h"

void loadDungeonMenuImages() {
  loadAssetStrip("resource//c_item.png", newHandleTable(&itemIcons, 40));
  loadAssetStrip("resource//t_item_name＿ｎ.png", newHandleTable(&itemNames, 36));
  // Four spare slots past the 36 treasures stay -1.
  loadAssetStrip("resource//d_item_window_00.png", newHandleTable(&itemWindows, ITEM_WINDOW_SLOTS),
                 ITEM_WINDOWS_LOADED);
  loadAssetStrip("resource//c_skill_window_00.png", newHandleTable(&skillWindows, 29));
  resetDungeonMenu();
  newHandleTable(&menuCursorImages, 1)[0] = loadImage("resource//d_menu_cursor.png");
  newHandleTable(&menuWindow, 1)[0] = loadImage("resource//d_menu_window.png");
  loadAssetStrip("resource//c_cha_banner_00.png", newHandleTable(&menuBanners, 11), 11);
  loadAssetStrip("resource//c_cha_name_00.png", newHandleTable(&menuNames, 11));
  // Tutorial windows 10 and 11 are shown again in every expedition.
  saveData.tutorialShown[10] = 0;
  saveData.tutorialShown[11] = 0;
}
