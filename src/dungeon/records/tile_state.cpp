/*
 * Defines the tile interaction records; those without member initialisers still start zeroed as
 * globals.
 */
#include "dungeon/records/tile_state.h"

ScissorsHold scissorsHold;
WallBreakAnim wallBreak;
ExitLatches exitLatches;
MusicFlags musicFlags;
HazardClocks hazardClocks;
