/*
 * Plays the town scene one frame at a time on a headless kit and checks the state it leaves in
 * shared globals, the pixels in the back buffer, the interface sounds started and the save file
 * written. The fixture puts those globals into a known state, then the tests feed it button bits
 * as held, not as pressed, so a fresh press needs a released frame before it. A scene change ends
 * a trip out of the town; the tests set the scene back by hand to play the return.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "save/save_game.h"
#include "support/fixtures.h"
#include "front/new_game.h"
#include "town/options_menu.h"
#include "town/town.h"
#include "ui/menu_images.h"

namespace fs = std::filesystem;
using fixtures::uiSoundsStarted;

namespace {

// Button bits as the town reads them: under the default bindings set in SetUp, 16 raises decide
// and 32 raises cancel.
constexpr int Z = 16, X = 32;

class Town : public testing::Test {
protected:
  static void SetUpTestSuite() {
    startHeadlessKit();
    createSoundBank();
  }
  // The working directory moves to the temporary root because images are loaded by bare name and
  // the save is looked for in savedata under that root. The sound bank outlives a single test, so
  // its old sounds are dropped before the fixture's are loaded.
  void SetUp() override {
    root = fixtures::tempDir("town");
    fs::current_path(root);
    deleteAllSounds();
    fixtures::loadFixtureUiSounds(root);
    setDefaultKeyBindings();

    std::memset(&saveData, 0, sizeof saveData);
    saveData.characters[0].joined = 1;
    // The zero fill above leaves 0 in the slots, which is not the empty mark, so each one is set
    // explicitly.
    for (int32_t& s : saveData.partySlots) s = EMPTY_SLOT;
    for (int32_t& t : saveData.tutorialShown) t = 1; // no tutorial windows
    marks = NewMarks{};
    marks.memberKnown[0] = 1; // the leader is nothing new

    townScreen = TownScreen{};
    townScreen.townState = TOWN_MENU;
    scene = SCENE_TOWN;
    gameInitState = GAME_INIT_DUE;
    landLoadPending = LAND_LOAD_NONE;
    selectedDungeon = 0;
  }
  // The marks are a global that the fixture only refers to, so they would otherwise carry over to
  // whatever test runs next.
  void TearDown() override { newMarks = NewMarks{}; }

  void frame(int bits) {
    inputBits = bits;
    clearScreen();
    runTown();
  }
  void frames(int n, int bits) {
    for (int i = 0; i < n; i++) frame(bits);
  }
  // Frames until the scene changes, at most `limit`; returns how many ran.
  int framesUntilSceneChanges(int bits, int limit = 100) {
    // Counting from 1 includes the frame that changes the scene. The scene must be the town on
    // entry, or the first frame is reported as the change.
    for (int i = 1; i <= limit; i++) {
      frame(bits);
      if (scene != SCENE_TOWN) return i;
    }
    // No valid count is negative, so a caller comparing the result fails when the scene never
    // changes.
    return -1;
  }
  // Sets the cursor directly, then plays a released frame so that the following decide counts as a
  // press. The press frame has already run on return, so callers see the first step of whatever it
  // started, such as a confirmation alpha of 5.
  void choose(int command) {
    townScreen.menuSelection = command;
    frame(0);
    frame(Z);
  }
  fs::path savePath() const { return root / "savedata/save.sav"; }

  fs::path root;
  NewMarks& marks = newMarks;
};

TEST_F(Town, CharacterScreenWaitsForDecideReleaseThenPanelsSlide) {
  choose(TOWN_CMD_CHARACTERS);
  // With decide still held the panels must stay put; the slide starts on the first released frame.
  frames(3, Z);
  EXPECT_EQ(townScreen.menuX, 16);
  EXPECT_EQ(townScreen.partyX, 0);
  // The eight steps add up to 180, more than the 176 pixels from 16 to -160, so the last one is
  // cut short at the park position. Seven would cover only 140.
  EXPECT_EQ(framesUntilSceneChanges(0), 8); // speeds 5, 10, ..., 40
  EXPECT_EQ(scene, SCENE_CHARACTERS);
  EXPECT_EQ(townScreen.menuX, -160);
  EXPECT_EQ(townScreen.partyX, -120);
  EXPECT_EQ(townScreen.townState, TOWN_PANELS_IN);
  EXPECT_EQ(townScreen.refreshPending, 1);

  scene = SCENE_TOWN; // back from the character screen
  int n = 0;
  while (townScreen.townState != TOWN_MENU && n < 20) frame(0), n++;
  EXPECT_EQ(n, 6);
  EXPECT_EQ(townScreen.menuX, 16);
  EXPECT_EQ(townScreen.partyX, 0);
}

TEST_F(Town, PartyPanelsSlideFromThePressOn) {
  townScreen.menuSelection = TOWN_CMD_PARTY;
  frame(0);
  // Unlike the character screen, this slide does not wait for a release: the count of 8 includes
  // the press frame itself.
  EXPECT_EQ(framesUntilSceneChanges(Z), 8);
  EXPECT_EQ(scene, SCENE_PARTY);
}

TEST_F(Town, OptionsOpenAtOnce) {
  choose(TOWN_CMD_OPTIONS);
  EXPECT_EQ(scene, SCENE_OPTIONS);
  EXPECT_EQ(townScreen.townState, TOWN_MENU);
}

// The options' cursor stands inside their window, clear of the town menu's
// "Options" to its left.
TEST_F(Town, OptionsCursorStandsInsideTheirWindow) {
  // A solid colour per image lets a pixel read from the back buffer tell which image was drawn
  // there.
  auto tile = [&](const std::string& name, int w, int h, uint32_t colour) {
    fixtures::writeSolidPng(root / name, w, h, 0xFF000000u | colour);
    return loadImage(name.c_str());
  };
  cursorImage = tile("cursor.png", 20, 20, 0xCC0000);
  optionWindowImage = tile("options.png", 210, 96, 0x0000CC);
  choose(TOWN_CMD_OPTIONS);
  ASSERT_EQ(scene, SCENE_OPTIONS);
  for (int i = 0; i < 20 && optionsMenu.optionsPhase != OPTIONS_IDLE; i++) {
    inputBits = 0;
    clearScreen();
    runOptionsMenu();
  }
  ASSERT_EQ(optionsMenu.optionsPhase, OPTIONS_IDLE);
  for (int entry = 0; entry < 3; entry++) {
    inputBits = 0;
    clearScreen();
    runOptionsMenu();
    // A line through the entry's cursor: 145, 169 and 193 for entries 1 to 3. The scan below finds
    // the leftmost cursor pixel on it, and left stays -1 if there is none.
    int y = 135 + 24 * (optionsMenu.optionsEntry - 1) + 10;
    int left = -1;
    for (int x = 0; x < SCREEN_W && left < 0; x++)
      if ((backBufferPixel(x, y) & 0xFFFFFF) == 0xCC0000u) left = x;
    EXPECT_GE(left, optionsMenu.optionsX) << "entry " << optionsMenu.optionsEntry;
    // The frame before had no input, so this counts as a new press; the released frame at the top
    // of the next round lets the one after count too.
    inputBits = 1; // down to the next entry
    runOptionsMenu();
  }
  cursorImage = optionWindowImage = -1;
}

TEST_F(Town, ConfirmationTakesKeysOnlyWhenOpaqueAndReleased) {
  choose(TOWN_CMD_BUILD);
  EXPECT_EQ(townScreen.townState, TOWN_CONFIRM);
  EXPECT_EQ(townScreen.confirmAlpha, 5);
  frame(0);
  frame(Z); // pressed while fading in: ignored
  frames(3, Z);
  EXPECT_EQ(townScreen.confirmAlpha, 255);
  frames(3, Z); // held since before full opacity: still ignored
  EXPECT_EQ(townScreen.townState, TOWN_CONFIRM);
  EXPECT_FALSE(fs::exists(savePath()));
  frame(0);
  frame(X);
  EXPECT_EQ(townScreen.townState, TOWN_MENU);
  // One sound for the decide that opened the window and one for the cancel: the ignored presses
  // made none.
  EXPECT_EQ(uiSoundsStarted(), "dx");
}

// The confirmation's keys are written over its picture with the keys bound:
// decide moved to Return changes them, the default keys draw them as before.
TEST_F(Town, ConfirmationNamesTheKeysBound) {
  defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_GT(defaultFont, 0);
  choose(TOWN_CMD_BUILD);
  // The window must be fully opaque before pixels are compared, or the fade alone would change
  // them.
  frames(6, 0);
  ASSERT_EQ(townScreen.confirmAlpha, 255);
  // The hint's corner of the window (at 128, 192, 384 x 102).
  const auto hint = [] {
    std::vector<uint32_t> out;
    for (int y = 266; y < 290; y++)
      for (int x = 300; x < 500; x++) out.push_back(backBufferPixel(x, y) & 0xffffff);
    return out;
  };
  const std::vector<uint32_t> withDefaults = hint();
  int inked = 0;
  for (uint32_t p : withDefaults) inked += (p & 0xff) > 120;
  EXPECT_GT(inked, 20) << "no keys written";
  int decideRow = -1;
  // Finds the row by equality, so decide must be bound to exactly one button, as it is by default.
  for (int row = 0; row < KEYMAP_ROWS; row++)
    if (keymapRowBit(row) == keyBindings[KEY_DECIDE]) decideRow = row;
  ASSERT_GE(decideRow, 0);
  setKeymapControls(decideRow, {controlOfFileName("Return", 0)});
  frame(0);
  EXPECT_NE(hint(), withDefaults) << "the window still names Z";
  setKeymapPreset(KEYMAP_DEFAULT);
  frame(0);
  EXPECT_EQ(hint(), withDefaults);
}

TEST_F(Town, BuildingTheTownSavesAndOpensTheLandScreen) {
  townScreen.menuSelection = TOWN_CMD_BUILD;
  saveData.money = 1234;
  // Set by hand so the check below can see that accepting the confirmation stops the music.
  soundBank.musicPlaying[0] = 1;
  choose(TOWN_CMD_BUILD);
  frames(5, 0);
  frame(Z);
  EXPECT_EQ(townScreen.townState, TOWN_COVER);
  EXPECT_EQ(landLoadPending, LAND_LOAD_REQUESTED);
  EXPECT_EQ(townScreen.menuSelection, 1);
  EXPECT_EQ(soundBank.musicPlaying[0], 0);
  std::string bytes = fixtures::readFile(savePath());
  ASSERT_EQ(bytes.size(), 1580u);
  int32_t money;
  // Money is the 32-bit value at byte 20 of the save.
  std::memcpy(&money, bytes.data() + 20, 4);
  EXPECT_EQ(money, 1234);
  EXPECT_EQ(framesUntilSceneChanges(0), 12); // the wipe's 13th frame was the press
  EXPECT_EQ(scene, SCENE_RESULTS);
  EXPECT_EQ(townScreen.townState, TOWN_UNCOVER);
  EXPECT_EQ(townScreen.refreshPending, 1);
}

TEST_F(Town, SaveAndQuitReachesTheTitle) {
  choose(TOWN_CMD_SAVE_QUIT);
  frames(5, 0);
  frame(Z);
  EXPECT_TRUE(fs::exists(savePath()));
  // Quitting saves as building does, but asks for no land to be loaded.
  EXPECT_EQ(landLoadPending, LAND_LOAD_NONE);
  framesUntilSceneChanges(0);
  EXPECT_EQ(scene, SCENE_TITLE);
}

TEST_F(Town, DungeonListRefusesLockedRowsAndConfirmsOpenOnes) {
  choose(TOWN_CMD_DUNGEON);
  EXPECT_EQ(townScreen.townState, TOWN_LIST_IN);
  EXPECT_EQ(townScreen.listX, -71); // slides from the press on
  EXPECT_EQ(uiSoundsStarted(), "d");
  frames(5, Z);
  EXPECT_EQ(townScreen.townState, TOWN_LIST);
  EXPECT_EQ(townScreen.listX, 115);
  frames(3, Z); // decide held from the menu does nothing
  EXPECT_EQ(townScreen.townState, TOWN_LIST);

  frame(INPUT_DOWN);
  EXPECT_EQ(townScreen.listSelection, 2);
  // Reading the record also empties it, so the next read holds only the refusal's sound.
  uiSoundsStarted();
  frame(0);
  frame(Z);
  EXPECT_EQ(townScreen.townState, TOWN_LIST);
  EXPECT_EQ(uiSoundsStarted(), "f");

  // The flags start at the second row: row 2 uses index 0, and row 1 has none. selectedDungeon
  // counts from 0 instead, so the same row gives 1 there.
  saveData.town.dungeonOpened[0] = 1;
  frame(0);
  frame(Z);
  EXPECT_EQ(townScreen.townState, TOWN_CONFIRM);
  EXPECT_EQ(townScreen.confirmTarget, SCENE_DUNGEON);
  EXPECT_EQ(selectedDungeon, 1);
  frames(6, 0);
  frame(X); // cancelling returns to the list on the same row
  EXPECT_EQ(townScreen.townState, TOWN_LIST);
  EXPECT_EQ(townScreen.listSelection, 2);
  frames(3, X); // the same cancel does not close the list
  EXPECT_EQ(townScreen.townState, TOWN_LIST);

  frame(0);
  frame(Z);
  EXPECT_EQ(selectedDungeon, 1);
  frames(6, 0);
  frame(Z);
  EXPECT_EQ(townScreen.townState, TOWN_COVER);
  EXPECT_TRUE(fs::exists(savePath()));
  EXPECT_EQ(landLoadPending, LAND_LOAD_NONE);
  framesUntilSceneChanges(0);
  EXPECT_EQ(scene, SCENE_DUNGEON);

  // Back from the expedition the list reopens in place on the same row.
  scene = SCENE_TOWN;
  frames(13, 0);
  EXPECT_EQ(townScreen.townState, TOWN_MENU);
  EXPECT_EQ(townScreen.menuSelection, 1);
  // This time the press alone opens the list, already at 115 with no slide, and its row is kept.
  choose(TOWN_CMD_DUNGEON);
  EXPECT_EQ(townScreen.townState, TOWN_LIST);
  EXPECT_EQ(townScreen.listX, 115);
  EXPECT_EQ(townScreen.listSelection, 2);
}

TEST_F(Town, RowOneIsAlwaysOpen) {
  // SetUp cleared the opened flags, so this row is accepted without one.
  choose(TOWN_CMD_DUNGEON);
  frames(6, 0);
  frame(Z);
  EXPECT_EQ(townScreen.townState, TOWN_CONFIRM);
  EXPECT_EQ(selectedDungeon, 0);
}

TEST_F(Town, CancelledListSlidesOutAndComesBackFromItsPark) {
  choose(TOWN_CMD_DUNGEON);
  frames(5, 0);
  frame(INPUT_DOWN);
  frame(X);
  EXPECT_EQ(townScreen.townState, TOWN_LIST_OUT);
  int n = 0;
  while (townScreen.townState != TOWN_MENU && n < 30) frame(0), n++;
  EXPECT_EQ(townScreen.listX, -191);
  // Cancelling the list puts its cursor back on the first row, whereas leaving for a dungeon keeps
  // it.
  EXPECT_EQ(townScreen.listSelection, 1);
  choose(TOWN_CMD_DUNGEON);
  // Starts at 1 because choose has already played the first sliding frame. Eight steps cover 300
  // of the 306 pixels to 115, so a ninth is needed.
  n = 1;
  while (townScreen.townState != TOWN_LIST && n < 30) frame(0), n++;
  EXPECT_EQ(n, 9); // speeds 55, 50, ..., 15 from -191
}

TEST_F(Town, DungeonListShowsNumbersForOpenRowsAndCoversTheRest) {
  // Solid tiles whose colour tells which image was drawn.
  auto tile = [&](const char* name, int w, int h, uint32_t colour) {
    fixtures::writeSolidPng(root / name, w, h, 0xFF000000u | colour);
    return loadImage(name);
  };
  // Digit d is painted 0x10 * (d + 1), so 0 becomes 0x10 and cannot be confused with the black
  // background.
  for (int d = 0; d < 10; d++) smallDigitImages[d] = tile(("digit" + std::to_string(d) + ".png").c_str(), 10, 18, 0x10 * (d + 1));
  dungeonRowCoverImages[0] = tile("cover0.png", 20, 4, 0xAA0000);
  dungeonRowCoverImages[1] = tile("cover1.png", 20, 4, 0xBB0000);
  dungeonClearedImage = tile("cleared.png", 8, 8, 0x00CC00);
  saveData.deepestFloor[0] = 7;
  saveData.treasuresTaken[0] = 10;
  saveData.dungeonCleared[0] = 1;
  saveData.town.dungeonOpened[1] = 1; // row 2 open, rows 1, 3, 4, 5 locked
  saveData.deepestFloor[2] = 12;
  saveData.treasuresTaken[2] = 150; // more than two digits show as 99
  // Enters the open list directly, skipping the menu and the slide.
  townScreen.townState = TOWN_LIST;
  townScreen.listX = 115;
  townScreen.listDecideArmed = townScreen.listCancelArmed = 1;
  frame(0);
  // Turns a pixel back into its digit: 0x80 gives 7. Other colours give -1, including the covers,
  // which lie above 0xA0.
  auto digitAt = [](int x, int y) {
    uint32_t p = backBufferPixel(x, y) & 0xFFFFFF;
    return p % 0x10 == 0 && p >= 0x10 && p <= 0xA0 ? static_cast<int>(p / 0x10) - 1 : -1;
  };
  // No leading zeros: the floor and the treasures taken end in their second
  // place (against the "/"), the total starts in its first; a number's two
  // digits stand 11 pixels apart, touching in these 10-pixel tiles but for a
  // pixel.
  int y0 = 185;
  EXPECT_EQ(digitAt(115 + 152, y0), -1);
  EXPECT_EQ(digitAt(115 + 166, y0), 7);
  EXPECT_EQ(digitAt(115 + 239, y0), 1);
  EXPECT_EQ(digitAt(115 + 248, y0), 1);
  EXPECT_EQ(digitAt(115 + 249, y0), -1); // the one pixel between
  EXPECT_EQ(digitAt(115 + 250, y0), 0);
  EXPECT_EQ(digitAt(115 + 259, y0), 0);
  EXPECT_EQ(digitAt(115 + 260, y0), -1);
  // The total here is 1 although 10 were taken: the count shown is not held down to the total.
  EXPECT_EQ(digitAt(115 + 278, y0), 1);
  EXPECT_EQ(digitAt(115 + 292, y0), -1);
  EXPECT_EQ(backBufferPixel(115 + 195, y0 + 1) & 0xFFFFFF, 0x00CC00u);
  int y1 = 185 + 24;
  EXPECT_EQ(backBufferPixel(115 + 7, y1 - 5) & 0xFFFFFF, 0xBB0000u);
  EXPECT_EQ(digitAt(115 + 152, y1), -1);
  int y2 = 185 + 48;
  EXPECT_EQ(digitAt(115 + 155, y2), 1);
  EXPECT_EQ(digitAt(115 + 166, y2), 2);
  EXPECT_EQ(digitAt(115 + 239, y2), 9);
  EXPECT_EQ(digitAt(115 + 250, y2), 9);
  EXPECT_EQ(digitAt(115 + 278, y2), 6);
  EXPECT_EQ(digitAt(115 + 292, y2), -1);
  EXPECT_EQ(backBufferPixel(115 + 195, y2 + 1) & 0xFFFFFF, 0u); // not cleared
  EXPECT_EQ(backBufferPixel(115 + 7, y2 - 5) & 0xFFFFFF, 0u);   // no cover
  int y3 = 185 + 72;
  EXPECT_EQ(backBufferPixel(115 + 7, y3 - 5) & 0xFFFFFF, 0xBB0000u); // row 3: frame 1
  EXPECT_EQ(backBufferPixel(115 + 7, 185 + 96 - 5) & 0xFFFFFF, 0xAA0000u);
}

// The town shows the money to spend in its panel: right-aligned from the
// units digit at x 592, 11 pixels a digit, no leading zeros, 0 as one digit.
TEST_F(Town, MoneyIsShownInItsPanel) {
  auto tile = [&](const std::string& name, int w, int h, uint32_t colour) {
    fixtures::writeSolidPng(root / name, w, h, 0xFF000000u | colour);
    return loadImage(name.c_str());
  };
  for (int d = 0; d < 10; d++) smallDigitImages[d] = tile("digit" + std::to_string(d) + ".png", 10, 18, 0x10 * (d + 1));
  townMoneyImage = tile("money.png", 150, 30, 0x0000CC);
  auto shown = [] {
    std::string s;
    // Samples eight digit places, from x 515 to 592, two more than the largest amount fills.
    // Blanks are accepted only before the first digit: 1207 starts at 559, after four empty
    // places. The panel's 0xCC is not a multiple of 0x10, so it reads as blank.
    for (int x = 592 - 11 * 7; x <= 592; x += 11) {
      uint32_t p = backBufferPixel(x + 4, 44 + 8) & 0xFFFFFF;
      if (p % 0x10 == 0 && p >= 0x10 && p <= 0xA0) s += static_cast<char>('0' + p / 0x10 - 1);
      else EXPECT_TRUE(s.empty()) << "a gap inside the number at x " << x;
    }
    return s;
  };
  const struct {
    int32_t money;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {1207, "1207"}, {50000, "50000"}, {MONEY_MAX, "999999"}};
  for (const auto& c : cases) {
    saveData.money = c.money;
    frame(0);
    EXPECT_EQ(shown(), c.text) << c.money;
    EXPECT_EQ(backBufferPixel(474 + 2, 38 + 2) & 0xFFFFFF, 0x0000CCu); // the panel under it
  }
  townMoneyImage = -1;
}

// A dungeon never entered shows no floor (not "00"), its treasures as 0 / 1.
TEST_F(Town, ADungeonNeverEnteredShowsNoFloor) {
  for (int d = 0; d < 10; d++) {
    std::string name = "digit" + std::to_string(d) + ".png";
    fixtures::writeSolidPng(root / name, 10, 18, 0xFF000000u | (0x10 * (d + 1)));
    smallDigitImages[d] = loadImage(name.c_str());
  }
  townScreen.townState = TOWN_LIST;
  townScreen.listX = 115;
  frame(0);
  auto digitAt = [](int x) {
    uint32_t p = backBufferPixel(115 + x, 185) & 0xFFFFFF;
    return p % 0x10 == 0 && p >= 0x10 && p <= 0xA0 ? static_cast<int>(p / 0x10) - 1 : -1;
  };
  // Zeroed save data gives floor 0, which leaves both places empty, while 0 treasures still show
  // one digit in the second place.
  EXPECT_EQ((std::vector<int>{digitAt(152), digitAt(166), digitAt(236), digitAt(250), digitAt(278), digitAt(292)}),
            (std::vector<int>{-1, -1, -1, 0, 1, -1}));
}

TEST_F(Town, NewGameSetUpOnlyResetsTheMenu) {
  townScreen.menuSelection = 4;
  townScreen.townState = TOWN_LIST;
  gameInitState = GAME_INIT_DUE;
  resetToNewGame();
  EXPECT_EQ(townScreen.menuSelection, 1);
  EXPECT_EQ(townScreen.townState, TOWN_LIST);
  EXPECT_EQ(gameInitState, GAME_INIT_DONE);
  // One town frame makes the set-up due again, so a later new game will run it.
  frame(0);
  EXPECT_EQ(gameInitState, GAME_INIT_DUE);
}

} // namespace
