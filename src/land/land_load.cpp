// Loading the land tables at start-up and the land screen's images.
#include <cstring>
#include <string>

#include "common/game_state.h"
#include "land/land_images.h"
#include "land/land_screen.h"
#include "land/land_state.h"
#include "land/land_tables.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/save_data.h"
#include "ui/menu_images.h"
#include "ui/message_window.h"

LandImages landImages = [] {
  LandImages images;
  std::memset(&images, 0xFF, sizeof images); // every handle -1
  return images;
}();

void loadLandTables() {
  // Without usable tables the land screen would be empty or give its land
  // away, and that land would go into the save: stop before anything is.
  std::string why;
  if (!readLandTables(LAND_KIND_PATH, LAND_PRICE_PATH, &why)) stopWithMessage(why.c_str());
  std::memcpy(saveData.town.resultTable, initialResultTable, sizeof initialResultTable);
  saveData.priceRate = 1.0;
  landScreen.fadeIn = 0;
  landScreen.landState = LAND_BROWSE;
  landScreen.inputReady = 1;
  landScreen.placesCounter = 0;
  landScreen.dungeonsCounter = 0;
}

void freeLandTables() {
  // The tables are static; forgetting them leaves a grid without land.
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      landKind[r][c] = LAND_NONE;
      landPrice[r][c] = 0;
      landOwned[r][c] = 0;
    }
  ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
}

void loadLandImages() {
  LandImages& im = landImages;
  im.background = loadAssetImage(IMG_BACKGROUND);
  loadAssetStrip(IMG_LAND_BLOCKS, im.blocks);
  im.cursor = loadAssetImage(IMG_LAND_CURSOR);
  im.guide = loadAssetImage(IMG_LAND_GUIDE);
  loadAssetStrip(IMG_LAND_BALLOONS, im.balloons);
  im.moneyWindow = loadAssetImage(IMG_LAND_MONEY);
  loadAssetStrip(IMG_DIGITS_03, im.digits);
  loadAssetStrip(IMG_LAND_KIND_ICONS, im.kindIcons);
  im.buyConfirmation = loadAssetImage(IMG_BUY_CONFIRMATION);
  loadAssetStrip(IMG_CHECK_WINDOWS, im.checkWindows);
  loadAssetStrip(IMG_HELP_STRIP, im.help, 22);
  // The land set replaces the front-end set, so tutorial window 8 comes back.
  tutorialWindows[8] = loadAssetImage(familyImage(IMG_TUTORIAL_WINDOWS, 8));

  // The cursor starts on the last start block; start blocks are always owned.
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++)
      if (landKind[r][c] == LAND_START) {
        landScreen.cursorX = LAND_ORIGIN_X + LAND_CELL * c;
        landScreen.cursorY = LAND_ORIGIN_Y + LAND_CELL * r;
        landOwned[r][c] = 1;
      }
  landScreen.landState = LAND_BROWSE;
}

void resetLandScreenStart() {
  LandScreen& s = landScreen;
  s.startTime = nowMillis();
  s.fadeIn = 0;
  s.balloonOffset = s.balloonSpeed = 50;
  s.moneyOffset = s.moneySpeed = 30;
  s.decideHeld = s.cancelHeld = 1;
}
