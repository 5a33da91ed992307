// The animation of catapults and jump pads once a flight has triggered them.
// Each record steps through its frames on its own tick, which restarts at 1
// whenever the step changes.
#include "dungeon/enemies/gimmick_animation.h"

#include <algorithm>
#include <cstdint>

#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"

namespace {

// One step of an animation: the tick must be a multiple of `every` to move
// on to `frame` (an offset from the record's base frame) and `next`.
struct AnimStep {
  int32_t every;
  int32_t frame;
  int32_t next;
};

constexpr AnimStep CATAPULT_STEPS[] = {{1, 1, 1}, {2, 2, 2}, {17, 3, 3}, {9, 2, 4}, {9, 1, 5}, {9, 0, 0}};
constexpr AnimStep JUMP_PAD_STEPS[] = {{1, 0, 1}, {7, 1, 2}, {5, 2, 3}, {5, 3, 4}, {3, 4, 5},
                                       {3, 1, 6}, {5, 2, 7}, {5, 3, 8}, {6, 4, 1}};

template <size_t N> void advance(GimmickRecord& r, const AnimStep (&steps)[N], int32_t base) {
  if (!r.triggered) return;
  r.tick++;
  if (r.step < 0 || r.step >= static_cast<int32_t>(N)) r.step = 0;
  const AnimStep& s = steps[r.step];
  if (r.tick % s.every != 0) return;
  r.frame = base + s.frame;
  r.step = s.next;
  r.tick = 1;
}

} // namespace

void animateCatapults() {
  const int32_t f = expedition.currentFloor;
  for (int d = 0; d < CATAPULT_DIRECTIONS; d++) {
    const int32_t n = std::min(dungeonMap.catapultCount[d][f], MAX_KIND_OBJECTS);
    for (int32_t i = 0; i < n; i++) {
      GimmickRecord& r = dungeonMap.catapults[d][f][i];
      const bool lastStep = r.step == 5;
      advance(r, CATAPULT_STEPS, catapultFrameBase(d));
      // Back at rest: the animation waits for the next flight.
      if (lastStep && r.step == 0) r.triggered = 0;
    }
  }
}

void animateJumpPads() {
  const int32_t f = expedition.currentFloor;
  const int32_t n = std::min(dungeonMap.jumpPadCount[f], MAX_KIND_OBJECTS);
  for (int32_t i = 0; i < n; i++) advance(dungeonMap.jumpPads[f][i], JUMP_PAD_STEPS, 0);
}
