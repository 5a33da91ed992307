// Lamps, the light switch, switch doors and chests of the current floor.
// Door family 0 is code 246; family k (1..10) is codes 129 + k and 139 + k.
#pragma once

#include <cstdint>

#include "dungeon/floor/dungeon_map.h"

constexpr int32_t LAMP_OUT = 100;

extern int32_t lampTimer; // 100 = out
extern uint8_t lampLit;
extern uint8_t lampLatch;
extern int32_t lightsOn;
extern int32_t lightSwitchLatch;

extern int32_t doorOpen[SWITCH_COUNT];
extern int32_t doorFrame[SWITCH_COUNT];    // 0 closed .. 3 open
extern int32_t invDoorFrame[SWITCH_COUNT]; // codes 140..149, opposite of doorFrame
extern int32_t doorAnimating[SWITCH_COUNT];
extern int32_t doorAnimTick[SWITCH_COUNT];
extern int32_t switchLatch[SWITCH_COUNT];

extern uint8_t chestLatch; // one decide press opens one chest once
extern uint8_t treasureWindowOpen;
extern int32_t treasureWindowIndex;
extern int32_t treasureWindowTimer; // frames the treasure window has been shown
