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
