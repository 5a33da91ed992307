// What the cells of the current floor do to the player, once per play frame.
// The routine decides and raises flags (hit, floorEvent with the jump fields,
// floorExitRequested with floorExitKind); the dungeon loop carries them out.
#pragma once

#include <cstdint>

void updateTileInteractions(int32_t dungeon);

// Whether the way out lets the party leave now: once the dungeon's event was
// seen (the dungeon is cleared on the way out), or once this run reached a
// floor below the third; before that it only shows the too-early notice.
bool wayOutOpen();

// A new expedition starts on floor 0's way-out cell, which must not act until
// the player steps off it; no notice or clear window is waiting.
void startOnWayOut();
// The too-early notice was shown: it comes again only after the player has
// stepped off the way out.
void disarmExitNotice();
// Whether the window after a cleared dungeon is waiting; asking takes it.
bool takeClearTutorial();
