/*
 * Drives the main loop without a display on scripted input, checking when it ends and what a frame
 * does to saved levels. The tests share the globals scripted and scene, so each run sets both
 * before runMainLoop.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/save_data.h"
#include "support/fixtures.h"

namespace {

// Input for the loop under test: a fixed number of reads holding given bits.
struct ScriptedInput {
  int reads = 0;
  int bits = 0;
};
ScriptedInput scripted;

int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  *bits = scripted.bits;
  // The count drops even on a refused read: 1 gives one successful read, then a failure that
  // leaves -1.
  return scripted.reads-- > 0;
}

class MainLoop : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    startHeadlessKit();
    // Static because its address is handed over and used after this function returns.
    static ReplayHooks hooks{nextInput, nullptr, nullptr};
    setReplayHooks(&hooks);
  }
};

} // namespace

TEST_F(MainLoop, QuitRulesLeaveWithoutPresenting) {
  struct Case {
    int scene;
    int bits;
    const char* why;
  } cases[] = {
      {12, 0, "a scene outside 0..11 and 99 ends the program"},
      {-1, 0, "a negative scene ends the program"},
      {SCENE_QUIT, 0, "scene 99 ends the program"},
      {SCENE_LOAD_GAME, 4096, "Escape held ends the program after the frame"},
  };
  for (const Case& c : cases) {
    // Five reads leave spares, so the 4 left afterwards shows the loop stopped by itself, not for
    // lack of input.
    scripted = {5, c.bits};
    scene = c.scene;
    int before = presentedFrames();
    runMainLoop();
    EXPECT_EQ(presentedFrames(), before) << c.why;
    EXPECT_EQ(scripted.reads, 4) << c.why << ": exactly one frame ran";
  }
}

TEST_F(MainLoop, LevelsAreClampedEveryFrame) {
  // Above, at and below the cap of 99.
  saveData.characters[3].level = 150;
  saveData.characters[4].level = 99;
  saveData.characters[5].level = 12;
  scripted = {1, 0};
  scene = 10;
  runMainLoop();
  EXPECT_EQ(saveData.characters[3].level, 99);
  EXPECT_EQ(saveData.characters[4].level, 99);
  EXPECT_EQ(saveData.characters[5].level, 12);
}

TEST(WaitMillis, WaitsExactlyOnVirtualTime) {
  startHeadlessKit();
  int t = nowMillis();
  waitMillis(3000);
  EXPECT_EQ(nowMillis() - t, 3000);
}
