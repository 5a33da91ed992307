/*
 * Steps positions toward a target one frame at a time, and turns a held key into one press through
 * a latch the caller keeps.
 */
#include "ui/motion.h"

#include <algorithm>

int32_t moveToward(int32_t& x, int32_t step, int32_t target) {
  x = x < target ? std::min(target, x + step) : std::max(target, x - step);
  return x == target;
}

int32_t slideIn(int32_t& x, int32_t& speed, int32_t rest) {
  int32_t arrived = moveToward(x, speed, rest);
  // Starting at speed 12, the moves are 12, 7, 2, then 1 each frame.
  speed = std::max(1, speed - SLIDE_STEP);
  return arrived;
}

int32_t slideOut(int32_t& x, int32_t& speed, int32_t off) {
  speed += SLIDE_STEP;
  return moveToward(x, speed, off);
}

int32_t pressedOnce(int32_t& armed, int32_t held) {
  if (!held) {
    armed = 1;
    return 0;
  }
  if (!armed) return 0;
  armed = 0;
  return 1;
}
