// What lies over the dungeon's picture: the name card, the full-screen fade,
// the white flash and the shake. The update steps write them (the loop's own
// steps, the floor set-up, a skill's flash, the summary and the finale); the
// drawing only reads them.
#pragma once

#include <cstdint>

// The title card fades in, holds, fades out, then play may start.
enum TitleCardState : uint8_t {
  CARD_FADING_IN = 0,
  CARD_HOLDING = 1,
  CARD_FADING_OUT = 2,
  CARD_DONE = 3,
};

struct TitleCard {
  uint8_t state = CARD_FADING_IN;
  int32_t alpha = 0; // 0..255
};

struct ScreenFade {
  int32_t level = 0; // 0..255, alpha of the full-screen fade image
  uint8_t done = 0;  // the fade-out of a transition reached 255
};

struct WhiteFlash {
  uint8_t active = 0;
  uint8_t rising = 1;
  int32_t level = 0; // 0..255, alpha of the white flash
  uint8_t peaked = 0;
};

struct ScreenShake {
  int32_t x = 0; // -1..1 pixels, added to every world draw
  int32_t y = 0;
};

extern TitleCard titleCard;
extern ScreenFade screenFade;
extern WhiteFlash whiteFlash;
extern ScreenShake screenShake;

// Every screen effect back to its start value.
void resetScreenEffects();
// Expedition set-up: the name card from its start, no fade and no flash
// over it. The flash's direction and a skill's flash flags stay as they are.
void startTitleCard();

// The light skill's flash: the skill asks for it once its pose is over; the
// loop's flash step raises it and, at its peak, marks the floor lit
// (`peaked`) until the skill ends it.
void askWhiteFlash();
// A new use of the light skill drops a flash still asked for.
void cancelWhiteFlash();
// The floor goes dark again.
void endWhiteFlash();
