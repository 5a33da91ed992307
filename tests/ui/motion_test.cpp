// Panel slides and edge-triggered presses, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "ui/motion.h"

namespace {

struct SlideCase {
  const char* what;
  bool leaving;
  int32_t x, speed, target;
  std::vector<int32_t> positions; // x after each frame, the last on arrival
};

TEST(PanelSlide, MovesFrameByFrameAndStopsOnItsTarget) {
  // slideIn moves first and then slows by 5, to no less than 1: from 0 with speed 12 it goes to
  // 12, then by 7 to 19, then is cut to 20. slideOut speeds up first, so a speed of 0 already
  // moves 5 in its first frame.
  const SlideCase cases[] = {
      {"in, slowing by 5", false, 0, 12, 20, {12, 19, 20}},
      {"in, never slower than 1", false, 0, 6, 10, {6, 7, 8, 9, 10}},
      {"in from the right", false, 10, 8, 0, {2, 0}},
      {"out, faster by 5", true, 0, 0, -20, {-5, -15, -20}},
      {"out to the right", true, 0, 0, 12, {5, 12}},
      {"out landing exactly on its mark", true, 0, 0, -15, {-5, -15}},
  };
  for (const SlideCase& c : cases) {
    int32_t x = c.x, speed = c.speed;
    std::vector<int32_t> seen;
    int32_t arrived = 0;
    for (int frame = 0; frame < 20 && !arrived; ++frame) {
      arrived = c.leaving ? slideOut(x, speed, c.target) : slideIn(x, speed, c.target);
      seen.push_back(x);
    }
    EXPECT_EQ(seen, c.positions) << c.what;
    EXPECT_EQ(arrived, 1) << c.what;
  }
}

TEST(PanelSlide, PanelsLeavingTogetherShareOneSpeed) {
  int32_t window = 100, list = 0, speed = 0;
  int32_t windowOff = slideOut(window, speed, 200);
  // slideOut raises the shared speed to 5, then 10, so it has to run first in each frame;
  // moveToward only uses it. In the second frame the list would reach -15 and is cut to -8.
  int32_t listOff = moveToward(list, speed, -8);
  EXPECT_EQ(window, 105);
  EXPECT_EQ(list, -5);
  EXPECT_FALSE(windowOff || listOff);
  slideOut(window, speed, 200);
  EXPECT_EQ(moveToward(list, speed, -8), 1);
  EXPECT_EQ(list, -8);
  EXPECT_EQ(speed, 10);
}

struct PressCase {
  const char* what;
  int32_t armed;
  std::vector<int32_t> held, fired;
};

TEST(EdgePress, FiresOncePerPressAfterARelease) {
  const PressCase cases[] = {
      {"held over from the screen before", 0, {1, 1, 0, 1, 1}, {0, 0, 0, 1, 0}},
      {"armed on entry", 1, {1, 1, 1}, {1, 0, 0}},
      {"each press counts once", 1, {1, 0, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 1}},
      {"nothing held", 0, {0, 0}, {0, 0}},
  };
  for (const PressCase& c : cases) {
    int32_t armed = c.armed;
    std::vector<int32_t> fired;
    // armed carries over between frames: a frame with nothing held sets it, and a press that fires
    // clears it.
    for (int32_t h : c.held) fired.push_back(pressedOnce(armed, h));
    EXPECT_EQ(fired, c.fired) << c.what;
  }
}

} // namespace
