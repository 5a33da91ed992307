// Coins, speed panels, stairs and the way out on hand-made floors.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/records/tile_state.h"
#include "ui/actions.h"
#include "save/save_data.h"

namespace {

// Places the player on chosen cells and calls updateTileInteractions by hand, then reads what it
// left in expedition, player, exitLatches and saveData. Because standOn moves the player without
// an update, a cell counts as left only after an update somewhere else, and the tests of the
// stairs and the way out depend on that order. The number passed in is the dungeon, which decides
// the entry marked as cleared and whether the finale follows. Nothing here carries out a requested
// floor change, so tests clear the request themselves before the next step.
class TileRules : public testing::Test {
protected:
  void SetUp() override {
    freshExpedition();
    passive.moneyBonus = 0;
    dungeonEventSeen = 0;
    // The latches are global and remember the last visit, so one left set by another test would
    // keep stairs or the way out from acting.
    exitLatches.wayOut = exitLatches.downStairs = exitLatches.upStairs = 0;
    exitLatches.noticePending = exitLatches.noticeArmed = 0;
    dungeon = walledDungeon();
  }
  void TearDown() override { passive.moneyBonus = 0; }
  DungeonFixture dungeon;
};

} // namespace

TEST_F(TileRules, CoinsPayTheirValueOncePerCellAndOnePerFrame) {
  struct Case {
    // The bonus adds half, rounded down: 5 pays 7, not 7.5.
    int code, plain, withBonus;
  } cases[] = {{TILE_COIN_5, 5, 7},
               {TILE_COIN_10, 10, 15},
               {TILE_COIN_50, 50, 75},
               {TILE_COIN_100, 100, 150},
               {TILE_COIN_500, 500, 750}};
  for (const Case& c : cases) {
    for (int bonus = 0; bonus <= 1; bonus++) {
      // A plan of its own for each round, so that the fixture's floors stay free of coins for the
      // second part.
      DungeonFixture d = walledDungeon();
      d.at(1, 10, 10) = c.code;
      loadFixture(d);
      standOn(1, 10, 10);
      passive.moneyBonus = static_cast<uint8_t>(bonus);
      expedition.expeditionMoney = 0;
      updateTileInteractions(0);
      EXPECT_EQ(expedition.expeditionMoney, bonus ? c.withBonus : c.plain) << c.code;
      // The coin turns into a cleared, walkable cell, which is why the second update finds nothing
      // to pay.
      EXPECT_EQ(dungeonMap.floors[1][10][10].code, TILE_CLEARED);
      EXPECT_EQ(dungeonMap.floors[1][10][10].walkable, 1);
      updateTileInteractions(0);
      EXPECT_EQ(expedition.expeditionMoney, bonus ? c.withBonus : c.plain) << "a cell never pays twice";
    }
  }
  // Two coins in a row under the feet: both taken, one per frame.
  dungeon.at(1, 10, 10) = TILE_COIN_100;
  dungeon.at(1, 10, 11) = TILE_COIN_500;
  loadFixture(dungeon);
  standOn(1, 10, 10, DIR_RIGHT);
  // The loop above ends with the bonus on, which would turn 600 into 900.
  passive.moneyBonus = 0;
  expedition.expeditionMoney = 0;
  for (int i = 0; i < 12; i++) {
    inputBits = INPUT_RIGHT;
    movePlayer();
    int before = expedition.expeditionMoney;
    updateTileInteractions(0);
    // Taking both coins in one frame would add 600 and fail here.
    EXPECT_LE(expedition.expeditionMoney - before, 500);
  }
  EXPECT_EQ(expedition.expeditionMoney, 600);
}

TEST_F(TileRules, SpeedPanelsSetTheSpeedOnce) {
  dungeon.at(1, 10, 10) = TILE_SPEED_SLOW;
  dungeon.at(1, 10, 12) = TILE_SPEED_FAST;
  dungeon.at(1, 10, 14) = TILE_SPEED_NORMAL;
  loadFixture(dungeon);
  struct Case {
    int column;
    int state;
    double speed;
  } cases[] = {{10, TILE_SPEED_SLOW, 2.0}, {12, TILE_SPEED_FAST, 6.0}, {14, TILE_SPEED_NORMAL, 3.0}};
  for (const Case& c : cases) {
    standOn(1, 10, c.column);
    player.speedPanelState = c.state == TILE_SPEED_NORMAL ? TILE_SPEED_FAST : TILE_SPEED_NORMAL;
    updateTileInteractions(0);
    EXPECT_EQ(player.speedPanelState, c.state);
    EXPECT_DOUBLE_EQ(player.speed, c.speed);
  }
  // Exhausted (the dungeon-2 gauge), panels do nothing.
  standOn(1, 10, 12);
  dungeonGauge.exhausted = 1;
  updateTileInteractions(0);
  EXPECT_EQ(player.speedPanelState, TILE_SPEED_NORMAL);
}

TEST_F(TileRules, StairsActOncePerVisitAndArrivingOnThemDoesNothing) {
  loadFixture(dungeon);
  standOn(1, 2, 4);
  updateTileInteractions(0);
  EXPECT_EQ(expedition.floorExitRequested, 1);
  EXPECT_EQ(expedition.floorExitKind, EXIT_DOWN);
  // The floor below: arrival on its up stairs, with both latches still set.
  expedition.floorExitRequested = 0;
  standOn(2, 2, 2);
  updateTileInteractions(0);
  EXPECT_EQ(expedition.floorExitRequested, 0) << "the up stairs the player arrived on";
  // Off the stairs, then back on: they act.
  standOn(2, 5, 5);
  // This update away from the stairs releases the latches. Without it the return would look like
  // the same visit.
  updateTileInteractions(0);
  standOn(2, 2, 2);
  updateTileInteractions(0);
  EXPECT_EQ(expedition.floorExitRequested, 1);
  EXPECT_EQ(expedition.floorExitKind, EXIT_UP);
}

