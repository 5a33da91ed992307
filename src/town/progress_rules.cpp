/*
 * Moves the town's progress forward in saveData: applyPlaceRewards pays out the points of newly
 * opened places and lets companions join, and unlockEpisodes opens the talk episodes whose
 * conditions are met. Episode rules look at who has joined, so new companions count only if
 * unlockEpisodes runs after the rewards. States here go only forward, from locked to open and from
 * due to paid, so both functions can be called again without paying twice or marking a seen
 * episode as new.
 */
#include "town/progress_rules.h"

#include "save/save_data.h"

namespace {

constexpr int COMPANION_FIRST = 1;
constexpr int COMPANION_LAST = 11;

// Bit n stands for companion n, so rules combine them with |; bit 0, the leader, stays clear in
// ALL.
constexpr uint32_t C(int n) { return 1u << n; }
constexpr uint32_t ALL = 0xFFEu; // companions 1..11

// An episode's conditions beyond the level: companions who must have joined,
// treasures that must have been paid out (up to three, -1 none), an episode
// that must have been seen (character, episode; -1 none) and a least number of
// companions in the roster.
struct EpisodeRule {
  int level;
  uint32_t companions;
  int treasures[3];
  int seenCharacter, seenEpisode;
  int minCompanions;
};

#define EP(level, comps) {level, comps, {-1, -1, -1}, -1, -1, 0}
#define EP_T(level, comps, t0, t1, t2) {level, comps, {t0, t1, t2}, -1, -1, 0}
#define EP_SEEN(level, comps, ch, ep) {level, comps, {-1, -1, -1}, ch, ep, 0}

// Episodes 1..4 of companions 1..11.
const EpisodeRule EPISODE_RULES[11][4] = {
    /* 1 */ {EP(5, 0), EP(20, C(2) | C(3) | C(4) | C(5) | C(9)), EP(35, C(2)),
             EP_T(50, C(5) | C(7), 1, 16, 35)},
    /* 2 */ {EP(5, 0), EP(15, C(1) | C(3) | C(8) | C(11)), EP(25, C(6)), EP_T(40, C(1), 16, 35, -1)},
    /* 3 */ {EP(10, 0), EP(25, C(2)), EP(45, C(1) | C(2) | C(4) | C(5) | C(6) | C(9) | C(10) | C(11)),
             EP(60, ALL)},
    /* 4 */ {{15, 0, {-1, -1, -1}, -1, -1, 3}, EP_SEEN(20, C(6) | C(9), 6, 2), EP(30, C(1) | C(5)), EP(50, C(2))},
    /* 5 */ {EP(5, 0), EP(20, C(11)), EP(35, C(7)), EP(60, ALL)},
    /* 6 */ {EP(10, 0), EP(20, C(4)), EP(30, C(9)), EP(50, C(9))},
    /* 7 */ {EP(15, 0), EP(25, C(5)), EP_SEEN(45, ALL, 7, 1), EP_SEEN(60, ALL, 7, 1)},
    /* 8 */ {EP(5, 0), EP_SEEN(15, C(5) | C(7) | C(10), 7, 1), EP(30, ALL), EP(40, C(4))},
    /* 9 */ {EP(10, 0), EP(40, C(1) | C(4) | C(7) | C(10)), EP(50, C(10)), EP(60, C(6) | C(8))},
    /* 10 */ {EP(30, 0), EP_SEEN(40, C(1) | C(4) | C(5) | C(7) | C(9), 7, 1),
              EP(50, C(4) | C(5) | C(6) | C(9) | C(10) | C(11)), EP(60, C(6))},
    /* 11 */ {EP(5, 0), EP(25, C(9)), EP(35, C(4) | C(5) | C(6) | C(9) | C(10) | C(11)), EP(60, C(1))},
};

#undef EP
#undef EP_T
#undef EP_SEEN

bool joined(int i) { return saveData.characters[i].joined == 1; }

// Leaves out the leader, so minCompanions counts companions alone.
int companionsJoined() {
  int n = 0;
  for (int i = COMPANION_FIRST; i <= COMPANION_LAST; i++)
    if (joined(i)) n++;
  return n;
}

// Every condition must hold. Episode 2 of companion 4 asks for level 20, companions 6 and 9 in the
// roster, and episode 2 of companion 6 seen.
bool episodeRuleHolds(const EpisodeRule& rule, int level) {
  if (level < rule.level) return false;
  for (int i = COMPANION_FIRST; i <= COMPANION_LAST; i++)
    if ((rule.companions & C(i)) && !joined(i)) return false;
  // The -1 entries are skipped before they can index treasurePaid.
  for (int t : rule.treasures)
    if (t >= 0 && saveData.treasurePaid[t] != 1) return false;
  // Only flag 2, seen, will do; an episode that is open but unplayed has 1.
  if (rule.seenCharacter >= 0 &&
      saveData.characters[rule.seenCharacter].episodeFlags[rule.seenEpisode] != 2)
    return false;
  return companionsJoined() >= rule.minCompanions;
}

// Bonus points a place hands out, per companion 0..11.
const int PLACE_BONUS[PLACE_COUNT][CHARACTER_COUNT] = {
    /* 0 */ {0, 1, 1, 7, 1, 1, 1, 1, 1, 1, 1, 1},
    /* 1 */ {0, 0, 0, 0, 0, 0, 0, 8, 1, 0, 0, 0},
    /* 2 */ {0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 3 */ {0, 0, 9, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    /* 4 */ {0, 0, 0, 0, 8, 0, 1, 0, 1, 0, 0, 0},
    /* 5 */ {0, 0, 1, 0, 1, 7, 0, 0, 0, 0, 0, 0},
    /* 6 */ {0, 0, 0, 0, 0, 0, 7, 0, 0, 10, 0, 0},
    /* 7 */ {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0},
    /* 8 */ {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 9, 8},
};

// The place each companion 1..10 needs open to join (companion 11 has its own
// rule).
const int JOIN_PLACE[COMPANION_LAST] = {-1, 2, 3, 0, 4, 5, 6, 1, 7, 6, 8};

// Companion 2 gets 1 point from place 0 and 9 from place 3, which makes exactly 10.
constexpr int JOIN_POINTS = 10;

} // namespace

void unlockEpisodes() {
  for (int i = COMPANION_FIRST; i <= COMPANION_LAST; i++) {
    CharacterRecord& ch = saveData.characters[i];
    // The first episode has no row in the rule table; having joined is enough.
    if (ch.joined == 1 && ch.episodeFlags[0] == 0) ch.episodeFlags[0] = 1;
  }
  for (int i = COMPANION_FIRST; i <= COMPANION_LAST; i++) {
    CharacterRecord& ch = saveData.characters[i];
    // The table starts at companion 1 and episode 1, so both indexes go down by one. Opening sets
    // 1 while a rule asks for 2, so the order of the loops does not affect the result.
    for (int e = 1; e <= 4; e++)
      if (ch.episodeFlags[e] == 0 && episodeRuleHolds(EPISODE_RULES[i - 1][e - 1], ch.level))
        ch.episodeFlags[e] = 1;
  }
}

void applyPlaceRewards() {
  TownProgress& town = saveData.town;
  // A place goes from 0 to 1 when its bonus falls due and to 2 once it is paid, which keeps later
  // calls from adding the points again.
  for (int p = 0; p < PLACE_COUNT; p++)
    if (town.placeOpened[p] == 1 && town.placeBonusState[p] == 0) town.placeBonusState[p] = 1;
  for (int p = 0; p < PLACE_COUNT; p++) {
    if (town.placeBonusState[p] != 1) continue;
    for (int i = 0; i < CHARACTER_COUNT; i++) saveData.characters[i].bonusPoints += PLACE_BONUS[p][i];
    town.placeBonusState[p] = 2;
  }
  // Stops before companion 11, so JOIN_PLACE is read at 1 to 10 and its -1 never becomes an index.
  for (int i = COMPANION_FIRST; i < COMPANION_LAST; i++) {
    CharacterRecord& ch = saveData.characters[i];
    // Points alone are not enough: companion 1 can have 10 and still wait for place 2 to open.
    if (ch.bonusPoints >= JOIN_POINTS && town.placeOpened[JOIN_PLACE[i]] == 1) ch.joined = 1;
  }
  // Checked after the loop above, so a companion who joined in this same call already counts
  // towards the last one.
  bool othersJoined = true;
  for (int i = COMPANION_FIRST; i < COMPANION_LAST; i++)
    if (!joined(i)) othersJoined = false;
  CharacterRecord& last = saveData.characters[COMPANION_LAST];
  if (town.placeOpened[0] == 1 && othersJoined && last.bonusPoints >= JOIN_POINTS) last.joined = 1;
}
