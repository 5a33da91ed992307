// Lamps, the light switch, switch doors and chests of the current floor.
// Door family 0 is code 246; family k (1..10) is codes 129 + k and 139 + k.
#pragma once

#include <cstdint>

// Switch and door families per floor; also the size of the map's switch
// table.
constexpr int SWITCH_COUNT = 11; // entry 0 for code 77, entry k for code 29 + k

constexpr int32_t LAMP_OUT = 100;

struct LampState {
  int32_t timer = LAMP_OUT; // lamp clock ticks, LAMP_OUT = out
  uint8_t lit = 0;
  uint8_t latch = 0; // one decide press lights the lamp once
};

struct LightSwitch {
  int32_t on = 0;
  int32_t latch = 0;
};

// One slot per door family.
struct DoorState {
  int32_t open[SWITCH_COUNT] = {};
  int32_t frame[SWITCH_COUNT] = {};    // 0 closed .. 3 open
  int32_t invFrame[SWITCH_COUNT] = {}; // codes 140..149, opposite of frame
  int32_t animating[SWITCH_COUNT] = {};
  int32_t animTick[SWITCH_COUNT] = {};
  int32_t switchLatch[SWITCH_COUNT] = {};
};

struct TreasureWindow {
  uint8_t chestLatch = 0; // one decide press opens one chest once
  uint8_t open = 0;
  int32_t index = 0;
  int32_t timer = 0; // frames the treasure window has been shown
};

extern LampState lamp;
extern LightSwitch lightSwitch;
extern DoorState doors;
extern TreasureWindow treasureWindow;

// The lamp starts burning, from a press or a fire shot.
void lightLamp();
void putOutLamp();
// Expedition start: no treasure shown yet.
void clearTreasureShown();
void closeTreasureWindow();
// One frame of the treasure window's time on screen (drawn just before):
// true on the frame it closes, 240 frames after it opened.
bool treasureWindowTimeUp();
