// Images of the conversation player: the bust-ups, the talk window, the belt
// and the help strip, and the town backdrop.
#pragma once

#include <cstdint>

constexpr int BUSTUP_CHARACTERS = 13; // 0..12
constexpr int BUSTUP_EXPRESSIONS = 25; // 1..25

extern int32_t bustUpImages[BUSTUP_CHARACTERS][BUSTUP_EXPRESSIONS];
extern int32_t talkWindowImages[2];  // "resource\\t_tal_window_01.png", _02
extern int32_t helpBeltImage;        // "resource\\c_hel_belt_01.png"
extern int32_t talkHelpStrip[25];    // "resource\\c_help.png", 640 x 30 frames
// "resource\\t_bg_00.png", loaded with the character screen's images.
extern int32_t townBackdropImage;

// Handle of a bust-up, or -1 for a character or expression out of range.
int bustUpImage(int character, int expression);
// Loads the bust-ups, then the town backdrop unless withScreenImages is 1,
// then the conversation window images. The character screen's own images
// are the town's (loadCharacterScreenImages), loaded beside these.
void loadCharacterImages(int withScreenImages);
