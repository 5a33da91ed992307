// The camera on floor entry and while scrolling: it alone moves, the floor
// and everything on it keep their floor pixels.
#include <gtest/gtest.h>

#include <vector>

#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/player_state.h"
#include "dungeon/tiles/cells.h"
#include "floor/map_fixture.h"

namespace {

// Floor 3 of the fixture, freshly loaded in both layers, entered in play.
void enterFloorThree() {
  releaseFloorObjects();
  DungeonFixture d = makeValidDungeon();
  resetFloorTables();
  std::vector<MapProblem> problems;
  for (int f = 2; f <= 3; f++) {
    std::string front = gridText(d.front[f]);
    std::string back = gridText(d.back[f]);
    parseMapText(front.data(), front.size(), "t.csv", MAP_FRONT, f, problems, nullptr);
    parseMapText(back.data(), back.size(), "t.csv", MAP_BACK, f, problems, nullptr);
  }
  expedition.currentFloor = 3;
  expedition.dungeonPhase = PHASE_PLAY;
  createFloorObjects();
}

} // namespace

TEST(Camera, CentringPutsThePlayerOnScreen) {
  struct Case {
    int32_t x, y;               // player after placement, floor pixels
    int32_t endX, endY;         // player on the screen after centring
    int32_t cameraX, cameraY;   // camera after centring
  } cases[] = {
      {400, 100, 320, 100, 80, 0},        // a little right of the centre
      {1700, 100, 452, 100, 1248, 0},     // near the right edge: the edge stops at 640
      {100, 1000, 100, 264, 0, 736},      // lower down
      {100, 1800, 100, 392, 0, 1408},     // near the bottom: the edge stops at 480
      {320, 264, 320, 264, 0, 0},         // already placed
      {1600, 1664, 320, 264, 1280, 1400},
      {1601, 1665, 353, 257, 1248, 1408},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player at " << c.x << ", " << c.y);
    enterFloorThree();
    player.x = c.x;
    player.y = c.y;
    moveCamera(500, 500); // left over from the floor before
    resetCamera();
    centreCameraX();
    centreCameraY();
    EXPECT_EQ(camera.x, c.cameraX);
    EXPECT_EQ(camera.y, c.cameraY);
    EXPECT_EQ(screenX(player.x), c.endX);
    EXPECT_EQ(screenY(player.y), c.endY);
    // Nothing on the floor moved, the player neither.
    EXPECT_EQ(player.x, c.x);
    EXPECT_EQ(player.y, c.y);
    EXPECT_EQ(&cellAt(0, 0), &dungeonMap.floors[3][0][0]);
    EXPECT_EQ(&backCellAt(59 * 32 + 31, 59 * 32 + 31), &dungeonMap.backFloors[3][59][59]);
    EXPECT_EQ(floorObjects.gears[0][0].x, 30 * 32);
  }
}

// Walking right across the floor: the view follows the player, and the
// cells of both layers and the objects keep exactly what they held.
TEST(Camera, ScrollingMovesTheCameraAlone) {
  enterFloorThree();
  resetCamera();
  std::vector<MapCell> front(&dungeonMap.floors[3][0][0], &dungeonMap.floors[3][0][0] + CELLS_PER_FLOOR);
  std::vector<BackCell> back(&dungeonMap.backFloors[3][0][0], &dungeonMap.backFloors[3][0][0] + CELLS_PER_FLOOR);
  const Gear gear = floorObjects.gears[0][0];
  const Walker walker = floorObjects.walkers[1][0];
  player.x = 448;
  player.y = 200;
  player.facing = DIR_RIGHT;
  player.speed = 3.0;
  for (int i = 0; i < 100; i++) {
    player.x += 3;
    scrollView();
  }
  EXPECT_EQ(camera.x, 300);
  EXPECT_EQ(camera.y, 0);
  EXPECT_EQ(player.x, 748);
  EXPECT_EQ(screenX(player.x), 448) << "the player keeps its place on the screen";
  for (int i = 0; i < CELLS_PER_FLOOR; i++) {
    const MapCell& f = (&dungeonMap.floors[3][0][0])[i];
    const BackCell& b = (&dungeonMap.backFloors[3][0][0])[i];
    ASSERT_TRUE(f.walkable == front[i].walkable && f.code == front[i].code) << "front cell " << i;
    ASSERT_EQ(b.code, back[i].code) << "back cell " << i;
  }
  EXPECT_EQ(floorObjects.gears[0][0].x, gear.x);
  EXPECT_EQ(floorObjects.walkers[1][0].x, walker.x);
  EXPECT_EQ(floorObjects.walkers[1][0].y, walker.y);
  releaseFloorObjects();
}

// Fractional steps truncate toward zero on the screen: above the screen's
// top edge that is not where truncating the floor position would put them.
TEST(Camera, FractionalStepsTruncateOnTheScreen) {
  struct Case {
    int32_t camera, from;
    double step;
    int32_t to;
  } cases[] = {
      {0, 100, 2.5, 102},    // on screen, both agree
      {10, 5, 2.5, 8},       // screen -5 + 2.5 = -2.5 truncates to -2; the floor's 7.5 would give 7
      {10, 5, -2.5, 3},      // screen -7.5 truncates to -7; the floor's 2.5 would give 2
      {100, 150, -17.65, 132},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera " << c.camera << ", from " << c.from << " by " << c.step);
    camera = Camera{c.camera, c.camera};
    EXPECT_EQ(truncatedStepX(c.from, c.step), c.to);
    EXPECT_EQ(truncatedStepY(c.from, c.step), c.to);
  }
  resetCamera();
}
