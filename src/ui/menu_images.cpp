/*
 * Holds the image handles of the front-end screens and fills them from the asset list. The handles
 * are plain globals which the screens read directly, with -1 for a missing image. Static
 * initialisation marks them missing, and loadMenuImages then assigns the whole set, taking the
 * tutorial images through a loader that can also be called alone.
 */
#include "ui/menu_images.h"

#include <cstddef>
#include <cstdio>

#include "audio/sound_bank.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/save_game.h"

// An array without an initialiser starts as zeros, which would not read as missing; handlesCleared
// below sets it to -1.
int32_t helpStripA[22];
int32_t titleLogoImage = -1;
int32_t titleMenuImage = -1;
int32_t townCommandImage = -1;
int32_t titleBackgroundImage = -1;
int32_t skillIconImages[30];
int32_t cursorImage = -1;
int32_t checkWindowImages[5];
int32_t smallDigitImages[10];
int32_t skillWindowImages[29];
int32_t skillNameImages[29];
int32_t helpLine02Image = -1;
int32_t checkResultImage = -1;
int32_t dungeonListImage = -1;
int32_t dungeonRowCoverImages[2];
int32_t dungeonClearedImage = -1;
int32_t versionImage = -1;
int32_t progressMapBaseImage = -1;
int32_t placeOpenImages[9];
int32_t placeClosedImages[9];
int32_t myPartyImage = -1;
int32_t townMoneyImage = -1;
int32_t partyFullLineImage = -1;
// Filled from the same strip asset as helpStripA, with the same frame numbers; the tutorial list
// draws its frames 1 and 11 from this copy.
int32_t helpStripB[22];
int32_t optionWindowImage = -1;
int32_t tutorialListImage = -1;
int32_t tutorialCoverImages[2];
int32_t tutorialWindows[12];
int32_t characterBannerImages[12];
int32_t partyListNameImages[14];
int32_t partyNameImages[13];
int32_t partyCheckImage = -1;
int32_t partyCommandImage = -1;
int32_t partyWindowImage = -1;
int32_t partyCompanionPanelImage = -1;
int32_t partyLeaderPanelImage = -1;
int32_t menuLifeIcons[2];
int32_t staffBackgroundImage = -1;
int32_t staffScrollImage = -1;
int32_t staffCreditsImage = -1;
// This array carries its own -1 values and so needs no line in handlesCleared.
int32_t titleCheckImages[2] = {-1, -1};

namespace {

// Until the first load every handle reads as missing.
template <size_t N> void clearHandles(int32_t (&a)[N]) {
  // The array is taken by reference, so its length N is deduced and a change of size needs no edit
  // here.
  for (int32_t& h : a) h = -1;
}
// The lambda runs once during static initialisation and only its side effect matters, hence the
// unused flag. A new handle array needs a line here or its own initialiser.
[[maybe_unused]] const bool handlesCleared = [] {
  clearHandles(helpStripA);
  clearHandles(skillIconImages);
  clearHandles(checkWindowImages);
  clearHandles(smallDigitImages);
  clearHandles(skillWindowImages);
  clearHandles(skillNameImages);
  clearHandles(dungeonRowCoverImages);
  clearHandles(placeOpenImages);
  clearHandles(placeClosedImages);
  clearHandles(helpStripB);
  clearHandles(tutorialCoverImages);
  clearHandles(tutorialWindows);
  clearHandles(characterBannerImages);
  clearHandles(partyListNameImages);
  clearHandles(partyNameImages);
  clearHandles(menuLifeIcons);
  return true;
}();

} // namespace

void loadTutorialImages() {
  optionWindowImage = loadAssetImage(IMG_OPTION_WINDOW);
  tutorialListImage = loadAssetImage(IMG_TUTORIAL_LIST);
  loadAssetStrip(IMG_TUTORIAL_COVERS, tutorialCoverImages);
  // All 12 windows are loaded, though the tutorial list offers only the first 10, because the
  // dungeon opens the other two.
  for (int n = 0; n < 12; ++n) tutorialWindows[n] = loadAssetImage(familyImage(IMG_TUTORIAL_WINDOWS, n));
}

