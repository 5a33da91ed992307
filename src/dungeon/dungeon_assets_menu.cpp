// Images of the in-dungeon menu: treasures, skill windows and the party.
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/hud/dungeon_menu.h"
#include "resources/image_tables.h"
#include "save/save_data.h"

void loadDungeonMenuImages() {
  loadAssetStrip(IMG_ITEM_ICONS, newHandleTable(&itemIcons, 40));
  loadAssetStrip(IMG_ITEM_NAMES, newHandleTable(&itemNames, 36));
  // Four spare slots past the 36 treasures stay -1.
  loadAssetStrip(IMG_ITEM_WINDOWS, newHandleTable(&itemWindows, ITEM_WINDOW_SLOTS),
                 ITEM_WINDOWS_LOADED);
  loadAssetStrip(IMG_SKILL_WINDOWS, newHandleTable(&skillWindows, 29));
  newHandleTable(&dungeonMenuCursor, 1)[0] = loadAssetImage(IMG_MENU_CURSOR);
  newHandleTable(&menuWindow, 1)[0] = loadAssetImage(IMG_MENU_WINDOW);
  loadAssetStrip(IMG_CHARACTER_BANNERS, newHandleTable(&menuBanners, 11), 11);
  loadAssetStrip(IMG_MENU_NAMES, newHandleTable(&menuNames, 11));
}
