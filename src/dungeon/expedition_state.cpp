#include "dungeon/expedition_state.h"

#include "common/game_state.h"

ExpeditionState expedition;

void resetExpeditionStart() {
  int32_t previousDungeon = expedition.dungeon;
  expedition = ExpeditionState{};
  expedition.dungeon = previousDungeon;
  expedition.notExhausted = 1;
  expedition.flashRising = 1;
  expedition.gameOverTimer = 1;
}

void settleAfterExpedition() {
  life = 1;
  expedition.fadeLevel = 255;
}