void loadMenuImages() {
  loadAssetStrip(IMG_HELP_STRIP, helpStripA, 22);
  titleLogoImage = loadAssetImage(IMG_TITLE_LOGO);
  titleMenuImage = loadAssetImage(IMG_TITLE_MENU);
  townCommandImage = loadAssetImage(IMG_TOWN_COMMAND);
  titleBackgroundImage = loadAssetImage(IMG_BACKGROUND);
  loadAssetStrip(IMG_SKILL_ICONS, skillIconImages);
  cursorImage = loadAssetImage(IMG_CURSOR);
  loadAssetStrip(IMG_CHECK_WINDOWS, checkWindowImages);
  loadAssetStrip(IMG_DIGITS_04, smallDigitImages);
  loadAssetStrip(IMG_SKILL_WINDOWS, skillWindowImages);
  loadAssetStrip(IMG_SKILL_NAMES, skillNameImages);
  helpLine02Image = loadAssetImage(IMG_HELP_LINE);
  checkResultImage = loadAssetImage(IMG_CHECK_RESULT);
  dungeonListImage = loadAssetImage(IMG_DUNGEON_LIST);
  loadAssetStrip(IMG_DUNGEON_ROW_COVERS, dungeonRowCoverImages);
  dungeonClearedImage = loadAssetImage(IMG_DUNGEON_CLEARED);
  versionImage = loadAssetImage(IMG_VERSION);
  progressMapBaseImage = loadAssetImage(IMG_PROGRESS_MAP);
  // Open and closed pieces alternate in the family, so place 4 takes piece 8 when open and piece 9
  // when closed.
  for (int p = 0; p < 9; ++p) placeOpenImages[p] = loadAssetImage(familyImage(IMG_PLACE_PIECES, 2 * p));
  for (int p = 0; p < 9; ++p) placeClosedImages[p] = loadAssetImage(familyImage(IMG_PLACE_PIECES, 2 * p + 1));
  myPartyImage = loadAssetImage(IMG_MY_PARTY);
  townMoneyImage = loadAssetImage(IMG_TOWN_MONEY);
  partyFullLineImage = loadAssetImage(IMG_PARTY_FULL_LINE);
  // The strip is loaded a second time, into handles of its own. Both calls give the count 22,
  // which must match the length of the two arrays.
  loadAssetStrip(IMG_HELP_STRIP, helpStripB, 22);
  loadTutorialImages();
  loadAssetStrip(IMG_CHARACTER_BANNERS, characterBannerImages);
  loadAssetStrip(IMG_PARTY_LIST_NAMES, partyListNameImages);
  loadAssetStrip(IMG_PARTY_NAMES, partyNameImages);
  partyCheckImage = loadAssetImage(IMG_PARTY_CHECK);
  partyCommandImage = loadAssetImage(IMG_PARTY_COMMAND);
  partyWindowImage = loadAssetImage(IMG_PARTY_WINDOW);
  partyCompanionPanelImage = loadAssetImage(IMG_PARTY_COMPANION_PANEL);
  partyLeaderPanelImage = loadAssetImage(IMG_PARTY_LEADER_PANEL);
  loadAssetStrip(IMG_LIFE_ICONS, menuLifeIcons);
  staffBackgroundImage = loadAssetImage(IMG_STAFF_BACKGROUND);
  staffScrollImage = loadAssetImage(IMG_STAFF_SCROLL);
  staffCreditsImage = loadAssetImage(IMG_STAFF_CREDITS);
  loadAssetStrip(IMG_TITLE_CHECK, titleCheckImages);
  // The interface sounds are loaded along with the pictures, so each call to this function loads
  // them again too.
  loadUiSounds();
  refreshUnlocks();
}
