/*
 * Defines the shared player record, zero at start, thus facing up.
 */
#include "dungeon/play/player_state.h"

PlayerState player;
