// What the player is told when a file lets the game down, played through the
// real game on the default content: a save that cannot be written, a damaged
// save beside a good backup, a damaged archive, a missing map, a key file of
// random bytes. Each message is a window on screen, checked by its pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>

#include <sys/stat.h>

#include "support/fixtures.h"
#include "support/story_runner.h"
#include "support/pictures.h"

namespace fs = std::filesystem;

namespace {

// The message window: its panel and border colours and where they show
// whatever the text (the panel is centred; its padding holds no text).
constexpr uint32_t PANEL = 0x161E3E, BORDER = 0xE2C478;
constexpr int PANEL_LEFT = 60;

using story::NEW_GAME_TO_TOWN;
using story::SAVE_AND_QUIT;
using story::TO_TITLE_MENU;
// From the title menu: Continue (the second row) when New Game is selected.
const std::string CONTINUE_FROM_NEW_GAME = TO_TITLE_MENU + "1 down\n1\n1 z\n20\n";
// Closes a window: decide pressed after a released frame.
const std::string CLOSE = "1 z\n1\n";

int scene(const fixtures::ReplayResult& r) {
  std::smatch m;
  return std::regex_search(r.output, m, std::regex(R"(replay: .*scene=(-?\d+))")) ? std::stoi(m[1]) : -1;
}

int32_t moneyOf(const std::string& save) {
  int32_t v = -1;
  if (save.size() >= 24) std::memcpy(&v, save.data() + 20, 4);
  return v;
}

// Whether the shot shows the message window with some text in it.
::testing::AssertionResult showsMessage(const fs::path& shot) {
  pictures::Picture p = pictures::readPng(shot);
  if (p.argb.empty()) return ::testing::AssertionFailure() << "no shot " << shot;
  if ((p.at(PANEL_LEFT + 4, 240) & 0xffffff) != PANEL || (p.at(PANEL_LEFT - 2, 240) & 0xffffff) != BORDER)
    return ::testing::AssertionFailure() << "no panel at the centre of " << shot;
  int lit = 0;
  for (int y = 120; y < 360; y++)
    for (int x = PANEL_LEFT; x < 640 - PANEL_LEFT; x++) {
      uint32_t c = p.at(x, y);
      if (((c >> 16) & 0xff) > 200 && ((c >> 8) & 0xff) > 200 && (c & 0xff) > 200) lit++;
    }
  if (lit < 100) return ::testing::AssertionFailure() << "no text in the window of " << shot;
  return ::testing::AssertionSuccess();
}

class ErrorsOnScreen : public ::testing::Test {
protected:
  void SetUp() override {
    content = fs::path(FENNROW_BINARY_DIR) / "content";
    ASSERT_TRUE(fs::exists(content / "map/result.csv")) << "build the default content first";
    root = fixtures::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fixtures::linkContentRoot(content, data);
    fs::create_directories(data / "savedata");
  }
  void TearDown() override { fs::remove_all(root); }

  std::string shot(const char* name) const { return "shot " + (root / name).string() + "\n"; }
  fs::path save() const { return data / "savedata/save.sav"; }
  fs::path backup() const { return data / "savedata/save.sav.bak"; }

  // A good save with 4321 money: a new game saved by the game itself.
  std::string goodSave() {
    fixtures::ReplayResult r = fixtures::runReplay(data, NEW_GAME_TO_TOWN + SAVE_AND_QUIT);
    EXPECT_EQ(scene(r), 0);
    std::string b = fixtures::readFile(save());
    EXPECT_EQ(b.size(), 1580u);
    int32_t money = 4321;
    std::memcpy(b.data() + 20, &money, 4);
    fs::remove(save());
    return b;
  }

