// Walking, the direction keys, slide floors and the camera on hand-made floors.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/dungeon_fixture.h"
#include "ui/actions.h"

namespace {

// One frame of the player's part of play: keys and walking, the tile rules
// (which push the player out of walls), then the slide floors.
void frame(int bits) {
  inputBits = bits;
  movePlayer();
  updateTileInteractions(0);
  updateSlideFloor();
}

class Movement : public testing::Test {
protected:
  void SetUp() override {
    setDefaultKeyBindings();
    expedition = ExpeditionState{};
    dungeonGauge.exhausted = 0;
    dungeon = walledDungeon();
  }
  DungeonFixture dungeon;
};

} // namespace

TEST_F(Movement, ANewDirectionTakesOverAndTheHeldOneComesBack) {
  loadFixture(dungeon);
  standOn(1, 10, 10);
  frame(INPUT_UP);
  EXPECT_EQ(player.facing, DIR_UP);
  int y = player.y;
  frame(INPUT_UP);
  EXPECT_EQ(player.y, y - 3) << "three pixels a frame at normal speed";
  frame(INPUT_UP | INPUT_RIGHT);
  EXPECT_EQ(player.facing, DIR_RIGHT) << "the newly pressed key turns at once";
  int x = player.x;
  frame(INPUT_UP | INPUT_RIGHT);
  EXPECT_EQ(player.x, x + 3);
  frame(INPUT_UP);
  EXPECT_EQ(player.facing, DIR_UP) << "releasing right gives the turn back to up";
  frame(0);
  EXPECT_EQ(player.moving, 0);
}

TEST_F(Movement, WalkingIntoAWallIsPushedBackOut) {
  loadFixture(dungeon);
  standOn(1, 10, 1, DIR_LEFT);
  for (int i = 0; i < 30; i++) frame(INPUT_LEFT);
  // The left wall is column 0; the player's left probes stay in column 1.
  EXPECT_GE(player.x + 12, TILE_SIZE);
  EXPECT_TRUE(probeCell(PROBE_UPPER_LEFT).walkable);
  EXPECT_TRUE(probeCell(PROBE_LOWER_LEFT).walkable);
}

TEST_F(Movement, IceSlidesUntilBlockedAndOnlyThenTurns) {
  for (int c = 5; c <= 12; c++) dungeon.at(1, 10, c) = TILE_SLIDE_STRAIGHT;
  dungeon.at(1, 10, 13) = TILE_WALL_SET_0 + 1; // a wall ends the ice
  loadFixture(dungeon);
  standOn(1, 10, 5, DIR_RIGHT);
  updateSlideFloor();
  ASSERT_EQ(player.slideFloor, 97);
  int lastX = player.x;
  for (int i = 0; i < 120; i++) {
    frame(i < 20 ? INPUT_DOWN : 0); // keys are ignored while the way is free
    if (i < 20) {
      EXPECT_EQ(player.facing, DIR_RIGHT);
    }
    lastX = player.x;
  }
  // Stopped against the wall at column 13, still on the ice.
  EXPECT_LT(lastX + 24, 13 * TILE_SIZE);
  EXPECT_GE(lastX, 11 * TILE_SIZE);
  EXPECT_EQ(player.slideFloor, 97);
  frame(INPUT_UP);
  EXPECT_EQ(player.facing, DIR_UP) << "blocked ahead: the keys count again";
}

TEST_F(Movement, SteerableSlideAlwaysMovesButTurns) {
  for (int r = 5; r <= 20; r++)
    for (int c = 5; c <= 20; c++) dungeon.at(1, r, c) = TILE_SLIDE_STEERABLE;
  loadFixture(dungeon);
  standOn(1, 10, 10, DIR_RIGHT);
  updateSlideFloor();
  int x = player.x;
  frame(0);
  EXPECT_EQ(player.x, x + 3) << "moves with no key held";
  frame(INPUT_DOWN);
  EXPECT_EQ(player.facing, DIR_DOWN);
}

