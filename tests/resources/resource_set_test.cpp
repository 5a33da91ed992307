// The dungeon image set loaded from the built default content: every table
// allocated and cut, released and allocated afresh per expedition, and
// missing files leaving -1 without harm.
#include "archive/archive.h"
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/tile_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/expedition_start.h"
#include "save/save_data.h"
#include "save/save_game.h"
#include "support/kit_fixture.h"
#include "front/new_game.h"
#include "ui/menu_images.h"

#include <filesystem>
#include <string>
#include <vector>


namespace fs = std::filesystem;

namespace {

// The handles pointer refers to the game's own global table and owns nothing. The count may be
// smaller than the table, as with itemWindows, where only the first ITEM_WINDOWS_LOADED slots are
// expected to hold an image.
struct Table {
  std::string name;
  const int32_t* handles;
  int count;
};

// Every table the loaders fill, with the number of slots that have a file.
std::vector<Table> loadedTables() {
  // The list copies the table pointers as they are at the call, so it must be built after a load:
  // releasing sets the heap tables to null and the next load allocates new ones. Single images
  // take part as tables of one slot through their address, and two-dimensional tables as one flat
  // run from their first element, so count covers all their rows together.
  std::vector<Table> t = {
      {"playerFrames", playerFrames, 24}, {"hitEffectFrames", hitEffectFrames, 6},
      {"playerSkillFrames", playerSkillFrames, 16}, {"darknessOverlays", darknessOverlays, 3},
      {"lifeIcons", lifeIcons, 2}, {"endingTexts", endingTexts, 5}, {"infoImages", infoImages, 3},
      {"skillIcons", skillIcons, 30}, {"skillBarCursor", skillBarCursor, 1}, {"itemIcons", itemIcons, 40},
      {"itemWindows", itemWindows, ITEM_WINDOWS_LOADED}, {"itemNames", itemNames, 36},
      {"skillWindows", skillWindows, 29}, {"dungeonMenuCursor", dungeonMenuCursor, 1}, {"menuWindow", menuWindow, 1},
      {"menuBanners", menuBanners, 11}, {"menuNames", menuNames, 11},
      {"trappedPlayerFrames", trappedPlayerFrames, 3}, {"lightSwitchFrames", lightSwitchFrames, 2},
      {"speedPanelFrames", speedPanelFrames, 3}, {"switchFrames", switchFrames, 3},
      {"jumpPadFrames", jumpPadFrames, 5}, {"scissorsFrames", scissorsFrames, 4}, {"gearFrames", gearFrames, 4},
      {"catapultFrames", catapultFrames, 16}, {"blockTilesA", blockTilesA, 100}, {"blockTilesB", blockTilesB, 48},
      {"blockTilesC", blockTilesC, 48}, {"switchDoorFrames", switchDoorFrames, 4},
      {"scissorsTrapImage", &scissorsTrapImage, 1}, {"treasureFrames", treasureFrames, 2},
      {"damageFrames", damageFrames, 4}, {"lampFrames", lampFrames, 2},
      {"breakableWallFrames", breakableWallFrames, 2}, {"electricDoorFrames", electricDoorFrames, 4},
      {"finaleEventImage", &finaleEventImage, 1}, {"finaleWhiteImage", &finaleWhiteImage, 1},
      {"symbolImages", symbolImages, 2}, {"resultLabelImages", resultLabelImages, 2},
      {"resultWindowImage", &resultWindowImage, 1}, {"gaugeImages", gaugeImages, 5},
      {"gaugeValueImage", &gaugeValueImage, 1}, {"whiteFlashImage", &whiteFlashImage, 1},
      {"dungeonNameCards", dungeonNameCards, 6}, {"perversenessFrames", perversenessFrames, 6},
      {"roseFrames", roseFrames, 4}, {"compassFrames", compassFrames, 4}, {"chainLinkImage", &chainLinkImage, 1},
      {"chainHeadFrames", chainHeadFrames, 8}, {"timeBombFrames", timeBombFrames, 8},
      {"statusIcons", statusIcons, 5}, {"strongBladeFrames", strongBladeFrames, 4},
      {"blockBreakBlockFrames", blockBreakBlockFrames, 20}, {"treasureSearchFrames", treasureSearchFrames, 10},
      {"lifeHealMaxFrames", lifeHealMaxFrames, 12}, {"healEffectFrames", healEffectFrames, 8},
      {"superArmorFrames", superArmorFrames, 12}, {"dashFrames", dashFrames, 28},
      {"blockBreakFrames", blockBreakFrames, 20}, {"secretFrames", secretFrames, 8},
      {"shineFrames", shineFrames, 3}, {"needleReleaseFrames", needleReleaseFrames, 20},
      {"floatEvasionFrames", floatEvasionFrames, 7}, {"timeBombSetFrames", timeBombSetFrames, 5},
      {"lifeHealFrames", lifeHealFrames, 18}, {"timeMagicFrames", timeMagicFrames, 21},
      {"timeMagicEffectFrames", timeMagicEffectFrames, 9}, {"speedUpFrames", speedUpFrames, 18},
      {"markFrames", &markFrames[0][0], 30}, {"throwFrames", throwFrames, 28},
      {"characterFireBulletFrames", characterFireBulletFrames, 40},
      {"fireBulletFrames", &fireBulletFrames[0][0], 16}, {"iceBulletFrames", &iceBulletFrames[0][0], 16},
      {"fireBulletHitFrames", &fireBulletHitFrames[0][0], 24},
      {"iceBulletHitFrames", &iceBulletHitFrames[0][0], 24},
      {"optionWindowImage", &optionWindowImage, 1}, {"tutorialListImage", &tutorialListImage, 1},
      {"tutorialCoverImages", tutorialCoverImages, 2}, {"tutorialWindows", tutorialWindows, 12},
      {"partyListNameImages", partyListNameImages, 14}, {"partyNameImages", partyNameImages, 13},
      {"characterBannerImages", characterBannerImages, 12}, {"titleBackgroundImage", &titleBackgroundImage, 1},
  };
  // The number in the name tells a failing digit strip from its neighbours, since the strips share
  // one array of pointers.
  for (int s = 0; s < DIGIT_STRIPS; ++s) t.push_back({"digitStrips " + std::to_string(s), digitStrips[s], 10});
  return t;
}

// The tables whose pointers become null on release. The vector holds copies of the pointers, so a
// caller must ask again after each load or release; an older list would still show the former
// addresses.
std::vector<const int32_t*> heapTables() {
  std::vector<const int32_t*> t = {playerFrames, hitEffectFrames, playerSkillFrames, darknessOverlays, lifeIcons,
                                   endingTexts,  infoImages,      skillIcons,        skillBarCursor,  itemIcons,
                                   itemWindows,  itemNames,       skillWindows,      dungeonMenuCursor,       menuWindow,
                                   menuBanners,  menuNames};
  for (int32_t* d : digitStrips) t.push_back(d);
  return t;
}

// Only the return value counts here, 0 for a handle with a live image, so no size is asked for. An
// empty slot's -1 gives false.
bool valid(int32_t h) { return getImageSize(h, nullptr, nullptr) == 0; }

// As the dungeon's load step does it: the images, then the expedition's start.
void loadDungeonSet() {
  loadDungeonTiles();
  loadDungeonImages();
  startExpedition();
}

// The plain resource tree of the built default content, or empty.
fs::path builtResources() {
  // The order is a preference: when both trees exist, content-plain is used. The empty path at the
  // end is what makes the fixture skip its tests.
  for (const char* root : {"content-plain", "content"}) {
    fs::path r = fs::path(FENNROW_BINARY_DIR) / root / "resource";
    if (fs::is_directory(r)) return r;
  }
  return {};
}

// Gives each test a new game and a known set of resource files. A test links the files it wants
// and then loads, so it decides by itself which images are missing.
class ResourceSetTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    resources = builtResources();
    // The skip leaves SetUp at once, so the new-game reset is not reached and the test body does
    // not run. TearDown still runs, and releases tables that this test never loaded.
    if (resources.empty()) GTEST_SKIP() << "the default content is not built";
    resetToNewGame();
  }
  void TearDown() override {
    // This can be the second release in a row, because the expedition test has already released
    // its tables by then. The release therefore has to accept null tables.
    releaseDungeonTables();
    KitTest::TearDown();
  }
  // Links every built resource file into the test directory except the named ones.
  void linkResources(const std::vector<std::string>& without = {}) {
    fs::create_directories("resource");
    for (const fs::directory_entry& e : fs::directory_iterator(resources)) {
      std::string name = e.path().filename().string();
      bool skip = false;
      // Names are compared whole, extension included. A name that matches no file excludes
      // nothing, and the test then fails later on a slot that is unexpectedly filled.
      for (const std::string& w : without) skip = skip || name == w;
      // Creating a link that already exists throws, so a test can link the files only once.
      if (!skip) fs::create_symlink(e.path(), fs::path("resource") / name);
    }
  }
  fs::path resources;
};

