/*
 * Derives the player's in-air tests from player.floorEvent alone, with no separate flag.
 */
#include "dungeon/records/player_state.h"

PlayerState player;

bool catapultFlying() { return catapultFlightDirection(player.floorEvent) >= 0; }

bool airborne() { return player.floorEvent == EVENT_JUMP || player.floorEvent == EVENT_FALL || catapultFlying(); }
