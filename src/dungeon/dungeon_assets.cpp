// The dungeon's image set: the player, the summary and finale images, the
// gauges and the front-end images the dungeon also draws; the heap tables
// and their release.
#include "dungeon/dungeon_assets.h"

#include <cstdio>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/expedition_state.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "resources/image_tables.h"
#include "ui/menu_images.h"

int32_t* playerFrames = nullptr;
int32_t* hitEffectFrames = nullptr;
int32_t* playerSkillFrames = nullptr;
int32_t* darknessOverlays = nullptr;
int32_t* lifeIcons = nullptr;
int32_t* endingTexts = nullptr;
int32_t* digitStrips[DIGIT_STRIPS] = {};
int32_t* infoImages = nullptr;
int32_t* skillIcons = nullptr;
int32_t* skillMenuCursor = nullptr;
int32_t* itemIcons = nullptr;
int32_t* itemWindows = nullptr;
int32_t* itemNames = nullptr;
int32_t* skillWindows = nullptr;
int32_t* menuCursorImages = nullptr;
int32_t* menuWindow = nullptr;
int32_t* menuBanners = nullptr;
int32_t* menuNames = nullptr;

int32_t finaleEventImage = -1;
int32_t finaleWhiteImage = -1;
int32_t symbolImages[2] = {-1, -1};
int32_t resultLabelImages[2] = {-1, -1};
int32_t resultWindowImage = -1;
int32_t gaugeImages[5] = {-1, -1, -1, -1, -1};
int32_t gaugeValueImage = -1;
int32_t shineWindowImage = -1;
int32_t fadeImage = -1;
int32_t exitNoticeImage = -1;
const int32_t* summaryHelpFrames = nullptr;
int32_t dungeonNameCards[6] = {-1, -1, -1, -1, -1, -1};

namespace {

constexpr int MUSIC_PANIC_LAST = 13;
constexpr int MUSIC_UNUSED_LAST = 15;

constexpr const char* DIGIT_FILES[DIGIT_STRIPS] = {
    "resource//c_num_03.png", "resource//c_num_04.png", "resource//c_num_05.png",
    "resource//c_num_06.png", "resource//c_num_07.png",
};

void stopFlaggedMusic(int slot) {
  if (!soundBank.musicPlaying[slot]) return;
  soundBank.musicPlaying[slot] = 0;
  if (soundBank.musicHandles) stopSound(soundBank.musicHandles[slot]);
}

void loadFrontEndImagesForDungeon() {
  // Windows 0 and 1 open the first dungeon frame, so they are reloaded too.
  loadTutorialImages();
  loadAssetStrip("resource/t_par_chara_name_00.png", partyListNameImages);
  loadAssetStrip("resource/t_par_name.png", partyNameImages);
  loadAssetStrip("resource/c_cha_banner_00.png", characterBannerImages);
  loadAssetStrip("resource/d_danjonWondow.png", dungeonNameCards);
  titleBackgroundImage = loadImage("resource/t_bg_00.png");
}

} // namespace

void loadPlayerImages() {
  loadAssetStrip("resource//d_chara_01.png", newHandleTable(&playerFrames, 24));
  loadAssetStrip("resource//d_hit_effects.png", newHandleTable(&hitEffectFrames, 6));
  loadAssetStrip("resource//d_chara_02.png", newHandleTable(&playerSkillFrames, 16));
  int32_t* dark = newHandleTable(&darknessOverlays, 3);
  dark[0] = loadImage("resource//d_gra_01_.png");
  dark[1] = loadImage("resource//d_gra_03_.png");
  dark[2] = loadImage("resource//d_gra_02_.png");
  loadAssetStrip("resource//d_life.png", newHandleTable(&lifeIcons, 2));
}

void loadDungeonImages() {
  endingRequested = 0;
  // The previous expedition's music; dungeon n plays slot n + 1.
  stopMusic(expedition.dungeon + 1);
  stopFlaggedMusic(MUSIC_PANIC_LAST);
  stopFlaggedMusic(MUSIC_UNUSED_LAST);
  resetExpeditionStart();

  char path[64];
  int32_t* texts = newHandleTable(&endingTexts, 5);
  for (int n = 0; n < 5; ++n) {
    std::snprintf(path, sizeof path, "resource//ed_text_%02d.png", n + 1);
    texts[n] = loadImage(path);
  }
  finaleEventImage = loadImage("resource//ed_event_01.png");
  finaleWhiteImage = loadImage("resource//ed_white.png");
  for (int s = 0; s < DIGIT_STRIPS; ++s)
    loadAssetStrip(DIGIT_FILES[s], newHandleTable(&digitStrips[s], 10));
  loadAssetStrip("resource//c_symbol_01.png", symbolImages);
  loadAssetStrip("resource//t_res_parts_01.png", resultLabelImages);
  resultWindowImage = loadImage("resource//t_res_window.png");
  const char* gauges[5] = {"resource//d_gauge_03.png", "resource//d_gauge_01.png", "resource//d_gauge_02.png",
                           "resource//d_gauge_03.png", "resource//d_gauge_04.png"};
  for (int g = 0; g < 5; ++g) gaugeImages[g] = loadImage(gauges[g]);
  gaugeValueImage = loadImage("resource//d_gaugeValue.png");
  shineWindowImage = loadImage("resource//d_shineWindow.png");
  fadeImage = loadImage("resource//d_fade.png");
  exitNoticeImage = loadImage("resource//d_exit_notice.png");

  loadPlayerImages();
  loadSkillImages();
  loadDungeonMenuImages();

  loadFrontEndImagesForDungeon();
}

void releaseDungeonTables() {
  int32_t** tables[] = {&playerFrames, &hitEffectFrames, &playerSkillFrames, &darknessOverlays, &lifeIcons,
                        &endingTexts,  &infoImages,      &skillIcons,        &skillMenuCursor,  &itemIcons,
                        &itemWindows,  &itemNames,       &skillWindows,      &menuCursorImages,       &menuWindow,
                        &menuBanners,  &menuNames};
  for (int32_t** t : tables) freeHandleTable(t);
  for (int32_t*& d : digitStrips) freeHandleTable(&d);
}