TEST_F(ResourceSetTest, EveryTableIsAllocatedAndEveryStripCut) {
  linkResources();
  loadDungeonSet();
  for (const Table& t : loadedTables()) {
    // A null table has to end the test here, because the next loop reads through the pointer.
    ASSERT_NE(t.handles, nullptr) << t.name;
    for (int i = 0; i < t.count; ++i) EXPECT_TRUE(valid(t.handles[i])) << t.name << " " << i;
  }
  // 40 item-window slots, the 36 treasures loaded and four spares left empty.
  for (int i = ITEM_WINDOWS_LOADED; i < ITEM_WINDOW_SLOTS; ++i) EXPECT_EQ(itemWindows[i], -1) << i;
  // Strips are cut at their tile size.
  int w = 0, h = 0;
  getImageSize(fireBulletHitFrames[1][5], &w, &h);
  // Width and height are packed into one number so that one comparison checks both: 76 by 48
  // becomes 76048. This is unambiguous as long as heights stay below 1000.
  EXPECT_EQ(w * 1000 + h, 76 * 1000 + 48);
  getImageSize(treasureFrames[1], &w, &h);
  EXPECT_EQ(w * 1000 + h, 32 * 1000 + 64);
  getImageSize(digitStrips[4][9], &w, &h);
  EXPECT_EQ(w * 1000 + h, 21 * 1000 + 26);
  EXPECT_EQ(exitLatches.wayOut, 1);
}

