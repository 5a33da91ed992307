// The key configuration screen (scene 8), opened from the options menu.
#pragma once

#include <cstdint>

// The digits 0..9 drawn beside each action (12 x 12 each) and the window.
extern int32_t keyNumImages[10];
extern int32_t keyConfigImage;

// Loads the two images above; part of the front-end set.
void loadKeyConfigImages();
// One frame: assigns the next button pressed, draws, and saves the key file.
void runKeyConfig();
void drawKeyConfig();

// The pass as the options menu runs it: the masks before the pass started,
// and whether a finished pass waits for "Keep these keys?".
struct KeyPass {
  int32_t before[6] = {};
  uint8_t started = 0; // the first key of the pass was given
  uint8_t ended = 0;   // all six given; the options ask whether to keep them
};
extern KeyPass keyPass;
// "Keep these keys?": Yes keeps the new keys; No, or no answer within
// KEEP_KEYS_SECONDS, puts the old ones back (and in the key file).
constexpr int KEEP_KEYS_SECONDS = 10;
void askToKeepKeys();
