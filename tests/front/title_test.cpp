#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "save/key_bindings.h"
#include "save/save_game.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "front/new_game.h"
#include "front/title.h"
#include "script/conversation_images.h"
#include "town/settings_screen.h"
#include "ui/menu_images.h"


namespace {

constexpr int D = 16, X = 32;

class TitleTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    fixtures::startSoundBank();
    setDefaultKeyBindings();
    titleScreen = TitleState{TITLE_LOGO_GROWING, MENU_CONTINUE, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    gameInitState = GAME_INIT_DUE;
    scene = SCENE_TITLE;
  }
  void frame(int bits) {
    inputBits = bits;
    clearScreen();
    runTitle();
  }
  void frames(int bits, int n) {
    for (int i = 0; i < n; ++i) frame(bits);
  }
  // Past the zoom into the menu, with every key released.
  void toMenu() {
    frames(0, 14);
    ASSERT_EQ(titleScreen.state, TITLE_MENU);
  }
  void writeValidSave() {
    resetToNewGame();
    writeSaveGame();
    gameInitState = GAME_INIT_DUE;
  }
};

TEST_F(TitleTest, CursorStartsOnContinueOnlyWithAValidSave) {
  frame(0);
  EXPECT_EQ(titleScreen.cursor, MENU_NEW_GAME);
  EXPECT_EQ(gameInitState, GAME_INIT_DONE);

  titleScreen = TitleState{TITLE_LOGO_GROWING, MENU_CONTINUE, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  writeValidSave();
  frame(0);
  EXPECT_EQ(titleScreen.cursor, MENU_CONTINUE);
}

TEST_F(TitleTest, ConfirmationOpensInSixFramesAndNeedsBothKeysReleased) {
  toMenu();
  // These marks must be 0 again after the decision, which shows that choosing a new game resets
  // the saved data.
  saveData.tutorialShown[3] = 1;
  saveData.tutorialShown[15] = 1;
  frame(D); // alpha 5
  EXPECT_EQ(titleScreen.state, TITLE_CONFIRM);
  // The window's alpha grows by 50 a frame: 5, 55, 105, 155, 205, then 255 on the sixth frame.
  frames(0, 4); // 55 .. 205
  frame(D);     // 255 this frame, not yet armed
  frames(D, 5); // held on: still not armed
  EXPECT_EQ(titleScreen.state, TITLE_CONFIRM);
  frame(0);
  frame(D);
  EXPECT_EQ(titleScreen.state, TITLE_WIPE_OUT);
  EXPECT_EQ(saveData.tutorialShown[3], 0);
  EXPECT_EQ(saveData.tutorialShown[15], 0);
  // With the step that ran on the decision these make twelve, and the scene changes on the
  // thirteenth.
  frames(0, 11); // the wipe's first step ran with the decision
  EXPECT_EQ(scene, SCENE_TITLE);
  frame(0);
  EXPECT_EQ(scene, SCENE_TOWN);
  EXPECT_EQ(titleScreen.state, TITLE_WIPE_IN);
}

TEST_F(TitleTest, CancelClosesTheConfirmationOnlyAfterARelease) {
  toMenu();
  frame(D);
  frames(X, 10); // held since the window opened
  EXPECT_EQ(titleScreen.state, TITLE_CONFIRM);
  frame(0);
  frame(X);
  EXPECT_EQ(titleScreen.state, TITLE_MENU);
  EXPECT_EQ(titleScreen.confirmAlpha, 0);
  // Decide must be released in the menu before it acts again.
  frame(D);
  EXPECT_EQ(titleScreen.state, TITLE_MENU);
}

TEST_F(TitleTest, ContinueNeedsAValidSave) {
  toMenu();
  frame(INPUT_DOWN); // new game -> continue
  frame(0);
  EXPECT_EQ(titleScreen.cursor, MENU_CONTINUE);
  frame(D);
  EXPECT_EQ(titleScreen.state, TITLE_MENU);

  writeValidSave();
  titleScreen = TitleState{TITLE_LOGO_GROWING, MENU_CONTINUE, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  toMenu();
  frame(D);
  EXPECT_EQ(titleScreen.state, TITLE_WIPE_OUT);
  frames(0, 12);
  EXPECT_EQ(scene, SCENE_LOAD_GAME);
}

// The new-game question says that the saved game will be replaced, only
// when there is one.
TEST_F(TitleTest, NewGameQuestionWarnsOfTheSaveOnlyWithOne) {
  writeTilePng("img/check.png", 1, 2, 1, 384, 102);
  loadImageStrip("img/check.png", 2, 1, 2, 384, 102, titleCheckImages);
  for (bool withSave : {false, true}) {
    if (withSave) writeValidSave();
    titleScreen = TitleState{TITLE_LOGO_GROWING, MENU_NEW_GAME, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    toMenu();
    titleScreen.cursor = MENU_NEW_GAME;
    frame(D);
    frames(0, 6);
    ASSERT_EQ(titleScreen.state, TITLE_CONFIRM);
    EXPECT_EQ(pixel(128 + 20, 192 + 50), tileColour(1, withSave ? 1 : 0)) << withSave;
  }
  titleCheckImages[0] = titleCheckImages[1] = -1;
}

// Continue is dimmed when there is neither a save nor a backup to continue.
TEST_F(TitleTest, ContinueIsGreyedWithNothingToContinue) {
  fixtures::writeSolidPng(std::filesystem::path("img/menu.png"), 640, 480, 0xFFFFFFFFu);
  titleMenuImage = loadImage("img/menu.png");
  auto rowPixel = [](int item) { return pixel(300, 303 + 28 * (item - 1)); };
  toMenu();
  EXPECT_EQ(rowPixel(MENU_NEW_GAME), 0xFFFFFFu);
  EXPECT_NE(rowPixel(MENU_CONTINUE), 0xFFFFFFu);
  EXPECT_EQ(rowPixel(MENU_STAFF), 0xFFFFFFu);

  writeValidSave();
  titleScreen = TitleState{TITLE_LOGO_GROWING, MENU_CONTINUE, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  toMenu();
  EXPECT_EQ(rowPixel(MENU_CONTINUE), 0xFFFFFFu);
  titleMenuImage = -1;
}

// The key hints stand once, at the foot; the top band is the plain belt.
TEST_F(TitleTest, KeyHintsShowOnceAtTheFoot) {
  writeTilePng("img/help.png", 1, 1, 1, 640, 30);
  writeTilePng("img/belt.png", 2, 1, 1, 640, 30);
  helpStripB[0] = loadImage("img/help.png");
  helpBeltImage = loadImage("img/belt.png");
  toMenu();
  EXPECT_EQ(pixel(320, 15), tileColour(2, 0));
  EXPECT_EQ(pixel(320, 465), tileColour(1, 0));
  helpStripB[0] = helpBeltImage = -1;
}

TEST_F(TitleTest, CancelOnTheMenuGoesToNewGameAndStays) {
  // The save must exist before toMenu, or the cursor would already be on new game and the cancel
  // would prove nothing.
  writeValidSave();
  toMenu();
  EXPECT_EQ(titleScreen.cursor, MENU_CONTINUE);
  frame(X);
  EXPECT_EQ(titleScreen.cursor, MENU_NEW_GAME);
  EXPECT_EQ(scene, SCENE_TITLE);
}

TEST_F(TitleTest, QuitEndsTheProgram) {
  toMenu();
  frame(INPUT_UP); // new game wraps to quit
  frame(0);
  frame(D);
  EXPECT_EQ(scene, SCENE_QUIT);
}

// The row above Quit opens the Settings screen over the title; its cancel
// comes back to the title with the cursor where it was, and does not also
// act as the title's own cancel.
TEST_F(TitleTest, SettingsOpensOverTheTitleAndCancelComesBack) {
  toMenu();
  frame(INPUT_UP);
  frame(0);
  frame(INPUT_UP);
  frame(0);
  ASSERT_EQ(titleScreen.cursor, MENU_SETTINGS);
  frame(D);
  EXPECT_EQ(scene, SCENE_SETTINGS);
  EXPECT_EQ(settingsScreen.returnScene, SCENE_TITLE);
  for (int bits : {0, X, X}) {
    inputBitsBefore = inputBits;
    inputBits = bits;
    runSettingsScreen();
  }
  EXPECT_EQ(scene, SCENE_TITLE);
  frame(X);
  frame(0);
  EXPECT_EQ(titleScreen.cursor, MENU_SETTINGS) << "the cancel that closed Settings is not the title's";
}

TEST_F(TitleTest, StaffRollScrollsFasterWithDecideAndCancelFadesItOut) {
  toMenu();
  frame(INPUT_UP); // new game wraps to quit, then settings, then the staff roll
  frame(0);
  frame(INPUT_UP);
  frame(0);
  frame(INPUT_UP);
  frame(0);
  ASSERT_EQ(titleScreen.cursor, MENU_STAFF);
  frame(D);
  ASSERT_EQ(titleScreen.state, TITLE_STAFF);
  frames(0, 25); // the fade's first step ran with the decision
  EXPECT_EQ(titleScreen.staffState, 1);
  EXPECT_EQ(titleScreen.staffAlpha, 255);
  frames(0, 10);
  EXPECT_EQ(titleScreen.staffScroll, -10);
  frames(D, 10);
  EXPECT_EQ(titleScreen.staffScroll, -50);
  frame(X);
  EXPECT_EQ(titleScreen.state, TITLE_STAFF_CLOSING);
  frames(0, 24);
  EXPECT_EQ(titleScreen.state, TITLE_STAFF_CLOSING);
  frame(0);
  EXPECT_EQ(titleScreen.state, TITLE_MENU);
  EXPECT_EQ(titleScreen.staffScroll, 0);
}

// After the ending the title opens on the credits (the roll with the cast)
// before the menu takes a key; a cancel held over from the ending does not
// end them, a fresh one does. The menu's own roll leaves the cast out.
TEST_F(TitleTest, TheCreditsFollowTheEndingAndTheMenuRollLeavesTheCastOut) {
  writeTilePng("img/roll.png", 3, 1, 1, 640, 480);
  writeTilePng("img/credits.png", 4, 1, 1, 640, 480);
  staffScrollImage = loadImage("img/roll.png");
  staffCreditsImage = loadImage("img/credits.png");
  toMenu();
  titleScreen.endingCredits = 1;
  frame(X);
  EXPECT_EQ(titleScreen.state, TITLE_STAFF);
  frames(X, 40);
  EXPECT_EQ(titleScreen.state, TITLE_STAFF) << "a cancel held from the ending";
  EXPECT_EQ(pixel(320, 240), tileColour(4, 0));
  frame(0);
  frame(X);
  EXPECT_EQ(titleScreen.state, TITLE_STAFF_CLOSING);
  frames(0, 30);
  ASSERT_EQ(titleScreen.state, TITLE_MENU);
  EXPECT_EQ(titleScreen.endingCredits, 0);
  titleScreen.cursor = MENU_STAFF;
  frame(D);
  frames(0, 30);
  EXPECT_EQ(pixel(320, 240), tileColour(3, 0));
  staffScrollImage = staffCreditsImage = -1;
}

TEST_F(TitleTest, StaffRollEndsByItselfAfterTheLastLine) {
  toMenu();
  titleScreen.cursor = MENU_STAFF;
  frame(D);
  // The fade takes 25 frames, then 8020 / 4 = 2005 frames at 4 each end exactly at -8020.
  frames(D, 25 + 8020 / 4);
  EXPECT_EQ(titleScreen.staffScroll, -8020);
  EXPECT_EQ(titleScreen.staffState, 2);
  frames(0, 60 + 25);
  EXPECT_EQ(titleScreen.state, TITLE_MENU);
}

} // namespace
