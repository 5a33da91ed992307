// The party formation screen (scene 4): the leader plus up to three
// companions in partySlots.
#pragma once

#include <cstdint>

enum PartyPhase : int32_t { PARTY_IDLE = 0, PARTY_SLIDE_IN = 1, PARTY_SLIDE_OUT = 2 };

// List entries: 1 closes the screen, 2 is the leader, 3..13 companions 1..11.
constexpr int PARTY_CLOSE_ENTRY = 1;
constexpr int PARTY_LEADER_ENTRY = 2;
constexpr int PARTY_ENTRIES = 13;

// Kept between frames and across visits.
struct PartyScreen {
  int32_t partyPhase; // PartyPhase
  int32_t partyEntry; // 1..13
  int32_t rosterListX;   // 16 at rest
  int32_t partyWindowX;  // 172 at rest
  int32_t rosterListSpeed, partyWindowSpeed;
  int32_t partyOutSpeed;
  int32_t shownLives; // lives the expedition will start with
  int32_t partyDecideArmed, partyCancelArmed;
};

constexpr PartyScreen PARTY_SCREEN_START = {PARTY_SLIDE_IN, PARTY_CLOSE_ENTRY, -282, 650, 55, 70, 0, 0, 0, 0};

extern PartyScreen partyScreen;

// The character in party slot 0..2, or -1 when the slot is empty. A slot
// counts as filled only with a companion (1..11) who has joined, so a damaged
// save cannot put the leader twice, a stranger or a wild index in the party.
int partyMemberAt(int slot);
// Lives the expedition will start with: lifeMax, +1 for every open slot
// holding skill 20 and -1 for every open slot holding skill 27, over the
// leader and the party.
int partyStartLives();

// The party formation frame (scene 4).
void runPartyScreen();
// A party frame's picture, in two parts around its keys; both only read the
// records. The upper part (roster, cursor, party marks) shows the frame's
// start; the lower (the party window when the screen was idle at the frame's
// start, the help lines, the detail) shows what the keys made of it.
void drawPartyScreenUpper();
void drawPartyScreenLower(bool idle);
