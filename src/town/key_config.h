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
