/*
 * Defines the single global player record that code including its header shares.
 */
#include "dungeon/player/player_state.h"

PlayerState player;
