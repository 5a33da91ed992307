// The gauge rules of dungeons 2 to 5 and the electric doors on hand-made
// floors.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/records/tile_state.h"
#include "ui/actions.h"
#include "save/save_data.h"

namespace {

class Gauge : public testing::Test {
protected:
  void SetUp() override {
    freshExpedition();
    expedition.dungeonPhase = PHASE_PLAY;
    dungeon = walledDungeon();
  }
  // The gauge's frames of the loop: doors, push-out, rest latch, gauge.
  void frames(int n, int dungeonNumber) {
    for (int i = 0; i < n; i++) {
      expedition.frameCount++;
      updateElectricDoors();
      pushOutOfClosedDoor();
      releaseRestLatch();
      updateDungeonGauge(dungeonNumber);
    }
  }
  void restFacing(int dungeonNumber) {
    inputBits = keyBindings[KEY_DECIDE];
    frames(1, dungeonNumber);
    inputBits = 0;
  }
  DungeonFixture dungeon;
};

} // namespace

TEST_F(Gauge, Dungeon2ExhaustionSlowsThePlayerUntilARest) {
  dungeon.at(1, 9, 10) = TILE_REST_GAUGE_2; // rest point above the player
  dungeon.at(1, 10, 12) = TILE_SPEED_FAST;
  loadFixture(dungeon);
  standOn(1, 10, 10, DIR_UP);
  frames(3029, 2);
  EXPECT_EQ(player.speed, 3.0);
  EXPECT_EQ(dungeonGauge.level, 100);
  frames(1, 2);
  EXPECT_EQ(player.speed, 2.0) << "101 rises: exhausted";
  EXPECT_EQ(dungeonGauge.exhausted, 1);
  EXPECT_EQ(dungeonGauge.level, 100);
  frames(300, 2);
  EXPECT_EQ(dungeonGauge.level, 100) << "no rise while exhausted";
  // A fast panel does nothing while exhausted.
  standOn(1, 10, 12, DIR_UP);
  player.speed = 2.0;
  player.speedPanelState = 70;
  updateTileInteractions(2);
  EXPECT_EQ(player.speed, 2.0);
  // Facing the wrong way, decide does not rest; facing the rest point it does.
  standOn(1, 10, 10, DIR_DOWN);
  player.speed = 2.0;
  player.speedPanelState = 70;
  restFacing(2);
  EXPECT_EQ(dungeonGauge.level, 100);
  player.facing = DIR_UP;
  inputBits = keyBindings[KEY_DECIDE];
  frames(1, 2);
  EXPECT_EQ(dungeonGauge.level, 100) << "decide still held from before: no new press";
  inputBits = 0;
  frames(1, 2);
  restFacing(2);
  EXPECT_EQ(dungeonGauge.level, 0);
  EXPECT_EQ(player.speed, 3.0);
  EXPECT_EQ(dungeonGauge.exhausted, 0);
}

TEST_F(Gauge, Dungeon3HurtsAtEveryRunOfTheGauge) {
  dungeon.at(1, 9, 10) = TILE_REST_GAUGE_3;
  loadFixture(dungeon);
  standOn(1, 10, 10, DIR_UP);
  struct Case {
    uint8_t invulnerable;
    int hit;
  } cases[] = {{0, 1}, {1, 0}};
  for (const Case& c : cases) {
    dungeonGauge.level = 0;
    expedition.frameCount = 0;
    player.hit = 0;
    player.invulnerable = c.invulnerable;
    frames(3029, 3);
    EXPECT_EQ(player.hit, 0);
    EXPECT_EQ(dungeonGauge.level, 100);
    frames(1, 3);
    EXPECT_EQ(player.hit, c.hit);
    EXPECT_EQ(dungeonGauge.level, 0) << "restarts either way";
  }
  // A rest puts the hurt off.
  player.hit = 0;
  player.invulnerable = 0;
  frames(3000, 3);
  restFacing(3);
  frames(100, 3);
  EXPECT_EQ(player.hit, 0);
  EXPECT_LT(dungeonGauge.level, 10);
}

