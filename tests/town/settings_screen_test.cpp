// The Settings screen: each row changes its setting and puts it into effect
// at once (the kit's volumes, window, scaling and pause), values stop at
// their ends, keys held on arrival wait for their release, and cancel or
// Back return to the screen it was opened from.
#include <gtest/gtest.h>

#include <functional>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "support/fixtures.h"
#include "support/headless_kit.h"
#include "town/packs_list.h"
#include "town/settings_screen.h"
#include "ui/player_settings.h"

namespace fs = std::filesystem;

namespace {

constexpr int Z = 16, X = 32;

class SettingsScreenTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    startHeadlessKit();
    fixtures::startSoundBank();
  }
  void SetUp() override {
    root = fixtures::tempDir("settings-screen");
    fixtures::loadFixtureUiSounds(root);
    setDefaultKeyBindings();
    reset();
  }
  // The defaults in effect and the screen just opened from the options.
  void reset() {
    playerSettings = PlayerSettings{};
    applyPlayerSettings();
    inputBits = inputBitsBefore = 0;
    scene = SCENE_OPTIONS;
    openSettingsScreen(SCENE_OPTIONS);
    frame(0); // nothing held: the screen takes keys from here on
    fixtures::uiSoundsStarted();
  }
  void TearDown() override {
    playerSettings = PlayerSettings{};
    applyPlayerSettings();
    fs::remove_all(root);
  }
  void frame(int bits) {
    inputBitsBefore = inputBits;
    inputBits = bits;
    inputPressed = bits & ~inputBitsBefore;
    clearScreen();
    runSettingsScreen();
  }
  void press(int bits, int times = 1) {
    for (int i = 0; i < times; ++i) {
      frame(bits);
      frame(0);
    }
  }
  fs::path root;
};

} // namespace

