// fennrow-bot where it cannot go on, on small hand-made dungeons in the
// default content: it stops with a line that says where and why, exits 1,
// and still writes its report; a bad number on its command line is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dungeon/dungeon_fixture.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

using launch::lastLine;

const fs::path BOT = fs::path(FENNROW_BINARY_DIR) / "fennrow-bot";
const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";

// Dungeon 0 as fourteen open walled floors joined by stairs: the way out or
// the stairs up at row 2, column 2, the stairs down at row 2, column 4 (on
// floor 0 at column 20, beyond the bot's side steps at the way out); the
// event tile on the last floor. Nothing to pick up.
DungeonFixture openDungeon() {
  DungeonFixture d = walledDungeon();
  d.at(0, 2, 4) = TILE_FLOOR;
  d.at(0, 2, 20) = TILE_STAIRS_DOWN;
  d.at(FLOOR_COUNT - 1, 2, 4) = TILE_EVENT;
  return d;
}

// The same with three coins of 100 under the way out: 300 a run.
DungeonFixture coinDungeon() {
  DungeonFixture d = openDungeon();
  for (int row = 6; row <= 8; row++) d.at(0, row, 3) = TILE_COIN_100;
  return d;
}

// The same with no stairs down on floor index `deadEnd`.
DungeonFixture deadEndAt(int deadEnd) {
  DungeonFixture d = openDungeon();
  d.at(deadEnd, 2, 4) = TILE_FLOOR;
  return d;
}

struct Block {
  int row = -1, col = -1;
};

// The land tables of the content with the first gate ("4" on the kind map)
// at `price`; where the gate is.
Block priceFirstGate(const fs::path& data, const std::string& price) {
  std::vector<std::vector<std::string>> kinds, prices;
  for (auto [name, table] : {std::pair{"result.csv", &kinds}, std::pair{"result2.csv", &prices}}) {
    std::ifstream in(data / "map" / name);
    for (std::string line; std::getline(in, line);) {
      table->emplace_back();
      std::stringstream ss(line);
      for (std::string x; std::getline(ss, x, ',');) table->back().push_back(x);
    }
  }
  Block gate;
  for (size_t r = 0; r < kinds.size() && r < prices.size(); r++)
    for (size_t c = 0; c < kinds[r].size() && c < prices[r].size(); c++)
      if (kinds[r][c] == "4") prices[r][c] = price, gate = {int(r), int(c)};
  fs::remove(data / "map/result2.csv");
  std::ofstream out(data / "map/result2.csv");
  for (const auto& row : prices) {
    for (size_t c = 0; c < row.size(); c++) out << (c ? "," : "") << row[c];
    out << "\n";
  }
  return gate;
}

std::vector<std::string> csvRows(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// The report's picture is a PNG of 960 x 560.
void expectPlot(const fs::path& png) {
  const std::string bytes = fixtures::readFile(png);
  ASSERT_GT(bytes.size(), 24u) << png;
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&bytes](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; i++) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 960u);
  EXPECT_EQ(be32(20), 560u);
}

class BotStops : public testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
    root = fixtures::tempDir(std::string("botstop-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "cwd");
  }
  void TearDown() override {
    if (!root.empty()) fs::remove_all(root);
  }
  // A content root of the default content with dungeon 0 replaced.
  fs::path contentWith(const DungeonFixture& d, const std::string& name = "data") {
    const fs::path data = root / name;
    fixtures::linkContentRoot(CONTENT, data);
    replaceDungeon(d, data.string(), 0);
    return data;
  }
  launch::Run bot(const fs::path& data, const std::vector<std::string>& more) {
    std::vector<std::string> args{"--data", data.string()};
    args.insert(args.end(), more.begin(), more.end());
    return launch::run(BOT, args, root / "cwd", {});
  }
  fs::path root;
};

} // namespace

