/*
 * Tests the tutorial list by feeding it key bits one frame at a time and checking its phase, slide
 * positions, sounds and pixels. Each test starts from a reset list and changes the shared globals
 * tutorialList, saveData and scene directly. A window goes from the idle list through sliding in
 * and shown to sliding out, then back to idle. Presses have to be fresh, so a frame without keys
 * separates one press from the next. The last test rebinds keys while a window is open and
 * compares its text and picture before and after.
 */
#include "screens_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "support/help_strip.h"
#include "town/options_menu.h"
#include "town/tutorial_list.h"
#include "ui/tutorial_window.h"

namespace {

class TutorialListTest : public ScreenTest {
protected:
  // The base SetUp runs first because it resets the game and releases the cursor's key repeat.
  // After that the options menu is put at idle, and no tutorial counts as shown, so each test
  // marks the ones it needs.
  void SetUp() override {
    ScreenTest::SetUp();
    tutorialList = TUTORIAL_LIST_START;
    optionsMenu = OPTIONS_MENU_START;
    optionsMenu.optionsPhase = OPTIONS_IDLE;
    scene = SCENE_TUTORIAL_LIST;
    for (int i = 0; i < 16; ++i) saveData.tutorialShown[i] = 0;
  }
  // The list at rest with both keys armed.
  void arrive() {
    // framesUntil returns -1 on a timeout, so a result above 0 means the list did come to rest.
    ASSERT_GT(framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_LIST_IDLE; }), 0);
    frame(0);
  }
  // Steps down one entry at a time, with an empty frame after each press so that the next one
  // counts as new. The loop has no frame limit, so the entry must be reachable with Down.
  void moveTo(int entry) {
    while (tutorialList.tutorialEntry != entry) {
      frame(INPUT_DOWN);
      frame(0);
    }
  }
  int phase() const { return tutorialList.tutorialPhase; }
};

TEST_F(TutorialListTest, ListSlidesInAndCancelLeavesToTheOptions) {
  EXPECT_EQ(framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_LIST_IDLE; }), 10);
  EXPECT_EQ(tutorialList.tutorialListX, 124);
  frame(0);
  frame(X);
  EXPECT_EQ(played(), "cancel");
  EXPECT_EQ(phase(), TUTORIAL_LIST_OUT);
  // The scene changes only once the list has slid out, and by then the phase is already back at
  // sliding in for the next visit.
  EXPECT_EQ(framesUntil(0, [] { return scene == SCENE_OPTIONS; }), 11);
  EXPECT_EQ(tutorialList.tutorialListX, -252);
  EXPECT_EQ(phase(), TUTORIAL_LIST_IN);
  // The next visit starts from further out.
  scene = SCENE_TUTORIAL_LIST;
  EXPECT_EQ(framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_LIST_IDLE; }), 11);
  EXPECT_EQ(tutorialList.tutorialListX, 124);
}

TEST_F(TutorialListTest, OnlyWindowsAlreadyShownOpen) {
  saveData.tutorialShown[0] = 1;
  saveData.tutorialShown[4] = 1;
  saveData.tutorialShown[9] = 1;
  arrive();
  // Entries count from 1 but the flags count from 0, so flags 0, 4 and 9 open entries 1, 5 and 10.
  // Entries 4 and 9 are refused although flags 4 and 9 are set, which would catch an index off by
  // one.
  struct Case {
    int entry;
    const char* sound;
    int phaseAfter;
  } cases[] = {{1, "decide", TUTORIAL_WINDOW_IN}, {2, "failure", TUTORIAL_LIST_IDLE}, {4, "failure", TUTORIAL_LIST_IDLE},
               {5, "decide", TUTORIAL_WINDOW_IN}, {9, "failure", TUTORIAL_LIST_IDLE}, {10, "decide", TUTORIAL_WINDOW_IN}};
  for (const Case& c : cases) {
    moveTo(c.entry); // the cursor stops on covered entries as well
    frame(D);
    EXPECT_EQ(played(), c.sound) << "entry " << c.entry;
    EXPECT_EQ(phase(), c.phaseAfter) << "entry " << c.entry;
    if (phase() == TUTORIAL_WINDOW_IN) {
      EXPECT_EQ(tutorialList.shownWindow, c.entry - 1);
      framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_WINDOW_SHOWN; });
      frame(0);
      frame(D);
      framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_LIST_IDLE; });
    }
    // Releases the key, so the next case's decide is a new press.
    frame(0);
  }
  EXPECT_EQ(scene, SCENE_TUTORIAL_LIST);
}

