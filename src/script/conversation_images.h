// Images of the conversation player: the bust-ups, the talk window, the belt
// and the help strip, and the town backdrop.
#pragma once

#include <cstdint>

constexpr int BUSTUP_CHARACTERS = 13; // 0..12
constexpr int BUSTUP_EXPRESSIONS = 25; // 1..25

extern int32_t bustUpImages[BUSTUP_CHARACTERS][BUSTUP_EXPRESSIONS];
extern int32_t talkWindowImages[2];  // IMG_TALK_WINDOW, IMG_TALK_NAME
extern int32_t helpBeltImage;        // IMG_HELP_BELT
extern int32_t talkHelpStrip[30];    // IMG_HELP_STRIP, 640 x 30 frames
// IMG_BACKGROUND, loaded with the character screen's images.
extern int32_t townBackdropImage;

// Handle of a bust-up, or -1 for a character or expression out of range.
int bustUpImage(int character, int expression);
// Loads the bust-ups, then the town backdrop unless withScreenImages is 1,
// then the conversation window images. The character screen's own images
// are the town's (loadCharacterScreenImages), loaded beside these.
void loadCharacterImages(int withScreenImages);
