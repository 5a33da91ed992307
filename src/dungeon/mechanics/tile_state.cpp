/*
 * Defines the shared tile-interaction state, all zero at program start.
 */
#include "dungeon/mechanics/tile_state.h"

ScissorsHold scissorsHold;
WallBreakAnim wallBreak;
uint8_t exitNoticePending = 0;
