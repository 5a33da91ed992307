/*
 * Keeps tables of sound handles for music loops, their intros and effects, and starts, stops and
 * pauses them by slot number. createSoundBank must run first, because the loaders write into its
 * tables without a null check; the load functions then fill slots for one part of the game at a
 * time. Playback works on slots, with the flags in soundBank recording which loops and intros were
 * started and musicHeld recording which slots are paused. A tune with an intro is driven by
 * calling pollMusic repeatedly, one without by playMusicLoop.
 */
#include "audio/sound_bank.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "resources/asset_list.h"

SoundBank soundBank{};
// These handles live outside the bank's tables, so loadUiSounds and playUiSound work without
// createSoundBank.
int32_t seCursor = -1;
int32_t seDecide = -1;
int32_t seCancel = -1;
int32_t seFailure = -1;

namespace {

// Intro slot per music slot 1..14.
constexpr int8_t introTable[14] = {0, 1, -1, 2, -1, -1, -1, -1, -1, 3, -1, -1, -1, 4};

// Filling with -1 gives an unloaded slot the same value as the unset UI handles above. The memory
// goes back through std::free in createSoundBank.
int32_t* allocateSlots(int n) {
  auto* p = static_cast<int32_t*>(allocateOrExit(static_cast<size_t>(n), sizeof(int32_t)));
  for (int i = 0; i < n; ++i) p[i] = -1;
  return p;
}

void setMusic(int slot, SoundId tune) { soundBank.musicHandles[slot] = loadAssetSound(tune); }
void setIntro(int slot, SoundId tune) { soundBank.introHandles[slot] = loadAssetSound(tune); }
void setSe(int slot, SoundId effect) { soundBank.seHandles[slot] = loadAssetSound(effect); }

// Starts a music loop (the last dungeon's brings the heart along).
void startLoop(int n) {
  // The flag keeps playMusicLoop and pollMusic from starting the loop again until stopMusic clears
  // it.
  soundBank.musicPlaying[n] = 1;
  if (n == MUSIC_LAST_DUNGEON) playSound(soundBank.musicHandles[MUSIC_HEART], PLAY_LOOP, 1);
  playSound(soundBank.musicHandles[n], PLAY_LOOP, 1);
}

// Tests the index and that the table exists, not the handle, so an unloaded slot passes and hands
// its -1 to the sound calls.
bool validMusic(int n) { return n >= 0 && n < MUSIC_SLOTS && soundBank.musicHandles; }

// Slots held for a jingle, to go on where they were.
bool musicHeld[MUSIC_SLOTS] = {};

void holdSlot(int n, bool hold) {
  if (n == MUSIC_LAST_DUNGEON)
    hold ? pauseSound(soundBank.musicHandles[MUSIC_HEART]) : resumeSound(soundBank.musicHandles[MUSIC_HEART]);
  hold ? pauseSound(soundBank.musicHandles[n]) : resumeSound(soundBank.musicHandles[n]);
  // The slot may be paused while still in its intro, so the intro is paused and resumed along with
  // the loop.
  int intro = introOf(n);
  if (intro >= 0 && soundBank.introHandles)
    hold ? pauseSound(soundBank.introHandles[intro]) : resumeSound(soundBank.introHandles[intro]);
}
bool validSe(int n) { return n >= 0 && n < SE_SLOTS && soundBank.seHandles; }

} // namespace

// On the first run the table pointers are null, which std::free accepts. All slots are -1
// afterwards, so the loaders have to run again.
void createSoundBank() {
  for (int i = 0; i < MUSIC_SLOTS; ++i) soundBank.musicPlaying[i] = 0;
  for (int i = 0; i < INTRO_SLOTS; ++i) soundBank.introPlaying[i] = 0;
  for (bool& held : musicHeld) held = false;
  // A bank made again (a second run in one process) gives back the last one's slots.
  std::free(soundBank.seHandles);
  std::free(soundBank.introHandles);
  std::free(soundBank.musicHandles);
  soundBank.seHandles = allocateSlots(SE_SLOTS);
  soundBank.introHandles = allocateSlots(INTRO_SLOTS);
  soundBank.musicHandles = allocateSlots(MUSIC_SLOTS);
}

