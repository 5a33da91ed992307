#include "app/app.h"
#include "common/game_state.h"
#include "save/key_bindings.h"
#include "save/save_fixture.h"
#include "save/save_game.h"
#include "support/kit_fixture.h"
#include "town/key_config.h"
#include "town/options_menu.h"
#include "front/new_game.h"
#include "ui/actions.h"

#include <fstream>


namespace {

std::vector<int32_t> keyFileMasks() {
  std::vector<uint8_t> b = readBytes("savedata/KEY.sav");
  std::vector<int32_t> out;
  for (size_t i = 0; i + 4 <= b.size(); i += 4) out.push_back(le32(b, i));
  return out;
}

std::vector<int32_t> currentMasks() { return std::vector<int32_t>(keyBindings, keyBindings + 6); }

// The back buffer's pixels in a rectangle.
std::vector<uint32_t> region(int x0, int y0, int w, int h) {
  std::vector<uint32_t> out;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) out.push_back(pixel(x, y));
  return out;
}

// What the key configuration's row shows: the name of the row's binding in
// its colour, written on a cleared screen the way the screen writes it.
std::vector<uint32_t> expectedRow(const std::string& name, uint32_t colour, int row) {
  clearScreen();
  drawFormattedText(256, 187 + 24 * row - 1, colour, defaultFont, "%s", name.c_str());
  return region(250, 183 + 24 * row, 240, 22);
}

class KeyBindingTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    setDefaultKeyBindings();
    resetToNewGame();
  }
};

TEST_F(KeyBindingTest, KeyFileReplacesOnlyTheBytesItHolds) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file; // empty: no file at all
    std::vector<int32_t> masks;
    bool used;
  };
  const std::vector<int32_t> defaults = {16, 32, 256, 128, 1024, 2048};
  const Case cases[] = {
      {"missing", {}, defaults, true},
      {"eight bytes", {64, 0, 0, 0, 0, 2, 0, 0}, {64, 512, 256, 128, 1024, 2048}, true},
      {"ten bytes", {64, 0, 0, 0, 0, 2, 0, 0, 0x10, 0}, {64, 512, 16, 128, 1024, 2048}, true},
      {"whole file", {0, 1, 0, 0, 128, 0, 0, 0, 16, 0, 0, 0, 32, 0, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0},
       {256, 128, 16, 32, 2048, 1024}, true},
      // Random bytes: every mask holds bits no key raises.
      {"garbage", {0x9e, 0x3a, 0x71, 0xc4, 0x28, 0xf0, 0x5d, 0x13, 0xb7, 0x66, 0x02, 0xe9,
                   0x4f, 0xa1, 0x8c, 0x35, 0xd2, 0x7b, 0x10, 0x5e, 0xee, 0x09, 0x93, 0x47},
       defaults, false},
      {"an action with no key", {16, 0, 0, 0, 0, 0, 0, 0}, defaults, false},
      {"a bit beyond the last button", {16, 0, 0, 0, 0, 0x10, 0, 0}, defaults, false},
      // One key both deciding and cancelling would leave no menu usable.
      {"decide and cancel on one key", {16, 0, 0, 0, 16, 0, 0, 0}, defaults, false},
      {"decide and cancel sharing a key", {0x30, 0, 0, 0, 0x20, 0, 0, 0}, defaults, false},
      {"decide on two keys of its own", {0x11, 0, 0, 0, 0x20, 0, 0, 0}, {0x11, 0x20, 256, 128, 1024, 2048}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("savedata");
    if (!c.file.empty()) writeBytes("savedata/KEY.sav", c.file);
    setDefaultKeyBindings();
    std::string why;
    EXPECT_EQ(loadKeyBindings(&why), c.used);
    EXPECT_EQ(currentMasks(), c.masks);
    EXPECT_EQ(why.empty(), c.used) << why;
  }
}

