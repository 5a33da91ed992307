// The keymap below the input bits: which keys and pad buttons raise which
// bits, by default and after a preset or a rebinding, and the names the
// player reads and settings.ini keeps. Controls are held through the replay
// hooks, as a replay script's "key:" and "pad:" names hold them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Input hook that supplies no bits of its own, so whatever readPad returns in these tests comes
// from the held controls through the keymap. Returning 1 lets the replay go on.
int noBits(int* bits, int* escape, void*) {
  *bits = 0;
  *escape = 0;
  return 1;
}

// The keymap, the replay hooks and the last input device outlive a test, so each test starts from
// the default preset and puts all three back at its end.
class Keymap : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Both drivers are named before initKit, since SDL reads these variables when it starts its
    // subsystems. The last argument, 1, overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(initKit(), 0);
  }
  // The kit opened here, headless, must not be the one the next suite's game
  // finds already open.
  static void TearDownTestSuite() { shutdownKit(); }
  void SetUp() override {
    // Static, because setReplayHooks is given its address: a local would be gone once SetUp
    // returns, while the test still reads through it.
    static const ReplayHooks hooks{noBits, nullptr, nullptr, 0};
    setReplayHooks(&hooks);
    setKeymapPreset(KEYMAP_DEFAULT);
  }
  void TearDown() override {
    setKeymapPreset(KEYMAP_DEFAULT);
    // Back to keyboard and Xbox names, since a test that holds a pad button leaves the pad as the
    // last device.
    setLastInputDevice(0, PAD_KIND_XBOX);
    setReplayHooks(nullptr);
  }
  // The bits come from the first read. The second, with nothing held, lets the kit see the
  // release, so the next call's controls don't count as held on from this one.
  static int bitsOf(const std::vector<int>& held) {
    holdReplayControls(held);
    const int bits = readPad(PAD_KEYBOARD_AND_PAD1);
    holdReplayControls({});
    readPad(PAD_KEYBOARD_AND_PAD1);
    return bits;
  }
  // Keys and pad buttons share one int: a key is its plain scancode, a button is its SDL number
  // raised by PAD_CONTROL. A bare SDL button number would be taken for a key.
  static int pad(SDL_GameControllerButton b) { return PAD_CONTROL + b; }
};

struct Case {
  const char* name;
  std::vector<int> held;
  // The whole mask, compared for equality, so a stray extra bit fails too. Z with the left arrow
  // gives 16 + 2 = 18.
  int bits;
};

TEST_F(Keymap, DefaultKeysAndButtonsRaiseTheirBits) {
  const Case cases[] = {
      {"down arrow", {SDL_SCANCODE_DOWN}, 1},          {"numpad 2", {SDL_SCANCODE_KP_2}, 1},
      {"left arrow", {SDL_SCANCODE_LEFT}, 2},          {"right arrow", {SDL_SCANCODE_RIGHT}, 4},
      {"up arrow", {SDL_SCANCODE_UP}, 8},              {"numpad 8", {SDL_SCANCODE_KP_8}, 8},
      {"z", {SDL_SCANCODE_Z}, 16},                     {"Return", {SDL_SCANCODE_RETURN}, 16},
      {"keypad Enter", {SDL_SCANCODE_KP_ENTER}, 16},   {"Space", {SDL_SCANCODE_SPACE}, 16},
      {"x", {SDL_SCANCODE_X}, 32},                     {"c", {SDL_SCANCODE_C}, 64},
      {"a", {SDL_SCANCODE_A}, 128},                    {"s", {SDL_SCANCODE_S}, 256},
      {"d", {SDL_SCANCODE_D}, 512},                    {"q", {SDL_SCANCODE_Q}, 1024},
      {"w", {SDL_SCANCODE_W}, 2048},                   {"Escape", {SDL_SCANCODE_ESCAPE}, 4096},
      {"an unbound key", {SDL_SCANCODE_J}, 0},         {"two keys", {SDL_SCANCODE_Z, SDL_SCANCODE_LEFT}, 18},
      {"pad A", {pad(SDL_CONTROLLER_BUTTON_A)}, 16},   {"pad B", {pad(SDL_CONTROLLER_BUTTON_B)}, 32},
      {"pad Y", {pad(SDL_CONTROLLER_BUTTON_Y)}, 128},  {"pad X", {pad(SDL_CONTROLLER_BUTTON_X)}, 256},
      {"pad LB", {pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}, 1024},
      {"pad RB", {pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}, 2048},
      {"pad D-pad up", {pad(SDL_CONTROLLER_BUTTON_DPAD_UP)}, 8},
      {"pad Start", {pad(SDL_CONTROLLER_BUTTON_START)}, 8192},
  };
  for (const Case& c : cases) EXPECT_EQ(bitsOf(c.held), c.bits) << c.name;
  EXPECT_TRUE(keymapIsPreset(KEYMAP_DEFAULT));
  EXPECT_FALSE(keymapIsPreset(KEYMAP_WASD));
}

