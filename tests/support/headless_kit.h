// The kit as every in-process test runs it: headless, on virtual time,
// drawing into the back buffer; started once per test program and shut down
// once every test has run, so that the leak check at exit sees only what the
// game itself lost, not the images, sounds and fonts the kit holds until
// shutdown.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform.h"

// Starts the kit (a second call finds it running and changes nothing).
inline void startHeadlessKit() {
  setHeadless(1);
  setVirtualTime(1);
  ASSERT_EQ(initKit(), 0) << "the headless kit did not start";
  setDrawTarget(DRAW_BACK_BUFFER);
}

struct KitShutdown : ::testing::Environment {
  void TearDown() override { shutdownKit(); }
};
inline ::testing::Environment* const kitShutdown = ::testing::AddGlobalTestEnvironment(new KitShutdown);
