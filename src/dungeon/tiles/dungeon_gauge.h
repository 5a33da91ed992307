// The gauge rules of dungeons 2 to 5: exhaustion, periodic hurt, electric
// doors, the last dungeon's countdown and barriers.
#pragma once

#include <cstdint>

struct DungeonGauge {
  int32_t level = 0; // 0..101
  uint8_t exhausted = 0; // dungeon 2: the gauge ran full; slowed, speed panels ignored, until it falls
  uint8_t restLatch = 0; // decide still held from the last rest
  uint8_t electricDoorsMoving = 0;
};
extern DungeonGauge dungeonGauge;

// Expedition set-up: the gauge of the dungeon with the electric doors starts
// full.
void fillGaugeAtSetup(int32_t dungeon);
// Letting go of decide lets the next press rest again.
void releaseRestLatch();
void updateElectricDoors();
void updateDungeonGauge(int32_t dungeon);