  fs::path content, root, data;
};

TEST_F(ErrorsOnScreen, SavingOverADamagedSaveKeepsTheGoodBackup) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& save, const std::string& good);
    bool written; // the new game's save reaches save.sav
  } cases[] = {
      {"cut to 100 bytes", [](const fs::path& s, const std::string& good) { std::ofstream(s) << good.substr(0, 100); },
       true},
      {"a folder", [](const fs::path& s, const std::string&) { fs::create_directories(s / "inside"); }, false},
  };
  std::string good = goodSave();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(save());
    std::ofstream(backup(), std::ios::binary) << good;
    c.damage(save(), good);

    fixtures::ReplayResult r = fixtures::runReplay(data, NEW_GAME_TO_TOWN + SAVE_AND_QUIT + shot("failed.png") + CLOSE + "20\n");
    EXPECT_EQ(fixtures::readFile(backup()), good) << "the good backup is kept";
    if (c.written) {
      EXPECT_EQ(scene(r), 0);
      EXPECT_EQ(moneyOf(fixtures::readFile(save())), 0) << "the new game is saved";
    } else {
      // Told on screen and kept in the town, where the progress still is.
      EXPECT_TRUE(showsMessage(root / "failed.png"));
      EXPECT_EQ(scene(r), 2);
      EXPECT_NE(r.errors.find("savedata/save.sav is a folder, not a file"), std::string::npos) << r.errors;
      EXPECT_NE(r.errors.find("the previous save is kept"), std::string::npos) << r.errors;
      EXPECT_TRUE(fs::is_directory(save()));
    }

    // Continue takes the save when it is good, else offers the backup.
    fixtures::ReplayResult cont = fixtures::runReplay(
        data, TO_TITLE_MENU + (c.written ? "" : "1 down\n1\n") + "1 z\n20\n" + shot("asked.png") + CLOSE + "40\n");
    EXPECT_EQ(scene(cont), 2);
    if (!c.written) EXPECT_TRUE(showsMessage(root / "asked.png"));
  }
}

TEST_F(ErrorsOnScreen, AContinuedBackupBecomesTheSaveOnTheNextWrite) {
  std::string good = goodSave();
  std::ofstream(backup(), std::ios::binary) << good;
  std::ofstream(save()) << "not a save";
  fixtures::ReplayResult r =
      fixtures::runReplay(data, CONTINUE_FROM_NEW_GAME + shot("asked.png") + CLOSE + "40\n" + SAVE_AND_QUIT);
  EXPECT_TRUE(showsMessage(root / "asked.png"));
  EXPECT_EQ(scene(r), 0);
  EXPECT_EQ(moneyOf(fixtures::readFile(save())), 4321);
  EXPECT_EQ(fixtures::readFile(backup()), good);
}

TEST_F(ErrorsOnScreen, ARefusedContinueSaysWhyAndStaysOnTheTitle) {
  std::ofstream(save()) << "not a save";
  fixtures::ReplayResult r = fixtures::runReplay(data, CONTINUE_FROM_NEW_GAME + shot("refused.png") + CLOSE + "20\n");
  EXPECT_TRUE(showsMessage(root / "refused.png"));
  EXPECT_EQ(scene(r), 0);
  EXPECT_EQ(fixtures::readFile(save()), "not a save");
}

TEST_F(ErrorsOnScreen, ADamagedArchiveStopsAtStartNamingIt) {
  fs::remove(data / "resource.qpk");
  std::string packed = fixtures::readFile(content / "resource.qpk");
  ASSERT_GT(packed.size(), 100000u);
  std::ofstream(data / "resource.qpk", std::ios::binary) << packed.substr(0, packed.size() / 2);
  fixtures::ReplayResult r = fixtures::runReplay(data, "10\n" + shot("archive.png"));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(showsMessage(root / "archive.png"));
  EXPECT_NE(r.errors.find("resource.qpk"), std::string::npos) << r.errors;
}

