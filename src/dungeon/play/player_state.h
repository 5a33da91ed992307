// The player in the dungeon. Only the fields that the floor model already
// needs are here; player movement adds the rest.
#pragma once

#include <cstdint>

enum Direction : int32_t {
  DIR_UP = 0,
  DIR_RIGHT = 1,
  DIR_DOWN = 2,
  DIR_LEFT = 3,
};

struct PlayerState {
  int32_t x; // top-left corner of the 36 x 48 box, screen pixels
  int32_t y;
  double speed;
  int32_t facing;
  uint8_t moving;
  uint8_t hit;
  uint8_t invulnerable;
  int32_t floorEvent; // 1 normal, 3 set-up, 73 jump, 75 fall, 80-83 catapult, 200 treasure
  int32_t jumpTargetX;
  int32_t jumpTargetY;
};

extern PlayerState player;
