// The last dungeon's end through the dungeon loop on a hand-made dungeon 5: a
// chest opened on the way, the way out after the event, the white-out, the
// finale pictures and the summary that pays the chest, once in the game.
#include <gtest/gtest.h>

#include <map>

#include "common/game_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_fixture.h"
#include "dungeon/floor/treasure_worth.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/tile_state.h"
#include "save/save_data.h"
#include "ui/actions.h"

namespace {

struct Shown {
  int phase, finaleStep, fadeLevel, flashLevel, millis;
  uint8_t finalExit;
};
std::vector<Shown> shown;

void recordPresent(int, void*) {
  shown.push_back({expedition.dungeonPhase, expedition.finaleStep, screenFade.level, whiteFlash.level,
                   nowMillis(), expedition.finalExitTaken});
}

constexpr int CHEST = 35;

class LastDungeonEnd : public ExpeditionTest {
protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    endingRequested = 0;
  }
  // One expedition: after the title card decide is pressed at the chest, the
  // treasure window closes, the event is marked seen (the tablet itself is
  // the tile rules' own) and the way out under the player takes the player
  // out; idle through the finale, then decide through the summary.
  void expedition5() {
    using scripted::check;
    using scripted::hold;
    const int decide = keyBindings[KEY_DECIDE];
    shown.clear();
    scripted::steps = {hold(230),    hold(2, decide), hold(260),
                       check([] {
                         dungeonEventSeen = 1;
                         musicFlags.finalEscape = 1;
                         musicFlags.panic = 1;
                       }),
                       hold(1),      check([] { ASSERT_EQ(expedition.finalExitTaken, 1); }),
                       hold(10),     hold(2, decide), // the clear tutorial window
                       hold(400)};
    for (int i = 0; i < 60; i++) scripted::steps.push_back(hold(30)), scripted::steps.push_back(hold(2, decide));
    scripted::stepAt = 0;
    // Floor 0: the player starts on the way out facing down, a chest below.
    DungeonFixture d = walledDungeon();
    d.at(0, 3, 2) = TILE_CHEST_FIRST + CHEST;
    playScripted(d, LAST_DUNGEON, recordPresent);
  }
};

} // namespace

TEST_F(LastDungeonEnd, WayOutWhitesOutPlaysTheFinaleAndPaysTheChestOnce) {
  expedition5();
  EXPECT_EQ(saveData.treasureFound[CHEST], 1);
  EXPECT_EQ(saveData.treasuresTaken[LAST_DUNGEON], 1);
  EXPECT_EQ(saveData.dungeonCleared[LAST_DUNGEON], 1);
  EXPECT_EQ(endingRequested, 1);
  EXPECT_EQ(scene, SCENE_RESULTS);
  EXPECT_EQ(saveData.treasurePaid[CHEST], 1);
  const int32_t paid = saveData.money;
  EXPECT_EQ(paid, treasureWorth[CHEST]);

  // The white-out: up by 3 a frame from 0 to full white, then the finale.
  int whiteOut = 0;
  size_t finaleStart = 0;
  for (size_t i = 0; i < shown.size(); i++) {
    if (shown[i].phase == PHASE_PLAY && shown[i].finalExit && shown[i].flashLevel > 0) whiteOut++;
    if (shown[i].phase == PHASE_FINALE && !finaleStart) finaleStart = i;
  }
  EXPECT_EQ(whiteOut, 85);
  ASSERT_GT(finaleStart, 0u);
  // Presents per finale step (a present shows the step its frame ended in)
  // and the presents of each picture at full strength.
  std::map<int, int> frames, full;
  for (size_t i = finaleStart; i < shown.size() && shown[i].phase == PHASE_FINALE; i++) {
    const Shown& s = shown[i];
    if (s.finaleStep > 0 || s.flashLevel < 255) frames[s.finaleStep]++;
    if (s.fadeLevel == 255) full[s.finaleStep]++;
  }
  EXPECT_EQ(frames[0], 85) << "the white clears over the first picture";
  EXPECT_EQ(frames[2], 42) << "the second picture fades in";
  EXPECT_EQ(frames[4], 42) << "the third picture fades in";
  // Three seconds at 60 frames, plus the fade-in's last frame.
  for (int step : {5, 7, 9}) EXPECT_EQ(full[step], 181) << step;
  EXPECT_EQ(frames[5] - full[5], 42) << "the third picture fades out";
  EXPECT_EQ(frames[9] - full[9], 63) << "the last picture fades out slower";
  EXPECT_EQ(frames[10], 1 + 254) << "the final fade";
  const int total = shown.back().millis - shown[finaleStart].millis;
  EXPECT_GT(total, 2 * 3000 + 3 * 3000) << "two holds and three shows";

  // A second expedition: the chest stays opened and nothing is paid twice.
  saveData.money = 0;
  expedition5();
  EXPECT_EQ(saveData.treasuresTaken[LAST_DUNGEON], 1);
  EXPECT_EQ(saveData.money, 0);
  EXPECT_EQ(scene, SCENE_RESULTS);
}
