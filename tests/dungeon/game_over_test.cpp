// Losing every life on a hand-made floor: the fall, the fade, the summary
// with the floor money lost, and the dungeon music kept quiet meanwhile.
#include <gtest/gtest.h>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_fixture.h"
#include "dungeon/records/screen_effects.h"
#include "ui/actions.h"
#include "platform/platform.h"
#include "save/save_data.h"

namespace {

// One row of game state for each call of recordPresent(). The rows collect in `shown`, so a test
// can play the whole script first and then look for the frame where something changed and compare
// it with its neighbours.
struct Shown {
  int life, timer, fadeLevel, phase, money, walkFrame;
};
std::vector<Shown> shown;

void recordPresent(int, void*) {
  shown.push_back({life, expedition.gameOverTimer, screenFade.level, expedition.dungeonPhase,
                   expedition.expeditionMoney, player.walkFrame});
}

class GameOver : public ExpeditionTest {
protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    // Known starting values, so the end can show that the money stayed at 100 while the level rose
    // from 4 to 5.
    saveData.money = 100;
    saveData.characters[0].level = 4;
    shown.clear();
  }
};

} // namespace

TEST_F(GameOver, SpikesTakeEveryLifeThenTheFloorMoneyIsLost) {
  using scripted::hold;
  // Below the way out: a coin, then a column of spikes to stand on.
  DungeonFixture d = walledDungeon();
  d.at(0, 3, 2) = TILE_COIN_5;
  // Five rows of spikes, so the walk down need not end on an exact row. The long wait that follows
  // has to cover all three hits and the 380 frames up to the summary; the decide press then leaves
  // the summary.
  for (int row = 4; row <= 8; row++) d.at(0, row, 2) = TILE_SPIKES_A;
  const int decide = keyBindings[KEY_DECIDE];
  scripted::steps = {hold(220), hold(32, INPUT_DOWN), hold(2500), hold(5, decide), hold(5), hold(30)};
  playScripted(d, 0, recordPresent);

  // Three hits, each at least one invulnerability (6 steps of 30 frames) apart.
  std::vector<size_t> hits;
  // Only a drop counts, so the refill to 3 lives at the end is no hit. Three drops from 3 to 0
  // also mean that each hit took exactly one life.
  for (size_t i = 1; i < shown.size(); i++)
    if (shown[i].life < shown[i - 1].life) hits.push_back(i);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_GE(hits[1] - hits[0], 180u);
  EXPECT_GE(hits[2] - hits[1], 180u);
  const size_t dead = hits[2];
  EXPECT_EQ(shown[dead].life, 0);
  EXPECT_EQ(shown[dead - 1].money, 5) << "the coin was taken";

  // The fade starts at the 60th frame and rises by 3; the summary comes at 380.
  size_t fadeStart = 0, summary = 0;
  for (size_t i = dead; i < shown.size(); i++) {
    // 0 stands for not found yet, which is safe because the search starts at the last hit and that
    // index is at least 1.
    if (shown[i].timer == 60 && !fadeStart) fadeStart = i;
    if (shown[i].phase == PHASE_SUMMARY && !summary) summary = i;
  }
  ASSERT_GT(fadeStart, 0u);
  ASSERT_GT(summary, 0u);
  EXPECT_EQ(shown[fadeStart + 1].fadeLevel, 3);
  EXPECT_EQ(shown[fadeStart + 10].fadeLevel, 30);
  // At 3 a frame the fade needs 85 frames to reach 255, so it is full at about frame 145 and must
  // then hold there until 380.
  EXPECT_EQ(shown[summary - 1].fadeLevel, 255) << "faded out before the summary";
  EXPECT_EQ(shown[summary].timer, 380);
  EXPECT_EQ(shown[summary].money, 0) << "the floor money is lost";
  EXPECT_EQ(shown[summary - 1].walkFrame, FRAME_FALLEN);
  for (size_t i = dead; i < summary; i++)
    ASSERT_EQ(shown[i].walkFrame == FRAME_FALLEN, shown[i].timer >= 281) << "fallen from the 281st frame on";

  EXPECT_EQ(scene, SCENE_RESULTS);
  EXPECT_EQ(saveData.money, 100) << "nothing paid in";
  EXPECT_EQ(saveData.characters[0].level, 5) << "the level is still gained";
  EXPECT_EQ(life, 3);
}

