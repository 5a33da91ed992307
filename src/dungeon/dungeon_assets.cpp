// The dungeon's image set: the player, the summary and finale images, the
// gauges and the front-end images the dungeon also draws. The tables they
// fill are in dungeon/records/dungeon_images.cpp.
#include "dungeon/dungeon_assets.h"

#include <cstdio>

#include "platform/platform.h"
#include "resources/asset_list.h"
#include "resources/image_tables.h"
#include "ui/menu_images.h"

namespace {

// The position in this list is the index into digitStrips, so reordering it changes which digits
// each index draws.
constexpr ImageId DIGIT_FILES[DIGIT_STRIPS] = {IMG_DIGITS_03, IMG_DIGITS_04, IMG_DIGITS_05, IMG_DIGITS_06,
                                                IMG_DIGITS_07};

// Fills the front-end's own tables in place, without newHandleTable, and runs last in
// loadDungeonImages.
void loadFrontEndImagesForDungeon() {
  // Windows 0 and 1 open the first dungeon frame, so they are reloaded too.
  loadTutorialImages();
  loadAssetStrip(IMG_PARTY_LIST_NAMES, partyListNameImages);
  loadAssetStrip(IMG_PARTY_NAMES, partyNameImages);
  // The same strip also fills menuBanners in loadDungeonMenuImages, so a change to its frames
  // touches both tables.
  loadAssetStrip(IMG_CHARACTER_BANNERS, characterBannerImages);
  loadAssetStrip(IMG_DUNGEON_CARDS, dungeonNameCards);
  titleBackgroundImage = loadAssetImage(IMG_BACKGROUND);
}

} // namespace

void loadPlayerImages() {
  // The table sizes here are told to newHandleTable only; loadAssetStrip gets just the pointer, so
  // a strip's frame count and its table size must change together.
  loadAssetStrip(IMG_PLAYER, newHandleTable(&playerFrames, 24));
  loadAssetStrip(IMG_HIT_EFFECTS, newHandleTable(&hitEffectFrames, 6));
  loadAssetStrip(IMG_PLAYER_SKILL, newHandleTable(&playerSkillFrames, 16));
  // Three single images share one table, so their order is set here by hand: 0 the floor, 1 the
  // lamp out, 2 the lamp lit.
  int32_t* dark = newHandleTable(&darknessOverlays, 3);
  dark[0] = loadAssetImage(IMG_DARK_FLOOR);
  dark[1] = loadAssetImage(IMG_DARK_LAMP_OUT);
  dark[2] = loadAssetImage(IMG_DARK_LAMP_LIT);
  loadAssetStrip(IMG_LIFE_ICONS, newHandleTable(&lifeIcons, 2));
}

void loadDungeonImages() {
  int32_t* texts = newHandleTable(&endingTexts, 5);
  // The ending texts are separate images of one family, not frames of a strip, so each is loaded
  // by its number n.
  for (int n = 0; n < 5; ++n) texts[n] = loadAssetImage(familyImage(IMG_ENDING_TEXTS, n));
  finaleEventImage = loadAssetImage(IMG_FINALE_EVENT);
  finaleWhiteImage = loadAssetImage(IMG_FINALE_WHITE);
  for (int s = 0; s < DIGIT_STRIPS; ++s)
    loadAssetStrip(DIGIT_FILES[s], newHandleTable(&digitStrips[s], 10));
  loadAssetStrip(IMG_SYMBOLS, symbolImages);
  loadAssetStrip(IMG_RESULT_LABELS, resultLabelImages);
  resultWindowImage = loadAssetImage(IMG_RESULT_WINDOW);
  // The slot number is not the number in the image's name: slots 0 and 3 both take IMG_GAUGE_3,
  // and slot 1 takes IMG_GAUGE_1.
  const ImageId gauges[5] = {IMG_GAUGE_3, IMG_GAUGE_1, IMG_GAUGE_2, IMG_GAUGE_3, IMG_GAUGE_4};
  for (int g = 0; g < 5; ++g) gaugeImages[g] = loadAssetImage(gauges[g]);
  gaugeValueImage = loadAssetImage(IMG_GAUGE_VALUE);
  whiteFlashImage = loadAssetImage(IMG_SHINE_WINDOW);
  fadeImage = loadAssetImage(IMG_FADE);
  exitNoticeImage = loadAssetImage(IMG_EXIT_NOTICE);

  loadPlayerImages();
  loadSkillImages();
  loadDungeonMenuImages();

  loadFrontEndImagesForDungeon();
}
