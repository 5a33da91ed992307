// Frame pacing: the game runs at 60 frames per second whatever the display.
// Presents wait for the vertical blank only when that blank comes at about
// 60 Hz; otherwise the kit waits by itself.
#pragma once

struct FramePacer {
  double periodMs = 1000.0 / 60.0;
  double nextDueMs = -1; // when the next present is due (software pacing)
  int software = 0;      // 1: the kit paces itself
  int observed = 0;      // presents measured while trusting vsync
  double observedMs = 0; // their total interval
};

// Whether the display's own refresh can pace the game.
int pacingNeedsSoftware(int vsyncOn, int refreshHz);
// Starts pacing; software when the display cannot pace the game.
void pacerStart(FramePacer* p, int vsyncOn, int refreshHz);
// Milliseconds to wait before presenting at time nowMs (software pacing), and
// books the frame. Never tries to catch up after a long stall.
double pacerWaitBeforePresent(FramePacer* p, double nowMs);
// Reports the interval between two vsync presents; if vsync turns out not to
// pace (presents come much faster than 60 Hz), switches to software pacing.
// Returns 1 when it switched.
int pacerObserveInterval(FramePacer* p, double intervalMs);
