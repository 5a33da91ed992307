// Skills used through the dungeon's own loop with scripted input: the time
// stop paid with the floor's money, the escape that ends the expedition, and
// the super armor and stealth against a watcher.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_fixture.h"
#include "save/save_data.h"
#include "ui/actions.h"

namespace {

// y is on the screen, x and walkerX are floor pixels.
struct Shown {
  int phase, money, stopped, posing, y, x, pulling, walkerX;
};
std::vector<Shown> shown;

void recordPresent(int, void*) {
  const int walkerX = floorObjects.walkerCount[0] > 0 ? floorObjects.walkers[0][0].x : 0;
  shown.push_back({expedition.dungeonPhase, expedition.expeditionMoney, skillState.timeStopped, skillState.skillPose,
                   screenY(player.y), player.x, skillState.hookPulling, walkerX});
}

// The player and the all-round watcher (code 46) of the floor, per present.
struct Watched {
  int life, x, y, watcherY, stealth, armor;
};
std::vector<Watched> watched;

void recordWatcher(int, void*) {
  watched.push_back({life, player.x, player.y, floorObjects.watchers[6][0].y,
                     skillState.stealthActive, skillState.armorRunning});
}

class SkillsInLoop : public ExpeditionTest {
protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    shown.clear();
    watched.clear();
  }
  // The leader carries the skills; the expedition runs as the main loop runs it.
  void play(const DungeonFixture& d, int32_t a, int32_t b, int32_t c, void (*present)(int, void*) = recordPresent) {
    CharacterRecord& leader = saveData.characters[0];
    leader.skills[0] = a, leader.skills[1] = b, leader.skills[2] = c;
    leader.skillSlotOpen[0] = leader.skillSlotOpen[1] = leader.skillSlotOpen[2] = 1;
    leader.level = 7;
    playScripted(d, 0, present);
  }
};

} // namespace

TEST_F(SkillsInLoop, TimeStopWithFiveMoneyStopsFiveFramesAfterItsStartUp) {
  using scripted::hold;
  DungeonFixture d = walledDungeon();
  d.at(0, 2, 3) = TILE_COIN_5; // a 5-coin between the way out and the stairs
  const int use = keyBindings[KEY_USE_SKILL];
  // Title card, onto the coin, then time stop (the list is 2, 3, 9).
  scripted::steps = {hold(220), hold(11, INPUT_RIGHT), hold(2), hold(1, use), hold(250)};
  play(d, 9, 3, 2);
  ASSERT_FALSE(shown.empty());
  int paying = 0, posing = 0;
  for (const Shown& s : shown) {
    if (s.stopped && s.posing) posing++;
    if (s.stopped && !s.posing) paying++;
  }
  // The start-up takes 136 frames from the key's frame; on the last one the
  // player is already free.
  EXPECT_EQ(posing, 135);
  EXPECT_EQ(paying, 5);
  EXPECT_EQ(shown.back().money, 0);
  EXPECT_EQ(shown.back().stopped, 0);
}

TEST_F(SkillsInLoop, EscapeEndsTheExpeditionWithoutLevels) {
  using scripted::hold;
  const int use = keyBindings[KEY_USE_SKILL];
  scripted::steps = {hold(220), hold(1, use), hold(400)};
  play(walledDungeon(), 12, 20, 26);
  bool summary = false;
  int lowest = 1000;
  for (const Shown& s : shown) {
    if (s.phase == PHASE_SUMMARY) summary = true;
    lowest = std::min(lowest, s.y);
  }
  EXPECT_TRUE(summary || scene == SCENE_RESULTS) << "the expedition ended";
  EXPECT_EQ(lowest, -63) << "floated off the top of the screen";
  EXPECT_EQ(saveData.characters[0].level, 7) << "an escape gains no level, bonus or not";
}

// A watcher twelve rows below the cell right of the way out: stepping there
// puts the player in its line.
DungeonFixture watchedDungeon() {
  DungeonFixture d = walledDungeon();
  d.at(0, 14, 3) = TILE_WATCHER_FIRST + 6;
  return d;
}

// Index of the first present that shows a life lost, or 0.
size_t firstLifeLost() {
  for (size_t i = 1; i < watched.size(); i++)
    if (watched[i].life < watched[i - 1].life) return i;
  return 0;
}

