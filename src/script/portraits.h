// The three portrait slots of a conversation and their transitions: entering,
// leaving and cross-fading bust-ups.
#pragma once

#include <cstdint>

enum PortraitSlotId { LEFT = 0, RIGHT = 1, CENTRE = 2 };

enum PortraitPhase : int32_t {
  PORTRAIT_APPEAR = 0,  // the new portrait has to enter
  PORTRAIT_SHOWN = 1,   // settled, showing character / expression
  PORTRAIT_REPLACE = 2, // the old portrait has to leave first
  PORTRAIT_EMPTY = 3,   // settled, nothing shown
  PORTRAIT_CHANGE = 4,  // same character: cross-fade to the new expression
};

constexpr int32_t NO_CHARACTER = 13;

struct PortraitSlot {
  int32_t character; // 0..12, NO_CHARACTER for none
  int32_t expression; // 1..25
  int32_t oldCharacter, oldExpression;
  PortraitPhase phase;
  bool empty;   // the slot shows no portrait
  bool removal; // the pending replacement only removes the portrait
};

extern PortraitSlot portraitSlots[3];
// The speaker's name plate sits over the right-hand portrait rather than the
// left one: a speaker line "$>Name" asks for it ("$Name" keeps it left).
extern bool speakerOnRight;

// All three slots empty and settled.
void resetPortraits();
// Applies a "&", "!" or "#" line to its slot; nothing is drawn yet.
void applyPortraitCommand(const char* line);
// True while no slot has a transition pending.
bool portraitsSettled();
// Runs the next pending transition pass (presenting each of its frames), or,
// with nothing pending, draws the settled frame without presenting it.
void runPortraitStep(int mode);
// Passes until every slot is settled, then the settled frame (not presented).
void drawSettledConversation(int mode);
// The two closing passes: the side portraits leave, then the centre one.
void runClosingPasses(int mode);
// After a page: the characters now on show become the old ones.
void rememberPortraits();
// The backdrop of a conversation frame: the town or the dungeon.
void drawConversationBackdrop(int mode);