TEST_F(TutorialListTest, DecideAndCancelBothCloseTheWindowWithoutLeavingTheList) {
  saveData.tutorialShown[0] = 1;
  arrive();
  // The window is opened with decide in both passes; only the closing key differs.
  for (int key : {D, X}) {
    frame(D);
    ASSERT_EQ(phase(), TUTORIAL_WINDOW_IN);
    // Held on from the opening press, decide does not close it.
    EXPECT_EQ(framesUntil(D, [] { return tutorialList.tutorialPhase == TUTORIAL_WINDOW_SHOWN; }), 12) << key;
    EXPECT_EQ(tutorialList.tutorialWindowX, 48);
    frames(D, 5);
    EXPECT_EQ(phase(), TUTORIAL_WINDOW_SHOWN) << key;
    // The release arms the keys again; without it the held decide would go on being ignored.
    frame(0);
    frame(key);
    EXPECT_EQ(played(), "cancel") << key;
    EXPECT_EQ(phase(), TUTORIAL_WINDOW_OUT) << key;
    // The window slides out; cancel held on does not leave the list.
    EXPECT_EQ(framesUntil(key, [] { return tutorialList.tutorialPhase == TUTORIAL_LIST_IDLE; }), 15) << key;
    EXPECT_EQ(tutorialList.tutorialWindowX, -600);
    frames(key, 10);
    EXPECT_EQ(phase(), TUTORIAL_LIST_IDLE) << key;
    EXPECT_EQ(scene, SCENE_TUTORIAL_LIST) << key;
    frame(0);
  }
}

TEST_F(TutorialListTest, CoversAndWindowsAreDrawnInTheirPlaces) {
  writeTilePng("resource/t_tow_tutorial.png", 1, 1, 1, 240, 250);
  writeTilePng("resource/t_tow_tutorial_cover.png", 2, 2, 1, 228, 24);
  writeTilePng("resource/c_help.png", 4, 22, 1, 640, 30);
  for (int w = 0; w < 10; ++w) {
    char path[64];
    std::snprintf(path, sizeof path, "resource/t_tow_tutorial_win_%02d.png", w + 1);
    writeTilePng(path, 10 + w, 1, 1, 20, 20);
  }
  loadMenuImages();
  // Entries 1, 4, 7 and 10 are left uncovered and the rest get a cover.
  for (int i = 0; i < 10; ++i) saveData.tutorialShown[i] = (i % 3 == 0) ? 1 : 0;
  arrive();
  for (int i = 0; i < 10; ++i) {
    // An uncovered entry shows the list picture itself. A covered one shows one of the cover's two
    // tiles, alternating by row: index 1 takes tile 1, index 2 takes tile 0.
    uint32_t expected = saveData.tutorialShown[i] ? tileColour(1, 0) : tileColour(2, i & 1);
    EXPECT_EQ(pixel(124 + 7 + 200, 174 + 24 * i + 1), expected) << "entry " << i + 1;
  }
  EXPECT_EQ(pixel(5, 455), tileColour(4, 11));
  // Windows 3 to 7 sit lower than the others.
  for (int w : {2, 3, 7, 8}) {
    for (int32_t& shown : saveData.tutorialShown) shown = 1;
    tutorialList.tutorialEntry = w + 1;
    frame(D);
    framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_WINDOW_SHOWN; });
    int y = (w >= 3 && w <= 7) ? 148 : 69;
    EXPECT_EQ(pixel(49, y + 1), tileColour(10 + w, 0)) << "window " << w;
    // The other possible height must stay black. The test pictures are only 20 pixels high, so one
    // drawn at 69 cannot reach 149.
    EXPECT_EQ(pixel(49, (y == 148 ? 69 : 148) + 1), 0u) << "window " << w;
    const std::vector<uint32_t> strip = stripAt(450);
    EXPECT_EQ(strip, stripOf(450, "Z or X: close the window")) << "drawn from text";
    frame(0);
    frame(D);
    ASSERT_GT(framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_LIST_IDLE; }), 0);
    frame(0);
  }
}

