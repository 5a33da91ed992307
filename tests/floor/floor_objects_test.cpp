// Run-time objects: created per floor entry from the spawn tables, released on
// leaving, alive flags kept for the expedition.
#include <gtest/gtest.h>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/records/expedition_state.h"
#include "floor/map_fixture.h"

namespace {

// Turns the fixture's front grids into map text, parses them into the spawn tables and checks the
// gears, walkers and watchers built from these on entering a floor. The object arrays last only
// until the floor is left, while the alive flags stay in the tables of dungeonMap, so a destroyed
// object is still destroyed on the next visit. Entering in PHASE_SETUP starts an expedition and
// brings them all back; PHASE_PLAY keeps the flags.
void loadFront(const DungeonFixture& d) {
  resetFloorTables();
  for (int f = 0; f < FLOOR_COUNT; f++) {
    std::string text = gridText(d.front[f]);
    std::vector<MapProblem> problems;
    parseMapText(text.data(), text.size(), "t.csv", MAP_FRONT, f, problems, nullptr);
  }
}

// The old arrays are released before new ones are made. Floor and phase must be set before
// createFloorObjects, which takes no arguments.
void enter(int32_t floor, int32_t phase) {
  releaseFloorObjects();
  expedition.currentFloor = floor;
  expedition.dungeonPhase = phase;
  createFloorObjects();
}

} // namespace

TEST(FloorObjects, EachKindStartsAtItsSpawnCellWithItsKindsValues) {
  DungeonFixture d = makeValidDungeon();
  // Five watchers of kind 6 side by side, one more than there are directions.
  for (int c = 0; c < 5; c++)
    d.at(5, 20, 10 + c) = TILE_WATCHER_FIRST + 6;
  loadFront(d);
  enter(3, PHASE_SETUP);
  // Floor 3: row 40 from column 30 holds 63, 64, 68, 69, 65, 66, 67, 40..46.
  const FloorObjects& o = floorObjects;
  for (int k = 0; k < GEAR_KINDS; k++)
    ASSERT_EQ(o.gearCount[k], 1);
  // Column 32 holds code 68, which becomes gear kind 2, at x 32 * 32 = 1024 and y 40 * 32 = 1280.
  const Gear& slowVertical = o.gears[2][0];
  EXPECT_EQ(slowVertical.x, 32 * 32);
  EXPECT_EQ(slowVertical.y, 40 * 32);
  EXPECT_EQ(slowVertical.speed, 3);
  EXPECT_EQ(slowVertical.width, 24);
  EXPECT_EQ(slowVertical.height, 24);
  EXPECT_EQ(slowVertical.direction, 0);
  EXPECT_EQ(o.gears[1][0].speed, 5);
  EXPECT_EQ(o.gears[1][0].height, 12);
  EXPECT_EQ(o.gears[1][0].direction, 1);
  EXPECT_EQ(o.gears[1][0].active, 1);
  ASSERT_EQ(o.walkerCount[0], 2);
  EXPECT_EQ(o.walkers[0][1].y, 41 * 32);
  EXPECT_EQ(o.walkers[0][0].speed, 1);
  EXPECT_EQ(o.walkers[2][0].speed, 2);
  EXPECT_EQ(o.walkers[2][0].frames[15], enemyFrames[15]);
  for (int k = 0; k < WATCHER_KINDS; k++)
    ASSERT_EQ(o.watcherCount[k], 1);
  // The watcher codes start at column 37, so kind 4 stands in column 41.
  EXPECT_EQ(o.watchers[4][0].x, (37 + 4) * 32);
  EXPECT_EQ(o.watchers[4][0].speed, 2);
  EXPECT_EQ(o.watchers[4][0].alive, 1);

  enter(5, PHASE_PLAY);
  ASSERT_EQ(o.watcherCount[6], 5);
  for (int n = 0; n < 5; n++)
    EXPECT_EQ(o.watchers[6][n].direction, n % 4);
  EXPECT_EQ(o.watchers[6][4].frames[0], enemyFrames[0]);
}

TEST(FloorObjects, FloorsWithoutObjectsHoldNoArraysAndLeavingReleasesThem) {
  loadFront(makeValidDungeon());
  enter(3, PHASE_SETUP);
  EXPECT_NE(floorObjects.walkers[1], nullptr);
  // Floor 0 has no spawns: the pointers must be null and not left over from floor 3.
  enter(0, PHASE_PLAY);
  for (int k = 0; k < GEAR_KINDS; k++)
    EXPECT_EQ(floorObjects.gears[k], nullptr);
  for (int k = 0; k < WALKER_KINDS; k++)
    EXPECT_EQ(floorObjects.walkers[k], nullptr);
  for (int k = 0; k < WATCHER_KINDS; k++) {
    EXPECT_EQ(floorObjects.watchers[k], nullptr);
    EXPECT_EQ(floorObjects.watcherCount[k], 0);
  }
  enter(3, PHASE_PLAY);
  releaseFloorObjects();
  EXPECT_EQ(floorObjects.walkers[1], nullptr);
  EXPECT_EQ(floorObjects.walkerCount[1], 0);
}

TEST(FloorObjects, DestroyedObjectsStayDestroyedUntilTheNextExpedition) {
  loadFront(makeValidDungeon());
  enter(3, PHASE_SETUP);
  // A skill destroys the second walker of kind 0 and the watcher of kind 2.
  dungeonMap.walkerSpawns[0].alive[3][1] = 0;
  // The flags are indexed by floor, then by spawn order within the kind.
  dungeonMap.watcherSpawns[2].alive[3][0] = 0;
  // The detour over floor 4 forces the arrays of floor 3 to be built anew from the tables.
  enter(4, PHASE_PLAY);
  enter(3, PHASE_PLAY);
  // The neighbours are checked too, so a flag that reached the wrong object would show.
  EXPECT_EQ(floorObjects.walkers[0][0].alive, 1);
  EXPECT_EQ(floorObjects.walkers[0][1].alive, 0);
  EXPECT_EQ(floorObjects.watchers[2][0].alive, 0);
  EXPECT_EQ(floorObjects.watchers[3][0].alive, 1);

  enter(3, PHASE_SETUP);
  EXPECT_EQ(floorObjects.walkers[0][1].alive, 1);
  // The setup phase resets the table itself, not just the new array, so later visits find the
  // walker alive as well.
  EXPECT_EQ(dungeonMap.walkerSpawns[0].alive[3][1], 1);
  EXPECT_EQ(floorObjects.watchers[2][0].alive, 1);
  releaseFloorObjects();
}
