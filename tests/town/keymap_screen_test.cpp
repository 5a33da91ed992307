// The "Keyboard and pad" screen: a row takes the key or button pressed, and
// only that row keeps it; a choice that would leave a direction or an action
// without a key of a kind it had is refused, saying which; the presets; and
// the screen itself played frame by frame with a key pressed for a row.
#include <gtest/gtest.h>

#include <SDL_scancode.h>
#include <SDL_gamecontroller.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "support/fixtures.h"
#include "support/headless_kit.h"
#include "town/keymap_screen.h"
#include "ui/actions.h"
#include "ui/key_names.h"

namespace {

constexpr int PAD = PAD_CONTROL;
constexpr int ROW_DOWN = 0, ROW_UP = 3, ROW_BUTTON1 = 4, ROW_BUTTON2 = 5, ROW_BUTTON3 = 6;

class KeymapScreenTest : public testing::Test {
protected:
  static void SetUpTestSuite() { startHeadlessKit(); }
  void SetUp() override {
    setDefaultKeyBindings();
    setKeymapPreset(KEYMAP_DEFAULT);
    setLastInputDevice(0, PAD_KIND_XBOX);
  }
  void TearDown() override {
    setKeymapPreset(KEYMAP_DEFAULT);
    setLastInputDevice(0, PAD_KIND_XBOX);
    setReplayHooks(nullptr);
  }
};

TEST_F(KeymapScreenTest, BindingsAreTakenOrRefusedAsTheyLeaveKeys) {
  struct Case {
    const char* name;
    int row, control;
    bool taken;
    const char* why; // the refusal's words
  } cases[] = {
      {"a free key for decide", ROW_BUTTON1, SDL_SCANCODE_J, true, ""},
      {"cancel's only key for up", ROW_UP, SDL_SCANCODE_X, false, "Refused: Cancel would have no key."},
      {"up's pad button for down", ROW_DOWN, PAD + SDL_CONTROLLER_BUTTON_DPAD_UP, false,
       "Refused: Up would have no pad button."},
      {"Escape", ROW_BUTTON2, SDL_SCANCODE_ESCAPE, false, "That cannot be bound."},
      {"Start", ROW_BUTTON2, PAD + SDL_CONTROLLER_BUTTON_START, false, "That cannot be bound."},
      // C raises button 3, which no action uses: it may go.
      {"an unused button's key for cancel", ROW_BUTTON2, SDL_SCANCODE_C, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setKeymapPreset(KEYMAP_DEFAULT);
    std::string why;
    EXPECT_EQ(bindKeymapRow(c.row, c.control, &why), c.taken);
    EXPECT_EQ(why, c.why);
    std::vector<int> row = keymapControls(c.row);
    const bool there = std::find(row.begin(), row.end(), c.control) != row.end();
    EXPECT_EQ(there, c.taken);
    if (!c.taken) EXPECT_TRUE(keymapIsPreset(KEYMAP_DEFAULT)) << "a refusal changes nothing";
  }
  // Taken: the row's keys are that one key, its pad button stays, and the
  // key left the row it was on.
  setKeymapPreset(KEYMAP_DEFAULT);
  ASSERT_TRUE(bindKeymapRow(ROW_BUTTON2, SDL_SCANCODE_C, nullptr));
  EXPECT_EQ(keymapControls(ROW_BUTTON2), (std::vector<int>{SDL_SCANCODE_C, PAD + SDL_CONTROLLER_BUTTON_B}));
  EXPECT_TRUE(keymapControls(ROW_BUTTON3).empty());
  EXPECT_EQ(keymapRowValue(ROW_BUTTON2), "C  |  pad B");
  EXPECT_EQ(keymapRowValue(ROW_BUTTON3), "-");
  // With decide on two buttons, one of them may lose its keys.
  keyBindings[KEY_DECIDE] = 16 | 64;
  EXPECT_TRUE(bindKeymapRow(ROW_BUTTON3, SDL_SCANCODE_Z, nullptr)) << "decide keeps a key on button 3";
  EXPECT_EQ(keymapControls(ROW_BUTTON1)[0], SDL_SCANCODE_RETURN) << "Z left decide's own row";
}

TEST_F(KeymapScreenTest, RowsSayWhatTheirButtonDoes) {
  EXPECT_EQ(keymapRowLabel(ROW_DOWN), "Down");
  EXPECT_EQ(keymapRowLabel(ROW_BUTTON1), "Button 1: Decide");
  EXPECT_EQ(keymapRowLabel(ROW_BUTTON3), "Button 3: unused");
  keyBindings[KEY_MENU] = 64;
  EXPECT_EQ(keymapRowLabel(ROW_BUTTON3), "Button 3: Menu");
  EXPECT_EQ(keymapRowValue(ROW_BUTTON1), "Z, Return, Keypad Enter, Space  |  pad A");
}

// Help texts name the keys bound now: the keyboard's, or the pad's buttons
// (by the kind of pad) once the last input came from a pad.
TEST_F(KeymapScreenTest, HelpTextsNameTheKeysBoundNow) {
  const char* const text = "{arrows}: move    {decide}: decide    {cancel}: back    {skill}: skill";
  struct Case {
    const char* name;
    int preset, fromPad, kind;
    const char* shown;
  } cases[] = {
      {"default keys", KEYMAP_DEFAULT, 0, PAD_KIND_XBOX, "Arrows: move    Z: decide    X: back    S: skill"},
      {"WASD", KEYMAP_WASD, 0, PAD_KIND_XBOX, "WASD: move    Z: decide    X: back    F: skill"},
      {"an Xbox pad", KEYMAP_DEFAULT, 1, PAD_KIND_XBOX, "D-pad: move    A: decide    B: back    X: skill"},
      {"a PlayStation pad", KEYMAP_DEFAULT, 1, PAD_KIND_PLAYSTATION,
       "D-pad: move    Cross: decide    Circle: back    Square: skill"},
      {"a Nintendo pad", KEYMAP_DEFAULT, 1, PAD_KIND_NINTENDO, "D-pad: move    B: decide    A: back    Y: skill"},
  };
  for (const Case& c : cases) {
    setKeymapPreset(c.preset);
    setLastInputDevice(c.fromPad, c.kind);
    EXPECT_EQ(withKeyNames(text), c.shown) << c.name;
  }
  // Decide moved by the key configuration to button 2: its key is named.
  setKeymapPreset(KEYMAP_DEFAULT);
  setLastInputDevice(0, PAD_KIND_XBOX);
  keyBindings[KEY_DECIDE] = 32;
  EXPECT_EQ(withKeyNames("{decide}: decide"), "X: decide");
  ASSERT_TRUE(bindKeymapRow(ROW_BUTTON2, SDL_SCANCODE_J, nullptr));
  EXPECT_EQ(withKeyNames("{decide}: decide"), "J: decide");
}

// The screen played: decide on the Up row, a key pressed (J), and J moves up.
TEST_F(KeymapScreenTest, APressedKeyIsBoundToTheChosenRow) {
  std::vector<int> held;
  static std::vector<int>* now = &held;
  static int bits = 0;
  static const ReplayHooks hooks{[](int* b, int* e, void*) {
                                   *b = bits;
                                   *e = 0;
                                   holdReplayControls(*now);
                                   return 1;
                                 },
                                 nullptr, nullptr, 0};
  setReplayHooks(&hooks);
  defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  auto frame = [&](int b, std::vector<int> controls = {}) {
    bits = b;
    held = controls;
    readFrameInput();
    clearScreen();
    runKeymapScreen();
  };
  openKeymapScreen();
  keymapScreen.cursorRow = ROW_UP + 1;
  frame(0);
  frame(0);
  frame(16); // decide on Up
  EXPECT_EQ(keymapScreen.waiting, 1);
  frame(0);
  frame(0, {SDL_SCANCODE_J});
  EXPECT_EQ(keymapScreen.waiting, 0);
  EXPECT_EQ(keymapScreen.notice, "Up: J.");
  EXPECT_EQ(keymapControls(ROW_UP), (std::vector<int>{SDL_SCANCODE_J, PAD + SDL_CONTROLLER_BUTTON_DPAD_UP}));
  frame(0, {SDL_SCANCODE_J});
  EXPECT_EQ(inputBits, INPUT_UP) << "J now raises up";
  // A key refused: the row keeps its keys and the screen says why.
  frame(0);
  keymapScreen.cursorRow = ROW_DOWN + 1;
  frame(16);
  frame(0);
  frame(0, {SDL_SCANCODE_X});
  EXPECT_EQ(keymapScreen.notice, "Refused: Cancel would have no key.");
  EXPECT_EQ(keymapControls(ROW_DOWN)[0], SDL_SCANCODE_DOWN);
  // Back to defaults from its row.
  frame(0);
  keymapScreen.cursorRow = KEYMAP_SCREEN_DEFAULTS + 1;
  frame(0);
  frame(16);
  EXPECT_TRUE(keymapIsPreset(KEYMAP_DEFAULT));
  // Cancel goes back to Settings.
  frame(0);
  frame(32);
  EXPECT_EQ(scene, SCENE_SETTINGS);
}

} // namespace
