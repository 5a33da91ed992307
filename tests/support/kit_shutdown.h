// Shuts the kit down once every test of the program has run, so that the
// leak check at exit sees only what the game itself lost, not the images,
// sounds and fonts the kit holds until shutdown.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform.h"

struct KitShutdown : ::testing::Environment {
  void TearDown() override { shutdownKit(); }
};
inline ::testing::Environment* const kitShutdown = ::testing::AddGlobalTestEnvironment(new KitShutdown);