TEST_F(ResourceSetTest, EachExpeditionAllocatesAfreshAndClearsItsStartState) {
  linkResources();
  // The second round starts from the null tables that the first one left behind, so a loader that
  // allocated only once would fail in it.
  for (int expeditionNumber = 0; expeditionNumber < 2; ++expeditionNumber) {
    // The state is made dirty before each load, so the zeros found afterwards can only come from
    // the load. Flag 9 is the control: it sits next to the two that are cleared and must keep its
    // 1.
    saveData.tutorialShown[9] = saveData.tutorialShown[10] = saveData.tutorialShown[11] = 1;
    expedition.currentFloor = 7;
    endingRequested = 1;
    loadDungeonSet();
    for (const int32_t* t : heapTables()) ASSERT_NE(t, nullptr);
    // Slot 23 is the last of the 24 player frames, so the strip was cut to its end in this round
    // too.
    EXPECT_TRUE(valid(playerFrames[23]));
    EXPECT_EQ(saveData.tutorialShown[10], 0);
    EXPECT_EQ(saveData.tutorialShown[11], 0);
    EXPECT_EQ(saveData.tutorialShown[9], 1) << "other tutorials stay shown";
    EXPECT_EQ(expedition.currentFloor, 0);
    EXPECT_EQ(endingRequested, 0);
    // Leaving the land screen: images freed in bulk, tables released.
    deleteAllImages();
    releaseDungeonTables();
    // The list is built again here because the one checked after the load holds the old addresses,
    // which never turn null.
    for (const int32_t* t : heapTables()) EXPECT_EQ(t, nullptr);
  }
}

