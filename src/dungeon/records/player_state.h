// The player in the dungeon: position, motion, walking frames, life, hits and
// the flight fields the jump, fall and catapult sequences share.
#pragma once

#include <cstdint>

enum Direction : int32_t {
  DIR_UP = 0,
  DIR_RIGHT = 1,
  DIR_DOWN = 2,
  DIR_LEFT = 3,
};

// What the player is doing beyond walking. The numbers are those of the
// tiles that start the events (the launch pad 73, the hole 75, the catapults
// 80-83, the first chest 200), but they are events, not tile codes: every
// write names one.
enum FloorEvent : int32_t {
  EVENT_NORMAL = 1,
  EVENT_SETUP = 3, // the expedition's set-up, until floor 0 is entered
  EVENT_JUMP = 73,
  EVENT_FALL = 75,
  EVENT_CATAPULT_FIRST = 80, // 80..83: flight up, right, down, left
  EVENT_TREASURE = 200,
};

// The catapult flight in a Direction, and back; -1 for any other event.
constexpr FloorEvent catapultFlight(int32_t direction) {
  return static_cast<FloorEvent>(EVENT_CATAPULT_FIRST + direction);
}
constexpr int32_t catapultFlightDirection(FloorEvent e) {
  return e >= EVENT_CATAPULT_FIRST && e <= EVENT_CATAPULT_FIRST + 3 ? e - EVENT_CATAPULT_FIRST : -1;
}

// Carried by a catapult: the direction keys do nothing until it lands.
bool catapultFlying();
// In the air: a jump pad's jump, a hole's fall or a catapult's flight.
bool airborne();

// Where a jump (pad) or a fall (hole) is; a catapult flies without it.
enum JumpPhase : int32_t {
  JUMP_DONE = 0,
  JUMP_RISING = 1,    // a jump pad's rise, until it leaves the screen's top
  JUMP_FALLING = 2,   // dropping onto the target cell
  JUMP_STARTING = 99, // raised by the pad or hole, taken up by the flight step
};

// Speed panel states, also what a landing restores the speed from.
constexpr double SPEED_SLOW = 2.0;
constexpr double SPEED_NORMAL = 3.0;
constexpr double SPEED_FAST = 6.0;

// Walking frames: 4 per direction, then standing (16 + facing), holding up a
// treasure (20) and fallen (21).
constexpr int32_t FRAME_STANDING = 16;
constexpr int32_t FRAME_TREASURE = 20;
constexpr int32_t FRAME_FALLEN = 21;

// The player box is 36 x 48; standing on a cell means x = cell x and
// y = cell y - 16.
constexpr int32_t PLAYER_W = 36;
constexpr int32_t PLAYER_H = 48;
constexpr int32_t STAND_OFFSET_Y = 16;

struct PlayerState {
  int32_t x; // top-left corner of the 36 x 48 box, floor pixels
  int32_t y;
  double speed; // pixels per frame, truncated when added
  int32_t facing;
  uint8_t moving; // from a direction press until no direction key is held
  int32_t walkFrame;
  int32_t walkTick;
  uint8_t hit;
  uint8_t invulnerable;
  uint8_t hitEffect;
  int32_t hitEffectFrame;
  int32_t invulnerableSteps;
  uint8_t blinkOn;
  int32_t speedPanelState; // TILE_SPEED_SLOW, TILE_SPEED_FAST or TILE_SPEED_NORMAL
  int32_t slideFloor;      // 0, or 97, 98 (front) or 50, 51 (back) under the player
  FloorEvent floorEvent;
  double flightAccel;
  double flightVy;
  int32_t catapultColumn;
  int32_t catapultRow;
  int32_t catapultTargetColumn;
  int32_t catapultTargetRow;
  int32_t jumpPhase; // JumpPhase
  int32_t jumpTargetX;
  int32_t jumpTargetY;
  int32_t jumpPadColumn;
  int32_t jumpPadRow;
  int32_t facingBeforeJump;
  uint8_t directionLatch[4]; // indexed by Direction
};

extern PlayerState player;
