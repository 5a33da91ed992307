// fennrow-bot plays a new game on the default content through the pad alone:
// the caves cleared and the first gate bought, its keys written as a replay
// script that fennrow-replay plays to the same frame and the same save bytes;
// and a content root whose first gate no money can buy stops it with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "run_program.h"
#include "save/save_data.h"
#include "save/save_file.h"

namespace fs = std::filesystem;

namespace {

using launch::lastLine;

const fs::path BOT = fs::path(FENNROW_BINARY_DIR) / "fennrow-bot";
const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";

bool decodeFile(const fs::path& p, SaveData& out) {
  const std::string bytes = fixtures::readFile(p);
  std::string why;
  return decodeSave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why);
}

class BotRun : public testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
    root = fixtures::tempDir(std::string("bot-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "cwd");
  }
  void TearDown() override {
    if (!root.empty()) fs::remove_all(root);
  }
  fs::path root;
};

class Bot : public BotRun, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(Bot, ClearsTheCavesBuysTheFirstGateAndReplaysToTheSameSave) {
  const int seed = GetParam();
  const fs::path played = root / "played", replayed = root / "replayed";
  fixtures::linkContentRoot(CONTENT, played);
  fixtures::linkContentRoot(CONTENT, replayed);
  launch::Run bot = launch::run(BOT,
                                {"--data", played.string(), "--goal", "first-gate", "--seed", std::to_string(seed),
                                 "--record", (root / "keys.txt").string(), "--report", (root / "report").string(),
                                 "--frames", "400000"},
                                root / "cwd", {});
  ASSERT_EQ(bot.status, 0) << bot.out << bot.err;
  const std::string last = lastLine(bot.out);
  int expeditions = 0, frames = 0;
  ASSERT_EQ(std::sscanf(last.c_str(), "bot: first gate reached after %d expeditions, %d frames", &expeditions, &frames), 2)
      << last;
  EXPECT_GE(expeditions, 1);

  // The report has a row per expedition, one of them clearing dungeon 0 first.
  std::ifstream csv(root / "report/expeditions.csv");
  std::string line;
  std::getline(csv, line);
  int rows = 0, clearing = 0;
  std::vector<std::string> f;
  while (std::getline(csv, line)) {
    ++rows;
    f.clear();
    std::stringstream ss(line);
    for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
    ASSERT_EQ(f.size(), 16u) << line;
    if (f[1] == "0" && f[11] == "1" && f[2] == "14") ++clearing;
  }
  EXPECT_EQ(rows, expeditions);
  EXPECT_EQ(clearing, 1);
  // The last row: the first gate open and the caves cleared.
  EXPECT_EQ(f[13], "1");
  EXPECT_EQ(f[14], "1");

  // The report's walk home: with a shortcut home on every floor, the walk
  // back from the deepest floor is a small share of the caves' dungeon
  // frames (it was about 40 % before the shortcuts).
  const std::string report = fixtures::readFile(root / "report/report.txt");
  const size_t at = report.find("walk home: ");
  ASSERT_NE(at, std::string::npos) << report;
  const int homeShare = std::atoi(report.c_str() + at + 11);
  EXPECT_GT(homeShare, 0) << report;
  EXPECT_LT(homeShare, 25) << report;

  // The picture of the run: a PNG of 960 x 560.
  const std::string png = fixtures::readFile(root / "report/progress.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&png](size_t at) -> uint32_t {
    return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
           (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 960u);
  EXPECT_EQ(be32(20), 560u);

  SaveData s{};
  ASSERT_TRUE(decodeFile(played / "savedata/save.sav", s));
  EXPECT_EQ(s.dungeonCleared[0], 1);
  EXPECT_EQ(s.town.dungeonOpened[0], 1);
  EXPECT_EQ(s.dungeonCleared[1], 0);

  // The recorded keys, played by the replay runner on a fresh root.
  fixtures::ReplayResult r =
      fixtures::runReplay(replayed, fixtures::readFile(root / "keys.txt"), seed, "--skip-drawing");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find("replay: frames=" + std::to_string(frames) + " "), std::string::npos) << r.output;
  EXPECT_EQ(fixtures::readFile(replayed / "savedata/save.sav"), fixtures::readFile(played / "savedata/save.sav"));
}

