// The story in the dungeon, played on the default content's scripts through
// the real game: a hand-made first floor where the greeting inscription
// stands beside the way out and the event tile next to it, read and stepped
// on, then the way out clears the dungeon; and the same floor as the last
// dungeon, whose tablet brings the panic tune and the shaking, and whose way
// out leads through the white-out, the finale, the summary and the land
// screen to the ending conversation, the title and its staff roll. Every page
// is kept as a screenshot in the build folder for a look at its legibility.
#include "story.h"

#include "dungeon/dungeon_fixture.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "support/fixtures.h"
#include "support/story_runner.h"
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <regex>

namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "story-shots";

using story::CONTINUE_TO_TOWN;
using story::NEW_GAME_TO_TOWN;
using story::SAVE_AND_QUIT;
using story::ARRIVAL;
using story::toDungeon;

// Shots of n successive frames, and a report of the sounds playing.
std::string shotsOf(const std::string& name, int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += "1\nshot " + (SHOTS / (name + std::to_string(i) + ".png")).string() + "\n";
  return s;
}
std::string soundsAt(const std::string& name) { return "sounds " + (SHOTS / (name + ".txt")).string() + "\n"; }

std::string readPages(const std::string& name, int pages) { return story::readPages(SHOTS, name, pages); }

// White text pixels in the rows of the talk window, and in the speaker's place.
struct PageInk {
  int rows = 0, speaker = 0;
};
PageInk inkOf(const fs::path& path) {
  PageInk ink;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return ink;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return ink;
  for (int y = 340; y < 440 && y < s->h; ++y)
    for (int x = 60; x < s->w; ++x) {
      uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
      if ((p & 0xffffff) != 0xffffff) continue;
      (y < 366 ? ink.speaker : ink.rows)++;
    }
  SDL_FreeSurface(s);
  return ink;
}

// The first floor of the run: the way out at row 2, column 2, the greeting
// inscription left of it, the event tile right of it, a wall behind that.
DungeonFixture storyFloor() {
  DungeonFixture d = walledDungeon();
  d.at(0, 2, 1) = TILE_INSCRIPTION;
  d.at(0, 2, 3) = TILE_EVENT;
  d.at(0, 2, 4) = TILE_WALL_SET_0;
  return d;
}

class DungeonStoryReplay : public testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(CONTENT / "danjonConv/danjonEnd/danjonEnd.qpk")) GTEST_SKIP() << "the default content is not built";
    root = fixtures::tempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fixtures::linkContentRoot(CONTENT, data);
    fs::create_directories(SHOTS);
  }
  void TearDown() override {
    if (!root.empty()) fs::remove_all(root);
  }
  void useStoryFloor(int dungeon) { replaceDungeon(storyFloor(), data.string(), dungeon); }
  bool readSave(SaveData& out) {
    std::string bytes = fixtures::readFile(data / "savedata/save.sav");
    std::string why;
    return decodeSave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why);
  }
  fs::path root, data;
};

void expectPagesShown(const std::string& name, int pages) {
  for (int p = 1; p <= pages; ++p) {
    PageInk ink = inkOf(SHOTS / (name + "-" + std::to_string(p) + ".png"));
    EXPECT_GT(ink.rows, 10) << name << " page " << p << ": no text in the window";
    EXPECT_GT(ink.speaker, 4) << name << " page " << p << ": no speaker name";
  }
}

} // namespace

