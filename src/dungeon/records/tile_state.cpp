/*
 * Holds the cross-frame tile records and stops the music they flag.
 */
#include "dungeon/records/tile_state.h"

#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"

ScissorsHold scissorsHold;
WallBreakAnim wallBreak;
ExitLatches exitLatches;
MusicFlags musicFlags;
HazardClocks hazardClocks;

void stopDungeonMusic() {
  if (musicFlags.alternate) stopMusic(MUSIC_ALTERNATE);
  // Panic music replaces the dungeon's own tune, hence either-or.
  if (musicFlags.panic) stopMusic(MUSIC_PANIC);
  else stopMusic(dungeonMusic(expedition.dungeon));
}