// With WASD moving, no letter both moves and acts: the buttons that sat on
// A, S, D and W sit on R, F, G and E.
TEST_F(Keymap, WasdPresetMovesTheButtonsOffTheLetters) {
  setKeymapPreset(KEYMAP_WASD);
  const Case cases[] = {
      {"w", {SDL_SCANCODE_W}, 8},    {"a", {SDL_SCANCODE_A}, 2},    {"s", {SDL_SCANCODE_S}, 1},
      {"d", {SDL_SCANCODE_D}, 4},    {"up arrow", {SDL_SCANCODE_UP}, 8}, {"r", {SDL_SCANCODE_R}, 128},
      {"f", {SDL_SCANCODE_F}, 256},  {"g", {SDL_SCANCODE_G}, 512},  {"e", {SDL_SCANCODE_E}, 2048},
      {"q", {SDL_SCANCODE_Q}, 1024}, {"z", {SDL_SCANCODE_Z}, 16},   {"x", {SDL_SCANCODE_X}, 32},
      {"pad Y", {pad(SDL_CONTROLLER_BUTTON_Y)}, 128},
  };
  for (const Case& c : cases) EXPECT_EQ(bitsOf(c.held), c.bits) << c.name;
  // No control may sit on two rows, pad buttons included; a key left on its old row as well as its
  // new one would raise both bits.
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    for (int c : keymapControls(row))
      for (int other = 0; other < KEYMAP_ROWS; ++other) {
        if (other == row) continue;
        // Kept in a variable so that begin and end belong to the same vector.
        const std::vector<int> them = keymapControls(other);
        EXPECT_EQ(std::count(them.begin(), them.end(), c), 0) << controlFileName(c) << " on two rows";
      }
  setKeymapPreset(KEYMAP_DEFAULT);
  EXPECT_EQ(bitsOf({SDL_SCANCODE_W}), 2048) << "back to the defaults";
}

TEST_F(Keymap, ARowTakesTheControlsGivenAndOnlyThose) {
  // Row 4 raises bit 1 << 4 = 16. Of the four entries the second J and the 0 are dropped, and the
  // rest keep their order.
  setKeymapControls(4, {SDL_SCANCODE_J, SDL_SCANCODE_J, 0, pad(SDL_CONTROLLER_BUTTON_X)});
  EXPECT_EQ(keymapControls(4), (std::vector<int>{SDL_SCANCODE_J, pad(SDL_CONTROLLER_BUTTON_X)}))
      << "a repeat and a control with no name are left out";
  EXPECT_EQ(bitsOf({SDL_SCANCODE_J}), 16);
  // Z was on this row by default: the new list replaces the old one and is not added to it.
  EXPECT_EQ(bitsOf({SDL_SCANCODE_Z}), 0);
  // Pad X keeps its default place on the row of 256, as giving it to row 4 takes it from no other
  // row.
  EXPECT_EQ(bitsOf({pad(SDL_CONTROLLER_BUTTON_X)}), 16 | 256) << "one button on two rows raises both";
  EXPECT_FALSE(keymapIsPreset(KEYMAP_DEFAULT));
}