TEST_F(ResourceSetTest, StopsThePreviousExpeditionsMusic) {
  linkResources();
  createSoundBank();
  // The flags are set by hand and nothing really plays; the test only watches which of them the
  // load clears. The sound bank has to exist before they can be written.
  soundBank.musicPlaying[4] = 1;  // dungeon 3's music
  soundBank.introPlaying[2] = 1;  // and its intro
  soundBank.musicPlaying[13] = 1;
  soundBank.musicPlaying[15] = 1;
  soundBank.musicPlaying[10] = 1; // not a dungeon tune
  // At this point the field still names the expedition that is ending. With 3 here the load has to
  // clear music flag 4 and intro flag 2, so the two are counted from different starting points.
  expedition.dungeon = 3;
  loadDungeonSet();
  EXPECT_EQ(soundBank.musicPlaying[4], 0);
  EXPECT_EQ(soundBank.introPlaying[2], 0);
  EXPECT_EQ(soundBank.musicPlaying[13], 0);
  EXPECT_EQ(soundBank.musicPlaying[15], 0);
  EXPECT_EQ(soundBank.musicPlaying[10], 1);
  EXPECT_EQ(expedition.dungeon, 3) << "kept until the loop takes the new one";
}

TEST_F(ResourceSetTest, MissingFilesLeaveEmptySlotsAndTheRestLoads) {
  // Each missing file empties one group checked below. A file that is cut into a strip takes all
  // its frames with it, such as the 24 player frames, while a file with a single image costs one
  // slot, such as darkness overlay 1.
  linkResources({"d_chara_01.png", "d_gra_03_.png", "d_item_window_00.png", "d_FireBulettEffect_r.png",
                 "c_num_05.png", "torabasami.png"});
  loadDungeonSet();
  for (int i = 0; i < 24; ++i) EXPECT_EQ(playerFrames[i], -1);
  EXPECT_EQ(darknessOverlays[1], -1);
  // The overlays on both sides of the missing one come from files of their own, so one failed load
  // must neither stop the loop nor shift later images into the gap.
  EXPECT_TRUE(valid(darknessOverlays[0]) && valid(darknessOverlays[2]));
  for (int i = 0; i < ITEM_WINDOW_SLOTS; ++i) EXPECT_EQ(itemWindows[i], -1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fireBulletHitFrames[1][i], -1);
  // Another row of the same table still loads, so the loss stays within the row whose file is
  // missing.
  EXPECT_TRUE(valid(fireBulletHitFrames[3][0]));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(digitStrips[2][i], -1);
  EXPECT_TRUE(valid(digitStrips[3][0]));
  EXPECT_EQ(scissorsTrapImage, -1);
  EXPECT_TRUE(valid(hitEffectFrames[0]));
  // There is nothing to compare here: the check is that the call returns.
  drawImage(0, 0, playerFrames[0], 1); // drawing an empty slot does nothing
}

TEST_F(ResourceSetTest, AnEmptyResourceDirectoryStillGivesEveryTable) {
  // No file is linked in this test, so every load fails. The tables must still be allocated, and
  // each slot must hold -1 rather than whatever the fresh memory contained.
  loadDungeonSet();
  for (const Table& t : loadedTables()) {
    ASSERT_NE(t.handles, nullptr) << t.name;
    for (int i = 0; i < t.count; ++i) EXPECT_EQ(t.handles[i], -1) << t.name << " " << i;
  }
}

} // namespace
