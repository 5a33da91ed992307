/*
 * Keeps the lamp, switch, door and chest records, and times how long the treasure window stays
 * open.
 */
#include "dungeon/records/switch_state.h"

LampState lamp;
LightSwitch lightSwitch;
DoorState doors;
TreasureWindow treasureWindow;

namespace {

constexpr int32_t TREASURE_WINDOW_FRAMES = 240;

} // namespace

void lightLamp() { lamp.timer = 0; }

void putOutLamp() { lamp.timer = LAMP_OUT; }

void clearTreasureShown() {
  treasureWindow.index = 0;
  treasureWindow.timer = 0;
}

void closeTreasureWindow() { treasureWindow.open = 0; }

bool treasureWindowTimeUp() {
  if (!treasureWindow.open) return false;
  treasureWindow.timer++;
  // Counting from 0, the 240th call closes the window and puts the timer back to 0 for the next
  // one.
  if (treasureWindow.timer % TREASURE_WINDOW_FRAMES != 0) return false;
  treasureWindow.timer = 0;
  treasureWindow.open = 0;
  return true;
}
