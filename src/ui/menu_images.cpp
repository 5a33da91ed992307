#include "ui/menu_images.h"

#include <cstddef>
#include <cstdio>

#include "audio/sound_bank.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/save_game.h"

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
int32_t titleCheckImage = -1;

namespace {

// Until the first load every handle reads as missing.
template <size_t N> void clearHandles(int32_t (&a)[N]) {
  for (int32_t& h : a) h = -1;
}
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
  char path[64];
  optionWindowImage = loadImage("resource/t_tow_option.png");
  tutorialListImage = loadImage("resource/t_tow_tutorial.png");
  loadAssetStrip("resource/t_tow_tutorial_cover.png", tutorialCoverImages);
  for (int n = 0; n < 12; ++n) {
    std::snprintf(path, sizeof path, "resource/t_tow_tutorial_win_%02d.png", n + 1);
    tutorialWindows[n] = loadImage(path);
  }
}

void loadMenuImages() {
  char path[64];
  loadAssetStrip("resource//c_help.png", helpStripA, 22);
  titleLogoImage = loadImage("resource/t_title_logo.png");
  titleMenuImage = loadImage("resource/t_title_menu.png");
  townCommandImage = loadImage("resource/t_tow_command.png");
  titleBackgroundImage = loadImage("resource/t_bg_00.png");
  loadAssetStrip("resource/c_skill.png", skillIconImages);
  cursorImage = loadImage("resource/c_cursol.png");
  loadAssetStrip("resource/c_check_window.png", checkWindowImages);
  loadAssetStrip("resource//c_num_04.png", smallDigitImages);
  loadAssetStrip("resource//c_skill_window_00.png", skillWindowImages);
  loadAssetStrip("resource//t_cha_skill_00.png", skillNameImages);
  helpLine02Image = loadImage("resource/c_help_02.png");
  checkResultImage = loadImage("resource/t_check_res_01.png");
  dungeonListImage = loadImage("resource//t_dan_window_01.png");
  loadAssetStrip("resource//t_dan_window_02.png", dungeonRowCoverImages);
  dungeonClearedImage = loadImage("resource//t_dan_window_03.png");
  versionImage = loadImage("resource//t_version.png");
  progressMapBaseImage = loadImage("resource/t_qua_base.png");
  for (int p = 0; p < 9; ++p) {
    std::snprintf(path, sizeof path, "resource/t_qua_piece_%02d_01.png", p + 1);
    placeOpenImages[p] = loadImage(path);
  }
  for (int p = 0; p < 9; ++p) {
    std::snprintf(path, sizeof path, "resource/t_qua_piece_%02d_02.png", p + 1);
    placeClosedImages[p] = loadImage(path);
  }
  myPartyImage = loadImage("resource/t_tow_myparty.png");
  loadAssetStrip("resource/c_help.png", helpStripB, 22);
  loadTutorialImages();
  loadAssetStrip("resource/c_cha_banner_00.png", characterBannerImages);
  loadAssetStrip("resource/t_par_chara_name_00.png", partyListNameImages);
  loadAssetStrip("resource/t_par_name.png", partyNameImages);
  partyCheckImage = loadImage("resource/t_par_check.png");
  partyCommandImage = loadImage("resource/t_par_command.png");
  partyWindowImage = loadImage("resource/t_par_win_02.png");
  partyCompanionPanelImage = loadImage("resource/t_par_win_01.png");
  partyLeaderPanelImage = loadImage("resource/t_par_win_03.png");
  loadAssetStrip("resource/d_life.png", menuLifeIcons);
  staffBackgroundImage = loadImage("resource/t_staff_bg_01.png");
  staffScrollImage = loadImage("resource/t_staff_bg_02.png");
  titleCheckImage = loadImage("resource//c_check_title.png");
  loadUiSounds();
  refreshUnlocks();
}
