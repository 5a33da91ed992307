#include "dungeon/screens/dungeon_wait.h"

#include "platform/platform.h"

namespace {
// A present may take up to a frame; closer to the end only sleep, so the
// hold never overruns.
constexpr int PRESENT_MARGIN_MS = 20;
constexpr int SLEEP_STEP_MS = 16;
} // namespace

int holdFrame(int ms) {
  const int start = nowMillis();
  for (;;) {
    if (pumpMessages() != 0) return 0;
    int left = ms - (nowMillis() - start);
    if (left <= 0) return 1;
    if (left > PRESENT_MARGIN_MS) presentFrame();
    left = ms - (nowMillis() - start);
    if (left > 0) sleepMillis(left < SLEEP_STEP_MS ? left : SLEEP_STEP_MS);
  }
}