// Slots and tunes cross here: the title tune and its intro go into the ending slots.
void loadTitleTownMusic() {
  setIntro(INTRO_ENDING, MUS_TITLE_INTRO);
  setMusic(MUSIC_ENDING, MUS_TITLE);
  setMusic(MUSIC_TOWN, MUS_TOWN);
  setMusic(MUSIC_TITLE, MUS_UNUSED_2); // the file named "unused" is the tune the title plays
}

void loadDungeonSounds(int dungeon) {
  switch (dungeon) {
  case 0:
    setIntro(0, MUS_DUNGEON_1_INTRO);
    setMusic(dungeonMusic(0), MUS_DUNGEON_1);
    break;
  case 1:
    setIntro(1, MUS_DUNGEON_1_INTRO);
    setMusic(dungeonMusic(1), MUS_DUNGEON_1);
    break;
  case 2:
    setMusic(dungeonMusic(2), MUS_DUNGEON_2);
    break;
  case 3:
    setIntro(2, MUS_DUNGEON_4_INTRO);
    setMusic(dungeonMusic(3), MUS_DUNGEON_4);
    break;
  case 4:
    setMusic(dungeonMusic(4), MUS_DUNGEON_3);
    break;
  case 5:
    setMusic(MUSIC_LAST_DUNGEON, MUS_DUNGEON_5);
    setMusic(MUSIC_HEART, MUS_HEART);
    setMusic(MUSIC_PANIC, MUS_PANIC);
    setMusic(MUSIC_ALTERNATE, MUS_UNUSED_3); // heard once the countdown ran out
    break;
  default:
    break;
  }
  setMusic(MUSIC_SPARE_PANIC, MUS_PANIC);
  setMusic(MUSIC_GAME_OVER, MUS_GAME_OVER);
  static const struct {
    int slot;
    SoundId effect;
  } effects[] = {
      {SE_MISS, SND_MISS},
      {SE_SKILL_SELECT, SND_SKILL_SELECT},
      {SE_STAIRS_UP, SND_STEP_UP},
      {SE_STAIRS_DOWN, SND_STEP_DOWN},
      {SE_FOOTSTEP, SND_SHOES},
      {SE_HIT, SND_HIT},
      {SE_COIN, SND_MONEY},
      {SE_BREAK, SND_BREAK},
      {SE_CHEST, SND_TREASURE},
      {SE_TREASURE, SND_TREASURE_GET},
      {SE_SCISSORS, SND_BEAR_TRAP},
      {SE_MENU_OPEN, SND_MENU_OPEN},
      {SE_LANDING, SND_JUMPED},
      {SE_FALL, SND_FALL},
      {SE_SWITCH, SND_SWITCH},
      {SE_SPEED_UP, SND_SPEED_UP},
      {SE_SPEED_DOWN, SND_SPEED_DOWN},
      {SE_CATAPULT, SND_CATAPULT},
      {SE_WARP, SND_WARP},
      {SE_CHAIN, SND_CHAIN},
      {SE_ARMOR, SND_MUSCLE},
      {SE_FLASH, SND_FLASH},
      {SE_STEALTH, SND_STEALTH},
      {SE_NEEDLE, SND_OMAKE},
      {SE_SPARKLE, SND_HEAL_3},
      {SE_BLAST, SND_BOMB},
      {SE_TIME_STOP, SND_TIME_STOP},
      {SE_ICE, SND_ICE_ATTACK},
      {SE_FIRE, SND_FIRE_13},
      {SE_ICE_CRASH, SND_ICE_CRASH},
      {SE_HEAL, SND_HEAL},
      {SE_BLADE, SND_STRONG_BLADE},
      {SE_BURST, SND_FIRE_09},
      {SE_ROSE, SND_ROSE_SHOT},
      {SE_MARK, SND_MARK},
      {SE_RUN, SND_RUN},
      {SE_REST, SND_HEAL_G},
  };
  for (const auto& e : effects) setSe(e.slot, e.effect);
}

void loadUiSounds() {
  seCursor = loadAssetSound(SND_CHOICE);
  seDecide = loadAssetSound(SND_OK);
  seCancel = loadAssetSound(SND_CANCEL);
  seFailure = loadAssetSound(SND_FAILURE);
}

