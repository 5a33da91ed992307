// Breaking free of a scissors trap: every new press of a direction, decide or
// cancel counts; enough presses open the jaws, and the trap re-arms only
// after a few half-seconds.
#include "dungeon/tiles/scissors.h"

#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/tile_state.h"
#include "ui/actions.h"

namespace {

constexpr int32_t PRESSES_TO_ESCAPE = 11;
constexpr int32_t PRESSES_WITH_RELEASE = 2;
constexpr int32_t RELEASE_TICKS = 5;

// Latches of up, down, right, left, decide and cancel.
uint8_t pressLatch[6];
// Free-running counter that paces the jaws.
int32_t jawClock;

void countPresses() {
  const bool held[6] = {(inputBits & INPUT_UP) != 0,   (inputBits & INPUT_DOWN) != 0,
                        (inputBits & INPUT_RIGHT) != 0, (inputBits & INPUT_LEFT) != 0,
                        actionHeld(KEY_DECIDE) != 0,    actionHeld(KEY_CANCEL) != 0};
  for (int i = 0; i < 6; i++) {
    if (!held[i]) {
      pressLatch[i] = 0;
    } else if (!pressLatch[i]) {
      pressLatch[i] = 1;
      scissorsHold.pressCount++;
    }
  }
}

// Closing moves the jaws 0 -> 3, opening 3 -> 0, each at its own pace.
void moveJaws(bool closing) {
  const int32_t f = expedition.currentFloor;
  if (f < 0 || f >= FLOOR_COUNT) return;
  const int32_t d = jawClock;
  for (int32_t i = 0; i < dungeonMap.scissorsTrapCount[f]; i++) {
    int32_t& frame = dungeonMap.scissorsTraps[f][i].frame;
    if (closing) {
      if (frame == 0) frame = 1;
      else if (frame == 1 && d % 2 == 0) frame = 2;
      else if (frame == 2 && d % 3 == 0) frame = 3;
    } else {
      if (frame == 3) frame = 2;
      else if (frame == 2 && d % 6 == 0) frame = 1;
      else if (frame == 1 && d % 6 == 0) frame = 0;
    }
  }
}

} // namespace

void runScissorsEscape() {
  ScissorsHold& s = scissorsHold;
  countPresses();
  const int32_t limit = passive.trapRelease ? PRESSES_WITH_RELEASE : PRESSES_TO_ESCAPE;
  if (s.pressCount < limit && s.scissorsHeld) moveJaws(true);
  if (s.pressCount >= limit) s.scissorsHeld = 0;
  if (!s.scissorsHeld && s.scissorsTrapped) moveJaws(false);
  if (expedition.frameCount % 30 == 0 && !s.scissorsHeld && ++s.releaseTicks > RELEASE_TICKS) {
    s.scissorsTrapped = 0;
    s.pressCount = 0;
    s.releaseTicks = 0;
  }
  jawClock++;
}

void resetScissorsEscape() {
  for (uint8_t& l : pressLatch) l = 0;
  jawClock = 0;
}
