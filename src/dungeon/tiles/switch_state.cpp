#include "dungeon/tiles/switch_state.h"

int32_t lampTimer = LAMP_OUT;
uint8_t lampLit = 0;
uint8_t lampLatch = 0;
int32_t lightsOn = 0;
int32_t lightSwitchLatch = 0;

int32_t doorOpen[SWITCH_COUNT];
int32_t doorFrame[SWITCH_COUNT];
int32_t invDoorFrame[SWITCH_COUNT];
int32_t doorAnimating[SWITCH_COUNT];
int32_t doorAnimTick[SWITCH_COUNT];
int32_t switchLatch[SWITCH_COUNT];

uint8_t chestLatch = 0;
uint8_t treasureWindowOpen = 0;
int32_t treasureWindowIndex = 0;
int32_t treasureWindowTimer = 0;
