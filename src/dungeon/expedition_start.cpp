/*
 * Brings the state left by the last expedition back to a fresh start. Music is silenced first,
 * then the records are reset, and the skills and menu are set up on top of them.
 */
#include "dungeon/expedition_start.h"

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/dungeon_records.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/skills/skills.h"
#include "dungeon/tiles/tile_interactions.h"
#include "platform/platform.h"
#include "save/save_data.h"

namespace {

// Tutorial windows 10 and 11 are shown again in every expedition.
constexpr int TUTORIALS_EACH_EXPEDITION[] = {10, 11};

void stopFlaggedMusic(int slot) {
  // The flag is cleared even when no music handles exist, so the bookkeeping stays right without
  // sound.
  if (!soundBank.musicPlaying[slot]) return;
  soundBank.musicPlaying[slot] = 0;
  if (soundBank.musicHandles) stopSound(soundBank.musicHandles[slot]);
}

} // namespace

void startExpedition() {
  startOnWayOut();
  endingRequested = 0;
  // The previous expedition's music.
  stopMusic(dungeonMusic(expedition.dungeon));
  stopFlaggedMusic(MUSIC_PANIC);
  stopFlaggedMusic(MUSIC_ALTERNATE);
  resetExpeditionStart();
  buildSkillList();
  clearSkillEffects();
  resetDungeonMenu();
  for (int t : TUTORIALS_EACH_EXPEDITION) saveData.tutorialShown[t] = 0;
}