// The keymap row that raises an action's bit.
int rowOfAction(int action) {
  // Matches on the input bit the action is bound to now, so the row found follows the current
  // bindings.
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    if (keymapRowBit(row) == keyBindings[action]) return row;
  return -1;
}

// Joins the lines with spaces so that a phrase broken across two lines can still be found.
std::string shownText(int window) {
  std::string all;
  for (const std::string& line : tutorialWindowLines(window)) all += (all.empty() ? "" : " ") + line;
  return all;
}

// The window's picture on the back buffer, where the list shows it.
std::vector<uint32_t> windowPixels(int y, int h) {
  std::vector<uint32_t> out;
  for (int row = y; row < y + h; ++row)
    for (int x = 48; x < 48 + 544; ++x) out.push_back(backBufferPixel(x, row) & 0xffffff);
  return out;
}

// Every text of a window that names a key names the key bound now: the WASD
// keymap with decide on Return and cancel on Backspace.
TEST_F(TutorialListTest, WindowsNameTheKeysBoundNow) {
  defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_GT(defaultFont, 0);
  struct Case {
    int window;
    const char* withDefaults;
    const char* rebound;
  } cases[] = {
      {0, "Arrows move the cursor, Z decides, X goes back.", "WASD move the cursor, Return decides, Backspace goes back."},
      {2, "Arrows walk. Z looks at, opens or works", "WASD walk. Return looks at, opens or works"},
      {2, "A opens the menu", "R opens the menu"},
      {2, "Q and W choose a skill, S uses it.", "Q and E choose a skill, F uses it."},
      {4, "press Z again and again", "press Return again and again"},
      {6, "Face a switch and press Z:", "Face a switch and press Return:"},
      {6, "press Z to light it", "press Return to light it"},
      {7, "press Z to empty it again.", "press Return to empty it again."},
      {8, "press Z to buy a block", "press Return to buy a block"},
      {8, "Press X to leave", "Press Backspace to leave"},
      {11, "Q and W choose a skill, S uses it.", "Q and E choose a skill, F uses it."},
  };
  // Checked before any rebinding, to show that the default phrases are there to be replaced.
  for (const Case& c : cases) EXPECT_NE(shownText(c.window).find(c.withDefaults), std::string::npos) << c.window;
  EXPECT_EQ(tutorialCloseLine(0), "Z: close");
  EXPECT_EQ(tutorialCloseLine(10), "") << "the small windows have no close line";

  // Window 1 shown by the list, then the same window after the keys change.
  for (int32_t& shown : saveData.tutorialShown) shown = 1;
  arrive();
  frame(D);
  framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_WINDOW_SHOWN; });
  const std::vector<uint32_t> before = windowPixels(69, 334);

  // The preset comes first because it sets the whole keymap; applied later, it would undo the two
  // single changes below.
  setKeymapPreset(KEYMAP_WASD);
  setKeymapControls(rowOfAction(KEY_DECIDE), {controlOfFileName("Return", 0)});
  setKeymapControls(rowOfAction(KEY_CANCEL), {controlOfFileName("Backspace", 0)});
  for (const Case& c : cases) {
    const std::string shown = shownText(c.window);
    EXPECT_NE(shown.find(c.rebound), std::string::npos) << c.window << ": " << shown;
    // The old phrase must be gone as well, so a window that listed both keys would fail.
    EXPECT_EQ(shown.find(c.withDefaults), std::string::npos) << c.window << ": " << shown;
  }
  EXPECT_EQ(tutorialCloseLine(0), "Return: close");
  // One frame without keys redraws the window and leaves it open, so the two pictures differ only
  // by the bindings.
  frame(0);
  EXPECT_EQ(tutorialList.tutorialPhase, TUTORIAL_WINDOW_SHOWN);
  EXPECT_NE(windowPixels(69, 334), before) << "the window is drawn with the new keys";
  // The same screen with the keys as they were draws the first picture again.
  setKeymapPreset(KEYMAP_DEFAULT);
  frame(0);
  EXPECT_EQ(windowPixels(69, 334), before);
}

} // namespace
