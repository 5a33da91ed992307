// Lamps, the light switch, switches with their doors and treasure chests on
// hand-made floors.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/floor/floor_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/gimmicks.h"
#include "dungeon/records/switch_state.h"
#include "save/save_data.h"
#include "ui/actions.h"

namespace {

constexpr int FLOOR = 1;

class FloorGimmicks : public testing::Test {
protected:
  void SetUp() override {
    freshExpedition();
    hazardClocks = HazardClocks{};
    treasureWindow.chestLatch = 0;
    treasureWindow.open = 0;
  }
  // The player at (10, 10) facing right, the gimmick at (10, 11).
  void enter(DungeonFixture& d, int code) {
    d.at(FLOOR, 10, 11) = code;
    loadFixture(d);
    standOn(FLOOR, 10, 10, DIR_RIGHT);
    resetFloorGimmicks();
  }
  static void decide(bool held) { inputBits = held ? keyBindings[KEY_DECIDE] : 0; }
};

} // namespace

TEST_F(FloorGimmicks, ALampLightsTheFloorForAHundredTicksAndRestarts) {
  DungeonFixture d = walledDungeon();
  enter(d, TILE_LAMP);
  updateLamps();
  EXPECT_EQ(lamp.lit, 0) << "floors start dark";
  // Facing away, the lamp next to the player does not light.
  player.facing = DIR_LEFT;
  decide(true);
  updateLamps();
  EXPECT_EQ(lamp.timer, LAMP_OUT);
  decide(false);
  updateLamps();
  player.facing = DIR_RIGHT;
  decide(true);
  updateLamps();
  EXPECT_EQ(lamp.lit, 1);
  decide(false);
  // Count lamp clock steps until it goes out: 100 ticks of every 10th step.
  int steps = 0;
  for (; lamp.lit && steps < 5000; steps++) {
    hazardClocks.clockA++;
    updateLamps();
    if (steps == 500) {
      // Lit again while burning: starts over from 0.
      EXPECT_EQ(lamp.timer, 50);
      decide(true);
      updateLamps();
      EXPECT_EQ(lamp.timer, 0);
      decide(false);
    }
  }
  EXPECT_EQ(steps, 500 + 1000);
  EXPECT_EQ(lamp.timer, LAMP_OUT);
}

TEST_F(FloorGimmicks, ALitLampStandsStillWhileTimeIsStopped) {
  DungeonFixture d = walledDungeon();
  enter(d, TILE_LAMP);
  decide(true);
  updateLamps();
  decide(false);
  ASSERT_EQ(lamp.lit, 1);
  skillState.timeStopped = 1;
  for (int i = 0; i < 300; i++) {
    hazardClocks.clockA++;
    updateLamps();
  }
  EXPECT_EQ(lamp.timer, 0);
  skillState.timeStopped = 0;
  for (int i = 0; i < 300; i++) {
    hazardClocks.clockA++;
    updateLamps();
  }
  EXPECT_GT(lamp.timer, 0) << "burns again once time moves";
}

TEST_F(FloorGimmicks, TheLightSwitchTogglesOncePerStepOntoIt) {
  DungeonFixture d = walledDungeon();
  d.at(FLOOR, 10, 10) = TILE_LIGHT_SWITCH;
  loadFixture(d);
  standOn(FLOOR, 10, 9, DIR_RIGHT);
  resetFloorGimmicks();
  std::vector<int> seen;
  // On, stay, off, back on, stay.
  for (int column : {10, 10, 9, 10, 10, 11, 10}) {
    player.x = column * TILE_SIZE;
    updateLamps();
    seen.push_back(lightSwitch.on);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 0, 0, 0, 1}));
}

