// The character screen (scene 3): the roster, the highlighted character's
// bust-up, level and skills, the skill window and the talk menu.
#pragma once

#include <cstdint>

enum CharacterScreenPhase : int32_t {
  CHAR_SLIDE_IN = 0,
  CHAR_SLID_IN = 1, // the slide-in just finished
  CHAR_SLIDE_OUT = 2,
  CHAR_DONE = 3,
  CHAR_IDLE = 4,
};

enum BustPhase : int32_t {
  BUST_ENTER = 0,
  BUST_SHOWN = 1,
  BUST_SWAP = 2, // the previous character's bust-up leaves
  BUST_GONE = 3,
  BUST_LEAVE = 5, // the screen is closing
};

// How the skill windows move on the character screen.
enum SkillMotion : int32_t {
  SKILL_MOTION_SLIDING_IN = 0,
  SKILL_MOTION_ARRIVED = 1,
  SKILL_MOTION_SLIDING_OUT = 2,
  SKILL_MOTION_PUSHED_OUT = 3,
  SKILL_MOTION_RESTING = 4,
};

// Screen state kept across frames and visits. The highlighted character,
// the episode and the key latches are shared with the conversation player
// (script/conversation.h).
struct CharacterScreen {
  int32_t previousCharacter;
  int32_t screenPhase;
  int32_t slideFrame; // k of the slide-in step
  int32_t slideSpeed;
  int32_t bustPhase;
  int32_t bustState; // 0 never shown, 1 shown, 3 gone
  int32_t talkOpen;
  int32_t talkPhase; // 0 sliding in, 1 shown, 2 sliding out
  int32_t talkSpeed;
  int32_t topicUpRepeat, topicDownRepeat;
  int32_t repeatTime;
  int32_t skillWindowOpen;
  int32_t skillKey;    // 0 idle, 1 opened and held, 2 released, 3 closed and held, 4 refused and held
  SkillMotion skillMotion;
  int32_t skillHeldBefore; // binding 2 was held last frame
  // Roster key repeat, as the menu cursor's.
  int32_t repeatTimer, upCount, downCount, moveLatch;
  int32_t moveCount; // moves made while up or down is held
  // Panel positions.
  int32_t rosterX, cursorX, beltB, characterWindowX, detailX, skillNameX, skillIconX, levelUnitsX;
  int32_t skillWindowX;
  int32_t talkWindowX, coverX, newMarkX, talkCursorX;
};

extern CharacterScreen characterScreen;

void resetCharacterScreen();
void runCharacterScreen();

// The talk menu's frame step (while it is open).
void runTalkMenuStep();
// Draws the screen; the bust-up at bustX with bustAlpha when showBust.
void drawCharacterScreen(bool showBust, int bustCharacter, int bustX, int bustAlpha);
// Draws the skill windows of the highlighted character at the window's x.
void drawSkillWindows();
