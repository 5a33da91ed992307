/*
 * Plays the land screen frame by frame on the headless kit: input bits go in, and the tests read
 * back the screen's state, the saved game, the sounds started and the pixels drawn. A purchase
 * goes from browsing to a question and back, and leaving goes through a question to the town, with
 * rewards and a save on the way. The first frame copies the owned blocks out of the saved game, so
 * a test that changes ownership beforehand has to do it there. Files are read and written relative
 * to the current folder, which each test moves to a temporary one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/screen_effects.h"
#include "land/land_images.h"
#include "land/land_screen.h"
#include "land/land_state.h"
#include "land/land_tables.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;
using fixtures::uiSoundsStarted;

namespace {

// Input bits for decide (Z) and cancel (X). They can be joined with the arrow bits, as in
// INPUT_RIGHT | Z.
constexpr int Z = 16, X = 32;
constexpr int SR = 5, SC = 5; // the start block

// Plain land priced 30 everywhere, owned only at the start block, cursor on
// it, 100 money, the fade and slides over.
class LandScreenTest : public testing::Test {
protected:
  // Runs once for the whole suite. The kit and the sound bank are shared by its tests, while the
  // sounds in the bank are loaded afresh by each SetUp.
  static void SetUpTestSuite() {
    startHeadlessKit();
    createSoundBank();
  }
  void SetUp() override {
    root = fixtures::tempDir("landscreen");
    // The screen saves to savedata/save.sav under the current folder and the tests load their
    // pictures by bare names, so the move comes before either.
    fs::current_path(root);
    deleteAllSounds();
    fixtures::loadFixtureUiSounds(root);
    setDefaultKeyBindings();

    std::memset(&saveData, 0, sizeof saveData);
    saveData.characters[0].joined = 1;
    saveData.priceRate = 1.0;
    saveData.money = 100;
    for (int32_t& t : saveData.tutorialShown) t = 1;
    marks = NewMarks{};
    for (int r = 0; r < LAND_ROWS; r++)
      for (int c = 0; c < LAND_COLS; c++) {
        landKind[r][c] = LAND_PLAIN;
        landPrice[r][c] = 30;
        landOwned[r][c] = 0;
      }
    landKind[SR][SC] = LAND_START;
    ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
    std::memset(saveData.town.resultTable, 0, sizeof saveData.town.resultTable);
    // The first frame copies this table over landOwned. Without the mark here the start block
    // would lose its owner on that frame, and nothing next to it could be bought.
    saveData.town.resultTable[SR][SC] = 1;

    // The reset comes before loadLandImages, because that call places the cursor on the start
    // block and a later reset would lose the position.
    landScreen = LandScreen{};
    loadLandImages();
    landScreen.decideHeld = landScreen.cancelHeld = 0;
    // Presses are ignored until the fade reaches 1.0, so it is set as finished and tests can press
    // at once.
    landScreen.fadeIn = 1.0;
    scene = SCENE_RESULTS;
  }
  void TearDown() override { newMarks = NewMarks{}; }

  // One turn of the game loop. The input must be in place before the screen runs, and the clearing
  // keeps pixels of the last frame from being taken for this one's.
  void frame(int bits) {
    inputBits = bits;
    clearScreen();
    runLandScreen();
    presentFrame();
  }
  void frames(int n, int bits) {
    for (int i = 0; i < n; i++) frame(bits);
  }
  // A fresh press: released for a frame, then held for one.
  void press(int bits) {
    // The screen takes a held button as one press. Without this released frame, a button still
    // down from the call before would not count again.
    frame(0);
    frame(bits);
  }
  // Turns the cursor's pixels back into a grid row: at the start block cursorY is 240, and (240 -
  // 120) / 24 = 5. Columns work the same way from x = 15.
  int row() const { return (landScreen.cursorY - 120) / 24; }
  int col() const { return (landScreen.cursorX - 15) / 24; }

  fs::path root;
  NewMarks& marks = newMarks;
};

// Every start block becomes owned, but the cursor goes to the last one in reading order. Here (8,
// 1) comes after the fixture's own (5, 5) and the added (2, 3).
TEST_F(LandScreenTest, CursorStartsOnTheLastStartBlock) {
  landKind[2][3] = LAND_START;
  landKind[8][1] = LAND_START;
  loadLandImages();
  EXPECT_EQ(row(), 8);
  EXPECT_EQ(col(), 1);
  EXPECT_EQ(landOwned[2][3], 1);
  EXPECT_EQ(landOwned[8][1], 1);
}

TEST_F(LandScreenTest, NothingIsTakenBeforeTheFadeIn) {
  frame(0);
  resetLandScreenStart(); // opened from the town: fade, slides, latches reset
  frames(3, 0);
  // The arrow and then cancel are pressed while the fade still runs. Neither may move the cursor
  // or open the question about leaving.
  frame(INPUT_RIGHT);
  press(X);
  EXPECT_EQ(col(), SC);
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);
  int n = 0;
  while (landScreen.fadeIn < 1.0 && n < 100) frame(0), n++;
  // Six frames have already run since the reset: three idle, one with the arrow and two from
  // press. The loop adds n more, and the total must be about 30.
  EXPECT_GE(n + 6, 29); // half a second of frames in all
  EXPECT_LE(n + 6, 31);
  press(INPUT_RIGHT);
  EXPECT_EQ(col(), SC + 1);
}

// The first frame moves at once and the next moves come on frames 17 and 33. Decide is down from
// frame 2 on, but does nothing while the arrow is held.
TEST_F(LandScreenTest, HeldArrowMovesEverySixteenFramesAndBlocksDecide) {
  frame(0);
  frame(INPUT_RIGHT);
  frames(15, INPUT_RIGHT | Z); // decide goes down between repeats: not taken
  EXPECT_EQ(col(), SC + 1);
  frame(INPUT_RIGHT | Z); // frame 17
  EXPECT_EQ(col(), SC + 2);
  frames(15, INPUT_RIGHT | Z);
  EXPECT_EQ(col(), SC + 2);
  frame(INPUT_RIGHT | Z); // frame 33
  EXPECT_EQ(col(), SC + 3);
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);
  // The report holds the cursor sound but no "d", which confirms that decide was not taken.
  EXPECT_EQ(uiSoundsStarted(), "c");
}

TEST_F(LandScreenTest, CursorStaysOnLandInsideTheGrid) {
  landKind[SR][SC + 2] = LAND_NONE;
  frame(0);
  // 100 held frames are enough for seven moves, on frames 1, 17, 33 and so on to 97, so it is the
  // missing land at SC + 2 that stops the cursor after one.
  frames(100, INPUT_RIGHT);
  EXPECT_EQ(col(), SC + 1);
  frame(0);
  frames(200, INPUT_UP);
  EXPECT_EQ(row(), 0);
  frame(0);
  frames(300, INPUT_LEFT);
  EXPECT_EQ(col(), 0);
}

TEST_F(LandScreenTest, BuyingABlockAsksFirstThenPays) {
  press(INPUT_RIGHT);
  // Called to use up the cursor sound of the move, so the next call reports just what the decide
  // press starts.
  uiSoundsStarted();
  press(Z);
  EXPECT_EQ(landScreen.landState, LAND_CONFIRM_BUY);
  EXPECT_EQ(uiSoundsStarted(), "d");
  frames(3, Z); // still the same press
  EXPECT_EQ(landScreen.landState, LAND_CONFIRM_BUY);
  // The second press is the one that buys: the block changes hands and 100 - 30 leaves 70.
  press(Z);
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);
  EXPECT_EQ(landOwned[SR][SC + 1], 1);
  EXPECT_EQ(saveData.money, 70);
  EXPECT_EQ(uiSoundsStarted(), "d");
  press(Z); // owned now: refused without a balloon
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);
  EXPECT_EQ(uiSoundsStarted(), "f");
  EXPECT_EQ(saveData.money, 70);
}

TEST_F(LandScreenTest, CancelledPurchaseCostsNothing) {
  press(INPUT_RIGHT);
  press(Z);
  press(X);
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);
  EXPECT_EQ(landOwned[SR][SC + 1], 0);
  EXPECT_EQ(saveData.money, 100);
}

TEST_F(LandScreenTest, RefusalsShowTheirBalloon) {
  press(INPUT_RIGHT);
  press(INPUT_RIGHT); // two blocks away from owned land
  uiSoundsStarted();
  press(Z);
  EXPECT_EQ(landScreen.landState, LAND_NOT_ADJACENT);
  EXPECT_EQ(uiSoundsStarted(), "f");
  // Either button closes a refusal: decide does it here and cancel does it below for the missing
  // money. Closing sounds like a cancel, "x", even when decide was pressed.
  press(Z);
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);
  EXPECT_EQ(uiSoundsStarted(), "x");

  press(INPUT_LEFT);
  saveData.money = 29;
  press(Z);
  EXPECT_EQ(landScreen.landState, LAND_NO_MONEY);
  press(X);
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);

  saveData.money = 30; // exactly the price
  press(Z);
  press(Z);
  EXPECT_EQ(landOwned[SR][SC + 1], 1);
  EXPECT_EQ(saveData.money, 0);
}

TEST_F(LandScreenTest, FirstFrameTakesTheGridFromTheSavedGame) {
  saveData.town.resultTable[SR + 1][SC] = 1;
  // The count has to reach placesCounter before the hidden blocks are looked at in the same frame,
  // or the ninth place would not show yet.
  saveData.placesOpenedCount = 8;
  screenFade.level = 0;
  ninthPlaceRow = 0;
  ninthPlaceCol = 0;
  landKind[0][0] = LAND_NONE;
  frame(0);
  EXPECT_EQ(landOwned[SR + 1][SC], 1);
  EXPECT_EQ(landScreen.placesCounter, 8);
  EXPECT_EQ(landKind[0][0], LAND_PLACE_NINTH); // eight places: the ninth shows
  EXPECT_EQ(life, 1);
  EXPECT_EQ(screenFade.level, 255);
  saveData.town.resultTable[SR - 1][SC] = 1; // taken once only
  frame(0);
  EXPECT_EQ(landOwned[SR - 1][SC], 0);
  clearLandFirstFrame(); // a new game takes it again
  frame(0);
  EXPECT_EQ(landOwned[SR - 1][SC], 1);
}

TEST_F(LandScreenTest, LeavingHandsOutRewardsAndSaves) {
  landKind[SR][SC - 1] = LAND_PLACE_FIRST + 2; // town place 2: companion 1 joins
  marks.inDungeon = 1;
  // Lets the first frame take the grid from the saved game before anything is bought. A purchase
  // made earlier would be overwritten by that copy.
  frame(0);
  press(INPUT_LEFT);
  press(Z);
  press(Z);
  ASSERT_EQ(landOwned[SR][SC - 1], 1);
  uiSoundsStarted();
  press(X);
  EXPECT_EQ(landScreen.landState, LAND_CONFIRM_LEAVE);
  EXPECT_EQ(uiSoundsStarted(), "d");
  press(X); // cancel stays
  EXPECT_EQ(landScreen.landState, LAND_BROWSE);
  EXPECT_EQ(scene, SCENE_RESULTS);
  // Asking to leave and then staying must write no file. The save comes with the confirmed exit.
  EXPECT_FALSE(fs::exists(root / "savedata/save.sav"));
  press(X);
  press(Z);
  EXPECT_EQ(scene, SCENE_TOWN);
  EXPECT_EQ(saveData.characters[1].joined, 1);
  EXPECT_EQ(saveData.characters[1].bonusPoints, 10);
  EXPECT_EQ(saveData.placesOpenedCount, 1);
  EXPECT_EQ(saveData.characters[0].skillSlotOpen[0], 1);
  EXPECT_EQ(marks.inDungeon, 0);
  EXPECT_EQ(marks.eventPending[2], 1);

  std::string bytes = fixtures::readFile(root / "savedata/save.sav");
  ASSERT_EQ(bytes.size(), 1580u);
  auto owned = [&](int r, int c) {
    int32_t v;
    // Reads one block out of the raw save: the town data starts at byte 228, its table 64 bytes
    // further on, with 16 four-byte values to a row. Block (5, 5) is at 228 + 64 + 4 * 85 = 632.
    std::memcpy(&v, bytes.data() + 228 + 64 + 4 * (16 * r + c), 4);
    return v;
  };
  EXPECT_EQ(owned(SR, SC), 1);
  EXPECT_EQ(owned(SR, SC - 1), 1);
  EXPECT_EQ(owned(SR, SC + 1), 0);
  EXPECT_EQ(static_cast<uint8_t>(bytes[228 + 2]), 1); // placeOpened[2]
  int32_t count;
  std::memcpy(&count, bytes.data() + 1572, 4);
  EXPECT_EQ(count, 1);
}

TEST_F(LandScreenTest, LeavingWithNothingBoughtStillPaysPendingBonuses) {
  // Nothing is bought on this visit, so the 7 points for character 3 can come only from the check
  // made on leaving, which looks at places already open.
  saveData.town.placeOpened[0] = 1; // opened earlier, bonus not yet paid
  press(X);
  press(Z);
  EXPECT_EQ(scene, SCENE_TOWN);
  EXPECT_EQ(saveData.characters[3].bonusPoints, 7);
  EXPECT_TRUE(fs::exists(root / "savedata/save.sav"));
}

TEST_F(LandScreenTest, BlocksAreDimmedByReach) {
  // A white sheet of 4 by 2 blocks, so that the brightness read back is the dimming itself: 255
  // means drawn in full.
  fixtures::writeSolidPng(root / "block.png", 24 * 4, 24 * 2, 0xFFFFFFFFu);
  loadImageStrip("block.png", 8, 4, 2, 24, 24, landImages.blocks);
  landKind[SR][SC + 3] = LAND_NONE;
  frame(0);
  auto grey = [](int r, int c) { return static_cast<int>(backBufferPixel(15 + 24 * c + 3, 120 + 24 * r + 3) & 0xFF); };
  EXPECT_EQ(grey(SR, SC), 255);     // owned
  EXPECT_EQ(grey(SR, SC + 1), 112); // within reach
  EXPECT_EQ(grey(SR, SC + 2), 54);  // out of reach
  EXPECT_EQ(grey(SR, SC + 3), 0);   // not land: not drawn
  // landImages is global, so the handles are put back to -1 and tests that follow do not draw this
  // strip.
  for (int32_t& h : landImages.blocks) h = -1;
}

// The balloon and the price window for the block under the cursor: a block
// still for sale tells what it does and what it costs; an owned one (a gate
// opened long ago) says it is owned and costs nothing more.
TEST_F(LandScreenTest, OwnedBlockSaysSoAndCostsNothingMore) {
  fixtures::writeSolidPng(root / "gate.png", 8, 8, 0xFF00FF00u);
  fixtures::writeSolidPng(root / "owned.png", 8, 8, 0xFFFF0000u);
  fixtures::writeSolidPng(root / "start.png", 8, 8, 0xFF0000FFu);
  // Each picture that might appear gets its own plain colour, so one pixel tells which of them was
  // drawn.
  landImages.balloons[13] = loadImage("gate.png"); // the first gate's words
  landImages.balloons[21] = loadImage("owned.png");
  landImages.balloons[20] = loadImage("start.png");
  landImages.kindIcons[4] = loadImage("gate.png"); // the gate's kind window, to buy
  landImages.kindIcons[9] = loadImage("owned.png"); // and owned
  for (int d = 0; d < 10; d++) {
    std::string name = "digit" + std::to_string(d) + ".png";
    // Digit d is painted with blue 0x10 * (d + 1), so 3 becomes 0x40 and digitAt turns 0x40 back
    // into 3. Starting at 0x10 keeps digit 0 apart from the black background, which reads as -1.
    fixtures::writeSolidPng(root / name, 16, 19, 0xFF000000u | (0x10 * (d + 1)));
    landImages.digits[d] = loadImage(name.c_str());
  }
  landKind[SR][SC + 1] = LAND_GATE_FIRST;
  auto balloon = [] { return backBufferPixel(420 + 2, 38 + 2) & 0xFFFFFF; };
  auto kindWindow = [] { return backBufferPixel(22 + 2, 34 + 2) & 0xFFFFFF; };
  // The price as drawn: its units and tens digits (-1 where none).
  auto digitAt = [](int x) {
    uint32_t p = backBufferPixel(x + 4, 411 + 4) & 0xFFFFFF;
    return p % 0x10 == 0 && p >= 0x10 && p <= 0xA0 ? static_cast<int>(p / 0x10) - 1 : -1;
  };
  auto price = [&] { return std::make_pair(digitAt(119), digitAt(139)); };
  // Tens first, then units: a price of 0 is drawn as a lone 0 with no tens digit, and a price of
  // 30 reads as (3, 0).
  const auto nothingToPay = std::make_pair(-1, 0);

  frame(0);
  EXPECT_EQ(balloon(), 0x0000FFu); // the town's own start block
  EXPECT_EQ(price(), nothingToPay);
  press(INPUT_RIGHT);
  frame(0); // the block under the cursor is read before the cursor moves
  EXPECT_EQ(balloon(), 0x00FF00u);
  EXPECT_EQ(kindWindow(), 0x00FF00u);
  EXPECT_EQ(price(), std::make_pair(3, 0));
  press(Z);
  press(Z);
  ASSERT_EQ(landOwned[SR][SC + 1], 1);
  frame(0);
  EXPECT_EQ(balloon(), 0xFF0000u);
  EXPECT_EQ(kindWindow(), 0xFF0000u); // no longer "Opens the way..."
  EXPECT_EQ(price(), nothingToPay);
  for (int32_t& h : landImages.balloons) h = -1;
  for (int32_t& h : landImages.kindIcons) h = -1;
  for (int32_t& d : landImages.digits) d = -1;
}

TEST_F(LandScreenTest, GuideAndMoneyWindowSlideInThenRest) {
  fixtures::writeSolidPng(root / "guide.png", 4, 4, 0xFF00FF00u);
  landImages.guide = loadImage("guide.png");
  resetLandScreenStart();
  frame(0);
  EXPECT_EQ(backBufferPixel(404, 214) & 0xFFFFFF, 0u);
  // The picture is only 4 pixels wide, so a green pixel here fixes its place on the way in to
  // within a few pixels.
  EXPECT_EQ(backBufferPixel(679 - 50, 214) & 0xFFFFFF, 0x00FF00u);
  frames(9, 0);
  EXPECT_EQ(backBufferPixel(404, 214) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(landScreen.balloonSpeed, 0);
  EXPECT_EQ(landScreen.moneySpeed, 0);
  // Ten frames bring the guide to its place. Fifty more show that it stays there and does not
  // slide on past it.
  frames(50, 0);
  EXPECT_EQ(backBufferPixel(404, 214) & 0xFFFFFF, 0x00FF00u);
  landImages.guide = -1;
}

} // namespace
