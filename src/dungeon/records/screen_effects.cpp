/*
 * Holds the screen effect records and the small steps that start, reset or cancel them. A light
 * flash goes from asked for (`active`) to lit (`peaked`), and endWhiteFlash clears both.
 */
#include "dungeon/records/screen_effects.h"

TitleCard titleCard;
ScreenFade screenFade;
WhiteFlash whiteFlash;
ScreenShake screenShake;

void resetScreenEffects() {
  titleCard = TitleCard{};
  screenFade = ScreenFade{};
  whiteFlash = WhiteFlash{};
  screenShake = ScreenShake{};
}

void startTitleCard() {
  screenFade.done = 0;
  screenFade.level = 0;
  titleCard.state = CARD_FADING_IN;
  titleCard.alpha = 0;
  whiteFlash.level = 0;
}

void askWhiteFlash() { whiteFlash.active = 1; }

// Leaves `peaked` alone, so a floor already lit stays lit.
void cancelWhiteFlash() { whiteFlash.active = 0; }

void endWhiteFlash() {
  whiteFlash.peaked = 0;
  whiteFlash.active = 0;
}