TEST_F(GameOver, TheDungeonMusicStaysStoppedOnceLifeIsGone) {
  int32_t handles[MUSIC_SLOTS];
  for (int32_t& h : handles) h = -1;
  int32_t* saved = soundBank.musicHandles;
  // The rule runs on a local array, so the saved pointer has to be put back before the test
  // returns or soundBank would point at dead stack memory.
  soundBank.musicHandles = handles;
  for (int32_t& p : soundBank.musicPlaying) p = 0;
  struct Case {
    int dungeon, slot;
  } cases[] = {{2, 3}, {4, 5}, {5, 6}};
  for (const Case& c : cases) {
    expedition = ExpeditionState{};
    expedition.dungeon = c.dungeon;
    player.floorEvent = EVENT_NORMAL;
    life = 0;
    runDungeonMusicRule();
    EXPECT_EQ(soundBank.musicPlaying[c.slot], 0) << c.dungeon;
    // The same setup with one life left must start the music. Without this half, the 0 above could
    // just mean that the rule never plays that slot.
    life = 1;
    runDungeonMusicRule();
    EXPECT_EQ(soundBank.musicPlaying[c.slot], 1) << c.dungeon;
    soundBank.musicPlaying[c.slot] = 0;
  }
  soundBank.musicHandles = saved;
}

namespace {

// Pixels of a frame that carry the game over's words (light on the black)
// and the summary's line of coins lost (orange on the window's blue).
struct Words {
  int inTheDark = 0;   // most light pixels in the middle band of one faded-out play frame
  int lostLine = 0;    // most orange pixels on the summary's line under the party
};
Words words;

int countPixels(int x0, int y0, int x1, int y1, bool (*pick)(uint32_t)) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += pick(backBufferPixel(x, y));
  return n;
}

void recordWords(int, void*) {
  auto light = [](uint32_t p) { return ((p >> 16) & 0xFF) > 120; };
  auto orange = [](uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > 180 && g > 100 && g < 210 && b < 170 && r > b + 50;
  };
  if (expedition.dungeonPhase == PHASE_PLAY && life == 0 && screenFade.level == 255)
    words.inTheDark = std::max(words.inTheDark, countPixels(60, 186, 580, 290, light));
  if (expedition.dungeonPhase == PHASE_SUMMARY)
    words.lostLine = std::max(words.lostLine, countPixels(81, 350, 560, 372, orange));
}

} // namespace

TEST_F(GameOver, TheDarkAndTheSummarySayWhatTheLostLivesCost) {
  using scripted::hold;
  defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_GT(defaultFont, 0);
  struct Case {
    bool coin;
    int32_t lost;
  } cases[] = {{true, 5}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coin ? "with a coin" : "without coins");
    freshLoneExpedition();
    scripted::stepAt = 0;
    words = Words{};
    DungeonFixture d = walledDungeon();
    if (c.coin) d.at(0, 3, 2) = TILE_COIN_5;
    for (int row = 4; row <= 8; row++) d.at(0, row, 2) = TILE_SPIKES_A;
    const int decide = keyBindings[KEY_DECIDE];
    scripted::steps = {hold(220), hold(32, INPUT_DOWN), hold(2500), hold(5, decide), hold(5), hold(30)};
    playScripted(d, 0, recordWords);
    EXPECT_EQ(scene, SCENE_RESULTS);
    EXPECT_EQ(expedition.coinsLost, c.lost);
    EXPECT_GT(words.inTheDark, 100) << "the game over says why it came, in the dark";
    if (c.lost > 0) EXPECT_GT(words.lostLine, 20) << "the summary names the coins lost";
    else EXPECT_EQ(words.lostLine, 0) << "nothing lost, nothing said";
  }
}
