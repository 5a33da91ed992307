// The party's skills in the dungeon: the expedition's skill list, the
// selection on the skill bar, the remaining uses and the state of every
// running skill. What the rest of the dungeon reads: the player is posing for
// a skill, the world is suspended, the player is protected or hidden.
#pragma once

#include <cstdint>

enum SkillId : int32_t {
  SKILL_WALL_BREAK = 0,
  SKILL_FIRE_BURST = 1,
  SKILL_TIME_STOP = 2,
  SKILL_HEAL = 3,
  SKILL_NEEDLE_RELEASE = 4,
  SKILL_CHAIN_HOOK = 5,
  SKILL_FIRE_SHOT = 6,
  SKILL_ICE_SHOT = 7,
  SKILL_DASH = 8,
  SKILL_SPEED_UP = 9,
  SKILL_LIGHT = 10,
  SKILL_TIME_BOMB = 11,
  SKILL_ESCAPE = 12,
  SKILL_MARK = 13,
  SKILL_STEALTH = 14,
  SKILL_SUPER_ARMOR = 15,
  SKILL_FULL_HEAL = 16,
  SKILL_ROSE_SHOT = 17,
  SKILL_BLADE_RUSH = 18,
  SKILL_TRAP_RELEASE = 19, // the first passive skill
  SKILL_EXTRA_LIFE = 20,
  SKILL_MONEY_BONUS = 21,
  SKILL_LONG_GUARD = 22,
  SKILL_COMPASS = 23,
  SKILL_SEE_THROUGH = 24,
  SKILL_TREASURE_SEARCH = 25,
  SKILL_LEVEL_BONUS = 26,
  SKILL_LIFE_PENALTY = 27,
  SKILL_WALL_BREAKER = 28,
  NO_SKILL = 99,
};

constexpr int ACTIVE_SKILLS = 19;
constexpr int SKILL_LIST_SIZE = 12;
constexpr int32_t NO_USES = -1;         // the skill has no count
constexpr int32_t FULL_HEAL_SPENT = -99; // fullHealState once used
constexpr int32_t SKILL_CURSOR_X = 361;  // cursor x on the first icon
constexpr int32_t SKILL_ICON_STEP = 28;

// The party's skills for one expedition, ascending, NO_SKILL in empty entries,
// so the active skills come first.
struct SkillList {
  int32_t ids[SKILL_LIST_SIZE];
  int32_t count;
  int32_t lastActiveIndex; // active ids - 1, 0 when there is none
};

// One skill animation: a step lasts its duration + 1 frames.
struct SkillTimeline {
  uint8_t running;
  int32_t index;
  int32_t tick;
  int32_t image;
};

struct SkillState {
  uint8_t effectBlinkOn; // the player is drawn only while set (skill blinks)
  uint8_t skillPose;     // a skill draws the player's sprite itself
  uint8_t skillInUse;    // a skill's start-up runs: no other may start
  uint8_t escapeActive;  // the escape skill runs: the expedition is ending
  uint8_t timeStopped;
  uint8_t hookPulling;   // the chain hook pulls the player
  uint8_t armorRunning;  // super armor: no knock-back
  uint8_t stealthActive; // the player is drawn half transparent, unseen
  uint8_t bombActive;
  int32_t spikeLift;     // 0..40, how high the escape lifts the player
  uint8_t spikeLifted;
  int32_t markVariant; // which of the two mark images a marked cell shows

  // Selection on the skill bar.
  int32_t selectedSkill; // index into the list, 0..lastActiveIndex
  int32_t skillCursorX;
  int32_t skillCursorY;
  uint8_t skillKeyLatch;
  int32_t skillNameTimer; // frames the newly selected skill's name still shows under the bar

  int32_t uses[ACTIVE_SKILLS]; // remaining uses, NO_USES for skills without
  int32_t fullHealState;       // FULL_HEAL_SPENT once used this expedition
  int32_t timeStopTimer;       // frames of stopped time left of 300
  int32_t speedUpTimer;
  int32_t stealthTimer;
  int32_t armorTimer;
  double escapeAcceleration;
  double escapeVelocity;
  int32_t sparkle; // heal and full heal sparkle frame, 0 = none

  SkillTimeline wallBreak, timeStop, timeStopEffect, heal, needle, speedUp, light, escape, mark, stealth, armor,
      fullHeal;
  uint8_t crumbling; // the wall break's wall crumbles
  int32_t crumbleKind, crumbleFrame, crumbleTick;
  uint8_t markPlaced; // the mark of this visit lies on the floor

  // Running flags of the skills that act on the floor (their state is in
  // floor_skills.h).
  uint8_t fireBurstRunning, chainRunning, fireShotRunning, iceShotRunning, dashRunning, roseRunning, rushRunning;
};

extern SkillState skillState;
extern SkillList skillList;

// Keeps the remaining uses from going below 0.
void clampSkillUses();
// The counter digit shown for skill slot i of the skill list, or -1.
int skillCounterDigit(int slot);
// Number of icons on the skill bar (the active skills of the list).
int skillListLength();
// Frees the player from a skill's start-up animation.
void freePlayer();
