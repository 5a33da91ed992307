// Camera placement on floor entry: the world moves, the player ends on screen.
#include <gtest/gtest.h>

#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/expedition_state.h"
#include "dungeon/player/player_state.h"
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
    int32_t x, y;               // player after placement
    int32_t endX, endY;         // player after centring
    int32_t originX, originY;   // cell (0, 0) after centring
  } cases[] = {
      {400, 100, 320, 100, -80, 0},       // a little right of the centre
      {1700, 100, 452, 100, -1248, 0},    // near the right edge: the edge stops at 640
      {100, 1000, 100, 264, 0, -736},     // lower down
      {100, 1800, 100, 392, 0, -1408},    // near the bottom: the edge stops at 480
      {320, 264, 320, 264, 0, 0},         // already placed
      {1600, 1664, 320, 264, -1280, -1400},
      {1601, 1665, 353, 257, -1248, -1408},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player at " << c.x << ", " << c.y);
    enterFloorThree();
    player.x = c.x;
    player.y = c.y;
    resetCamera();
    centreCameraX();
    centreCameraY();
    EXPECT_EQ(player.x, c.endX);
    EXPECT_EQ(player.y, c.endY);
    const FloorGrid& grid = dungeonMap.floors[3];
    EXPECT_EQ(grid[0][0].x, c.originX);
    EXPECT_EQ(grid[0][0].y, c.originY);
    // Everything on the floor moved with it, nothing elsewhere did.
    EXPECT_EQ(dungeonMap.backFloors[3][59][59].x, 59 * 32 + c.originX);
    EXPECT_EQ(dungeonMap.backFloors[3][59][59].y, 59 * 32 + c.originY);
    EXPECT_EQ(floorObjects.gears[0][0].x, 30 * 32 + c.originX);
    EXPECT_EQ(floorObjects.watchers[6][0].y, 40 * 32 + c.originY);
    EXPECT_EQ(dungeonMap.floors[2][0][0].x, 0);
  }
}

TEST(Camera, ResetCameraBringsBothLayersBackButNotTheObjects) {
  enterFloorThree();
  shiftWorld(-300, -200);
  EXPECT_EQ(floorObjects.walkers[1][0].x, 35 * 32 - 300);
  // Leaving and coming back: objects are created at their cells, the grid
  // still holds its old scroll until the camera is reset.
  releaseFloorObjects();
  createFloorObjects();
  resetCamera();
  EXPECT_EQ(dungeonMap.floors[3][0][0].x, 0);
  EXPECT_EQ(dungeonMap.floors[3][0][0].y, 0);
  EXPECT_EQ(dungeonMap.backFloors[3][10][20].x, 20 * 32);
  EXPECT_EQ(dungeonMap.backFloors[3][10][20].y, 10 * 32);
  EXPECT_EQ(floorObjects.walkers[1][0].x, 35 * 32);
  EXPECT_EQ(floorObjects.walkers[1][0].y, 40 * 32);
  releaseFloorObjects();
}