TEST_F(DungeonStoryReplay, TheGreetingIsReadAndTheTabletShownBeforeTheWayOutClearsTheDungeon) {
  useStoryFloor(0);
  const int telop = storyTextPages("danjonConv/telop/telop00.qpk");
  const int tablet = storyTextPages("danjonConv/Lithography/gra00.qpk");
  ASSERT_GE(telop, 1);
  ASSERT_GE(tablet, 1);
  std::string script = NEW_GAME_TO_TOWN + toDungeon() + ARRIVAL;
  script += "shot " + (SHOTS / "dungeon0-before.png").string() + "\n";
  // Turn to the inscription, read it.
  script += "1 left\n10\n1 z\n" + readPages("telop00", telop) + "30\n";
  // One step right onto the event tile: the tablet.
  script += "8 right\n" + readPages("gra00", tablet) + "30\n";
  // Back onto the way out: the dungeon is cleared, the summary waits.
  script += "12 left\n200\nshot " + (SHOTS / "dungeon0-summary.png").string() + "\n";
  fixtures::ReplayResult run = fixtures::runReplay(data, script);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(scene=(-?\d+))"))) << run.output;
  EXPECT_EQ(m[1], "5") << "still in the dungeon's summary";

  expectPagesShown("telop00", telop);
  expectPagesShown("gra00", tablet);
  // Nothing of a window before the inscription was read.
  EXPECT_LT(inkOf(SHOTS / "dungeon0-before.png").rows, 50);
}

// An inscription whose script file is gone tells the player so in a window
// and is skipped: the expedition goes on, the tablet still plays and the way
// out still clears the dungeon.
TEST_F(DungeonStoryReplay, AnInscriptionWithoutItsFileIsToldAndTheExpeditionGoesOn) {
  useStoryFloor(0);
  // The telop folder of its own, every file but the greeting's linked in.
  fs::remove(data / "danjonConv");
  fs::create_directories(data / "danjonConv/telop");
  for (const fs::directory_entry& e : fs::directory_iterator(CONTENT / "danjonConv"))
    if (e.path().filename() != "telop") fs::create_symlink(e.path(), data / "danjonConv" / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(CONTENT / "danjonConv/telop"))
    if (e.path().filename() != "telop00.qpk") fs::create_symlink(e.path(), data / "danjonConv/telop" / e.path().filename());
  const int tablet = storyTextPages("danjonConv/Lithography/gra00.qpk");
  ASSERT_GE(tablet, 1);
  const fs::path told = root / "told.png";
  std::string script = NEW_GAME_TO_TOWN + toDungeon() + ARRIVAL;
  script += "1 left\n10\n1 z\n10\nshot " + told.string() + "\n1 z\n1\n30\n";
  script += "8 right\n" + readPages("gra00-after-missing", tablet) + "30\n";
  script += "12 left\n200\n";
  fixtures::ReplayResult run = fixtures::runReplay(data, script);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(scene=(-?\d+))"))) << run.output;
  EXPECT_EQ(m[1], "5") << "still in the dungeon's summary";
  EXPECT_NE(run.errors.find("ファイル読み込みエラー\nfennrow: ファイル読み込みエラー: the conversation "
                            "danjonConv//telop//telop00.qpk cannot be read (it does not exist) and is skipped.\n"),
            std::string::npos)
      << run.errors;
  // The message window: its border and panel at the left edge of the centre.
  pictures::Picture shot = pictures::readPng(told);
  ASSERT_FALSE(shot.argb.empty());
  EXPECT_EQ(shot.at(64, 240) & 0xffffff, 0x161E3Eu);
  EXPECT_EQ(shot.at(58, 240) & 0xffffff, 0xE2C478u);
  expectPagesShown("gra00-after-missing", tablet);
}

