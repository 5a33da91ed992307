// What the running skills tell the rest of the dungeon: the player is posing
// for a skill, the world is suspended, the player is protected or hidden.
#pragma once

#include <cstdint>

struct SkillState {
  uint8_t effectBlinkOn; // the player is drawn only while set (skill blinks)
  uint8_t skillPose;     // a skill draws the player's sprite itself
  uint8_t skillInUse;
  uint8_t escapeActive;  // the escape skill runs: the expedition is ending
  uint8_t timeStopped;
  uint8_t hookPulling;   // the chain hook pulls the player
  uint8_t armorRunning;  // super armor: no knock-back
  uint8_t stealthActive; // the player is drawn half transparent, unseen
  uint8_t bombActive;
  int32_t spikeLift;     // 0..40, how high the escape lifts the player
  uint8_t spikeLifted;
  int32_t markVariant; // which of the two mark images a marked cell shows
};

extern SkillState skillState;

// Expedition start: every skill back to its starting state.
void resetSkills();
// Per-frame steps of the skills on the player and on the floor.
void updateSkills();
// Keeps the remaining heal uses from going below 0.
void clampSkillUses();
void updateSkillEffects();
// The skill bar and the sprites of running skills.
void drawSkillLayer();
// The counter digit shown for skill slot i of the skill list, or -1.
int skillCounterDigit(int slot);
// Number of slots in the expedition's skill list.
int skillListLength();