// The same script for both: the title card, the leader's first skill and its
// start-up, then one cell right into the watcher's line, facing right.
TEST_F(SkillsInLoop, SuperArmorTakesTheHitWithoutKnockBack) {
  using scripted::hold;
  scripted::steps = {hold(220), hold(1, keyBindings[KEY_USE_SKILL]), hold(140), hold(11, INPUT_RIGHT), hold(250)};
  play(watchedDungeon(), 15, 20, 26, recordWatcher);
  const size_t hit = firstLifeLost();
  ASSERT_GT(hit, 0u) << "the watcher reached the player";
  EXPECT_EQ(watched[hit].armor, 1);
  EXPECT_EQ(watched[hit].life, watched[hit - 1].life - 1) << "the armor keeps the hit's cost";
  EXPECT_EQ(watched[hit].x, watched[hit - 1].x) << "no knock-back";
  EXPECT_EQ(watched[hit].y, watched[hit - 1].y);
}

TEST_F(SkillsInLoop, WithoutArmorTheSameHitKnocksThePlayerBack) {
  using scripted::hold;
  scripted::steps = {hold(220), hold(1, keyBindings[KEY_USE_SKILL]), hold(140), hold(11, INPUT_RIGHT), hold(250)};
  play(watchedDungeon(), 20, 26, 28, recordWatcher);
  const size_t hit = firstLifeLost();
  ASSERT_GT(hit, 0u) << "the watcher reached the player";
  EXPECT_EQ(watched[hit].x - watched[hit - 1].x, -10) << "knocked back against the facing";
  EXPECT_EQ(watched[hit].y, watched[hit - 1].y);
}

TEST_F(SkillsInLoop, StealthHidesThePlayerFromAWatcherUntilItEnds) {
  using scripted::hold;
  const int use = keyBindings[KEY_USE_SKILL];
  scripted::steps = {hold(220), hold(1, use), hold(140), hold(11, INPUT_RIGHT), hold(800)};
  play(watchedDungeon(), 14, 20, 26, recordWatcher);
  ASSERT_FALSE(watched.empty());
  const int startY = watched.front().watcherY;
  size_t inLine = 0, ended = 0, moved = 0;
  for (size_t i = 0; i < watched.size(); i++) {
    const Watched& w = watched[i];
    // In the watcher's column: its cell starts at x 96, the player's body
    // spans x + 12 .. x + 24.
    if (!inLine && w.stealth && w.x + 24 > 96) inLine = i;
    if (inLine && !ended && !w.stealth) ended = i;
    if (!moved && w.watcherY != startY) moved = i;
  }
  ASSERT_GT(inLine, 0u) << "the player stood in the line while hidden";
  ASSERT_GT(ended, inLine) << "the stealth ended";
  EXPECT_GT(ended - inLine, 500u) << "hidden for most of its 600 frames";
  EXPECT_GE(moved, ended) << "no charge while hidden";
  EXPECT_LE(moved, ended + 1) << "the charge starts as soon as the stealth ends";
  EXPECT_LT(watched.back().life, watched[ended].life) << "and reaches the player";
}

TEST_F(SkillsInLoop, TheChainPullsThePlayerWhileTheWorldWaits) {
  using scripted::hold;
  DungeonFixture d = walledDungeon();
  d.at(0, 2, 7) = TILE_HOOK_POST;   // a hook post right of the way out
  d.at(0, 20, 10) = TILE_WALKER_FIRST; // a walker pacing far away
  const int use = keyBindings[KEY_USE_SKILL];
  scripted::steps = {hold(220), hold(1, INPUT_RIGHT), hold(2), hold(1, use), hold(120)};
  play(d, 5, 20, 26);
  ASSERT_GT(shown.size(), 10u);
  int pulling = 0, walkerMoved = 0;
  for (size_t i = 1; i < shown.size(); i++) {
    if (!shown[i].pulling || !shown[i - 1].pulling) continue;
    pulling++;
    walkerMoved += shown[i].walkerX != shown[i - 1].walkerX;
  }
  EXPECT_GT(pulling, 5);
  EXPECT_EQ(walkerMoved, 0) << "only the skills run while the chain pulls";
  EXPECT_GE(shown.back().x + 36, 7 * 32) << "at the post";
  EXPECT_EQ(shown.back().posing, 0);
  EXPECT_NE(shown[shown.size() - 10].walkerX, shown.back().walkerX) << "the walker goes on afterwards";
}
