/*
 * Holds the four screen effect records. A full reset restores every field, while startTitleCard
 * restarts the card and clears only the fade and the flash level.
 */
#include "dungeon/screen_effects.h"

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