TEST_F(SettingsScreenTest, EachRowChangesItsSettingAtOnce) {
  struct Case {
    SettingsRow row;
    int key, times;
    const char* shown;               // the row's value afterwards
    std::function<int()> inEffect;   // what the kit now does
    int expected;
  } cases[] = {
      {SETTINGS_MUSIC, INPUT_LEFT, 3, "70 %", [] { int m; soundVolumes(&m, nullptr); return m; }, 70},
      {SETTINGS_EFFECTS, INPUT_LEFT, 2, "80 %", [] { int e; soundVolumes(nullptr, &e); return e; }, 80},
      {SETTINGS_EFFECTS, INPUT_LEFT, 12, "0 %", [] { int e; soundVolumes(nullptr, &e); return e; }, 0},
      {SETTINGS_FULLSCREEN, Z, 1, "On", [] { return isFullscreen(); }, 1},
      {SETTINGS_FULLSCREEN, Z, 2, "Off", [] { return isFullscreen(); }, 0},
      {SETTINGS_WINDOW_SIZE, INPUT_RIGHT, 2, "3x", [] { return windowScale(); }, 3},
      {SETTINGS_WINDOW_SIZE, INPUT_RIGHT, 12, "8x", [] { return windowScale(); }, 8},
      {SETTINGS_INTEGER_SCALE, Z, 1, "On", [] { return integerScaling(); }, 1},
      {SETTINGS_TEXT_SPEED, INPUT_RIGHT, 1, "Fast", [] { return playerSettings.textSpeed; }, TEXT_FAST},
      {SETTINGS_TEXT_SPEED, INPUT_LEFT, 4, "Slow", [] { return playerSettings.textSpeed; }, TEXT_SLOW},
      {SETTINGS_TEXT_SPEED, INPUT_RIGHT, 5, "Instant", [] { return playerSettings.textSpeed; }, TEXT_INSTANT},
      {SETTINGS_PAUSE, Z, 1, "On", [] { return pauseOnFocusLoss(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(settingsRowLabel(c.row));
    reset();
    settingsScreen.row = c.row;
    press(c.key, c.times);
    EXPECT_EQ(settingsRowValue(c.row), c.shown);
    EXPECT_EQ(c.inEffect(), c.expected);
    EXPECT_EQ(scene, SCENE_SETTINGS) << "a change stays on the screen";
  }
}

TEST_F(SettingsScreenTest, TheEffectVolumeIsHeardAsItMoves) {
  settingsScreen.row = SETTINGS_EFFECTS;
  press(INPUT_LEFT);
  EXPECT_EQ(fixtures::uiSoundsStarted(), "d") << "a sample at the new volume";
  settingsScreen.row = SETTINGS_MUSIC;
  press(INPUT_RIGHT);
  EXPECT_EQ(fixtures::uiSoundsStarted(), "") << "music already at full: nothing changes, nothing sounds";
}

TEST_F(SettingsScreenTest, KeysHeldOnArrivalWaitAndCancelOrBackReturn) {
  // Decide still held from the options menu does not turn fullscreen on.
  openSettingsScreen(SCENE_OPTIONS);
  settingsScreen.row = SETTINGS_FULLSCREEN;
  frame(Z);
  frame(Z);
  EXPECT_EQ(playerSettings.fullscreen, 0);
  frame(0);
  press(Z);
  EXPECT_EQ(playerSettings.fullscreen, 1) << "a fresh press does";

  press(INPUT_DOWN);
  EXPECT_EQ(settingsScreen.row, SETTINGS_WINDOW_SIZE) << "the menu cursor moves the row";
  press(X);
  EXPECT_EQ(scene, SCENE_OPTIONS) << "cancel goes back";

  openSettingsScreen(SCENE_OPTIONS);
  frame(0);
  settingsScreen.row = SETTINGS_BACK;
  press(Z);
  EXPECT_EQ(scene, SCENE_OPTIONS) << "so does Back";
}

// The Packs row opens the list: decide turns a pack on (on top of the packs
// on) or off, left and right move a pack on lower or higher, a refused pack
// stays off; cancel goes back to the Settings rows and the shell keeps the
// change.
TEST_F(SettingsScreenTest, ThePacksListTurnsPacksOnAndOffAndOrdersThem) {
  auto row = [](const char* id, int on, const char* refusal = "") { return PackRow{id, id, "1.0", "", refusal, on}; };
  packChoices = PackChoices{};
  packChoices.rows = {row("a", 1), row("b", 0), row("c", 0), row("broken", 0, "packs/broken/pack.ini: does not exist")};
  EXPECT_EQ(settingsRowValue(SETTINGS_PACKS), "1 on");
  settingsScreen.row = SETTINGS_PACKS;
  press(Z);
  ASSERT_EQ(packsList.open, 1);
  frame(0);
  auto order = [] {
    std::string s;
    for (const PackRow& r : packChoices.rows) s += r.id + (r.on ? "+ " : "- ");
    return s;
  };
  struct Step {
    int row, key;
    const char* after; // the list, "+" on
    int changed;       // the list changed, for the shell to keep
    int sounds;        // interface sounds played
  } steps[] = {
      {3, Z, "a+ c+ b- broken- ", 1, 1},           // c on, above a
      {2, INPUT_LEFT, "c+ a+ b- broken- ", 1, 1},  // c moved lower, under a
      {1, INPUT_LEFT, "c+ a+ b- broken- ", 0, 0},  // the lowest cannot go lower
      {3, INPUT_RIGHT, "c+ a+ b- broken- ", 0, 0}, // an off pack has no place in the order
      {4, Z, "c+ a+ b- broken- ", 0, 1},           // refused: stays off, with the failure sound
      {1, Z, "a+ c- b- broken- ", 1, 1},           // c off, first of the rest
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.row) + " " + std::to_string(s.key));
    packChoices.changed = 0;
    packsList.row = s.row;
    press(s.key);
    EXPECT_EQ(order(), s.after);
    EXPECT_EQ(packChoices.changed, s.changed);
    EXPECT_EQ(fixtures::uiSoundsStarted().size(), size_t(s.sounds));
  }
  EXPECT_EQ(packsChosen(), (std::vector<std::string>{"a"}));
  press(X);
  EXPECT_EQ(packsList.open, 0);
  EXPECT_EQ(scene, SCENE_SETTINGS) << "cancel closes the list, not the screen";
  press(X);
  EXPECT_EQ(scene, SCENE_OPTIONS);
  packChoices = PackChoices{};
}