// The example pack's harder first floor on: the bot still clears the caves
// and buys the first gate, going over the pack's floor on every expedition,
// and its save says which pack it was made with.
TEST_F(BotRun, ClearsTheCavesWithTheExamplePackOn) {
  if (!fs::exists(CONTENT / "packs/challenge-floor/pack.ini")) GTEST_SKIP() << "the example pack is not built";
  const fs::path played = root / "played";
  fixtures::linkContentRoot(CONTENT, played);
  launch::Run bot = launch::run(BOT,
                                {"--data", played.string(), "--goal", "first-gate", "--pack", "challenge-floor",
                                 "--report", (root / "report").string(), "--frames", "400000"},
                                root / "cwd", {});
  ASSERT_EQ(bot.status, 0) << bot.out << bot.err;
  EXPECT_NE(bot.err.find("packs on (bottom first): challenge-floor 1.0"), std::string::npos) << bot.err;
  int expeditions = 0, frames = 0;
  ASSERT_EQ(std::sscanf(lastLine(bot.out).c_str(), "bot: first gate reached after %d expeditions, %d frames",
                        &expeditions, &frames),
            2)
      << bot.out;
  std::ifstream csv(root / "report/expeditions.csv");
  std::string line;
  std::getline(csv, line);
  int clearing = 0;
  while (std::getline(csv, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
    ASSERT_EQ(f.size(), 16u) << line;
    if (f[1] == "0" && f[11] == "1" && f[2] == "14") ++clearing;
  }
  EXPECT_EQ(clearing, 1);
  SaveData s{};
  ASSERT_TRUE(decodeFile(played / "savedata/save.sav", s));
  EXPECT_EQ(s.dungeonCleared[0], 1);
  EXPECT_EQ(fixtures::readFile(played / "savedata/save.packs"), "challenge-floor 1.0\n");
}

TEST_F(BotRun, StopsWhereAGatePricedBeyondAllMoneyStandsInTheWay) {
  const fs::path data = root / "dear";
  fixtures::linkContentRoot(CONTENT, data);
  // The first gate ("4" on the kind map) at two million.
  std::vector<std::vector<std::string>> kinds, prices;
  for (auto [name, table] : {std::pair{"result.csv", &kinds}, std::pair{"result2.csv", &prices}}) {
    std::ifstream in(data / "map" / name);
    for (std::string line; std::getline(in, line);) {
      table->emplace_back();
      std::stringstream ss(line);
      for (std::string x; std::getline(ss, x, ',');) table->back().push_back(x);
    }
  }
  int gates = 0;
  for (size_t r = 0; r < kinds.size() && r < prices.size(); r++)
    for (size_t c = 0; c < kinds[r].size() && c < prices[r].size(); c++)
      if (kinds[r][c] == "4") prices[r][c] = "2000000", ++gates;
  ASSERT_EQ(gates, 1);
  fs::remove(data / "map/result2.csv");
  std::ofstream out(data / "map/result2.csv");
  for (const auto& row : prices) {
    for (size_t c = 0; c < row.size(); c++) out << (c ? "," : "") << row[c];
    out << "\n";
  }
  out.close();

  launch::Run bot = launch::run(BOT, {"--data", data.string(), "--frames", "300000"}, root / "cwd", {});
  EXPECT_EQ(bot.status, 1) << bot.out << bot.err;
  const std::string last = lastLine(bot.out);
  EXPECT_EQ(last.rfind("bot: stuck: land screen after expedition 1: the gate to dungeon 1 (land block row ", 0), 0u)
      << last;
  EXPECT_NE(last.find("more than the 999999 the game can hold"), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Bot, testing::Values(1, 2), [](const testing::TestParamInfo<int>& i) {
  return "Seed" + std::to_string(i.param);
});
