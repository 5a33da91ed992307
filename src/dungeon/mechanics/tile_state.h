// State of the tile interactions that lives across frames. Only the parts the
// floor model resets are here so far.
#pragma once

#include <cstdint>

struct ScissorsHold {
  uint8_t scissorsHeld;    // the player is clamped
  uint8_t scissorsTrapped; // caught and not yet re-armed
  int32_t pressCount;
  int32_t releaseTicks;
  int32_t step;
  int32_t tick;
  int32_t frame;
};

struct WallBreakAnim {
  uint8_t active;
  int32_t kind;
  int32_t tick;
  int32_t frame;
  int32_t image;
};

extern ScissorsHold scissorsHold;
extern WallBreakAnim wallBreak;
extern uint8_t exitNoticePending;
// Set when an expedition's images are loaded: the expedition starts on the
// way-out cell of floor 0, which must not act until the player steps off it.
extern uint8_t wayOutLatch;
extern uint8_t exitNoticeArmed;
extern uint8_t clearTutorialPending;
