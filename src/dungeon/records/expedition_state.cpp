/*
 * Holds the expedition record and leaves life at 1 and the fade at 255, its opaque end.
 */
#include "dungeon/records/expedition_state.h"

#include "common/game_state.h"
#include "dungeon/records/screen_effects.h"

ExpeditionState expedition;

void settleAfterExpedition() {
  life = 1;
  screenFade.level = 255;
}