// The pressed control, and the device it came from, for the names the help
// strips show.
TEST_F(Keymap, TheLastControlPressedAndItsDeviceAreKnown) {
  // Held directly and not through bitsOf, whose closing release would hide the difference between
  // a new press and a key held on.
  holdReplayControls({SDL_SCANCODE_Z});
  readPad(PAD_KEYBOARD_AND_PAD1);
  EXPECT_EQ(controlPressed(), SDL_SCANCODE_Z);
  EXPECT_EQ(lastInputFromPad(), 0);
  readPad(PAD_KEYBOARD_AND_PAD1);
  EXPECT_EQ(controlPressed(), -1) << "held on: not pressed again";
  // Z stays down from before, so only the pad button is new, and it is the one reported.
  holdReplayControls({SDL_SCANCODE_Z, pad(SDL_CONTROLLER_BUTTON_A)});
  readPad(PAD_KEYBOARD_AND_PAD1);
  EXPECT_EQ(controlPressed(), pad(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(lastInputFromPad(), 1);
  holdReplayControls({});
  readPad(PAD_KEYBOARD_AND_PAD1);
  EXPECT_EQ(lastInputFromPad(), 1) << "letting go changes no device";
}

TEST_F(Keymap, NamesInTheFileReadBackAndPadsNameTheirButtons) {
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    for (int c : keymapControls(row)) {
      const std::string name = controlFileName(c);
      EXPECT_FALSE(name.empty());
      // The second argument says which set of names to search: 1 for pad buttons, 0 for keys.
      EXPECT_EQ(controlOfFileName(name.c_str(), c >= PAD_CONTROL), c) << name;
    }
  EXPECT_EQ(controlFileName(SDL_SCANCODE_KP_2), "Keypad 2");
  EXPECT_EQ(controlFileName(pad(SDL_CONTROLLER_BUTTON_DPAD_UP)), "dpup");
  EXPECT_EQ(controlOfFileName("Return", 0), SDL_SCANCODE_RETURN);
  EXPECT_EQ(controlOfFileName("no such key", 0), -1);
  EXPECT_EQ(controlOfFileName("Return", 1), -1) << "a key's name is no pad button";
  EXPECT_EQ(controlOfScriptName("key:Return"), SDL_SCANCODE_RETURN);
  EXPECT_EQ(controlOfScriptName("pad:start"), pad(SDL_CONTROLLER_BUTTON_START));
  EXPECT_EQ(controlOfScriptName("z"), -1) << "the replay's own key names stay its own";
  // The names go by a button's place on the pad: where Xbox has A, Nintendo has B, so that column
  // swaps the two.
  struct Named {
    SDL_GameControllerButton button;
    const char *xbox, *playstation, *nintendo;
  } names[] = {{SDL_CONTROLLER_BUTTON_A, "A", "Cross", "B"},
               {SDL_CONTROLLER_BUTTON_B, "B", "Circle", "A"},
               {SDL_CONTROLLER_BUTTON_Y, "Y", "Triangle", "X"},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB", "L1", "L"}};
  for (const Named& n : names) {
    EXPECT_EQ(controlShownName(pad(n.button), PAD_KIND_XBOX), n.xbox);
    EXPECT_EQ(controlShownName(pad(n.button), PAD_KIND_PLAYSTATION), n.playstation);
    EXPECT_EQ(controlShownName(pad(n.button), PAD_KIND_NINTENDO), n.nintendo);
  }
  EXPECT_TRUE(controlIsFixed(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(controlIsFixed(pad(SDL_CONTROLLER_BUTTON_START)));
  EXPECT_FALSE(controlIsFixed(SDL_SCANCODE_Z));
}

} // namespace