// A seed or a frame budget that is not a whole number in range: one line
// naming the option, status 2, and no game played (no save folder made).
TEST_F(BotStops, RefusesASeedOrBudgetThatIsNotAWholeNumberInRange) {
  const fs::path data = root / "data";
  fixtures::linkContentRoot(CONTENT, data);
  struct Case {
    const char* option;
    const char* value;
  } cases[] = {
      {"--seed", "abc"}, {"--seed", "12x"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", ""},
      {"--seed", "1.5"}, {"--frames", "abc"}, {"--frames", "12x"}, {"--frames", "0"}, {"--frames", "1e6"},
      {"--frames", "99999999999"},
  };
  for (const Case& c : cases) {
    const std::string shown = std::string(c.option) + " '" + c.value + "'";
    // A one-frame budget first, so that a value let through ends the game at once.
    launch::Run r = bot(data, {"--frames", "1", c.option, c.value});
    EXPECT_EQ(r.status, 2) << shown << r.out << r.err;
    EXPECT_EQ(launch::lineCount(r.err), 1) << shown << r.err;
    EXPECT_EQ(r.err.rfind(std::string("bot: ") + c.option + " " + c.value + ": not a whole number from ", 0), 0u)
        << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_FALSE(fs::exists(data / "savedata")) << shown << ": the game started";
  }
  // The ends of the range are taken.
  launch::Run r = bot(data, {"--frames", "1", "--seed", "4294967295"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(lastLine(r.out), "bot: stuck: the frame budget of 1 frames ran out in the title after 0 expeditions");
}

// Floor 2 of dungeon 0 has no stairs down. The way out does not let the
// party leave before floor 4, so the bot stops on floor 2 and says so,
// rather than walking back to floor 1 and waiting at the way out; and the
// report of a run with no expedition done is written, picture and all.
TEST_F(BotStops, ADeadEndBeforeTheWayOutOpensStopsTheBotOnItsFloor) {
  const fs::path data = contentWith(deadEndAt(1));
  launch::Run r = bot(data, {"--frames", "100000", "--report", (root / "report").string()});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const std::string last = lastLine(r.out);
  EXPECT_EQ(last, "bot: stuck: dungeon 0, floor 2: no way on from row 2, column 2, and the way out does not let the "
                  "party leave yet (the deepest floor this run is 2)");
  EXPECT_EQ(csvRows(root / "report/expeditions.csv").size(), 1u) << "the header alone";
  EXPECT_NE(fixtures::readFile(root / "report/report.txt").find(last + "\n"), std::string::npos);
  expectPlot(root / "report/progress.png");
}

// Floor 4 has no stairs down: from there the way out lets the party leave,
// so the bot walks home, and the expedition ends with no money. The budget
// runs out in the second; the report holds the first, and its picture is
// drawn over a money scale of nothing.
TEST_F(BotStops, ADeadEndOnFloorFourSendsTheBotHomeAndTheReportHoldsTheRun) {
  const fs::path data = contentWith(deadEndAt(3));
  // The first expedition ends near frame 1700, the second near 2900.
  launch::Run r = bot(data, {"--frames", "2400", "--report", (root / "report").string()});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_EQ(lastLine(r.out), "bot: stuck: the frame budget of 2400 frames ran out in the dungeon after 1 expeditions");
  const std::vector<std::string> rows = csvRows(root / "report/expeditions.csv");
  ASSERT_EQ(rows.size(), 2u) << r.out;
  EXPECT_EQ(rows[1].rfind("1,0,4,0,0,0,0,", 0), 0u) << "dungeon 0, 4 floors, no coins, no chest, no money: " << rows[1];
  expectPlot(root / "report/progress.png");
}

// The first gate at a price the game can hold, on a dungeon that brings 300
// a run: at 900000 the bot stops once it sees that the budget's frames cannot
// save the price, naming the gate and its price; at 1000 it saves for it over
// five runs and buys it.
TEST_F(BotStops, AGateItCannotSaveForInTheBudgetStopsItNamingTheGate) {
  const fs::path dear = contentWith(coinDungeon(), "dear");
  const Block gate = priceFirstGate(dear, "900000");
  ASSERT_GE(gate.row, 0);
  launch::Run r = bot(dear, {"--frames", "100000"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const std::string last = lastLine(r.out);
  EXPECT_EQ(last.rfind("bot: stuck: the gate to dungeon 1 (land block row " + std::to_string(gate.row) + ", column " +
                           std::to_string(gate.col) + ") at 900000 (",
                       0),
            0u)
      << last;
  EXPECT_NE(last.find("is out of reach: money is "), std::string::npos) << last;
  EXPECT_NE(last.find("left of the budget"), std::string::npos) << last;
  EXPECT_NE(r.out.find("expedition   3:"), std::string::npos) << "three runs are weighed first: " << r.out;
  EXPECT_EQ(r.out.find("expedition   4:"), std::string::npos) << r.out;

  const fs::path cheap = contentWith(coinDungeon(), "cheap");
  priceFirstGate(cheap, "1000");
  r = bot(cheap, {"--frames", "100000", "--goal", "first-gate"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  int expeditions = 0, frames = 0;
  ASSERT_EQ(std::sscanf(lastLine(r.out).c_str(), "bot: first gate reached after %d expeditions, %d frames",
                        &expeditions, &frames),
            2)
      << r.out;
  EXPECT_GT(expeditions, 3) << "saved for past the runs that are weighed";
}
