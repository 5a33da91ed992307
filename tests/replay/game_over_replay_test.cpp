// Losing every life on a hand-made floor, through the whole game: continue a
// save, enter dungeon 0, open its chest, walk over two coins onto spikes and
// stand there. The game-over tune replaces the dungeon's, the world fades,
// the summary pays the chest but not the coins, the land screen follows, and
// the save keeps its money (plus the chest) and the party's level gain.
// Screenshots stay in the build folder's gameover-shots/.
#include <gtest/gtest.h>

#include <regex>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/floor/treasure_worth.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "support/fixtures.h"
#include "support/story_runner.h"
#include "support/pictures.h"

namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path PLAIN_RESOURCE = fs::path(FENNROW_BINARY_DIR) / "content-plain" / "resource";
const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "gameover-shots";

constexpr int CHEST = 0; // dungeon 0's one chest
constexpr int32_t MONEY_BEFORE = 1000;

// Prologue, title, new game, the town's first tutorial windows; then save
// and quit from the town menu.
const std::string NEW_GAME_SAVED = story::NEW_GAME_TO_TOWN + story::SAVE_AND_QUIT;
// Continue from the title, the town's dungeon list, dungeon 0 confirmed, and
// the dungeon's title card.
const std::string CONTINUE_TO_DUNGEON = story::CONTINUE_TO_TOWN + story::toDungeon() + "220\n";

// The way out at row 2, column 2 (where the player starts, facing down); the
// chest left of it; below it a coin of 50 and one of 100, then spikes down
// to the wall.
DungeonFixture spikeFloor() {
  DungeonFixture d = walledDungeon();
  d.at(0, 2, 1) = TILE_CHEST_FIRST + CHEST;
  d.at(0, 3, 2) = TILE_COIN_50;
  d.at(0, 4, 2) = TILE_COIN_100;
  for (int row = 5; row < MAP_SIZE - 1; row++) d.at(0, row, 2) = TILE_SPIKES_A;
  return d;
}

bool readSave(const fs::path& data, SaveData& out) {
  std::string bytes = fixtures::readFile(data / "savedata/save.sav");
  std::string why;
  return decodeSave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why);
}

void writeSave(const fs::path& data, const SaveData& save) {
  uint8_t bytes[1580];
  encodeSave(save, bytes);
  std::ofstream(data / "savedata/save.sav", std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
}

std::string shotPath(int i) { return (SHOTS / ("play-" + std::to_string(i) + ".png")).string(); }
std::string soundsPath(const fs::path& root, int i) { return (root / ("sounds-" + std::to_string(i) + ".txt")).string(); }

bool has(const std::string& sounds, const char* name) { return sounds.find(name) != std::string::npos; }

} // namespace

TEST(GameOverReplay, SpikesEndTheExpeditionWithTheFloorMoneyLostAndTheChestPaid) {
  if (!fs::exists(CONTENT / "map/result.csv") || !fs::is_directory(PLAIN_RESOURCE))
    GTEST_SKIP() << "the default content is not built";
  const fs::path root = fixtures::tempDir("gameover-replay"), data = root / "data";
  fixtures::linkContentRoot(CONTENT, data);
  replaceDungeon(spikeFloor(), data.string(), 0);
  fs::remove_all(SHOTS);
  fs::create_directories(SHOTS);

  // A save with money to keep and every tutorial window seen.
  ASSERT_EQ(fixtures::runReplay(data, NEW_GAME_SAVED).status, 0);
  SaveData before;
  ASSERT_TRUE(readSave(data, before));
  before.money = MONEY_BEFORE;
  for (int32_t& t : before.tutorialShown) t = 1;
  writeSave(data, before);

  // Open the chest and wait for its window to close; walk down over the coins
  // and along the spikes, a shot and a sound report every 20 reads, until
  // the summary waits for decide.
  constexpr int SAMPLES = 60;
  std::string script = CONTINUE_TO_DUNGEON + "1 left\n10\n1 z\n60\nshot " + (SHOTS / "chest.png").string() +
                       "\n200\n";
  for (int i = 0; i < SAMPLES; i++) script += "20 down\nshot " + shotPath(i) + "\nsounds " + soundsPath(root, i) + "\n";
  script += "shot " + (SHOTS / "summary.png").string() + "\n";
  // Confirm the summary; the land screen; leave it for the town (saved).
  script += "3 z\n200\nshot " + (SHOTS / "results.png").string() + "\n1 x\n1\n1 z\n60\n";
  fixtures::ReplayResult run = fixtures::runReplay(data, script);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(scene=(-?\d+))"))) << run.output;
  EXPECT_EQ(m[1], "2") << "back in the town";

  // The dungeon's tune plays until life is gone; a silence of 60 frames;
  // then the game-over tune alone while the world fades; then the results
  // music.
  int gameOverFrom = -1, summaryFrom = -1, lastDungeonTune = -1;
  std::vector<double> light;
  for (int i = 0; i < SAMPLES; i++) {
    const std::string sounds = fixtures::readFile(soundsPath(root, i));
    light.push_back(pictures::brightness(pictures::readPng(shotPath(i))));
    if (has(sounds, "gameover.mp3") && gameOverFrom < 0) gameOverFrom = i;
    if (has(sounds, "result_0") && summaryFrom < 0) summaryFrom = i;
    if (has(sounds, "dangeon_01_0")) lastDungeonTune = i;
  }
  EXPECT_GT(lastDungeonTune, 0);
  EXPECT_LT(lastDungeonTune, gameOverFrom) << "the dungeon's tune stays quiet after life is gone";
  EXPECT_LE(gameOverFrom - lastDungeonTune, 4) << "a silence of 60 frames, three samples";
  ASSERT_GT(gameOverFrom, 0) << "the game-over tune never played";
  ASSERT_GT(summaryFrom, gameOverFrom) << "the summary never came";
  EXPECT_FALSE(has(fixtures::readFile(soundsPath(root, summaryFrom)), "gameover.mp3"));
  // The fade takes 85 frames at 3 a frame, about four samples.
  EXPECT_GE(summaryFrom - gameOverFrom, 4);
  EXPECT_LT(light[gameOverFrom + 2], light[gameOverFrom - 1] * 0.8) << "the world fades";
  EXPECT_LT(light[summaryFrom - 1], 8) << "faded out before the summary";

  using pictures::readPng;
  using pictures::shows;
  EXPECT_TRUE(shows(readPng(SHOTS / "summary.png"), 66, 81, readPng(PLAIN_RESOURCE / "t_res_window.png"), 0, 0, 508,
                    60));
  // The chest's item window over the play view; the land screen's own picture.
  EXPECT_GT(pictures::brightness(readPng(SHOTS / "results.png")), 10);

  SaveData after;
  ASSERT_TRUE(readSave(data, after));
  setTreasureWorth();
  EXPECT_EQ(after.money, MONEY_BEFORE + treasureWorth[CHEST]) << "the chest is paid, the 150 picked up are lost";
  EXPECT_EQ(after.treasureFound[CHEST], 1);
  EXPECT_EQ(after.treasurePaid[CHEST], 1);
  EXPECT_EQ(after.characters[0].level, before.characters[0].level + 1) << "the level is still gained";
  EXPECT_EQ(after.dungeonCleared[0], 0);
  fs::remove_all(root);
}
