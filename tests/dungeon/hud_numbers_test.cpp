// The HUD's numbers on the default content's panels, drawn by the dungeon
// loop: a two-digit floor leaves the floor mark whole, and money of five
// digits stays on its panel. The shots are kept in the build folder's
// screenshots/hud/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/game_state.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_fixture.h"
#include "dungeon/records/expedition_state.h"
#include "support/fixtures.h"
#include "support/pictures.h"

namespace fs = std::filesystem;
using pictures::Picture;

namespace {

const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "screenshots" / "hud";
// Floor 14 and the money once the title card is over (230 reads); the shot
// once the HUD has settled.
constexpr int SET_AT = 232, SHOT_AT = 300;

struct Film {
  int32_t money = 0;
  std::string shot;
  int reads = 0;
};

int filmInput(int* bits, int* escape, void* user) {
  Film& f = *static_cast<Film*>(user);
  *bits = 0;
  if (f.reads == SET_AT) {
    expedition.expeditionMoney = f.money;
    expedition.currentFloor = 13;
  }
  if (f.reads == SHOT_AT) saveLastFrame(f.shot.c_str());
  *escape = f.reads >= SHOT_AT + 1;
  f.reads++;
  return 1;
}

class HudNumbers : public ExpeditionTest {
protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    resource = fs::path(FENNROW_BINARY_DIR) / "content-plain" / "resource";
    if (!fs::is_directory(resource)) GTEST_SKIP() << "the default content is not built";
    fs::create_directory_symlink(resource, fs::path(dir) / "resource");
    fs::create_directories(SHOTS);
  }
  fs::path resource;
};

} // namespace

TEST_F(HudNumbers, TwoDigitFloorsAndFiveDigitMoneyStayOnTheirPanels) {
  auto film = [this](int32_t money, const std::string& name) {
    freshLoneExpedition();
    Film f{money, (SHOTS / name).string()};
    const ReplayHooks filming{filmInput, nullptr, &f};
    setReplayHooks(&filming);
    readPad(PAD_KEYBOARD_AND_PAD1);
    play(walledDungeon(), 0, filming);
    setReplayHooks(nullptr);
    return pictures::readPng(SHOTS / name);
  };
  const Picture plain = film(5, "floor-14-money-5.png"); // the same last digit
  const Picture numbers = film(12345, "floor-14-money-12345.png");
  const Picture floorPanel = pictures::readPng(resource / "d_info_floor.png");
  const Picture moneyPanel = pictures::readPng(resource / "d_info_money.png");
  ASSERT_EQ(plain.w, 640);
  ASSERT_EQ(numbers.w, 640);
  ASSERT_GT(floorPanel.w, 0);
  ASSERT_GT(moneyPanel.w, 0);
  // The floor mark's solid pixels show unchanged beside the two digits, and
  // stand right of the second digit's 32-pixel cell (x 28 to 59), not in
  // the corner of its glyph.
  EXPECT_TRUE(pictures::shows(numbers, 0, 0, floorPanel, 0, 0, 120, 50)) << "the floor number covers the floor mark";
  int markLeft = 640, digitsRight = -1;
  for (int y = 0; y < 50; y++)
    for (int x = 0; x < 120; x++) {
      if ((floorPanel.at(x, y) >> 24) == 0xff) markLeft = std::min(markLeft, x);
      const uint32_t c = numbers.at(x, y);
      if (((c >> 16) & 0xff) > 150 && ((c >> 8) & 0xff) > 150 && (c & 0xff) > 150) digitsRight = std::max(digitsRight, x);
    }
  EXPECT_GT(digitsRight, 40) << "two digits were not drawn";
  EXPECT_GE(markLeft, 60) << "the floor mark tucks into the second digit's place";
  // The money panel sits in the screen's bottom-right corner; its ground is
  // where its picture is mostly opaque.
  int left = moneyPanel.w, top = moneyPanel.h;
  for (int y = 0; y < moneyPanel.h; y++)
    for (int x = 0; x < moneyPanel.w; x++)
      if ((moneyPanel.at(x, y) >> 24) >= 128) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
  left += 640 - moneyPanel.w;
  top += 480 - moneyPanel.h;
  // Every pixel the digits 1234 change (the last digit is the same) lies on it.
  int inked = 0, offPanel = 0;
  for (int y = 380; y < 480; y++)
    for (int x = 400; x < 640; x++) {
      if (plain.at(x, y) == numbers.at(x, y)) continue;
      inked++;
      if (x < left || y < top) offPanel++;
    }
  EXPECT_GT(inked, 200) << "the digits of 12,345 were not drawn";
  EXPECT_EQ(offPanel, 0) << "pixels of 12,345 outside the money panel, which starts at x " << left;
}
