// The sound bank: numbered music and effect slots, music intros, and the four
// interface sounds.
#pragma once

#include <cstdint>

constexpr int MUSIC_SLOTS = 16;
constexpr int SE_SLOTS = 44;
constexpr int INTRO_SLOTS = 5;

struct SoundBank {
  int32_t* musicHandles; // 16
  int32_t* seHandles;    // 44
  int32_t musicPlaying[MUSIC_SLOTS];
  int32_t* introHandles; // 5
  int32_t introPlaying[INTRO_SLOTS];
};

extern SoundBank soundBank;

// Interface sounds, outside the bank.
extern int32_t seCursor;
extern int32_t seDecide;
extern int32_t seCancel;
extern int32_t seFailure;

void createSoundBank();
void loadTitleTownMusic();
void loadDungeonSounds(int dungeon);
void loadUiSounds();
// The land screen's music and its one effect (intro 3, music 10, effect 2).
void loadLandMusic();

// Intro slot of music slot n, or -1 when it has none.
int introOf(int n);

void playMusicLoop(int n);
void pollMusic(int n);
void stopMusic(int n);
// Holds music slot n (with its intro and, for 6, slot 7) where it is, for a
// jingle heard alone; resumeHeldMusic lets every held slot go on from there.
// stopMusic also ends the hold.
void holdMusic(int n);
void resumeHeldMusic();
bool anyMusicHeld();
// True while effect slot n sounds.
bool seSounding(int n);
void playSe(int n);
void restartSe(int n);
// Silences effect slot n if it is sounding (the other slots go on).
void stopSe(int n);
// Plays an interface sound (background, once, from the start).
void playUiSound(int32_t handle);
