#include "audio/sound_bank.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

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

void setMusic(int slot, const char* path) { soundBank.musicHandles[slot] = loadMusic(path); }
void setIntro(int slot, const char* path) { soundBank.introHandles[slot] = loadMusic(path); }
void setSe(int slot, const char* path) { soundBank.seHandles[slot] = loadSound(path); }

// Starts a music loop (slot 6 brings slot 7 along).
void startLoop(int n) {
  soundBank.musicPlaying[n] = 1;
  if (n == 6) playSound(soundBank.musicHandles[7], PLAY_LOOP, 1);
  playSound(soundBank.musicHandles[n], PLAY_LOOP, 1);
}

bool validMusic(int n) { return n >= 0 && n < MUSIC_SLOTS && soundBank.musicHandles; }
bool validSe(int n) { return n >= 0 && n < SE_SLOTS && soundBank.seHandles; }

} // namespace

void createSoundBank() {
  for (int i = 0; i < MUSIC_SLOTS; ++i) soundBank.musicPlaying[i] = 0;
  for (int i = 0; i < INTRO_SLOTS; ++i) soundBank.introPlaying[i] = 0;
  soundBank.seHandles = allocateSlots(SE_SLOTS);
  soundBank.introHandles = allocateSlots(INTRO_SLOTS);
  soundBank.musicHandles = allocateSlots(MUSIC_SLOTS);
}

void loadTitleTownMusic() {
  setIntro(4, "resource//Fennrow(Loop1).mp3");
  setMusic(14, "resource//Fennrow(Loop2).mp3");
  setMusic(0, "resource//town.mp3");
  setMusic(11, "resource//no_use_02.mp3");
}

void loadDungeonSounds(int dungeon) {
  switch (dungeon) {
  case 0:
    setIntro(0, "resource//dangeon_01_01.mp3");
    setMusic(1, "resource//dangeon_01_02.mp3");
    break;
  case 1:
    setIntro(1, "resource//dangeon_01_01.mp3");
    setMusic(2, "resource//dangeon_01_02.mp3");
    break;
  case 2:
    setMusic(3, "resource//dangeon_02.mp3");
    break;
  case 3:
    setIntro(2, "resource///dangeon_04_01.mp3");
    setMusic(4, "resource//dangeon_04_02.mp3");
    break;
  case 4:
    setMusic(5, "resource//dangeon_03.mp3");
    break;
  case 5:
    setMusic(6, "resource//dangeon_05.mp3");
    setMusic(7, "resource//heart_01.mp3");
    setMusic(13, "resource//ｐanic.mp3");
    setMusic(15, "resource//no_use_03.mp3");
    break;
  default:
    break;
  }
  setMusic(8, "resource//ｐanic.mp3");
  setMusic(12, "resource//gameover.mp3");
  static const struct {
    int slot;
    const char* path;
  } effects[] = {
      {0, "resource//miss.wav"},          {2, "resource//skill_select2.wav"}, {9, "resource//step_up_01.wav"},
      {10, "resource//step_down_01.wav"}, {5, "resource//shoes_02.wav"},      {12, "resource//hit.wav"},
      {13, "resource//money.wav"},        {14, "resource//break.wav"},        {15, "resource//tresure.wav"},
      {16, "resource//tresure_get.mp3"},  {17, "resource//torabasami.wav"},   {18, "resource//menu_open.wav"},
      {19, "resource//jumped_01.wav"},    {20, "resource//fall_01.wav"},      {21, "resource//switch_01.wav"},
      {22, "resource//speedup_01.wav"},   {23, "resource//speeddown_01.wav"}, {24, "resource//catapult_01.wav"},
      {25, "resource//warp_01.wav"},      {26, "resource//chain01.wav"},      {27, "resource//musele.wav"},
      {28, "resource//flash.wav"},        {29, "resource//onmitsu.wav"},      {30, "resource//omake_06.wav"},
      {31, "resource//heal3.wav"},        {32, "resource//bomb_01.wav"},      {33, "resource//timestop.wav"},
      {34, "resource//ice_attack.wav"},   {35, "resource//fire(8bit)13.wav"}, {36, "resource//ice_crash.wav"},
      {37, "resource//heal.wav"},         {38, "resource//strBlade.wav"},     {39, "resource//fire(8bit)09.wav"},
      {40, "resource//rose_shot.wav"},    {41, "resource//mark.wav"},         {42, "resource//run.wav"},
      {43, "resource//heal_g.wav"},
  };
  for (const auto& e : effects) setSe(e.slot, e.path);
}

void loadUiSounds() {
  seCursor = loadSound("resource/choice.wav");
  seDecide = loadSound("resource/ok.wav");
  seCancel = loadSound("resource/cansel.wav");
  seFailure = loadSound("resource/failure.wav");
}

void loadLandMusic() {
  setIntro(3, "resource//result_01.mp3");
  setMusic(10, "resource//result_02.mp3");
  setSe(2, "resource//skill_select2.wav");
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
  if (!soundBank.introPlaying[intro]) {
    playSound(soundBank.introHandles[intro], PLAY_BACKGROUND, 1);
    soundBank.introPlaying[intro] = 1;
  }
  if (isSoundPlaying(soundBank.introHandles[intro]) == 0 && !soundBank.musicPlaying[n]) startLoop(n);
}

void stopMusic(int n) {
  if (!validMusic(n)) return;
  if (soundBank.musicPlaying[n]) {
    soundBank.musicPlaying[n] = 0;
    if (n == 6) stopSound(soundBank.musicHandles[7]);
    stopSound(soundBank.musicHandles[n]);
  }
  int intro = introOf(n);
  if (intro >= 0 && soundBank.introHandles && soundBank.introPlaying[intro]) {
    soundBank.introPlaying[intro] = 0;
    stopSound(soundBank.introHandles[intro]);
  }
}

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
