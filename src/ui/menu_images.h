// The front-end image set: title, town, party, options, tutorial and
// staff-roll images. Loaded by loadMenuImages at start-up and
// whenever the land screen is left; -1 where a file is missing.
#pragma once

#include <cstdint>

extern int32_t helpStripA[22];         // IMG_HELP_STRIP, 640 x 30 frames
extern int32_t titleLogoImage;         // IMG_TITLE_LOGO
extern int32_t titleMenuImage;         // IMG_TITLE_MENU
extern int32_t townCommandImage;       // IMG_TOWN_COMMAND
extern int32_t titleBackgroundImage;   // IMG_BACKGROUND
extern int32_t skillIconImages[30];    // IMG_SKILL_ICONS, tile s + 1 for skill s
extern int32_t cursorImage;            // IMG_CURSOR
extern int32_t checkWindowImages[5];   // IMG_CHECK_WINDOWS
extern int32_t smallDigitImages[10];   // IMG_DIGITS_04, digit n is tile n
extern int32_t skillWindowImages[29];  // IMG_SKILL_WINDOWS
extern int32_t skillNameImages[29];    // IMG_SKILL_NAMES
extern int32_t helpLine02Image;        // IMG_HELP_LINE
extern int32_t checkResultImage;       // IMG_CHECK_RESULT
extern int32_t dungeonListImage;       // IMG_DUNGEON_LIST
extern int32_t dungeonRowCoverImages[2]; // IMG_DUNGEON_ROW_COVERS
extern int32_t dungeonClearedImage;    // IMG_DUNGEON_CLEARED
extern int32_t versionImage;           // IMG_VERSION
extern int32_t progressMapBaseImage;   // IMG_PROGRESS_MAP
extern int32_t placeOpenImages[9];     // IMG_PLACE_PIECES 2p
extern int32_t placeClosedImages[9];   // IMG_PLACE_PIECES 2p + 1
extern int32_t myPartyImage;           // IMG_MY_PARTY
extern int32_t townMoneyImage;         // IMG_TOWN_MONEY
extern int32_t partyFullLineImage;     // IMG_PARTY_FULL_LINE
extern int32_t helpStripB[22];         // IMG_HELP_STRIP, 640 x 30 frames
extern int32_t optionWindowImage;      // IMG_OPTION_WINDOW
extern int32_t tutorialListImage;      // IMG_TUTORIAL_LIST
extern int32_t tutorialCoverImages[2]; // IMG_TUTORIAL_COVERS
extern int32_t tutorialWindows[12];    // IMG_TUTORIAL_WINDOWS, window n at n
extern int32_t characterBannerImages[12]; // IMG_CHARACTER_BANNERS, tile c for character c
extern int32_t partyListNameImages[14];   // IMG_PARTY_LIST_NAMES
extern int32_t partyNameImages[13];       // IMG_PARTY_NAMES
extern int32_t partyCheckImage;        // IMG_PARTY_CHECK
extern int32_t partyCommandImage;      // IMG_PARTY_COMMAND
extern int32_t partyWindowImage;       // IMG_PARTY_WINDOW
extern int32_t partyCompanionPanelImage; // IMG_PARTY_COMPANION_PANEL
extern int32_t partyLeaderPanelImage;  // IMG_PARTY_LEADER_PANEL
extern int32_t menuLifeIcons[2];       // IMG_LIFE_ICONS
extern int32_t staffBackgroundImage;   // IMG_STAFF_BACKGROUND
extern int32_t staffScrollImage;       // IMG_STAFF_SCROLL
extern int32_t staffCreditsImage;      // IMG_STAFF_CREDITS
extern int32_t titleCheckImages[2];    // IMG_TITLE_CHECK: without a save, with one

// The option window and the tutorial list, covers and windows; also loaded
// with the dungeon, whose first frames open tutorial windows.
void loadTutorialImages();
// Loads the whole front-end set (with the interface sounds), then
// refreshUnlocks.
void loadMenuImages();