TEST_F(DungeonStoryReplay, TheLastDungeonsWayOutAfterItsTabletLeadsToTheEnding) {
  useStoryFloor(5);
  // A new game saved at once, then every dungeon opened.
  ASSERT_EQ(fixtures::runReplay(data, NEW_GAME_TO_TOWN + SAVE_AND_QUIT).status, 0);
  SaveData save;
  ASSERT_TRUE(readSave(save));
  for (uint8_t& open : save.town.dungeonOpened) open = 1;
  uint8_t bytes[1580];
  encodeSave(save, bytes);
  { std::ofstream(data / "savedata/save.sav", std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes); }

  const int tablet = storyTextPages("danjonConv/Lithography/gra05.qpk");
  const int ending = storyTextPages("danjonConv/danjonEnd/danjonEnd.qpk");
  ASSERT_GE(tablet, 1);
  ASSERT_GE(ending, 1);
  // The list wraps from the first row up to the last dungeon.
  std::string script = CONTINUE_TO_TOWN + toDungeon("1 up\n1\n") + ARRIVAL;
  script += shotsOf("calm-", 2) + soundsAt("calm");
  script += "8 right\n" + readPages("gra05", tablet) + "30\n" + shotsOf("shaking-", 2) + soundsAt("panic");
  // The way out: the cleared window; the white-out, then the finale, filmed
  // (it reads no input); the last dungeon's farewell over the summary, the
  // summary, the land screen's first window, then leaving it for the ending.
  script += "12 left\n30\n3 z\nframes 2000 10 " + (SHOTS / "finale-").string() + "\n80\nshot " +
            (SHOTS / "whiteout.png").string() + "\n";
  for (const char* name : {"farewell", "summary", "results"})
    script += std::string(name == std::string("farewell") ? "300" : "120") + "\nshot " +
              (SHOTS / (std::string(name) + ".png")).string() + "\n" + soundsAt(name) + "3 z\n3\n";
  script += "40\n1 x\n1\n1 z\n100\n";
  script += readPages("ending", ending);
  // The town picture fades out, the title comes back with the credits; a
  // cancel ends them on the menu; its staff roll.
  script += "400\nshot " + (SHOTS / "credits.png").string() + "\n1 x\n40\nshot " + (SHOTS / "title.png").string() +
            "\n1 down\n5\n1 z\n300\nshot " + (SHOTS / "staff-roll.png").string() + "\n";
  fixtures::ReplayResult run = fixtures::runReplay(data, script);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;

  ASSERT_TRUE(readSave(save));
  EXPECT_EQ(save.dungeonCleared[5], 1);
  expectPagesShown("gra05", tablet);
  expectPagesShown("ending", ending);

  // The tablet stops the dungeon's music for the panic tune and shakes the
  // screen; the finale's music is the results tune.
  auto sounds = [](const std::string& name) { return fixtures::readFile(SHOTS / (name + ".txt")); };
  EXPECT_NE(sounds("calm").find("dangeon_05.mp3"), std::string::npos) << sounds("calm");
  EXPECT_EQ(sounds("panic"), "\xef\xbd\x90" "anic.mp3\n");
  EXPECT_NE(sounds("summary").find("result_0"), std::string::npos) << sounds("summary");
  EXPECT_EQ(fixtures::readFile(SHOTS / "calm-0.png"), fixtures::readFile(SHOTS / "calm-1.png")) << "standing still";
  EXPECT_NE(fixtures::readFile(SHOTS / "shaking-0.png"), fixtures::readFile(SHOTS / "shaking-1.png")) << "shaking";

  using pictures::readPng;
  using pictures::shows;
  const fs::path res = fs::path(FENNROW_BINARY_DIR) / "content-plain" / "resource";
  EXPECT_GT(pictures::brightness(readPng(SHOTS / "whiteout.png")), 200) << "whited out";
  // Each of the last three finale pictures is held at full strength for
  // three seconds, which the film catches.
  for (int k = 3; k <= 5; k++) {
    const pictures::Picture text = readPng(res / ("ed_text_0" + std::to_string(k) + ".png"));
    bool shown = false;
    for (int i = 0; i < 200 && !shown; i++)
      shown = shows(readPng(SHOTS / ("finale-" + std::to_string(i) + ".png")), 0, 0, text, 0, 0, text.w, text.h);
    EXPECT_TRUE(shown) << "finale picture " << k;
  }
  EXPECT_TRUE(shows(readPng(SHOTS / "summary.png"), 66, 81, readPng(res / "t_res_window.png"), 0, 0, 508, 60));
  const pictures::Picture version = readPng(res / "t_version.png");
  EXPECT_FALSE(shows(readPng(SHOTS / "credits.png"), 3, 463, version, 0, 0, version.w, version.h))
      << "the credits after the ending cover the title";
  EXPECT_TRUE(shows(readPng(SHOTS / "title.png"), 3, 463, version, 0, 0, version.w, version.h)) << "back at the title";
  EXPECT_FALSE(shows(readPng(SHOTS / "staff-roll.png"), 3, 463, version, 0, 0, version.w, version.h))
      << "the staff roll covers it";
}
