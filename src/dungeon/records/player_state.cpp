/*
 * Defines the shared player record, which starts zeroed because it is a global.
 */
#include "dungeon/records/player_state.h"

PlayerState player;
