#include "audio/sound_bank.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "resources/asset_list.h"

SoundBank soundBank{};
int32_t seCursor = -1;
int32_t seDecide = -1;
int32_t seCancel = -1;
int32_t seFailure = -1;

namespace {

// Intro slot per music slot 1..14.
constexpr int8_t introTable[14] = {0, 1, -1, 2, -1, -1, -1, -1, -1, 3, -1, -1, -1, 4};

int32_t* allocateSlots(int n) {
  auto* p = static_cast<int32_t*>(allocateOrExit(static_cast<size_t>(n), sizeof(int32_t)));
  for (int i = 0; i < n; ++i) p[i] = -1;
  return p;
}

void setMusic(int slot, SoundId tune) { soundBank.musicHandles[slot] = loadAssetSound(tune); }
void setIntro(int slot, SoundId tune) { soundBank.introHandles[slot] = loadAssetSound(tune); }
void setSe(int slot, SoundId effect) { soundBank.seHandles[slot] = loadAssetSound(effect); }

// Starts a music loop (slot 6 brings slot 7 along).
void startLoop(int n) {
  soundBank.musicPlaying[n] = 1;
  if (n == 6) playSound(soundBank.musicHandles[7], PLAY_LOOP, 1);
  playSound(soundBank.musicHandles[n], PLAY_LOOP, 1);
}

bool validMusic(int n) { return n >= 0 && n < MUSIC_SLOTS && soundBank.musicHandles; }

// Slots held for a jingle, to go on where they were.
bool musicHeld[MUSIC_SLOTS] = {};

void holdSlot(int n, bool hold) {
  if (n == 6) hold ? pauseSound(soundBank.musicHandles[7]) : resumeSound(soundBank.musicHandles[7]);
  hold ? pauseSound(soundBank.musicHandles[n]) : resumeSound(soundBank.musicHandles[n]);
  int intro = introOf(n);
  if (intro >= 0 && soundBank.introHandles)
    hold ? pauseSound(soundBank.introHandles[intro]) : resumeSound(soundBank.introHandles[intro]);
}
bool validSe(int n) { return n >= 0 && n < SE_SLOTS && soundBank.seHandles; }

} // namespace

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

void loadTitleTownMusic() {
  setIntro(4, MUS_TITLE_INTRO);
  setMusic(14, MUS_TITLE);
  setMusic(0, MUS_TOWN);
  setMusic(11, MUS_UNUSED_2);
}

void loadDungeonSounds(int dungeon) {
  switch (dungeon) {
  case 0:
    setIntro(0, MUS_DUNGEON_1_INTRO);
    setMusic(1, MUS_DUNGEON_1);
    break;
  case 1:
    setIntro(1, MUS_DUNGEON_1_INTRO);
    setMusic(2, MUS_DUNGEON_1);
    break;
  case 2:
    setMusic(3, MUS_DUNGEON_2);
    break;
  case 3:
    setIntro(2, MUS_DUNGEON_4_INTRO);
    setMusic(4, MUS_DUNGEON_4);
    break;
  case 4:
    setMusic(5, MUS_DUNGEON_3);
    break;
  case 5:
    setMusic(6, MUS_DUNGEON_5);
    setMusic(7, MUS_HEART);
    setMusic(13, MUS_PANIC);
    setMusic(15, MUS_UNUSED_3);
    break;
  default:
    break;
  }
  setMusic(8, MUS_PANIC);
  setMusic(12, MUS_GAME_OVER);
  static const struct {
    int slot;
    SoundId effect;
  } effects[] = {
      {0, SND_MISS},          {2, SND_SKILL_SELECT},  {9, SND_STEP_UP},
      {10, SND_STEP_DOWN},    {5, SND_SHOES},         {12, SND_HIT},
      {13, SND_MONEY},        {14, SND_BREAK},        {15, SND_TREASURE},
      {16, SND_TREASURE_GET}, {17, SND_BEAR_TRAP},    {18, SND_MENU_OPEN},
      {19, SND_JUMPED},       {20, SND_FALL},         {21, SND_SWITCH},
      {22, SND_SPEED_UP},     {23, SND_SPEED_DOWN},   {24, SND_CATAPULT},
      {25, SND_WARP},         {26, SND_CHAIN},        {27, SND_MUSCLE},
      {28, SND_FLASH},        {29, SND_STEALTH},      {30, SND_OMAKE},
      {31, SND_HEAL_3},       {32, SND_BOMB},         {33, SND_TIME_STOP},
      {34, SND_ICE_ATTACK},   {35, SND_FIRE_13},      {36, SND_ICE_CRASH},
      {37, SND_HEAL},         {38, SND_STRONG_BLADE}, {39, SND_FIRE_09},
      {40, SND_ROSE_SHOT},    {41, SND_MARK},         {42, SND_RUN},
      {43, SND_HEAL_G},
  };
  for (const auto& e : effects) setSe(e.slot, e.effect);
}

void loadUiSounds() {
  seCursor = loadAssetSound(SND_CHOICE);
  seDecide = loadAssetSound(SND_OK);
  seCancel = loadAssetSound(SND_CANCEL);
  seFailure = loadAssetSound(SND_FAILURE);
}

void loadLandMusic() {
  setIntro(3, MUS_RESULT_INTRO);
  setMusic(10, MUS_RESULT);
  setSe(2, SND_SKILL_SELECT);
}

int introOf(int n) {
  if (n < 1 || n > 14) return -1;
  return introTable[n - 1];
}

void playMusicLoop(int n) {
  if (!validMusic(n) || soundBank.musicPlaying[n]) return;
  startLoop(n);
}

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
    if (n == 6) stopSound(soundBank.musicHandles[7]);
    stopSound(soundBank.musicHandles[n]);
  }
  musicHeld[n] = false;
  int intro = introOf(n);
  if (intro >= 0 && soundBank.introHandles && soundBank.introPlaying[intro]) {
    soundBank.introPlaying[intro] = 0;
    stopSound(soundBank.introHandles[intro]);
    // A loop that followed its intro unseen sounds without its flag.
    stopSound(soundBank.musicHandles[n]);
  }
}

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
