// A whole expedition through the real start-up and main loop: a new game,
// the town's dungeon list, a hand-made dungeon 0 with coins and stairs, down
// to the fourth floor and back to the way out, the summary, the land screen
// and back to the town.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <regex>

#include "dungeon/dungeon_fixture.h"
#include "support/fixtures.h"
#include "support/story_runner.h"
#include "support/pictures.h"

namespace fs = std::filesystem;
using pictures::Picture;
using pictures::readPng;
using pictures::shows;

namespace {

int32_t int32At(const std::string& bytes, size_t offset) {
  int32_t v = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}
double doubleAt(const std::string& bytes, size_t offset) {
  double v = 0;
  if (offset + 8 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 8);
  return v;
}
void putDouble(std::string& bytes, size_t offset, double v) { std::memcpy(&bytes[offset], &v, 8); }

// Save file offsets.
constexpr size_t MONEY = 20, DEEPEST = 160, CLEARED = 208, PRICE_RATE = 220, LEADER_LEVEL = 996 + 8;

// Dungeon 0 for the run: on floors 0 to 3 a coin between the arrival stairs
// (column 2) and the down stairs (column 4): 50 on floor 0, 100 below. The
// fourth floor has no way further down.
DungeonFixture coinDungeon() {
  DungeonFixture d = walledDungeon();
  d.at(0, 2, 3) = TILE_COIN_50;
  for (int f = 1; f <= 3; f++) d.at(f, 2, 3) = TILE_COIN_100;
  d.at(3, 2, 4) = TILE_FLOOR;
  return d;
}

class ExpeditionReplay : public testing::Test {
protected:
  void SetUp() override {
    content = fs::path(FENNROW_BINARY_DIR) / "content";
    if (!fs::exists(content / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
    root = fixtures::tempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fixtures::linkContentRoot(content, data);
    replaceDungeon(coinDungeon(), data.string(), 0);
  }
  void TearDown() override {
    if (!root.empty()) fs::remove_all(root);
  }
  std::string save() const { return fixtures::readFile(data / "savedata/save.sav"); }
  fs::path content, root, data;
};

// Prologue, title, new game and the town's first tutorial windows; then the
// dungeon list, dungeon 0 confirmed and saved.
const std::string TO_DUNGEON = story::NEW_GAME_TO_TOWN + story::toDungeon();
// One screenshot per read while the title card is in full view.
std::string cardShots(const fs::path& dir) {
  std::string s = "100\n";
  for (int i = 0; i < 60; i++) s += "shot " + (dir / ("card" + std::to_string(i) + ".png")).string() + "\n1\n";
  return s;
}

// Closes a modal window that appears within the idle reads before it.
std::string closeWindow(int idle) { return std::to_string(idle) + "\n2 z\n2\n"; }
// Walks while tapping decide: the walk goes on across floor changes, and the
// tutorial window each new floor shows closes at once (decide does nothing on
// a plain floor).
std::string walkTapping(const std::string& key, int pairs) {
  std::string s;
  for (int i = 0; i < pairs; i++) s += "1 " + key + "\n1 " + key + " z\n";
  return s;
}

} // namespace

TEST_F(ExpeditionReplay, DownToTheFourthFloorAndBackPaysTheCoinsAtThePriceRate) {
  // A first trip that only saves the game, so the price rate can be set.
  fixtures::ReplayResult first = fixtures::runReplay(data, TO_DUNGEON + "1\n");
  ASSERT_EQ(first.status, 0) << first.output << first.errors;
  std::string bytes = save();
  ASSERT_EQ(bytes.size(), 1580u);
  putDouble(bytes, PRICE_RATE, 1.3);
  { std::ofstream(data / "savedata/save.sav", std::ios::binary) << bytes; }
  const int32_t leaderLevel = int32At(bytes, LEADER_LEVEL);

  const std::string continueToDungeon = story::CONTINUE_TO_TOWN + story::toDungeon();
  std::string script = continueToDungeon +
                       cardShots(root) +                                         // the title card
                       closeWindow(120) +                                    // tutorial window 2
                       closeWindow(5) +                                      // tutorial window 3
                       "6 right\nshot " + (root / "floor.png").string() + "\n";
  // Down three floors over their coins (each arrival shows its tutorial
  // window), then a little way along the fourth.
  script += walkTapping("right", 80);
  // Back up every floor to the way out, holding left across the changes; the
  // summary then waits for decide.
  script += walkTapping("left", 10) + "300 left\nshot " + (root / "summary.png").string() + "\n3 z\n3\n";
  // The land screen's first window, then leave it for the town.
  script += "120\n3 z\n3\n40\n1 x\n1\n1 z\n40\n";
  fixtures::ReplayResult run = fixtures::runReplay(data, script);
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(scene=(-?\d+))"))) << run.output;
  EXPECT_EQ(std::stoi(m[1]), 2) << "back in the town";

  bytes = save();
  ASSERT_EQ(bytes.size(), 1580u);
  // 50 + 3 x 100 picked up, at 1.3.
  EXPECT_EQ(int32At(bytes, MONEY), 455);
  EXPECT_EQ(int32At(bytes, DEEPEST), 4);
  EXPECT_EQ(static_cast<uint8_t>(bytes[CLEARED]), 0);
  EXPECT_DOUBLE_EQ(doubleAt(bytes, PRICE_RATE), 1.3);
  EXPECT_EQ(int32At(bytes, LEADER_LEVEL), leaderLevel + 1) << "levelBonus 0 plus one";

  // The screens, where their positions are fixed: the name card of dungeon 0
  // at (98, 158) in full view, the floor number 1 at (15, 5), the summary's
  // result window at (66, 81).
  // The packed root keeps its pictures in an archive; the plain copy beside it
  // holds the same files.
  const fs::path res = fs::path(FENNROW_BINARY_DIR) / "content-plain" / "resource";
  Picture card = readPng(res / "d_danjonWondow.png");
  bool cardShown = false;
  for (int i = 0; i < 60 && !cardShown; i++)
    cardShown = shows(readPng(root / ("card" + std::to_string(i) + ".png")), 98, 158, card, 0, 0, 453, 232);
  EXPECT_TRUE(cardShown);
  EXPECT_TRUE(shows(readPng(root / "floor.png"), 15, 5, readPng(res / "c_num_05.png"), 32, 0, 32, 32));
  EXPECT_TRUE(shows(readPng(root / "summary.png"), 66, 81, readPng(res / "t_res_window.png"), 0, 0, 508, 60));
  // The leader went alone and gained a level, and the summary says so beside
  // the leader's banner: the plus mark and the digit 1.
  EXPECT_TRUE(shows(readPng(root / "summary.png"), 212, 147, readPng(res / "c_symbol_01.png"), 0, 0, 19, 18));
  EXPECT_TRUE(shows(readPng(root / "summary.png"), 234, 147, readPng(res / "c_num_03.png"), 16, 0, 16, 19));
}
