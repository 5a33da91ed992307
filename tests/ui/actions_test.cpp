// The frame's input read: presses are the keys that went down since the read
// before, and the modal windows count only presses made while they are up.
#include "common/game_state.h"
#include "save/key_bindings.h"
#include "support/kit_fixture.h"
#include "ui/actions.h"
#include "ui/message_window.h"

#include <vector>

namespace {

constexpr int D = 16, C = 32, SPACE = 8192; // decide, cancel, a second key

class FrameInputTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    setDefaultKeyBindings();
    inputBits = 0;
  }
  void TearDown() override {
    setDefaultKeyBindings();
    KitTest::TearDown();
  }
  // actionPressed(KEY_DECIDE) after each read of the script.
  std::vector<int> decidePresses(const std::vector<int>& bits) {
    in.bits = bits;
    in.next = 0;
    script(in);
    std::vector<int> seen;
    for (size_t i = 0; i < bits.size(); ++i) {
      readFrameInput();
      seen.push_back(actionPressed(KEY_DECIDE));
    }
    return seen;
  }
  ScriptedInput in;
};

TEST_F(FrameInputTest, AHeldKeyIsOnePressAndAFreshPressAnother) {
  EXPECT_EQ(decidePresses({D, D, D, 0, D, D, 0, 0, D}), (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  // Other keys coming and going leave a held decide alone.
  EXPECT_EQ(decidePresses({0, D, D | C, D, D | C}), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(FrameInputTest, AnActionOnTwoKeysIsPressedOnlyFromNeitherHeld) {
  keyBindings[KEY_DECIDE] = D | SPACE;
  EXPECT_EQ(decidePresses({D, D | SPACE, SPACE, 0, SPACE, D | SPACE}), (std::vector<int>{1, 0, 0, 0, 1, 0}));
}

TEST_F(FrameInputTest, PressedBitsAreTheOnesThatWentDown) {
  in.bits = {INPUT_UP, INPUT_UP | INPUT_DOWN, INPUT_DOWN, 0, INPUT_DOWN};
  script(in);
  std::vector<int32_t> pressed;
  for (size_t i = 0; i < in.bits.size(); ++i) {
    readFrameInput();
    pressed.push_back(inputPressed);
  }
  EXPECT_EQ(pressed, (std::vector<int32_t>{INPUT_UP, INPUT_DOWN, 0, 0, INPUT_DOWN}));
  EXPECT_EQ(inputBits, INPUT_DOWN);
  EXPECT_EQ(inputBitsBefore, 0);
}

struct Question {
  const char* what;
  int before;            // the read before the window opens
  std::vector<int> bits; // the window's reads, one a frame
  bool yes;
  size_t reads; // reads taken when the answer came
};

void PrintTo(const Question& q, std::ostream* os) { *os << q.what; }

class YesNoWindow : public FrameInputTest, public ::testing::WithParamInterface<Question> {};

TEST_P(YesNoWindow, AnswersOnAPressMadeWhileItIsUp) {
  const Question& q = GetParam();
  in.bits = q.bits;
  in.bits.insert(in.bits.begin(), q.before);
  script(in);
  readFrameInput();
  EXPECT_EQ(askYesNo("Go on?"), q.yes);
  EXPECT_EQ(in.next - 1, q.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, YesNoWindow,
    ::testing::Values(Question{"decide held on opening waits for its release", D, {D, D, 0, D, D}, true, 4},
                      Question{"cancel held on opening waits for its release", C, {C, C, 0, C}, false, 4},
                      Question{"right held on opening leaves the cursor on Yes", INPUT_RIGHT,
                               {INPUT_RIGHT, INPUT_RIGHT | D}, true, 2},
                      Question{"a fresh right moves to No", 0, {0, INPUT_RIGHT, INPUT_RIGHT, D}, false, 4},
                      // Down on the window's first frame is held on opening,
                      // even when it went down with that very read.
                      Question{"decide going down as it opens", 0, {D, 0, D}, true, 3}),
    [](const ::testing::TestParamInfo<Question>& i) { return "case" + std::to_string(i.index); });

} // namespace
