// The sound bank: numbered music and effect slots, music intros, and the four
// interface sounds.
#pragma once

#include <cstdint>

constexpr int MUSIC_SLOTS = 16;
constexpr int SE_SLOTS = 44;
constexpr int INTRO_SLOTS = 5;

// The music slots by what plays in them; every caller names a slot here.
enum MusicSlot : int {
  MUSIC_TOWN = 0,
  MUSIC_FIRST_DUNGEON = 1, // dungeon d (0..5) plays slot 1 + d: dungeonMusic(d)
  MUSIC_LAST_DUNGEON = 6,  // brings MUSIC_HEART along
  MUSIC_HEART = 7,
  MUSIC_SPARE_PANIC = 8,   // loaded with every dungeon, never played
  MUSIC_LAND = 10,         // the land screen, the summary and the finale
  MUSIC_TITLE = 11,
  MUSIC_GAME_OVER = 12,
  MUSIC_PANIC = 13,        // the last dungeon after its event
  MUSIC_ENDING = 14,       // the title theme with its intro, under the ending
  MUSIC_ALTERNATE = 15,    // the last dungeon once its countdown ran out
};
constexpr int dungeonMusic(int dungeon) { return MUSIC_FIRST_DUNGEON + dungeon; }

// The effect slots by what they sound for (loadDungeonSounds fills them).
enum EffectSlot : int {
  SE_MISS = 0,
  SE_TUTORIAL_WINDOW = 1, // no loader fills it: the tutorial windows open silently
  SE_SKILL_SELECT = 2,
  SE_FOOTSTEP = 5,
  SE_STAIRS_UP = 9,
  SE_STAIRS_DOWN = 10,
  SE_HIT = 12,
  SE_COIN = 13,     // also the summary's count
  SE_BREAK = 14,
  SE_CHEST = 15,
  SE_TREASURE = 16, // the jingle the music is held for
  SE_SCISSORS = 17,
  SE_MENU_OPEN = 18,
  SE_LANDING = 19,
  SE_FALL = 20,
  SE_SWITCH = 21,
  SE_SPEED_UP = 22,
  SE_SPEED_DOWN = 23,
  SE_CATAPULT = 24,
  SE_WARP = 25,     // a jump pad's take-off and the escape skill
  SE_CHAIN = 26,
  SE_ARMOR = 27,
  SE_FLASH = 28,
  SE_STEALTH = 29,
  SE_NEEDLE = 30,
  SE_SPARKLE = 31,
  SE_BLAST = 32,
  SE_TIME_STOP = 33,
  SE_ICE = 34,
  SE_FIRE = 35,
  SE_ICE_CRASH = 36,
  SE_HEAL = 37,
  SE_BLADE = 38,
  SE_BURST = 39,
  SE_ROSE = 40,
  SE_MARK = 41,
  SE_RUN = 42,
  SE_REST = 43,
};

// Intro slots.
enum IntroSlot : int { INTRO_LAND = 3, INTRO_ENDING = 4 };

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
// The land screen's music and its one effect (INTRO_LAND, MUSIC_LAND, SE_SKILL_SELECT).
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