// The skill select effect is also in the dungeon table; loading it here fills the slot even when
// no dungeon was loaded.
void loadLandMusic() {
  setIntro(INTRO_LAND, MUS_RESULT_INTRO);
  setMusic(MUSIC_LAND, MUS_RESULT);
  setSe(SE_SKILL_SELECT, SND_SKILL_SELECT);
}

// Music slots count from 1 in the table: slot 4 reads introTable[3] and gives intro 2, slot 3
// gives -1 for no intro. Slot 0 and those past 14 have none either.
int introOf(int n) {
  if (n < 1 || n > 14) return -1;
  return introTable[n - 1];
}

void playMusicLoop(int n) {
  if (!validMusic(n) || soundBank.musicPlaying[n]) return;
  startLoop(n);
}

// The first call starts the intro and queues the loop behind it; later calls wait for the intro to
// end and settle the loop's flag. introPlaying stays 1 after the intro has ended, so it is not
// played again until stopMusic or createSoundBank clears it. Slots without an intro are ignored.
void pollMusic(int n) {
  int intro = introOf(n);
  if (intro < 0 || !validMusic(n) || !soundBank.introHandles) return;
  const int32_t introHandle = soundBank.introHandles[intro];
  if (!soundBank.introPlaying[intro]) {
    playSound(introHandle, PLAY_BACKGROUND, 1);
    soundBank.introPlaying[intro] = 1;
    // The loop follows the intro by itself, on its last sample, so that it
    // starts on time under a window that asks for no music.
    if (!soundBank.musicPlaying[n]) playSoundAfter(soundBank.musicHandles[n], introHandle);
  }
  if (isSoundPlaying(introHandle) == 0 && !soundBank.musicPlaying[n]) {
    // Seen finished: the loop is flagged, and started unless it followed.
    if (isSoundPlaying(soundBank.musicHandles[n]) == 1) soundBank.musicPlaying[n] = 1;
    else startLoop(n);
  }
}

void stopMusic(int n) {
  if (!validMusic(n)) return;
  if (soundBank.musicPlaying[n]) {
    soundBank.musicPlaying[n] = 0;
    if (n == MUSIC_LAST_DUNGEON) stopSound(soundBank.musicHandles[MUSIC_HEART]);
    stopSound(soundBank.musicHandles[n]);
  }
  // Dropping the hold keeps resumeHeldMusic from resuming a slot that was stopped while paused.
  musicHeld[n] = false;
  int intro = introOf(n);
  if (intro >= 0 && soundBank.introHandles && soundBank.introPlaying[intro]) {
    soundBank.introPlaying[intro] = 0;
    stopSound(soundBank.introHandles[intro]);
    // A loop that followed its intro unseen sounds without its flag.
    stopSound(soundBank.musicHandles[n]);
  }
}

// Holding a slot twice has no further effect, and the playing flags stay as they are, so a held
// loop still counts as started.
void holdMusic(int n) {
  if (!validMusic(n) || musicHeld[n]) return;
  musicHeld[n] = true;
  holdSlot(n, true);
}

void resumeHeldMusic() {
  if (!soundBank.musicHandles) return;
  for (int n = 0; n < MUSIC_SLOTS; ++n)
    if (musicHeld[n]) {
      musicHeld[n] = false;
      holdSlot(n, false);
    }
}

bool anyMusicHeld() {
  for (bool held : musicHeld)
    if (held) return true;
  return false;
}

bool seSounding(int n) { return validSe(n) && isSoundPlaying(soundBank.seHandles[n]) == 1; }

// An effect still sounding is left to finish, so repeated calls don't cut it short; restartSe is
// the one that begins again from the start.
void playSe(int n) {
  if (!validSe(n)) return;
  if (isSoundPlaying(soundBank.seHandles[n]) == 0) playSound(soundBank.seHandles[n], PLAY_BACKGROUND, 1);
}

void restartSe(int n) {
  if (!validSe(n)) return;
  if (isSoundPlaying(soundBank.seHandles[n]) != 0) stopSound(soundBank.seHandles[n]);
  playSound(soundBank.seHandles[n], PLAY_BACKGROUND, 1);
}

void stopSe(int n) {
  if (validSe(n)) stopSound(soundBank.seHandles[n]);
}

void playUiSound(int32_t handle) { playSound(handle, PLAY_BACKGROUND, 1); }