// An archive that passes for one but cannot serve the pictures stops the
// game at start as a damaged one does: something else at its name, or a
// table that points the data one byte off.
TEST_F(ErrorsOnScreen, AnArchiveThatCannotServeStopsAtStart) {
  const std::string packed = fixtures::readFile(content / "resource.qpk");
  const std::string archive = (data / "resource.qpk").string();
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string window;
  } cases[] = {
      {"a folder", [](const fs::path& a) { fs::create_directories(a / "inside"); },
       "The game's pictures and sounds cannot be read: resource.qpk is a folder, not a file"},
      {"a pipe", [](const fs::path& a) { ASSERT_EQ(mkfifo(a.c_str(), 0644), 0); },
       "The game's pictures and sounds cannot be read: resource.qpk is not a regular file (a pipe, socket or device)"},
      {"the data start one byte early",
       [&packed](const fs::path& a) {
         std::string b = packed;
         b[8] = char(b[8] ^ 1); // every byte is scrambled by XOR, so the bit flips in the value too
         std::ofstream(a, std::ios::binary) << b;
       },
       "The game's pictures and sounds cannot be read: " + archive +
           ": c_help.png: compressed size disagrees with its entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data / "resource.qpk");
    c.make(data / "resource.qpk");
    fixtures::ReplayResult r = fixtures::runReplay(data, "10\n" + shot("archive.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(showsMessage(root / "archive.png"));
    EXPECT_NE(r.errors.find("fennrow: " + c.window + "\n"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(save())) << "nothing is saved";
  }
}

TEST_F(ErrorsOnScreen, AMissingMapIsNamedOnScreen) {
  fs::remove(data / "map/map0-5.csv");
  // To the dungeon list, the first dungeon, confirmed: its maps load.
  fixtures::ReplayResult r =
      fixtures::runReplay(data, NEW_GAME_TO_TOWN + story::toDungeon() + "100\n" + shot("map.png"));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(showsMessage(root / "map.png"));
  EXPECT_NE(r.errors.find("入力ファイルオープンエラー: map//map0-5.csv"), std::string::npos) << r.errors;
}

TEST_F(ErrorsOnScreen, AKeyFileOfRandomBytesGivesTheDefaultsAndSaysSo) {
  const unsigned char bytes[24] = {0x9e, 0x3a, 0x71, 0xc4, 0x28, 0xf0, 0x5d, 0x13, 0xb7, 0x66, 0x02, 0xe9,
                                   0x4f, 0xa1, 0x8c, 0x35, 0xd2, 0x7b, 0x10, 0x5e, 0xee, 0x09, 0x93, 0x47};
  std::ofstream(data / "savedata/KEY.sav", std::ios::binary).write(reinterpret_cast<const char*>(bytes), 24);
  // The window comes before the prologue; then z decides as by default.
  fixtures::ReplayResult r = fixtures::runReplay(data, "5\n" + shot("keys.png") + CLOSE + NEW_GAME_TO_TOWN);
  EXPECT_TRUE(showsMessage(root / "keys.png"));
  EXPECT_EQ(scene(r), 2);
  EXPECT_NE(r.errors.find("KEY.sav"), std::string::npos) << r.errors;
}

// A land table the game cannot use stops it at start, before any save, in a
// window naming the file and the line.
TEST_F(ErrorsOnScreen, ABrokenLandTableStopsAtStartNamingFileAndLine) {
  const std::string prices = fixtures::readFile(content / "map/result2.csv");
  struct Case {
    const char* name;
    const char* file;
    void (*damage)(const fs::path& file, const std::string& prices);
    const char* window;
  } cases[] = {
      {"a huge price", "map/result2.csv",
       [](const fs::path& f, const std::string& p) {
         std::ofstream(f, std::ios::binary) << "99999999999" << p.substr(p.find(','));
       },
       "map//result2.csv:1: value 1, 99999999999, is larger than a price can be (2147483647)"},
      {"prices cut after four lines", "map/result2.csv",
       [](const fs::path& f, const std::string& p) {
         size_t at = 0;
         for (int i = 0; i < 4; i++) at = p.find('\n', at) + 1;
         std::ofstream(f, std::ios::binary) << p.substr(0, at);
       },
       "map//result2.csv:5: the file ends after line 4; the land needs 11 rows"},
      {"kinds as a folder", "map/result.csv",
       [](const fs::path& f, const std::string&) { fs::create_directories(f); },
       "map//result.csv is a folder, not a file"},
      {"prices missing", "map/result2.csv", [](const fs::path&, const std::string&) {},
       "map//result2.csv does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = data / c.file;
    fs::remove_all(file);
    c.damage(file, prices);
    fixtures::ReplayResult r = fixtures::runReplay(data, "10\n" + shot("land.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(showsMessage(root / "land.png"));
    EXPECT_NE(r.errors.find(std::string("fennrow: ") + c.window + "\n"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(save())) << "nothing is saved";
    fs::remove_all(file);
    fs::create_symlink(content / c.file, file);
  }
}

// A floor file the game cannot read to its 3,600th value is told as a
// missing one is, with what is true of it; the save made on departure stays.
TEST_F(ErrorsOnScreen, AnUnreadableOrShortFloorIsNamedOnScreen) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& file);
    const char* window;
  } cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directories(f); },
       "入力ファイルオープンエラー: map//map0-5.csv is a folder, not a file"},
      {"a short floor", [](const fs::path& f) { std::ofstream(f) << "0,0,0\n"; },
       "入力ファイルオープンエラー: map//map0-5.csv ends after 3 of the 3600 values a floor needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data / "savedata");
    fs::create_directories(data / "savedata");
    fs::path file = data / "map/map0-5.csv";
    fs::remove_all(file);
    c.damage(file);
    fixtures::ReplayResult r =
        fixtures::runReplay(data, NEW_GAME_TO_TOWN + story::toDungeon() + "100\n" + shot("map.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(showsMessage(root / "map.png"));
    EXPECT_NE(r.errors.find(std::string("fennrow: ") + c.window + "\n"), std::string::npos) << r.errors;
    EXPECT_EQ(fixtures::readFile(save()).size(), 1580u) << "the departure's save is kept";
    fs::remove_all(file);
  }
}

} // namespace
