// The front-end image set: title, town, party, options, tutorial and
// staff-roll images. Loaded by loadMenuImages at start-up and
// whenever the land screen is left; -1 where a file is missing.
#pragma once

#include <cstdint>

extern int32_t helpStripA[22];         // "resource//c_help.png", 640 x 30 frames
extern int32_t titleLogoImage;         // "resource/t_title_logo.png"
extern int32_t titleMenuImage;         // "resource/t_title_menu.png"
extern int32_t townCommandImage;       // "resource/t_tow_command.png"
extern int32_t titleBackgroundImage;   // "resource/t_bg_00.png"
extern int32_t skillIconImages[30];    // "resource/c_skill.png", tile s + 1 for skill s
extern int32_t cursorImage;            // "resource/c_cursol.png"
extern int32_t checkWindowImages[5];   // "resource/c_check_window.png"
extern int32_t smallDigitImages[10];   // "resource//c_num_04.png", digit n is tile n
extern int32_t skillWindowImages[29];  // "resource//c_skill_window_00.png"
extern int32_t skillNameImages[29];    // "resource//t_cha_skill_00.png"
extern int32_t helpLine02Image;        // "resource/c_help_02.png"
extern int32_t checkResultImage;       // "resource/t_check_res_01.png"
extern int32_t dungeonListImage;       // "resource//t_dan_window_01.png"
extern int32_t dungeonRowCoverImages[2]; // "resource//t_dan_window_02.png"
extern int32_t dungeonClearedImage;    // "resource//t_dan_window_03.png"
extern int32_t versionImage;           // "resource//t_version.png"
extern int32_t progressMapBaseImage;   // "resource/t_qua_base.png"
extern int32_t placeOpenImages[9];     // "resource/t_qua_piece_0N_01.png"
extern int32_t placeClosedImages[9];   // "resource/t_qua_piece_0N_02.png"
extern int32_t myPartyImage;           // "resource/t_tow_myparty.png"
extern int32_t helpStripB[22];         // "resource/c_help.png", 640 x 30 frames
extern int32_t optionWindowImage;      // "resource/t_tow_option.png"
extern int32_t tutorialListImage;      // "resource/t_tow_tutorial.png"
extern int32_t tutorialCoverImages[2]; // "resource/t_tow_tutorial_cover.png"
extern int32_t tutorialWindows[12];    // "resource/t_tow_tutorial_win_01.png" .. _12
extern int32_t characterBannerImages[12]; // "resource/c_cha_banner_00.png", tile c for character c
extern int32_t partyListNameImages[14];   // "resource/t_par_chara_name_00.png"
extern int32_t partyNameImages[13];       // "resource/t_par_name.png"
extern int32_t partyCheckImage;        // "resource/t_par_check.png"
extern int32_t partyCommandImage;      // "resource/t_par_command.png"
extern int32_t partyWindowImage;       // "resource/t_par_win_02.png"
extern int32_t partyCompanionPanelImage; // "resource/t_par_win_01.png"
extern int32_t partyLeaderPanelImage;  // "resource/t_par_win_03.png"
extern int32_t menuLifeIcons[2];       // "resource/d_life.png"
extern int32_t staffBackgroundImage;   // "resource/t_staff_bg_01.png"
extern int32_t staffScrollImage;       // "resource/t_staff_bg_02.png"
extern int32_t titleCheckImage;        // "resource//c_check_title.png"

// The option window and the tutorial list, covers and windows; also loaded
// with the dungeon, whose first frames open tutorial windows.
void loadTutorialImages();
// Loads the whole front-end set (with the interface sounds), then
// refreshUnlocks.
void loadMenuImages();
