// The dungeon's own frame loop driven with scripted input on a hand-made
// dungeon: the title card, floor changes with their fades, and the set-up.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/screens/dungeon_wait.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/expedition_fixture.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/tile_state.h"
#include "ui/actions.h"
#include "save/save_data.h"

namespace {

struct Shown {
  int fadeLevel, floor, titleCard, millis, noticeArmed, phase, playerX;
};
std::vector<Shown> shown;

void recordPresent(int, void*) {
  shown.push_back({screenFade.level, expedition.currentFloor, titleCard.state, nowMillis(),
                   exitLatches.noticeArmed, expedition.dungeonPhase, player.x});
}

class DungeonLoop : public ExpeditionTest {
protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    shown.clear();
  }
  void play(const DungeonFixture& d) { playScripted(d, 0, recordPresent); }
  // Index of the first present after the title card.
  size_t playStart() const {
    for (size_t i = 0; i < shown.size(); i++)
      if (shown[i].titleCard == CARD_DONE) return i;
    return shown.size();
  }
};

} // namespace

TEST_F(DungeonLoop, TitleCardHoldsOneSecondAndTheWorldWaits) {
  using scripted::hold;
  // Walking is held from the first frame: nothing moves until the card is over.
  scripted::steps = {hold(240, INPUT_RIGHT)};
  play(walledDungeon());
  size_t start = playStart();
  ASSERT_LT(start, shown.size());
  for (size_t i = 1; i < start; i++) ASSERT_EQ(shown[i].playerX, shown[0].playerX) << "moved during the card";
  EXPECT_GT(shown.back().playerX, shown[0].playerX) << "walks once the card is over";
  // Fading in by 2 takes 128 frames, out by 3 another 85.
  int holdStart = -1, holdEnd = -1;
  for (const Shown& s : shown) {
    if (s.titleCard == CARD_HOLDING && holdStart < 0) holdStart = s.millis;
    if (s.titleCard == CARD_FADING_OUT && holdEnd < 0) holdEnd = s.millis;
  }
  ASSERT_GE(holdStart, 0);
  // The last held frame is shown 1,000 ms after the hold began (exactly, on
  // the virtual clock), then the first fading frame one frame later.
  EXPECT_GE(holdEnd - holdStart, 1000);
  EXPECT_LE(holdEnd - holdStart, 1000 + 50);
}

TEST_F(DungeonLoop, StairsFadeOutChangeFloorAndFadeInOverThirteenFrames) {
  using scripted::hold;
  // Title card, then right onto the down stairs two cells away.
  scripted::steps = {hold(220), hold(20, INPUT_RIGHT), hold(60)};
  play(walledDungeon());
  size_t change = 0;
  for (size_t i = 1; i < shown.size(); i++)
    if (shown[i].floor == 1 && shown[i - 1].floor == 0) change = i;
  ASSERT_GT(change, 0u) << "the floor never changed";
  // Out by 20 a frame to 255; the change comes the frame after.
  EXPECT_EQ(shown[change - 1].fadeLevel, 255);
  EXPECT_EQ(shown[change - 2].fadeLevel, 240);
  EXPECT_EQ(shown[change].fadeLevel, 235) << "the changing frame already fades back in";
  int frames = 0;
  size_t i = change;
  while (i < shown.size() && shown[i].fadeLevel > 0) i++, frames++;
  EXPECT_EQ(frames + 1, 13) << "the fade-in ends after 13 frames";
  // Arrived on floor 1's up stairs, which do not take the player back.
  EXPECT_EQ(expedition.currentFloor, 1);
  EXPECT_EQ(player.x, 2 * TILE_SIZE);
}

TEST_F(DungeonLoop, TheWayOutTooEarlyShowsItsNoticeOncePerVisit) {
  using scripted::hold;
  // Off the way out and back on it, decide closes the notice, then stay.
  scripted::steps = {hold(214), hold(10, INPUT_RIGHT), hold(12, INPUT_LEFT), hold(3),
                     hold(3, 16),  hold(3),              hold(40, INPUT_LEFT)};
  play(walledDungeon());
  int shows = 0;
  for (size_t i = 1; i < shown.size(); i++)
    if (shown[i - 1].noticeArmed == 1 && shown[i].noticeArmed == 0) shows++;
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(expedition.currentFloor, 0);
  EXPECT_EQ(expedition.dungeonPhase, PHASE_PLAY) << "the expedition goes on";
  EXPECT_EQ(expedition.floorExitRequested, 0);
}

TEST_F(DungeonLoop, SetUpAddsTheLifeBonusToTheSkillsLifeMax) {
  using scripted::hold;
  saveData.town.lifeBonus = 2;
  scripted::steps = {hold(3)};
  play(walledDungeon());
  EXPECT_EQ(lifeMax, 5);
  EXPECT_EQ(life, 5);
}

TEST_F(DungeonLoop, HoldFrameIsExactOnTheVirtualClockAndEndsWhenClosed) {
  int before = nowMillis(), presents = presentedFrames();
  EXPECT_EQ(holdFrame(1000), 1);
  EXPECT_EQ(nowMillis() - before, 1000);
  EXPECT_GT(presentedFrames() - presents, 20) << "the window keeps being presented";
  ScriptedInput none;
  script(none);
  readPad(PAD_KEYBOARD_AND_PAD1); // the script is over: the window closes
  before = nowMillis();
  EXPECT_EQ(holdFrame(1000), 0);
  EXPECT_LT(nowMillis() - before, 20);
}
