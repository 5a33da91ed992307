/*
 * Holds the lamp, light switch and door records of the tile rules, and times the treasure window,
 * which closes by itself on its 240th counted frame.
 */
#include "dungeon/tiles/switch_state.h"

LampState lamp;
LightSwitch lightSwitch;
DoorState doors;
TreasureWindow treasureWindow;

namespace {

constexpr int32_t TREASURE_WINDOW_FRAMES = 240;

} // namespace

void closeTreasureWindow() { treasureWindow.open = 0; }

bool treasureWindowTimeUp() {
  if (!treasureWindow.open) return false;
  treasureWindow.timer++;
  if (treasureWindow.timer % TREASURE_WINDOW_FRAMES != 0) return false;
  treasureWindow.timer = 0;
  treasureWindow.open = 0;
  return true;
}
