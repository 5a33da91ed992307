/*
 * Defines the shared records in which the tile rules keep their state between frames.
 */
#include "dungeon/tiles/tile_state.h"

ScissorsHold scissorsHold;
WallBreakAnim wallBreak;
uint8_t exitNoticePending = 0;
uint8_t wayOutLatch = 0;
uint8_t exitNoticeArmed = 0;
uint8_t clearTutorialPending = 0;
uint8_t downStairsLatch = 0;
uint8_t upStairsLatch = 0;
HazardClocks hazardClocks;
