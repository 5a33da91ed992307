// The title played through the real start-up and main loop.
#include <gtest/gtest.h>

#include <regex>

#include "save/save_file.h"
#include "save/save_game.h"
#include "support/fixtures.h"
#include "support/story_runner.h"

namespace fs = std::filesystem;

namespace {

// Three different solid colours, each fully opaque, so one pixel of a screenshot tells which
// picture was drawn there.
const uint32_t CURSOR = 0xFF20C040u, CHECK = 0xFFC02080u, STAFF = 0xFF3050E0u;

// The -1 values stay when there is nothing to read: status when the program did not exit by
// itself, scene when its output has no report line.
struct ReplayRun {
  int status = -1;
  int scene = -1;
  std::string err;
};

// Like fixtures::runReplay, keeping standard error as well.
ReplayRun replay(const fs::path& data, const std::string& scriptText) {
  // The script and both outputs lie beside the data directory, inside the test's root, so TearDown
  // removes them too.
  fs::path script = data.parent_path() / "script.txt";
  std::ofstream(script) << scriptText;
  fs::path out = data.parent_path() / "out.txt", err = data.parent_path() / "err.txt";
  // The quotes keep a path with blanks in one piece. Each stream goes to its own file, since the
  // scene is searched in one and the save's complaint in the other.
  std::string cmd = std::string("'") + FENNROW_BINARY_DIR + "/fennrow-replay' --data '" + data.string() +
                    "' --input '" + script.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
  // std::system returns a wait status and not the exit code, which has to be taken out with the
  // macros below.
  int rc = std::system(cmd.c_str());
  ReplayRun r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::string text = fixtures::readFile(out);
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"(replay: .*scene=(-?\d+))"))) r.scene = std::stoi(m[1]);
  r.err = fixtures::readFile(err);
  return r;
}

uint32_t shotPixel(const fs::path& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  // A value unlike the three test colours, so an equality check fails if the shot was not written.
  if (!raw) return 0xDEADBEEF;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  // The pitch is in bytes and may include padding, hence the division by 4 to step whole rows of
  // 32-bit pixels. The alpha is forced to full to match the constants.
  uint32_t p = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] | 0xFF000000u;
  SDL_FreeSurface(s);
  return p;
}

using story::TO_TITLE_MENU;

class TitleReplay : public ::testing::Test {
protected:
  void SetUp() override {
    root = fixtures::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fixtures::writeLandTables(data); // the game needs its land tables to start
    fixtures::writeSolidPng(data / "resource/c_cursol.png", 16, 16, CURSOR);
    fixtures::writeSolidPng(data / "resource/c_check_title.png", 384, 2 * 102, CHECK);
    fixtures::writeSolidPng(data / "resource/t_staff_bg_01.png", 640, 480, STAFF);
  }
  void TearDown() override { fs::remove_all(root); }

  // A save of a game with some money, written as the game writes it.
  std::vector<uint8_t> validSave() {
    SaveData d{};
    for (int32_t& s : d.partySlots) s = EMPTY_SLOT;
    d.money = 4321;
    d.priceRate = 1.0;
    d.characters[0].joined = 1;
    // Characters 1 to 11 each get their own number as first skill; character 0 keeps the zero.
    for (int c = 1; c < 12; ++c) d.characters[c].skills[0] = c;
    std::vector<uint8_t> b(SAVE_FILE_SIZE);
    encodeSave(d, b.data());
    return b;
  }
  void putSave(const std::vector<uint8_t>& b) {
    fs::create_directories(data / "savedata");
    std::ofstream(data / "savedata/save.sav", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  std::string shot(const char* name) { return "shot " + (root / name).string() + "\n"; }

  fs::path root, data;
};

TEST_F(TitleReplay, WithoutASaveNewGameGoesThroughTheConfirmationToTheTown) {
  // Each script line is a number of frames and the key held during them. Ten free frames let the
  // confirmation open and see the key released, without which the second press would not count.
  ReplayRun r = replay(data, TO_TITLE_MENU + shot("menu.png") + "1 z\n10\n" + shot("confirm.png") + "1 z\n20\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.scene, 2);
  EXPECT_EQ(shotPixel(root / "menu.png", 222, 305), CURSOR); // row 1: new game
  EXPECT_EQ(shotPixel(root / "confirm.png", 140, 200), CHECK);
  EXPECT_FALSE(fs::exists(data / "savedata/save.sav")) << "a new game is not saved on the title";
}

TEST_F(TitleReplay, DecideHeldFromThePrologueDoesNotSelect) {
  ReplayRun r = replay(data, "20\n60 z\n" + shot("held.png"));
  EXPECT_EQ(r.scene, 0);
  EXPECT_NE(shotPixel(root / "held.png", 140, 200), CHECK);
}

TEST_F(TitleReplay, WithAValidSaveContinueLoadsIt) {
  std::vector<uint8_t> save = validSave();
  putSave(save);
  // With a valid save the cursor already stands on continue, so one press is enough.
  ReplayRun r = replay(data, TO_TITLE_MENU + shot("menu.png") + "1 z\n20\n");
  EXPECT_EQ(r.scene, 2);
  EXPECT_EQ(r.err.find("save.sav"), std::string::npos) << r.err;
  EXPECT_EQ(shotPixel(root / "menu.png", 222, 333), CURSOR); // row 2: continue
  // Loading must not write the file back; its bytes are the same afterwards.
  EXPECT_EQ(fixtures::readFile(data / "savedata/save.sav"), std::string(save.begin(), save.end()));
}

TEST_F(TitleReplay, ADamagedSaveIsRefusedAndLeftAlone) {
  // Starts from a valid save and changes one byte, so the refusal can only come from that value.
  std::vector<uint8_t> save = validSave();
  save[996 + 48 * 3 + 12] = 40; // a skill number no one has
  putSave(save);
  // Moves down to continue and presses decide, to show that the item does nothing with a refused
  // save.
  ReplayRun r = replay(data, TO_TITLE_MENU + shot("menu.png") + "1 down\n1\n1 z\n20\n");
  EXPECT_EQ(r.scene, 0);
  EXPECT_EQ(shotPixel(root / "menu.png", 222, 305), CURSOR); // starts on new game
  EXPECT_NE(r.err.find("savedata/save.sav"), std::string::npos) << r.err;
  EXPECT_EQ(fixtures::readFile(data / "savedata/save.sav"), std::string(save.begin(), save.end()));
}

TEST_F(TitleReplay, StaffRollShowsAndCancelReturnsToTheMenu) {
  // Up from new game wraps to the last row, then climbs to the staff roll. The single free frames
  // between the presses make each one count as new.
  ReplayRun r = replay(data, TO_TITLE_MENU + "1 up\n1\n1 up\n1\n1 up\n1\n1 z\n40\n" + shot("staff.png") + "1 x\n30\n" +
                           shot("back.png"));
  EXPECT_EQ(r.scene, 0);
  EXPECT_EQ(shotPixel(root / "staff.png", 320, 240), STAFF);
  EXPECT_NE(shotPixel(root / "back.png", 320, 240), STAFF);
  // The rows are 28 pixels apart: 305, 333 and 361 for the third.
  EXPECT_EQ(shotPixel(root / "back.png", 222, 361), CURSOR); // still on the staff roll item
}

TEST_F(TitleReplay, QuitEndsTheGameNormally) {
  ReplayRun r = replay(data, TO_TITLE_MENU + "1 up\n1 z\n100\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.scene, 99);
}

} // namespace