TEST_F(Movement, ScrollBandMovesTheViewAndTheEdgesClamp) {
  loadFixture(dungeon);
  standOn(1, 10, 14, DIR_RIGHT);
  // x = 448: inside the right band (430 and more) while the floor's right
  // edge is off screen: the view moves with the player, which keeps its
  // place on the screen.
  int x = player.x, cx = camera.x;
  frame(INPUT_RIGHT);
  EXPECT_EQ(player.x, x + 3);
  EXPECT_EQ(camera.x, cx + 3);
  EXPECT_EQ(screenX(player.x), 448);

  // With the right edge on screen the player walks on and stops at 604.
  camera.x = 1920 - 640;
  ASSERT_EQ(screenX(cellLeft(59)), 608);
  player.x = camera.x + 590;
  for (int i = 0; i < 20; i++) frame(INPUT_RIGHT);
  EXPECT_LE(screenX(player.x), 604);
  EXPECT_EQ(camera.x, 1920 - 640) << "no scroll past the edge";

  // Up: the top edge on screen clamps at -16; left: at 0.
  standOn(1, 1, 1, DIR_UP);
  player.y = -10;
  scrollView();
  EXPECT_EQ(player.y, -10);
  player.y = -20;
  scrollView();
  EXPECT_EQ(player.y, -16);
  player.facing = DIR_LEFT;
  player.x = -5;
  scrollView();
  EXPECT_EQ(player.x, 0);
  // Down: the band starts at 288 while the bottom edge is off screen.
  player.facing = DIR_DOWN;
  player.y = 300;
  scrollView();
  EXPECT_EQ(player.y, 300);
  EXPECT_EQ(screenY(player.y), 297);
  EXPECT_EQ(camera.y, 3);
}

TEST_F(Movement, CellLookupsOffTheGridAreSolidAndKeepNoWrites) {
  loadFixture(dungeon);
  standOn(1, 10, 10);
  MapCell& outside = cellAt(-100, -100);
  EXPECT_EQ(outside.walkable, 0);
  outside.walkable = 1;
  outside.code = TILE_CLEARED;
  EXPECT_EQ(cellAt(5000, 5000).walkable, 0) << "a write to the off-grid cell is forgotten";
  EXPECT_EQ(cellAtGrid(60, 0).walkable, 0);
  EXPECT_EQ(cellAtGrid(0, -1).walkable, 0);
  // The outer ring itself is the floor's own cells.
  EXPECT_EQ(&cellAtGrid(0, 0), &dungeonMap.floors[1][0][0]);
}

TEST_F(Movement, CornerCorrections) {
  // Each case puts one corner probe into a single wall cell at (10, 10) and
  // checks where the correction leaves the player.
  struct Case {
    const char* name;
    int x, y, facing;
    int expectX, expectY;
  } cases[] = {
      // Upper-left probe (x + 12, y + 22) inside the wall, facing down: pushed down.
      {"upper left, facing down", 10 * 32 + 32 - 12 - 4, 10 * 32 + 20 - 22, DIR_DOWN, 10 * 32 + 32 - 16, 10 * 32 + 10},
      // Upper-right probe (x + 24, y + 22), facing left: pushed left of the wall.
      {"upper right, facing left", 10 * 32 - 24 + 4, 10 * 32 + 20 - 22, DIR_LEFT, 10 * 32 - 25, 10 * 32 + 20 - 22},
      // Lower-left probe (x + 12, y + 45), facing up: pushed up above the wall.
      {"lower left, facing up", 10 * 32 + 32 - 12 - 4, 10 * 32 + 4 - 45, DIR_UP, 10 * 32 + 32 - 16, 10 * 32 - 46},
      // Lower-right probe (x + 24, y + 45)...
      // ... and facing right: pushed up, then left of the wall.
      {"lower right, facing right", 10 * 32 - 24 + 4, 10 * 32 + 4 - 45, DIR_RIGHT, 10 * 32 - 25, 10 * 32 - 46},
  };
  dungeon.at(1, 10, 10) = TILE_WALL_SET_0 + 1;
  loadFixture(dungeon);
  for (const Case& c : cases) {
    standOn(1, 20, 20, c.facing);
    player.x = c.x;
    player.y = c.y;
    updateTileInteractions(0);
    EXPECT_EQ(player.x, c.expectX) << c.name;
    EXPECT_EQ(player.y, c.expectY) << c.name;
    for (Probe p : {PROBE_UPPER_LEFT, PROBE_UPPER_RIGHT, PROBE_LOWER_LEFT, PROBE_LOWER_RIGHT})
      EXPECT_TRUE(probeCell(p).walkable) << c.name;
  }
}