TEST_F(FloorGimmicks, ASwitchTogglesItsDoorFamilyThreeFramesAfterThePress) {
  struct Case {
    int switchCode, closedDoor, openDoor;
  } cases[] = {{TILE_SWITCH_SPECIAL, TILE_SPECIAL_DOOR, 0},
               {TILE_SWITCH_FIRST, TILE_DOOR_CLOSED_FIRST, TILE_DOOR_OPEN_FIRST},
               {TILE_SWITCH_FIRST + 2, TILE_DOOR_CLOSED_FIRST + 2, TILE_DOOR_OPEN_FIRST + 2},
               {TILE_SWITCH_FIRST + 9, TILE_DOOR_CLOSED_FIRST + 9, TILE_DOOR_OPEN_FIRST + 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switchCode);
    DungeonFixture d = walledDungeon();
    d.at(FLOOR, 20, 20) = c.closedDoor;
    if (c.openDoor) d.at(FLOOR, 20, 21) = c.openDoor;
    d.at(FLOOR, 20, 22) = c.switchCode == TILE_SWITCH_FIRST + 2 ? TILE_DOOR_CLOSED_FIRST + 3 : TILE_DOOR_CLOSED_FIRST + 2; // another family stays shut
    enter(d, c.switchCode);
    const MapCell& closed = dungeonMap.floors[FLOOR][20][20];
    const MapCell& open = dungeonMap.floors[FLOOR][20][21];
    const MapCell& other = dungeonMap.floors[FLOOR][20][22];
    // Walkable of the closed-family door, frame by frame: press on frame 0,
    // held for ten frames, then released and pressed again.
    std::vector<int> walk, inverse;
    for (int frame = 0; frame < 20; frame++) {
      decide(frame < 10 || frame >= 12);
      updateSwitches();
      walk.push_back(closed.walkable);
      if (c.openDoor) inverse.push_back(open.walkable);
      EXPECT_EQ(other.walkable, 0);
    }
    std::vector<int> expected = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(walk, expected);
    if (c.openDoor) {
      for (int& w : expected) w = 1 - w;
      EXPECT_EQ(inverse, expected);
    }
  }
}

TEST_F(FloorGimmicks, DoorFramesFollowAndDecideElsewhereDoesNotRearm) {
  DungeonFixture d = walledDungeon();
  d.at(FLOOR, 20, 20) = TILE_DOOR_CLOSED_FIRST + 4;
  d.at(FLOOR, 20, 21) = TILE_DOOR_OPEN_FIRST + 4;
  enter(d, TILE_SWITCH_FIRST + 4);
  const int k = 5;
  decide(true);
  for (int i = 0; i < 4; i++) updateSwitches();
  EXPECT_EQ(doors.open[k], 1);
  EXPECT_EQ(dungeonMap.switchTable[FLOOR][k].frame, 2);
  for (int i = 0; i < 8; i++) updateSwitches();
  EXPECT_EQ(doors.frame[k], 3);
  EXPECT_EQ(doors.invFrame[k], 0);
  // Decide released away from the switch keeps the latch: pressing again
  // back at the switch does nothing.
  standOn(FLOOR, 30, 30, DIR_RIGHT);
  decide(false);
  updateSwitches();
  standOn(FLOOR, 10, 10, DIR_RIGHT);
  decide(true);
  for (int i = 0; i < 6; i++) updateSwitches();
  EXPECT_EQ(doors.open[k], 1);
  // Entering the floor again shows its doors closed.
  resetFloorGimmicks();
  EXPECT_EQ(doors.open[k], 0);
  EXPECT_EQ(dungeonMap.floors[FLOOR][20][20].walkable, 0);
  EXPECT_EQ(dungeonMap.floors[FLOOR][20][21].walkable, 1);
}

TEST_F(FloorGimmicks, AChestOpensOnceInTheWholeGameAndShowsItsWindow) {
  DungeonFixture d = walledDungeon();
  d.at(FLOOR, 11, 10) = TILE_CHEST_FIRST + 10; // below: next to the player, not faced
  enter(d, TILE_CHEST_FIRST + 5);
  expedition.dungeon = 3;
  decide(true);
  updateChests();
  EXPECT_EQ(saveData.treasureFound[5], 1);
  EXPECT_EQ(saveData.treasureFound[10], 0) << "one chest per press";
  EXPECT_EQ(saveData.treasuresTaken[3], 1);
  EXPECT_EQ(treasureWindow.open, 1);
  EXPECT_EQ(treasureWindow.index, 5);
  EXPECT_EQ(player.floorEvent, EVENT_TREASURE);
  // Held, released and pressed again; then a later expedition: never again.
  treasureWindow.open = 0;
  player.floorEvent = EVENT_NORMAL;
  for (bool held : {true, false, true}) {
    decide(held);
    updateChests();
  }
  loadFixture(d);
  standOn(FLOOR, 10, 10, DIR_RIGHT);
  decide(false);
  updateChests();
  decide(true);
  updateChests();
  EXPECT_EQ(saveData.treasuresTaken[3], 1);
  EXPECT_EQ(treasureWindow.open, 0);
  EXPECT_EQ(player.floorEvent, EVENT_NORMAL);
  // The other chest, with the opened one out of reach, opens as its own.
  standOn(FLOOR, 12, 10, DIR_UP);
  decide(false);
  updateChests();
  decide(true);
  updateChests();
  EXPECT_EQ(saveData.treasureFound[10], 1);
  EXPECT_EQ(saveData.treasuresTaken[3], 2);
  EXPECT_EQ(treasureWindow.index, 10);
}
