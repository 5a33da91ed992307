// The town and the land screen played through the real start-up and main
// loop, from a new game.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "land/land_tables.h"
#include "support/fixtures.h"
#include "support/story_runner.h"

namespace fs = std::filesystem;

namespace {

struct ReplayRun {
  int status = -1;
  int scene = -1;
};

ReplayRun replay(const fs::path& data, const std::string& scriptText) {
  fixtures::ReplayResult r = fixtures::runReplay(data, scriptText);
  ReplayRun run;
  run.status = r.status;
  std::smatch m;
  if (std::regex_search(r.output, m, std::regex(R"(replay: .*scene=(-?\d+))"))) run.scene = std::stoi(m[1]);
  return run;
}

int32_t int32At(const std::string& bytes, size_t offset) {
  int32_t v = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// Save file offsets.
constexpr size_t MONEY = 20, TOWN = 228, RESULT_TABLE = TOWN + 64, PLACES_COUNT = 1572;
constexpr size_t TUTORIAL_SHOWN = 96;

using story::CONTINUE_TO_TOWN;
using story::NEW_GAME_TO_TOWN;
// From the town menu on entry 1: a command, its confirmation accepted.
std::string confirmCommand(int command) {
  std::string s;
  for (int i = 1; i < command; i++) s += "1 down\n1\n";
  return s + "1 z\n10\n1 z\n20\n";
}

class TownReplay : public testing::Test {
protected:
  // The default content when it has been built, else the smallest land.
  void SetUp() override {
    root = fixtures::tempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fs::path content = fs::path(FENNROW_BINARY_DIR) / "content";
    if (fs::exists(content / "map/result.csv")) {
      fixtures::linkContent(content, data);
    } else {
      fixtures::writeLandTables(data);
    }
    std::string kinds = (data / "map/result.csv").string(), prices = (data / "map/result2.csv").string();
    std::string why;
    ASSERT_TRUE(readLandTables(kinds.c_str(), prices.c_str(), &why)) << why;
  }
  // 1 when the saved land is exactly the land of a new game.
  static bool newGameLand(const std::string& bytes) {
    for (int r = 0; r < LAND_ROWS; r++)
      for (int c = 0; c < LAND_COLS; c++)
        if (int32At(bytes, RESULT_TABLE + 4 * (16 * r + c)) != initialResultTable[r][c]) return false;
    return true;
  }
  void TearDown() override { fs::remove_all(root); }
  std::string save() const { return fixtures::readFile(data / "savedata/save.sav"); }
  fs::path root, data;
};

TEST_F(TownReplay, OptionsAndCharacterCommandsLeaveTheTownWithoutSaving) {
  EXPECT_EQ(replay(data, NEW_GAME_TO_TOWN + "1 down\n1\n1 down\n1\n1 down\n1\n1 z\n5\n").scene, 7);
  EXPECT_EQ(replay(data, NEW_GAME_TO_TOWN + "1 z\n20\n").scene, 3);
  EXPECT_EQ(replay(data, NEW_GAME_TO_TOWN + "1 down\n1\n1 z\n20\n").scene, 4);
  EXPECT_FALSE(fs::exists(data / "savedata/save.sav"));
}

TEST_F(TownReplay, DungeonListRefusesLockedRowsAndSavesOnDeparture) {
  // Row 2 is locked: decide there keeps the list; row 1 goes through the
  // confirmation and the save to the dungeon.
  ReplayRun locked = replay(data, NEW_GAME_TO_TOWN + story::toDungeon("1 down\n1\n"));
  EXPECT_EQ(locked.scene, 2);
  EXPECT_FALSE(fs::exists(data / "savedata/save.sav"));
  ReplayRun go = replay(data, NEW_GAME_TO_TOWN + story::toDungeon());
  EXPECT_EQ(go.scene, 5);
  std::string bytes = save();
  ASSERT_EQ(bytes.size(), 1580u);
  EXPECT_EQ(int32At(bytes, 0), 20110101);
}

TEST_F(TownReplay, BuildingTheTownSavesAndLeavingSavesAgain) {
  // Confirm building: saved, the land screen opens (tutorial window 8 first).
  std::string toLand = NEW_GAME_TO_TOWN + confirmCommand(3) + "30\n3 z\n3\n40\n";
  ReplayRun atLand = replay(data, toLand);
  EXPECT_EQ(atLand.scene, 6);
  std::string first = save();
  ASSERT_EQ(first.size(), 1580u);
  EXPECT_EQ(int32At(first, TUTORIAL_SHOWN + 4 * 8), 0) << "saved before the land screen was shown";
  EXPECT_TRUE(newGameLand(first));

  // Buying next to the town with no money is refused; leaving saves and
  // returns to the town.
  fs::remove(data / "savedata/save.sav");
  ReplayRun left = replay(data, toLand + "1 right\n1\n1 z\n5\n1 z\n1\n1 x\n1\n1 z\n40\n");
  EXPECT_EQ(left.scene, 2);
  std::string bytes = save();
  ASSERT_EQ(bytes.size(), 1580u);
  EXPECT_EQ(int32At(bytes, MONEY), 0);
  EXPECT_TRUE(newGameLand(bytes)) << "nothing was bought";
  EXPECT_EQ(int32At(bytes, PLACES_COUNT), 0);
  EXPECT_EQ(int32At(bytes, TUTORIAL_SHOWN + 4 * 8), 1);
}

TEST_F(TownReplay, SaveAndQuitReachesTheTitleAndTheSaveContinues) {
  std::string script = NEW_GAME_TO_TOWN + confirmCommand(3) + "30\n3 z\n3\n40\n" + // land screen
                       "1 x\n1\n1 z\n40\n" +                                        // back in the town
                       confirmCommand(5) + "20\n";
  ReplayRun quit = replay(data, script);
  EXPECT_EQ(quit.status, 0);
  EXPECT_EQ(quit.scene, 0);
  std::string saved = save();
  ASSERT_EQ(saved.size(), 1580u);

  // Continue is now the title's first choice and leads to the town.
  ReplayRun cont = replay(data, CONTINUE_TO_TOWN);
  EXPECT_EQ(cont.scene, 2);
  EXPECT_EQ(save(), saved) << "continuing does not write the save";
  // The continued game goes on: the land screen without its tutorial again.
  ReplayRun again = replay(data, CONTINUE_TO_TOWN + confirmCommand(3) + "40\n1 x\n1\n1 z\n40\n");
  EXPECT_EQ(again.scene, 2);
  EXPECT_EQ(save().size(), 1580u);
}

} // namespace
