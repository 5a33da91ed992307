/*
 * Checks the two progress rules, unlockEpisodes and applyPlaceRewards, which read and write the
 * global saveData. A test clears that record, sets joined flags, levels, points or opened places
 * by hand, runs the rule and reads the result back from the same record. Since nothing restores
 * saveData afterwards, a new test has to begin with clearProgress or it inherits the last one's
 * roster. Episode flags run 0 for locked, 1 for available and 2 for seen. A rule run twice without
 * clearing in between shows what it does to progress already made.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "save/save_data.h"
#include "town/progress_rules.h"

namespace {

// Character 0, the leader, stays joined after the wipe, so the rules meet the roster of a started
// game and not an empty one.
void clearProgress() {
  std::memset(&saveData, 0, sizeof saveData);
  saveData.characters[0].joined = 1;
}

// Only adds to the roster. A later call in the same test builds on the earlier one, as when
// join({4, 9}) is followed by join({2}).
void join(std::initializer_list<int> who) {
  for (int i : who) saveData.characters[i].joined = 1;
}

void joinAllCompanions() {
  for (int i = 1; i <= 11; i++) saveData.characters[i].joined = 1;
}

// One row reads as character, episode index, lowest level and then the other conditions. {1, 4,
// 50, {5, 7}, false, {1, 16, 35}, false} says that character 1's flag 4 opens at level 50 with
// companions 5 and 7 joined and treasures 1, 16 and 35 paid out.
struct EpisodeCase {
  int character, episode, level;
  std::vector<int> companions; // each must have joined
  bool all;                    // all eleven companions
  std::vector<int> treasures;  // each must have been paid out
  bool seventhFirstSeen;       // character 7's episode 1 seen
};

// Episodes that depend on more than the level, as the design lists them.
const std::vector<EpisodeCase> CONDITIONAL_EPISODES = {
    {1, 2, 20, {2, 3, 4, 5, 9}, false, {}, false},
    {1, 3, 35, {2}, false, {}, false},
    {1, 4, 50, {5, 7}, false, {1, 16, 35}, false},
    {2, 2, 15, {1, 3, 8, 11}, false, {}, false},
    {2, 3, 25, {6}, false, {}, false},
    {2, 4, 40, {1}, false, {16, 35}, false},
    {3, 2, 25, {2}, false, {}, false},
    {3, 3, 45, {1, 2, 4, 5, 6, 9, 10, 11}, false, {}, false},
    {3, 4, 60, {}, true, {}, false},
    {4, 3, 30, {1, 5}, false, {}, false},
    {4, 4, 50, {2}, false, {}, false},
    {5, 2, 20, {11}, false, {}, false},
    {5, 3, 35, {7}, false, {}, false},
    {5, 4, 60, {}, true, {}, false},
    {6, 2, 20, {4}, false, {}, false},
    {6, 3, 30, {9}, false, {}, false},
    {6, 4, 50, {9}, false, {}, false},
    {7, 2, 25, {5}, false, {}, false},
    {7, 3, 45, {}, true, {}, true},
    {7, 4, 60, {}, true, {}, true},
    {8, 2, 15, {5, 7, 10}, false, {}, true},
    {8, 3, 30, {}, true, {}, false},
    {8, 4, 40, {4}, false, {}, false},
    {9, 2, 40, {1, 4, 7, 10}, false, {}, false},
    {9, 3, 50, {10}, false, {}, false},
    {9, 4, 60, {6, 8}, false, {}, false},
    {10, 2, 40, {1, 4, 5, 7, 9}, false, {}, true},
    {10, 3, 50, {4, 5, 6, 9, 10, 11}, false, {}, false},
    {10, 4, 60, {6}, false, {}, false},
    {11, 2, 25, {9}, false, {}, false},
    {11, 3, 35, {4, 5, 6, 9, 10, 11}, false, {}, false},
    {11, 4, 60, {1}, false, {}, false},
};

// Sets up exactly what the case needs, minus the one thing named by `drop`:
// -1 nothing, 0..11 that companion, 100 + k treasure k, 200 the seen episode,
// 300 one level short.
void setUpEpisodeCase(const EpisodeCase& ec, int drop) {
  // Everything the row asks for is set first and the drop is taken away last; in the other order,
  // joining the companions would put a dropped one back.
  clearProgress();
  CharacterRecord& ch = saveData.characters[ec.character];
  ch.joined = 1;
  ch.level = ec.level - (drop == 300 ? 1 : 0);
  if (ec.all) joinAllCompanions();
  for (int c : ec.companions) saveData.characters[c].joined = 1;
  for (int t : ec.treasures) saveData.treasurePaid[t] = 1;
  if (ec.seventhFirstSeen) saveData.characters[7].episodeFlags[1] = 2;
  // The character under test is never dropped, since without its own membership the case would no
  // longer test the named condition.
  if (drop >= 0 && drop <= 11 && drop != ec.character) saveData.characters[drop].joined = 0;
  // 100 to 135 stand for treasures 0 to 35, clear of the companion numbers below and of 200 and
  // 300 above.
  if (drop >= 100 && drop < 136) saveData.treasurePaid[drop - 100] = 0;
  // Goes back to available instead of locked, the nearest miss: the episode has to have been seen,
  // not merely opened.
  if (drop == 200) saveData.characters[7].episodeFlags[1] = 1;
}

// Each row must open its episode with all conditions met and stay locked when a single one is
// missing. The first row thus runs six more times: at level 19, then without 2, 3, 4, 5 and 9 in
// turn.
TEST(UnlockEpisodes, ConditionalEpisodesNeedEveryCondition) {
  for (const EpisodeCase& ec : CONDITIONAL_EPISODES) {
    SCOPED_TRACE(testing::Message() << "character " << ec.character << " episode " << ec.episode);
    setUpEpisodeCase(ec, -1);
    unlockEpisodes();
    EXPECT_EQ(saveData.characters[ec.character].episodeFlags[ec.episode], 1);

    // The level is a condition of every row, so 300 is tried for all of them.
    std::vector<int> drops = {300};
    // A character's own membership is a given: it is joined in every case.
    for (int c : ec.companions)
      if (c != ec.character) drops.push_back(c);
    if (ec.all)
      for (int c = 1; c <= 11; c++)
        if (c != ec.character) drops.push_back(c);
    for (int t : ec.treasures) drops.push_back(100 + t);
    if (ec.seventhFirstSeen) drops.push_back(200);
    for (int drop : drops) {
      SCOPED_TRACE(testing::Message() << "without " << drop);
      // Sets the case up afresh for each drop, because a flag opened by an earlier run would still
      // be there and hide a missing condition.
      setUpEpisodeCase(ec, drop);
      unlockEpisodes();
      EXPECT_EQ(saveData.characters[ec.character].episodeFlags[ec.episode], 0);
    }
  }
}

TEST(UnlockEpisodes, FirstEpisodesFollowLevelAlone) {
  // Character 4 is left out: its first episode has a roster condition.
  const int firstLevel[12] = {0, 5, 5, 10, 0, 5, 10, 15, 5, 10, 30, 5};
  // Starts at 1 and skips 4, so the zeros at those two places of firstLevel are fillers and are
  // not read as levels.
  for (int i = 1; i <= 11; i++) {
    if (i == 4) continue;
    SCOPED_TRACE(i);
    clearProgress();
    join({i});
    // One level short, membership alone already opens episode 0 while episode 1 waits. For
    // character 3 that is level 9, then 10. The second run keeps the first one's state, as a level
    // gained in play would.
    saveData.characters[i].level = firstLevel[i] - 1;
    unlockEpisodes();
    EXPECT_EQ(saveData.characters[i].episodeFlags[0], 1);
    EXPECT_EQ(saveData.characters[i].episodeFlags[1], 0);
    saveData.characters[i].level = firstLevel[i];
    unlockEpisodes();
    EXPECT_EQ(saveData.characters[i].episodeFlags[1], 1);
  }
}

TEST(UnlockEpisodes, CompanionOutsideRosterGetsNoFirstEpisode) {
  clearProgress();
  saveData.characters[5].level = 99;
  join({1});
  unlockEpisodes();
  EXPECT_EQ(saveData.characters[5].episodeFlags[0], 0);
  EXPECT_EQ(saveData.characters[1].episodeFlags[0], 1);
  EXPECT_EQ(saveData.characters[0].episodeFlags[0], 0); // the leader has no episodes here
}

// The leader is joined as well but does not count: with 4 and 9 there are two companions and the
// episode stays shut, and companion 2 makes three. The second half keeps the three but stops at
// level 14, one short of 15.
TEST(UnlockEpisodes, CharacterFourFirstEpisodeCountsItselfAmongThree) {
  clearProgress();
  join({4, 9});
  saveData.characters[4].level = 15;
  unlockEpisodes();
  EXPECT_EQ(saveData.characters[4].episodeFlags[1], 0);
  join({2});
  unlockEpisodes();
  EXPECT_EQ(saveData.characters[4].episodeFlags[1], 1);

  clearProgress();
  join({4, 9, 2});
  saveData.characters[4].level = 14;
  unlockEpisodes();
  EXPECT_EQ(saveData.characters[4].episodeFlags[1], 0);
}

// Character 6 meets its own condition here, level 20 with 4 joined, so its flag 2 turns to 1 in
// the first run. That is not enough for character 4, whose episode opens only in the run after the
// flag has become 2.
TEST(UnlockEpisodes, CharacterFourSecondEpisodeWaitsForSixSecondSeen) {
  clearProgress();
  join({4, 6, 9});
  saveData.characters[4].level = 20;
  saveData.characters[6].level = 20;
  unlockEpisodes();
  EXPECT_EQ(saveData.characters[6].episodeFlags[2], 1); // available, not seen
  EXPECT_EQ(saveData.characters[4].episodeFlags[2], 0);
  saveData.characters[6].episodeFlags[2] = 2;
  unlockEpisodes();
  EXPECT_EQ(saveData.characters[4].episodeFlags[2], 1);
}

// At level 99 both episodes also qualify for unlocking, so a rule that wrote 1 without looking at
// the old flag would turn them from seen back to available.
TEST(UnlockEpisodes, SeenEpisodesStaySeen) {
  clearProgress();
  join({1});
  saveData.characters[1].level = 99;
  saveData.characters[1].episodeFlags[0] = 2;
  saveData.characters[1].episodeFlags[1] = 2;
  unlockEpisodes();
  EXPECT_EQ(saveData.characters[1].episodeFlags[0], 2);
  EXPECT_EQ(saveData.characters[1].episodeFlags[1], 2);
}

// The bonus state 2 marks a place as paid and keeps the three further runs from adding to the 10
// points. Those points also suffice for companion 1 to join in the same run.
TEST(PlaceRewards, EachPlaceBonusIsPaidOnce) {
  clearProgress();
  saveData.town.placeOpened[2] = 1;
  applyPlaceRewards();
  EXPECT_EQ(saveData.characters[1].bonusPoints, 10);
  EXPECT_EQ(saveData.characters[1].joined, 1);
  EXPECT_EQ(saveData.town.placeBonusState[2], 2);
  for (int i = 0; i < 3; i++) applyPlaceRewards();
  EXPECT_EQ(saveData.characters[1].bonusPoints, 10);
  for (int i = 2; i <= 11; i++) EXPECT_EQ(saveData.characters[i].bonusPoints, 0) << i;
}

TEST(PlaceRewards, AllPlacesGiveTheListedPointsAndJoinAllButTheLast) {
  clearProgress();
  for (int p = 0; p < PLACE_COUNT; p++) saveData.town.placeOpened[p] = 1;
  applyPlaceRewards();
  // Sums of the nine place bonuses per companion.
  const int expected[12] = {0, 13, 13, 10, 12, 11, 11, 11, 11, 13, 10, 9};
  // Companion 11 ends on 9 points, one below the ten it needs, and so stays out even with the
  // other ten joined and place 0 open.
  for (int i = 0; i < 12; i++) EXPECT_EQ(saveData.characters[i].bonusPoints, expected[i]) << i;
  for (int i = 1; i <= 10; i++) EXPECT_EQ(saveData.characters[i].joined, 1) << i;
  EXPECT_EQ(saveData.characters[11].joined, 0);
}

TEST(PlaceRewards, CompanionJoinsWithTenPointsAndItsPlaceOpen) {
  // Indexed by companion, with -1 as filler for the leader. Companions 6 and 9 share place 6.
  const int placeOf[11] = {-1, 2, 3, 0, 4, 5, 6, 1, 7, 6, 8};
  for (int i = 1; i <= 10; i++) {
    SCOPED_TRACE(i);
    for (int p = 0; p < PLACE_COUNT; p++) {
      clearProgress();
      saveData.town.placeOpened[p] = 1;
      // With the bonus marked as paid the run adds no points, so the companion is judged on
      // exactly the 10, or below on the 9, set here.
      saveData.town.placeBonusState[p] = 2; // bonus already paid
      saveData.characters[i].bonusPoints = 10;
      applyPlaceRewards();
      EXPECT_EQ(saveData.characters[i].joined, p == placeOf[i] ? 1 : 0) << "place " << p;
    }
    clearProgress();
    saveData.town.placeOpened[placeOf[i]] = 1;
    saveData.town.placeBonusState[placeOf[i]] = 2;
    saveData.characters[i].bonusPoints = 9;
    applyPlaceRewards();
    EXPECT_EQ(saveData.characters[i].joined, 0);
  }
}

// One place pays both companions, but the threshold of ten is applied to each separately: 7 points
// leave 6 outside while 9 gets in.
TEST(PlaceRewards, SixAndNineJoinEachByOwnPoints) {
  clearProgress();
  saveData.town.placeOpened[6] = 1;
  applyPlaceRewards(); // +7 to 6, +10 to 9
  EXPECT_EQ(saveData.characters[6].joined, 0);
  EXPECT_EQ(saveData.characters[9].joined, 1);
}

// The first case meets all three conditions and the others miss one each. In the second, 50 points
// do not make up for the absent companion 10.
TEST(PlaceRewards, CompanionElevenNeedsTheOtherTenAndPlaceZero) {
  struct Case {
    int others; // companions 1..others joined before
    bool placeZero;
    int points;
    int joins;
  } cases[] = {
      {10, true, 10, 1}, {9, true, 50, 0}, {10, false, 10, 0}, {10, true, 9, 0},
  };
  for (const Case& k : cases) {
    clearProgress();
    for (int i = 1; i <= k.others; i++) saveData.characters[i].joined = 1;
    // Keeps the opened place 0 from paying its bonus, which would lift the 9 points of the last
    // case.
    for (int p = 0; p < PLACE_COUNT; p++) saveData.town.placeBonusState[p] = 2;
    saveData.town.placeOpened[0] = k.placeZero ? 1 : 0;
    saveData.characters[11].bonusPoints = k.points;
    applyPlaceRewards();
    EXPECT_EQ(saveData.characters[11].joined, k.joins) << k.others << " " << k.placeZero << " " << k.points;
  }
}

TEST(PlaceRewards, ElevenCountsJoinsOfTheSameRun) {
  // Companion 10 joins in this very run (place 8), which lets 11 join too.
  clearProgress();
  for (int i = 1; i <= 9; i++) saveData.characters[i].joined = 1;
  saveData.town.placeOpened[0] = 1;
  saveData.town.placeBonusState[0] = 2;
  // Its bonus is still unpaid, unlike that of place 0, so this run brings companion 10 to 1 + 9 =
  // 10 points and companion 11 to 2 + 8 = 10. Companion 11 can join only if the rule settles 10
  // before it looks at 11.
  saveData.town.placeOpened[8] = 1;
  saveData.characters[10].bonusPoints = 1;
  saveData.characters[11].bonusPoints = 2;
  applyPlaceRewards(); // +9 to 10, +8 to 11
  EXPECT_EQ(saveData.characters[10].joined, 1);
  EXPECT_EQ(saveData.characters[11].joined, 1);
}

} // namespace
