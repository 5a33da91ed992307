// What the cells of the current floor do to the player, once per play frame.
// The routine decides and raises flags (hit, floorEvent with the jump fields,
// floorExitRequested with floorExitKind); the dungeon loop carries them out.
#pragma once

#include <cstdint>

void updateTileInteractions(int32_t dungeon);

// A new expedition starts on floor 0's way-out cell, which must not act until
// the player steps off it; no notice or clear window is waiting.
void startOnWayOut();
// The too-early notice was shown: it comes again only after the player has
// stepped off the way out.
void disarmExitNotice();
// Whether the window after a cleared dungeon is waiting; asking takes it.
bool takeClearTutorial();

// Coin values by code, in the order they are looked at.
struct CoinValue {
  int32_t code;
  int32_t value;
};
constexpr CoinValue COIN_VALUES[5] = {{78, 5}, {84, 10}, {85, 50}, {86, 100}, {87, 500}};
