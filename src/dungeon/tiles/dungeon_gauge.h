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

// The level a gauge runs up to: a full gauge slows, hurts, shuts the electric
// doors or ends the countdown, by the dungeon's rule.
constexpr int32_t GAUGE_FULL = 100;

// What a dungeon's gauge does, one rule per dungeon.
enum GaugeRule : int32_t {
  GAUGE_NONE,
  GAUGE_EXHAUSTION,    // the player tires and slows down until a rest
  GAUGE_PERIODIC_HURT, // a hurt each time it runs full; a rest empties it
  GAUGE_DOOR_TIMER,    // starts full; a rest opens the electric doors until it is full again
  GAUGE_COUNTDOWN,     // the barriers open when it runs full
};
GaugeRule gaugeRuleOf(int32_t dungeon);
// The front code of the rest point that empties the dungeon's gauge when
// faced on decide; -1 where there is none.
int32_t restPointOf(int32_t dungeon);
// Shut electric doors begin to open on the next frame (the gauge is below
// full), or open ones begin to close (it is full).
bool electricDoorsWillOpen();
bool electricDoorsWillClose();

// Expedition set-up: the gauge of the dungeon with the electric doors starts
// full.
void fillGaugeAtSetup(int32_t dungeon);
// Letting go of decide lets the next press rest again.
void releaseRestLatch();
void updateElectricDoors();
void updateDungeonGauge(int32_t dungeon);
