#include "platform/frame_pacing.h"

namespace {
constexpr int OBSERVE_FRAMES = 30;
// Averages faster than this mean vsync did not wait (or the display runs far
// above 60 Hz).
constexpr double FASTEST_TRUSTED_MS = 1000.0 / 66.0;
// Late by more than this: start a fresh schedule instead of rushing frames.
constexpr double MAX_LATE_MS = 100.0;
} // namespace

int pacingNeedsSoftware(int vsyncOn, int refreshHz) {
  if (!vsyncOn) return 1;
  return refreshHz < 57 || refreshHz > 63;
}

void pacerStart(FramePacer* p, int vsyncOn, int refreshHz) {
  *p = FramePacer{};
  p->software = pacingNeedsSoftware(vsyncOn, refreshHz);
}

double pacerWaitBeforePresent(FramePacer* p, double nowMs) {
  if (!p->software) return 0;
  if (p->nextDueMs < 0 || nowMs - p->nextDueMs > MAX_LATE_MS) p->nextDueMs = nowMs;
  double wait = p->nextDueMs - nowMs;
  if (wait < 0) wait = 0;
  p->nextDueMs += p->periodMs;
  return wait;
}

int pacerObserveInterval(FramePacer* p, double intervalMs) {
  if (p->software || p->observed < 0) return 0;
  p->observedMs += intervalMs;
  if (++p->observed < OBSERVE_FRAMES) return 0;
  double average = p->observedMs / p->observed;
  if (average < FASTEST_TRUSTED_MS) {
    p->software = 1;
    p->nextDueMs = -1;
    return 1;
  }
  p->observed = -1; // vsync paces properly: stop measuring
  return 0;
}