TEST_F(TileRules, StairsPastTheFirstAndLastFloorLeadNowhere) {
  struct Case {
    int floor, code;
    bool leads;
  } cases[] = {{0, TILE_STAIRS_UP, false},
               {13, TILE_STAIRS_DOWN, false},
               // The floors next to them are the last each way that lead on.
               {1, TILE_STAIRS_UP, true},
               {12, TILE_STAIRS_DOWN, true}};
  for (const Case& c : cases) dungeon.at(c.floor, 5, 5) = c.code;
  loadFixture(dungeon);
  for (const Case& c : cases) {
    exitLatches.downStairs = exitLatches.upStairs = 0;
    standOn(c.floor, 5, 5);
    expedition.floorExitRequested = 0;
    updateTileInteractions(0);
    EXPECT_EQ(expedition.floorExitRequested, c.leads ? 1 : 0) << c.floor;
  }
}

TEST_F(TileRules, StairsActFromTheFirstPixelOfAnyCornerOfThePlayer) {
  // The stairs down at row 2, column 4 cover x 128..159, y 64..95; the
  // corner probes lie 12 and 24 pixels in, 22 and 45 down. Each pair is the
  // last place short of the cell and the first one on it.
  struct Case {
    const char* side;
    int x, y;
    bool takes;
  } cases[] = {
      {"left, upper right corner", 103, 50, false},  {"left, upper right corner", 104, 50, true},
      {"right, upper left corner", 148, 50, false},  {"right, upper left corner", 147, 50, true},
      {"above, lower corners", 122, 18, false},      {"above, lower corners", 122, 19, true},
      {"below, upper corners", 122, 74, false},      {"below, upper corners", 122, 73, true},
      {"upper left, lower right corner", 103, 18, false}, {"upper left, lower right corner", 104, 19, true},
      {"lower right, upper left corner", 148, 74, false}, {"lower right, upper left corner", 147, 73, true},
  };
  loadFixture(dungeon);
  for (const Case& c : cases) {
    standOn(1, 8, 8);
    exitLatches.downStairs = exitLatches.upStairs = 0;
    player.x = c.x;
    player.y = c.y;
    expedition.floorExitRequested = 0;
    updateTileInteractions(0);
    EXPECT_EQ(expedition.floorExitRequested == 1 && expedition.floorExitKind == EXIT_DOWN, c.takes)
        << c.side << " at " << c.x << "," << c.y;
  }
}

TEST_F(TileRules, TheWayOutBeforeFloorFourOnlyWarns) {
  // Three floors reached is the most that only warns; the fourth lets the
  // party leave.
  for (int deepest : {1, 3}) {
    SCOPED_TRACE(deepest);
    SetUp();
    loadFixture(dungeon);
    // The expedition starts on the way out with the latch set: nothing.
    standOn(0, 2, 2);
    exitLatches.wayOut = 1;
    expedition.deepestFloorThisRun = deepest;
    updateTileInteractions(0);
    EXPECT_EQ(expedition.floorExitRequested, 0);
    EXPECT_EQ(expedition.leftStartCell, 0);
    // Off the cell and back: the notice is asked for once per visit.
    standOn(0, 6, 6);
    updateTileInteractions(0);
    EXPECT_EQ(expedition.leftStartCell, 1);
    EXPECT_EQ(exitLatches.noticeArmed, 1);
    standOn(0, 2, 2);
    updateTileInteractions(0);
    EXPECT_EQ(expedition.floorExitRequested, 0);
    EXPECT_EQ(exitLatches.noticePending, 1);
    EXPECT_EQ(exitLatches.wayOut, 1);
  }
}

TEST_F(TileRules, TheWayOutAfterFloorFourLeavesAndAfterTheEventClears) {
  loadFixture(dungeon);
  standOn(0, 6, 6);
  // Releases the way-out latch, so that the return counts as a new visit.
  updateTileInteractions(0);
  standOn(0, 2, 2);
  expedition.deepestFloorThisRun = 4;
  updateTileInteractions(0);
  EXPECT_EQ(expedition.floorExitRequested, 1);
  EXPECT_EQ(expedition.floorExitKind, EXIT_WAY_OUT);
  // Leaving by depth alone, with the event not seen, does not clear the dungeon.
  EXPECT_EQ(saveData.dungeonCleared[0], 0);

  // With the dungeon's event seen the way out clears the dungeon.
  expedition.floorExitRequested = 0;
  // Back below four, so that only the event can be the reason for the exit.
  expedition.deepestFloorThisRun = 1;
  dungeonEventSeen = 1;
  standOn(0, 2, 2);
  // The player has not been off the cell since the last exit, yet the way out acts again. The 2
  // selects the dungeonCleared entry.
  updateTileInteractions(2);
  EXPECT_EQ(expedition.floorExitRequested, 1);
  EXPECT_EQ(saveData.dungeonCleared[2], 1);
  EXPECT_EQ(exitLatches.clearTutorialPending, 1);

  // The last dungeon asks for the finale instead of a floor change.
  expedition.floorExitRequested = 0;
  endingRequested = 0;
  standOn(0, 2, 2);
  updateTileInteractions(5);
  EXPECT_EQ(expedition.floorExitRequested, 0);
  EXPECT_EQ(expedition.floorExitKind, EXIT_FINALE);
  EXPECT_EQ(expedition.finalExitTaken, 1);
  EXPECT_EQ(endingRequested, 1);
  // Both are global and would otherwise reach later tests.
  endingRequested = 0;
  exitLatches.clearTutorialPending = 0;
}
