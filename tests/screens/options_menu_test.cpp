/*
 * Drives the options screen one frame at a time with chosen key bits and checks its phase,
 * position, sounds, pixels and the scene it leads to. The menu slides in, rests, and from there
 * slides back to the town or opens the key configuration or the tutorial list. The state lives in
 * globals that SetUp puts at their start values, and a test that needs the menu at rest calls
 * arrive() before pressing keys.
 */
#include "screens_fixture.h"

#include "front/new_game.h"
#include "town/options_menu.h"
#include "town/tutorial_list.h"

namespace {

class OptionsTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    optionsMenu = OPTIONS_MENU_START;
    tutorialList = TUTORIAL_LIST_START;
    scene = SCENE_OPTIONS;
  }
  // From the town to the options at rest, keys released.
  void arrive() {
    // Exactly eight frames: x is -82 after the first, 83 after the seventh and rests at 91 on the
    // eighth.
    ASSERT_EQ(framesUntil(0, [] { return optionsMenu.optionsPhase == OPTIONS_IDLE; }), 8);
    ASSERT_EQ(optionsMenu.optionsX, 91);
  }
  // Needs the menu at rest on its first entry. The empty frame releases the key, so that the next
  // press counts as a fresh one.
  void toTutorials() {
    frame(INPUT_DOWN);
    frame(0);
    ASSERT_EQ(optionsMenu.optionsEntry, OPTIONS_TUTORIALS);
  }
};

TEST_F(OptionsTest, SlidesInIgnoringKeysAndCancelSlidesBackToTheTown) {
  // Keys pressed and released during the slide do nothing.
  frame(X);
  // Decide is pressed and let go within the slide because the key configuration opens on its
  // release; neither that nor the direction may take effect. These three frames and the four below
  // make seven, one short of arrival.
  frame(D | INPUT_DOWN);
  frame(0);
  frames(0, 4);
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_SLIDE_IN);
  frame(X);
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_IDLE) << "the eighth frame arrives";
  EXPECT_EQ(optionsMenu.optionsEntry, OPTIONS_KEY_CONFIG);
  EXPECT_EQ(played(), "") << "cancel held from the slide is not armed";
  // A frame without cancel arms it, so the next press acts.
  frame(0);
  frame(X);
  EXPECT_EQ(played(), "cancel");
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_SLIDE_OUT);
  EXPECT_EQ(framesUntil(0, [] { return scene == SCENE_TOWN; }), 9) << "the slide starts with the next frame";
  // Leaving puts the menu back at its starting position and phase, ready to slide in on the next
  // visit.
  EXPECT_EQ(optionsMenu.optionsX, -127);
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_SLIDE_IN);
  EXPECT_EQ(optionsMenu.optionsOutSpeed, 0);
  // Every arrival from the town slides in again, from a held decide too.
  scene = SCENE_OPTIONS;
  EXPECT_EQ(framesUntil(D, [] { return optionsMenu.optionsPhase == OPTIONS_IDLE; }), 8);
  frames(D, 5);
  EXPECT_EQ(scene, SCENE_OPTIONS) << "a decide held from the town does nothing";
}

TEST_F(OptionsTest, KeyConfigurationOpensOnTheReleaseOfDecide) {
  arrive();
  frame(D);
  EXPECT_EQ(played(), "");
  // However long the hold, the press alone opens nothing; the first frame without decide does.
  frames(D, 30);
  EXPECT_EQ(scene, SCENE_OPTIONS);
  frame(0);
  EXPECT_EQ(scene, SCENE_KEY_CONFIG);
  EXPECT_EQ(played(), "decide");
}

TEST_F(OptionsTest, TutorialListOpensOnThePressOfDecide) {
  arrive();
  toTutorials();
  frame(D);
  EXPECT_EQ(scene, SCENE_TUTORIAL_LIST);
  EXPECT_EQ(played(), "decide");
  // The phase stays at rest, so coming back from the list needs no slide.
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_IDLE);
}

