// The screens of the default content as a player sees them, checked by their
// pixels: pictures drawn over one another must leave each other whole where
// they meet, rows stay inside their panels and marks inside their columns.
// Each case plays the real game through fennrow-replay.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "resources/asset_list.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "support/fixtures.h"
#include "support/story_runner.h"
#include "support/pictures.h"

namespace fs = std::filesystem;
using pictures::Picture;
using pictures::readPng;
using pictures::shows;

namespace {

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path RES = fs::path(FENNROW_PLAIN_CONTENT_DIR) / "resource";

// A new game to the town, with the town's wipe over.
const std::string NEW_GAME_TO_TOWN = story::NEW_GAME_TO_TOWN + "20\n";
using story::CONTINUE_TO_TOWN;
using story::SAVE_AND_QUIT;

// Height and width of one tile of a listed picture.
int tileHeight(ImageId id) { return imageAssets()[static_cast<size_t>(id)].th; }
int tileWidth(ImageId id) { return imageAssets()[static_cast<size_t>(id)].tw; }

class ScreenLayout : public testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(CONTENT / "map")) GTEST_SKIP() << "the default content is not built";
    root = fixtures::tempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fixtures::linkContent(CONTENT, data);
  }
  void TearDown() override {
    if (!root.empty()) fs::remove_all(root);
  }
  // A new game saved at once, then every companion joined at level 30 with
  // her slots open, Brigid, Tobias and Ysolde in the party, every tutorial
  // read; her last two talks still locked.
  void fullRoster() {
    ASSERT_EQ(fixtures::runReplay(data, NEW_GAME_TO_TOWN + SAVE_AND_QUIT).status, 0);
    std::string bytes = fixtures::readFile(data / "savedata/save.sav"), why;
    SaveData s;
    ASSERT_TRUE(decodeSave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s, why)) << why;
    for (int32_t& t : s.tutorialShown) t = 1;
    for (int c = 1; c < CHARACTER_COUNT; c++) {
      s.characters[c].joined = 1;
      s.characters[c].level = 30;
      for (uint8_t& o : s.characters[c].skillSlotOpen) o = 1;
      for (int e = 0; e < 5; e++) s.characters[c].episodeFlags[e] = e < 3 ? 2 : 0;
    }
    s.partySlots[0] = 1;
    s.partySlots[1] = 4;
    s.partySlots[2] = 9;
    uint8_t out[1580];
    encodeSave(s, out);
    std::ofstream(data / "savedata/save.sav", std::ios::binary).write(reinterpret_cast<char*>(out), sizeof out);
  }
  Picture play(const std::string& script) {
    const fs::path shot = root / "shot.png";
    fs::remove(shot);
    fixtures::ReplayResult r = fixtures::runReplay(data, script + "shot " + shot.string() + "\n");
    EXPECT_EQ(r.status, 0) << r.output << r.errors;
    return readPng(shot);
  }
  fs::path root, data;
};

} // namespace

TEST_F(ScreenLayout, TheTownMapLeavesTheCommandWindowWhole) {
  const Picture shot = play(NEW_GAME_TO_TOWN);
  ASSERT_EQ(shot.w, 640);
  // Everything right of the cursor's reach (x 22 on screen) shows unchanged:
  // no part of the island, its roads or its places lies over the window.
  const Picture panel = readPng(RES / "t_tow_command.png");
  EXPECT_TRUE(shows(shot, 24, 42, panel, 8, 0, panel.w - 8, panel.h));
  // The first command stands clear of the window's top border: no bright
  // text pixel in the rows just under it.
  int firstInk = panel.h;
  for (int y = 4; y < panel.h && firstInk == panel.h; y++)
    for (int x = 14; x < panel.w - 10; x++) {
      const uint32_t p = panel.at(x, y);
      if ((p >> 24) == 0xff && ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) > 200) {
        firstInk = y;
        break;
      }
    }
  EXPECT_GE(firstInk, 8) << "text this close to the border touches it";
}

TEST_F(ScreenLayout, LockedDungeonRowsHideTheirNames) {
  // A new game: dungeons 1 to 5 are locked, their rows covered.
  const Picture shot = play(NEW_GAME_TO_TOWN + "1 up\n1\n1 z\n20\n");
  const Picture cover = readPng(RES / "t_dan_window_02.png");
  const int h = tileHeight(IMG_DUNGEON_ROW_COVERS);
  for (int i = 1; i < 6; i++) {
    // The cover shows whole, and being opaque throughout, nothing of the
    // dungeon's name under it shows through.
    EXPECT_TRUE(shows(shot, 115 + 7, 185 + 24 * i - 5, cover, 0, (i & 1) * h, cover.w, h)) << "row " << i;
    for (int y = (i & 1) * h; y < (i & 1) * h + h; y++)
      for (int x = 0; x < cover.w; x++) ASSERT_EQ(cover.at(x, y) >> 24, 0xffu) << x << "," << y;
  }
}