TEST_F(Gauge, Dungeon4DoorsOpenWithARestAndShutOnThePlayer) {
  dungeon.at(1, 9, 10) = TILE_REST_GAUGE_4;
  dungeon.at(1, 10, 11) = TILE_ELECTRIC_DOOR; // a door beside the player
  dungeon.at(1, 10, 14) = TILE_STAIRS_DOWN;  // stairs down
  loadFixture(dungeon);
  standOn(1, 10, 10, DIR_UP);
  dungeonGauge.level = 100; // as at expedition start
  dungeonMap.electricDoorState = 0;
  frames(20, 4);
  EXPECT_EQ(dungeonMap.floors[1][10][11].walkable, 0) << "closed while the gauge is full";
  restFacing(4);
  EXPECT_EQ(dungeonGauge.level, 0);
  int opened = -1;
  for (int f = 1; f <= 10 && opened < 0; f++) {
    frames(1, 4);
    if (dungeonMap.floors[1][10][11].walkable) opened = f;
  }
  // One frame to start moving, then a step on every even frame.
  EXPECT_GE(opened, 6);
  EXPECT_LE(opened, 7);
  EXPECT_EQ(dungeonMap.electricDoorState, 3);
  // The player steps into the doorway; when the gauge is full again the
  // doors shut and push the player out.
  standOn(1, 10, 11, DIR_RIGHT);
  int closed = -1;
  for (int f = 1; f <= 400 && closed < 0; f++) {
    frames(1, 4);
    if (!dungeonMap.floors[1][10][11].walkable) closed = f;
  }
  EXPECT_GT(closed, 280);
  EXPECT_LT(closed, 310);
  EXPECT_EQ(dungeonGauge.level, 100) << "capped";
  EXPECT_EQ(player.y, cellTop(9) - 16) << "pushed to the free cell above";
  // Stairs shut the doors at once.
  standOn(1, 10, 10, DIR_UP);
  frames(2, 4);
  restFacing(4);
  frames(10, 4);
  ASSERT_EQ(dungeonMap.floors[1][10][11].walkable, 1);
  standOn(1, 10, 14, DIR_UP);
  frames(1, 4);
  EXPECT_EQ(dungeonGauge.level, 100);
  EXPECT_EQ(dungeonMap.floors[1][10][11].walkable, 0);
}

TEST_F(Gauge, OtherDungeonsOpenElectricDoorsOnEntry) {
  dungeon.at(1, 10, 11) = TILE_ELECTRIC_DOOR;
  loadFixture(dungeon);
  standOn(1, 10, 10);
  dungeonMap.electricDoorState = 0;
  frames(6, 0);
  EXPECT_EQ(dungeonMap.floors[1][10][11].walkable, 1);
}

TEST_F(Gauge, Dungeon5CountdownOpensTheBarriersAndChangesTheMusic) {
  dungeon.at(1, 10, 12) = TILE_BARRIER;
  dungeon.at(2, 10, 12) = TILE_BARRIER;
  loadFixture(dungeon);
  standOn(1, 10, 10);
  frames(15149, 5);
  EXPECT_EQ(dungeonMap.floors[1][10][12].walkable, 0);
  EXPECT_EQ(musicFlags.alternate, 0);
  frames(1, 5);
  EXPECT_EQ(dungeonMap.floors[1][10][12].code, TILE_CLEARED);
  EXPECT_EQ(dungeonMap.floors[1][10][12].walkable, 1);
  EXPECT_EQ(musicFlags.alternate, 1);
  EXPECT_EQ(dungeonGauge.level, 100);
  // The next floor's barriers open once the player is on it.
  EXPECT_EQ(dungeonMap.floors[2][10][12].walkable, 0);
  standOn(2, 10, 10);
  frames(150, 5);
  EXPECT_EQ(dungeonMap.floors[2][10][12].walkable, 1);
}

TEST_F(Gauge, SomeSkillsHoldTheGaugeAtZeroInDungeons2And3) {
  struct Case {
    int dungeonNumber;
    void (*set)();
    bool held;
  } cases[] = {
      {2, [] { skillState.fireShotRunning = 1; }, true},
      {2, [] { skillState.fullHeal.running = 1, skillState.fullHeal.index = 18; }, true},
      {2, [] { skillState.fullHeal.running = 1, skillState.fullHeal.index = 17; }, false},
      {2, [] { skillState.speedUp.running = 1, skillState.speedUp.index = 17; }, true},
      {2, [] { skillState.speedUp.running = 1, skillState.speedUp.index = 18; }, false},
      {2, [] { skillState.iceShotRunning = 1; }, false},
      {3, [] { skillState.iceShotRunning = 1; }, true},
      {3, [] { skillState.fireShotRunning = 1; }, false},
      {4, [] { skillState.fireShotRunning = skillState.iceShotRunning = 1; }, false},
  };
  loadFixture(dungeon);
  for (const Case& c : cases) {
    standOn(1, 10, 10);
    c.set();
    dungeonGauge.level = 60;
    frames(1, c.dungeonNumber);
    EXPECT_EQ(dungeonGauge.level == 0, c.held) << c.dungeonNumber;
  }
  // Dungeon 3's hurt does not come while the ice shot keeps the gauge down.
  standOn(1, 10, 10);
  skillState.iceShotRunning = 1;
  dungeonGauge.level = 100;
  expedition.frameCount = 29;
  frames(1, 3);
  EXPECT_EQ(player.hit, 0);
  // Held at 0, an exhausted player gets its breath back.
  standOn(1, 10, 10);
  dungeonGauge.exhausted = 1;
  player.speedPanelState = TILE_SPEED_SLOW;
  player.speed = 2.0;
  dungeonGauge.level = 100;
  skillState.fireShotRunning = 1;
  frames(1, 2);
  EXPECT_EQ(dungeonGauge.exhausted, 0);
  EXPECT_EQ(player.speed, 3.0);
}