TEST_F(OptionsTest, KeyConfigurationHandsBackToTheOptionsAtRest) {
  arrive();
  frame(D);
  frame(0);
  ASSERT_EQ(scene, SCENE_KEY_CONFIG);
  // Assign cancel to the first button, decide to the second, and so on.
  for (int button : {32, 16, 64, 128, 256, 512}) {
    // Buttons are taken in the order pressed, so 32 becomes decide and 16 cancel. Each needs its
    // own release, and the sixth ends the pass.
    frame(button);
    frame(0);
  }
  ASSERT_EQ(scene, SCENE_OPTIONS);
  EXPECT_EQ(keyBindings[KEY_DECIDE], 32);
  EXPECT_EQ(keyBindings[KEY_CANCEL], 16);
  frame(0);
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_IDLE) << "no slide after the key configuration";
  EXPECT_EQ(optionsMenu.optionsX, 91);
  frame(16); // the new cancel
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_SLIDE_OUT);
}

TEST_F(OptionsTest, NewGameSetUpOnlyResetsTheEntries) {
  // Both records get values away from their start, so a reset that touched more than the two
  // entries would show in the checks below.
  optionsMenu = {OPTIONS_TUTORIALS, OPTIONS_IDLE, 91, 45, 0, 0, 1, 1};
  tutorialList = {7, TUTORIAL_LIST_IDLE, 124, 60, -600, 80, 0, 6, 1, 1};
  resetToNewGame();
  EXPECT_EQ(optionsMenu.optionsEntry, OPTIONS_KEY_CONFIG);
  EXPECT_EQ(tutorialList.tutorialEntry, 1);
  // Nothing else moved, no scene change, nothing drawn.
  EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_IDLE);
  EXPECT_EQ(optionsMenu.optionsCancelArmed, 1);
  EXPECT_EQ(tutorialList.shownWindow, 6);
  EXPECT_EQ(scene, SCENE_OPTIONS);
}

TEST_F(OptionsTest, DrawsTheTownBehindAndTheCursorOnlyAtRest) {
  writeTilePng("resource/t_bg_00.png", 1, 1, 1, 640, 480);
  writeTilePng("resource/t_tow_command.png", 2, 1, 1, 40, 40);
  writeTilePng("resource/t_tow_option.png", 3, 1, 1, 200, 60);
  writeTilePng("resource/c_cursol.png", 4, 1, 1, 10, 10);
  writeTilePng("resource/c_help.png", 5, 22, 1, 640, 30);
  // The images are loaded after the tiles are written, since the pixel checks look for those
  // tiles' colours.
  loadMenuImages();
  frame(0); // x -82
  EXPECT_EQ(pixel(600, 300), tileColour(1, 0));
  EXPECT_EQ(pixel(17, 43), tileColour(2, 0));
  // The option window is 200 wide: column 199 from its left edge is its last, and column 201
  // already shows the background.
  EXPECT_EQ(pixel(-82 + 199, 124), tileColour(3, 0));
  EXPECT_EQ(pixel(-82 + 201, 124), tileColour(1, 0));
  EXPECT_EQ(pixel(5, 5), tileColour(5, 1));
  EXPECT_EQ(pixel(5, 455), tileColour(5, 9));
  // Seven frames in all, one before arrival, so x 84 lies just inside the window.
  frames(0, 6); // x 83
  EXPECT_EQ(pixel(84, 124), tileColour(3, 0));
  EXPECT_EQ(pixel(98, 136), tileColour(3, 0)) << "no cursor while sliding";
  frame(INPUT_DOWN); // the cursor is drawn, inside the window at rest, then moves
  EXPECT_EQ(pixel(92, 124), tileColour(3, 0));
  EXPECT_EQ(pixel(98, 136), tileColour(4, 0));
  EXPECT_EQ(pixel(90, 136), tileColour(1, 0)) << "the cursor stays off the town menu";
  frame(0);
  // The move made on the previous frame shows now: the cursor is 24 lower and the help line has
  // changed from tile 9 to 11.
  EXPECT_EQ(pixel(98, 160), tileColour(4, 0));
  EXPECT_EQ(pixel(5, 455), tileColour(5, 11));
}

} // namespace
