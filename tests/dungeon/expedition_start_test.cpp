// An expedition started without a single picture: what the last one left
// behind is gone, and the rules play on from the start as in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/game_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/dungeon_records.h"
#include "dungeon/expedition_start.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/tiles/tile_interactions.h"
#include "save/save_data.h"
#include "support/kit_fixture.h"

namespace {

class ExpeditionStart : public testing::Test {
protected:
  void SetUp() override {
    resetDungeonRecords();
    freshLoneExpedition();
    releaseDungeonTables(); // no picture of the dungeon at all
  }
  void TearDown() override { resetDungeonRecords(); }
};

bool listed(int32_t skill) {
  return std::find(std::begin(skillList.ids), std::end(skillList.ids), skill) != std::end(skillList.ids);
}

} // namespace

TEST_F(ExpeditionStart, LeavesNothingOfTheLastExpeditionAndLoadsNoPicture) {
  // What a finished expedition into dungeon 2 leaves behind.
  expedition.dungeon = 2;
  expedition.currentFloor = 7;
  expedition.deepestFloorThisRun = 9;
  endingRequested = 1;
  dungeonGauge.level = 60;
  dungeonMenu.menuSlide = 0;
  dungeonMenu.cursorInItems = 0;
  chain.chainThrown = 1;
  std::fill(std::begin(skillList.ids), std::end(skillList.ids), SKILL_ESCAPE);
  saveData.tutorialShown[9] = saveData.tutorialShown[10] = saveData.tutorialShown[11] = 1;
  // The next party: the leader and a companion with one open slot.
  saveData.partySlots[0] = 4;
  saveData.characters[4].skillSlotOpen[0] = 1;
  saveData.characters[4].skills[0] = SKILL_HEAL;
  saveData.characters[4].skills[1] = SKILL_STEALTH; // slot not open

  startExpedition();

  EXPECT_EQ(endingRequested, 0);
  EXPECT_EQ(expedition.currentFloor, 0);
  EXPECT_EQ(expedition.deepestFloorThisRun, 0);
  EXPECT_EQ(expedition.dungeon, 2) << "kept until the loop takes the new one";
  EXPECT_EQ(dungeonGauge.level, 0);
  EXPECT_EQ(dungeonMenu.menuSlide, MENU_HIDDEN);
  EXPECT_EQ(dungeonMenu.cursorInItems, 1);
  EXPECT_EQ(chain.chainThrown, 0) << "no skill effect runs on";
  EXPECT_TRUE(listed(SKILL_HEAL));
  EXPECT_FALSE(listed(SKILL_STEALTH));
  EXPECT_FALSE(listed(SKILL_ESCAPE));
  EXPECT_EQ(saveData.tutorialShown[10], 0);
  EXPECT_EQ(saveData.tutorialShown[11], 0);
  EXPECT_EQ(saveData.tutorialShown[9], 1) << "other tutorials stay shown";
  EXPECT_EQ(playerFrames, nullptr);
  EXPECT_EQ(skillIcons, nullptr);
  EXPECT_EQ(menuWindow, nullptr);
}

TEST_F(ExpeditionStart, TheWayOutItStartsOnActsOnlyOnceSteppedOff) {
  // Deep enough that the way out would let the party leave at once.
  startExpedition();
  loadFixture(walledDungeon());
  standOn(0, 2, 2);
  expedition.deepestFloorThisRun = 4;
  updateTileInteractions(0);
  EXPECT_EQ(expedition.floorExitRequested, 0) << "standing where the expedition began";
  EXPECT_EQ(exitLatches.noticePending, 0);
  standOn(0, 6, 6);
  updateTileInteractions(0);
  standOn(0, 2, 2);
  updateTileInteractions(0);
  EXPECT_EQ(expedition.floorExitRequested, 1);
  EXPECT_EQ(expedition.floorExitKind, EXIT_WAY_OUT);
}

namespace {

class ImagesOnly : public KitTest {
protected:
  void TearDown() override {
    releaseDungeonTables();
    KitTest::TearDown();
  }
};

} // namespace

TEST_F(ImagesOnly, LoadingTheDungeonsPicturesChangesNoRecordOfTheGame) {
  // Every dungeon record, the saved game and the ending request, as odd
  // values the loaders have no business with.
  resetDungeonRecords();
  freshLoneExpedition();
  for (const DungeonRecordRow& r : dungeonRecords())
    for (size_t i = 0; i < r.size; i++) static_cast<unsigned char*>(r.at)[i] = static_cast<unsigned char>(i * 7 + 3);
  for (int32_t& t : saveData.tutorialShown) t = 1;
  endingRequested = 1;
  std::vector<std::vector<unsigned char>> before;
  for (const DungeonRecordRow& r : dungeonRecords())
    before.emplace_back(static_cast<unsigned char*>(r.at), static_cast<unsigned char*>(r.at) + r.size);
  std::vector<unsigned char> saved(sizeof saveData);
  std::memcpy(saved.data(), &saveData, sizeof saveData);

  loadDungeonTiles();
  loadDungeonImages();

  size_t n = 0;
  for (const DungeonRecordRow& r : dungeonRecords()) {
    const std::vector<unsigned char> now(static_cast<unsigned char*>(r.at), static_cast<unsigned char*>(r.at) + r.size);
    EXPECT_TRUE(now == before[n++]) << r.name;
  }
  EXPECT_EQ(std::memcmp(&saveData, saved.data(), sizeof saveData), 0) << "the saved game";
  EXPECT_EQ(endingRequested, 1);
  // The floor objects' pointers were garbage: nothing to give back.
  floorObjects = FloorObjects{};
  resetDungeonRecords();
}
