#include "dungeon/records/player_state.h"

PlayerState player;

bool catapultFlying() {
  return player.floorEvent >= EVENT_CATAPULT_FIRST && player.floorEvent <= EVENT_CATAPULT_FIRST + 3;
}

bool airborne() { return player.floorEvent == EVENT_JUMP || player.floorEvent == EVENT_FALL || catapultFlying(); }