// The key configuration saves every frame: a folder that refuses the file is
// tried once for each new set of keys, not every frame, and the failure is
// kept for the screen to tell.
TEST_F(KeyBindingTest, AFailingKeyFileIsTriedOnceForEachSetOfKeys) {
  std::filesystem::remove_all("savedata");
  std::filesystem::create_directories("savedata/KEY.sav.tmp/inside");
  keyWriteFailure.clear();
  EXPECT_FALSE(saveKeyBindings());
  EXPECT_NE(keyWriteFailure.find("KEY.sav.tmp"), std::string::npos) << keyWriteFailure;
  keyWriteFailure.clear();
  EXPECT_FALSE(saveKeyBindings());
  EXPECT_TRUE(keyWriteFailure.empty()) << "the same keys were tried again";
  keyBindings[KEY_MENU] = 512;
  EXPECT_FALSE(saveKeyBindings());
  EXPECT_FALSE(keyWriteFailure.empty()) << "new keys are tried";
  std::filesystem::remove_all("savedata/KEY.sav.tmp");
  keyBindings[KEY_MENU] = 128;
  EXPECT_TRUE(saveKeyBindings());
  EXPECT_EQ(keyFileMasks(), currentMasks());
}

TEST_F(KeyBindingTest, ActionsReadTheirMasks) {
  writeBytes("savedata/KEY.sav", {3, 0, 0, 0});
  ASSERT_TRUE(loadKeyBindings(nullptr));
  const struct {
    int action, bits, held;
  } rows[] = {{KEY_DECIDE, INPUT_DOWN, 1}, {KEY_DECIDE, INPUT_LEFT, 1}, {KEY_DECIDE, 16, 0},
              {KEY_CANCEL, 32, 1},         {KEY_MENU, 128, 1},       {KEY_USE_SKILL, 128, 0}};
  for (const auto& r : rows) {
    inputBits = r.bits;
    EXPECT_EQ(actionHeld(r.action), r.held) << r.action << " " << r.bits;
  }
}

TEST_F(KeyBindingTest, ConfigurationPassAssignsEachButtonOnceAndWritesEveryFrame) {
  scene = SCENE_KEY_CONFIG;
  auto frame = [](int bits) {
    inputBits = bits;
    clearScreen();
    runKeyConfig();
  };

  defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  frame(128 | 256); // 256 is looked at before 128
  EXPECT_EQ(keyBindings[KEY_DECIDE], 256);
  EXPECT_EQ(keyFileMasks(), (std::vector<int32_t>{256, 32, 256, 128, 1024, 2048}));
  frame(128); // 128 was never looked at: it acts now
  EXPECT_EQ(keyBindings[KEY_CANCEL], 128);
  frame(128); // held: once only
  frame(0);
  frame(128); // pressed again: already bound, nothing changes
  EXPECT_EQ(keyBindings[KEY_USE_SKILL], 256);
  // Every action names its key (no pad is open): the two assigned in this
  // pass in gold, the others, still bound as before, in grey; a frame marks
  // the action the next button goes to.
  const uint32_t gold = colorOf(255, 224, 120), grey = colorOf(150, 158, 182);
  const char* const names[6] = {"S", "A", "S", "A", "Q", "W"};
  std::vector<std::vector<uint32_t>> shown;
  for (int row = 0; row < 6; row++) shown.push_back(region(250, 183 + 24 * row, 240, 22));
  const uint32_t frameColour = pixel(250, 187 + 48 - 4);
  for (int row = 0; row < 6; row++) {
    if (row == 2) continue; // framed
    EXPECT_EQ(shown[row], expectedRow(names[row], row < 2 ? gold : grey, row)) << "row " << row;
  }
  EXPECT_EQ(frameColour, colorOf(255, 212, 96) & 0xffffff);
  EXPECT_NE(shown[0], shown[1]) << "S and A read differently";

  for (int b : {16, 32, 64}) {
    frame(0);
    frame(b);
    EXPECT_EQ(scene, SCENE_KEY_CONFIG);
  }
  frame(0);
  frame(2048 | INPUT_UP);
  EXPECT_EQ(scene, SCENE_OPTIONS);
  std::vector<int32_t> expected{256, 128, 16, 32, 64, 2048};
  EXPECT_EQ(currentMasks(), expected);
  EXPECT_EQ(keyFileMasks(), expected);

  // A new pass starts from the first action with nothing assigned.
  scene = SCENE_KEY_CONFIG;
  frame(0);
  frame(256);
  EXPECT_EQ(keyBindings[KEY_DECIDE], 256);
  EXPECT_EQ(keyBindings[KEY_CANCEL], 128);
  for (int b : {128, 16, 32, 64, 512}) {
    frame(0);
    frame(b);
  }
  EXPECT_EQ(scene, SCENE_OPTIONS);
  EXPECT_EQ(keyFileMasks(), (std::vector<int32_t>{256, 128, 16, 32, 64, 512}));
}

} // namespace