TEST_F(ScreenLayout, PartyMarksStandBesideTheNames) {
  fullRoster();
  const Picture shot = play(CONTINUE_TO_TOWN + "1 down\n1\n1 z\n40\n");
  const Picture names = readPng(RES / "t_par_chara_name_00.png"), mark = readPng(RES / "t_par_check.png");
  const int h = tileHeight(IMG_PARTY_LIST_NAMES);
  for (int c : {0, 1, 4, 9}) {
    SCOPED_TRACE("character " + std::to_string(c));
    // The mark in its column, the name of the row whole beside it.
    EXPECT_TRUE(shows(shot, 26, 75 + 24 * c, mark, 0, 0, mark.w, mark.h));
    EXPECT_TRUE(shows(shot, 23, 45 + 24 * (c + 1), names, 0, (c + 1) * h, names.w, h));
  }
}

TEST_F(ScreenLayout, ACompanionsSkillsStandInsideTheProfileWindow) {
  fullRoster();
  // Characters, down to Brigid; her talk menu opened.
  const Picture shot = play(CONTINUE_TO_TOWN + "1 z\n45\n1 down\n45\n");
  const Picture names = readPng(RES / "t_cha_skill_00.png");
  const int nameH = tileHeight(IMG_SKILL_NAMES), nameW = tileWidth(IMG_SKILL_NAMES);
  const int windowH = tileHeight(IMG_CHARACTER_WINDOWS), windowW = tileWidth(IMG_CHARACTER_WINDOWS);
  const int32_t brigid[3] = {0, 8, 20};
  for (int l = 0; l < 3; l++) {
    SCOPED_TRACE("slot " + std::to_string(l));
    // The window stands at (156, 111); the skill rows at (184..336, 237 + 24 l).
    EXPECT_GE(237 + 24 * l, 111);
    EXPECT_LE(237 + 24 * l + nameH, 111 + windowH) << "the row runs out below the window";
    EXPECT_LE(210 + nameW, 156 + windowW);
    EXPECT_TRUE(shows(shot, 210, 237 + 24 * l, names, 0, brigid[l] * nameH, nameW, nameH));
  }
  // The talk menu over it: the covers of the two locked talks hide their titles.
  const Picture talk = play(CONTINUE_TO_TOWN + "1 z\n45\n1 down\n45\n1 z\n45\n");
  const Picture cover = readPng(RES / "t_cha_talk_belt_01.png");
  const int coverH = tileHeight(IMG_EPISODE_COVERS);
  for (int o : {3, 4}) {
    EXPECT_TRUE(shows(talk, 190, 239 + 24 * o, cover, 0, (o & 1) * coverH, cover.w, coverH)) << "talk " << o;
    for (int y = (o & 1) * coverH; y < (o & 1) * coverH + coverH; y++)
      for (int x = 0; x < cover.w; x++) ASSERT_EQ(cover.at(x, y) >> 24, 0xffu) << x << "," << y;
  }
}

TEST_F(ScreenLayout, TheStaffRollCoversTheTitleMenu) {
  // No save: the title's cursor starts on the new game; two down to the roll,
  // which fades in over 26 frames before its first line rises into view.
  const Picture shot = play("20\n2 z\n30\n1 down\n1\n1 down\n1\n1 z\n40\n");
  const Picture background = readPng(RES / "t_staff_bg_01.png");
  // Where the menu stands, the roll's background shows as it is: nothing of
  // the menu under it.
  EXPECT_TRUE(shows(shot, 210, 300, background, 210, 300, 220, 130));
}

// The talk window's page mark: the decide key's letter, which the game
// writes over the picture, stands beside its arrow, not on it.
TEST_F(ScreenLayout, ThePageMarksLetterStandsClearOfItsArrow) {
  fullRoster();
  // Brigid's first talk, its first page written out: the window at y 331.
  // The replay ends inside the talk, which leaves with status 1: the shot
  // is what is looked at.
  const fs::path shot = root / "talk.png";
  fixtures::runReplay(data, CONTINUE_TO_TOWN + "1 z\n45\n1 down\n45\n1 z\n45\n1 z\n400\nshot " + shot.string() + "\n");
  const Picture window = readPng(shot);
  ASSERT_EQ(window.w, 640);
  int arrowLeft = 1 << 30, arrowTop = 1 << 30, letterRight = -1, letterBottom = -1, letterPixels = 0;
  for (int y = 80; y < 113; y++)
    for (int x = 570; x < 636; x++) {
      const uint32_t p = window.at(x, 331 + y);
      const int a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a < 200) continue;
      if (r > 230 && g > 170 && b < 150) { // the arrow's gold
        arrowLeft = std::min(arrowLeft, x);
        arrowTop = std::min(arrowTop, y);
      } else if (b > 120 && b > r + 10 && r > 80) { // the letter's dim ink
        letterRight = std::max(letterRight, x);
        letterBottom = std::max(letterBottom, y);
        letterPixels++;
      }
    }
  ASSERT_GT(letterPixels, 5) << "no letter";
  ASSERT_LT(arrowLeft, 636) << "no arrow";
  EXPECT_TRUE(letterRight < arrowLeft || letterBottom < arrowTop)
      << "letter to x " << letterRight << ", y " << letterBottom << "; arrow from x " << arrowLeft << ", y " << arrowTop;
}
