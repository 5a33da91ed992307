/*
 * Holds the expedition record, resets it between runs while keeping its dungeon number, and sets
 * life and fade for the next one.
 */
#include "dungeon/expedition_state.h"

#include "common/game_state.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/screen_effects.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/tile_state.h"

ExpeditionState expedition;

void resetExpeditionStart() {
  const int32_t previousDungeon = expedition.dungeon;
  expedition = ExpeditionState{};
  expedition.dungeon = previousDungeon;
  resetScreenEffects();
  menuToggle = MenuToggle{};
  dungeonGauge = DungeonGauge{};
  musicFlags = MusicFlags{};
}

void settleAfterExpedition() {
  life = 1;
  // 255 is the closed end of the fade.
  screenFade.level = 255;
}