namespace {

TEST_F(KeyBindingTest, MainLoopRunsTheConfigurationBackToTheOptions) {
  ScriptedInput in;
  // Nothing held on entry (a held button would wait for a release), six
  // buttons each pressed once, then Escape in the options menu.
  in.bits = {0, 512, 0, 2048, 0, 1024, 0, 16, 0, 32, 0, 64, 0, 0};
  in.escape = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  script(in);
  scene = SCENE_KEY_CONFIG;
  runMainLoop();
  EXPECT_EQ(in.next, in.bits.size());
  EXPECT_EQ(scene, SCENE_OPTIONS);
  std::vector<int32_t> expected{512, 2048, 1024, 16, 32, 64};
  EXPECT_EQ(currentMasks(), expected);
  EXPECT_EQ(keyFileMasks(), expected);
}

} // namespace

namespace {

// The pass ends with "Keep these keys?" in the options: Yes (the new decide)
// keeps them, No (the new cancel) and ten seconds without an answer put the
// old keys back, in the key file too. Escape then ends the loop.
TEST_F(KeyBindingTest, APassEndsWithKeepTheseKeys) {
  struct Case {
    const char* name;
    std::vector<int> answer; // reads after the pass, in the question
    bool kept;
  } cases[] = {
      {"Yes: the new decide", {0, 0, 32, 0}, true},
      {"No: the new cancel", {0, 0, 16, 0}, false},
      {"no answer for ten seconds", std::vector<int>(KEEP_KEYS_SECONDS * 60 + 5, 0), false},
  };
  const std::vector<int32_t> fresh{32, 16, 64, 128, 256, 512};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setDefaultKeyBindings();
    ASSERT_TRUE(saveKeyBindings());
    ScriptedInput in;
    // Decide and cancel swapped, the rest on the next four buttons.
    in.bits = {0, 32, 0, 16, 0, 64, 0, 128, 0, 256, 0, 512, 0};
    in.bits.insert(in.bits.end(), c.answer.begin(), c.answer.end());
    // The old keys' message after No, closed by the old decide.
    if (!c.kept) in.bits.insert(in.bits.end(), {0, 0, 16, 0});
    in.bits.insert(in.bits.end(), {0, 0});
    in.escape.assign(in.bits.size(), 0);
    in.escape.back() = 1;
    script(in);
    scene = SCENE_KEY_CONFIG;
    testing::internal::CaptureStderr();
    runMainLoop();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Keep these keys? Decide is now X, cancel Z."), std::string::npos) << said;
    EXPECT_EQ(scene, SCENE_OPTIONS);
    const std::vector<int32_t> expected = c.kept ? fresh : std::vector<int32_t>{16, 32, 256, 128, 1024, 2048};
    EXPECT_EQ(currentMasks(), expected);
    EXPECT_EQ(keyFileMasks(), expected);
    if (!c.kept) EXPECT_NE(said.find("The old keys are back: decide is Z, cancel X."), std::string::npos) << said;
  }
}

} // namespace

namespace {

// The pass cannot be left once begun, so the options ask first: No stays in
// the options, Yes starts the pass.
TEST_F(KeyBindingTest, TheOptionsAskBeforeThePassStarts) {
  setDefaultKeyBindings();
  optionsMenu = OPTIONS_MENU_START;
  ScriptedInput in;
  in.bits = std::vector<int>(12, 0);                            // the options slide in
  in.bits.insert(in.bits.end(), {16, 0, 0, 0, 32, 0, 0, 0});    // Key configuration; No by cancel
  in.bits.insert(in.bits.end(), {16, 0, 0, 0, 16, 0, 0, 0});    // again; Yes by decide
  in.escape.assign(in.bits.size(), 0);
  in.escape.back() = 1;
  script(in);
  scene = SCENE_OPTIONS;
  testing::internal::CaptureStderr();
  runMainLoop();
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string question = "Choose a new key for each of the six actions";
  const size_t first = said.find(question);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(said.find(question, first + 1), std::string::npos) << "asked again after No: " << said;
  EXPECT_EQ(scene, SCENE_KEY_CONFIG) << "Yes started the pass";
  EXPECT_EQ(currentMasks(), (std::vector<int32_t>{16, 32, 256, 128, 1024, 2048})) << "no key taken by the answers";
}

} // namespace
