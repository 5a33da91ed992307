// The game's loaders: relative paths, all 28 files, and the stop on a map the
// game cannot play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "floor/map_fixture.h"

namespace {

// Runs f with the working directory at root, as the game runs in its content
// directory.
void inDirectory(const std::string& root, const std::function<void()>& f) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(root.c_str()), 0);
  f();
  ASSERT_EQ(chdir(previous), 0);
}

} // namespace

TEST(MapLoading, LoadsBothLayersOfEveryFloor) {
  std::string root = makeTempDir();
  DungeonFixture d = makeValidDungeon();
  d.at(13, 7, 8) = TILE_WAY_OUT; // a way out on the last floor, after its stairs up
  writeDungeon(d, root, 2);
  dungeonEventSeen = 1;
  dungeonMap.landingCount[4] = 7; // left over from an earlier expedition
  inDirectory(root, [] {
    loadMaps(2);
    loadBackMaps(2);
  });
  EXPECT_EQ(dungeonMap.entryPoint[0].x, 2 * 32);
  EXPECT_EQ(dungeonMap.entryPoint[13].x, 8 * 32);
  EXPECT_EQ(dungeonMap.entryPoint[13].y, 7 * 32);
  EXPECT_EQ(dungeonMap.returnPoint[12].x, 20 * 32);
  EXPECT_EQ(dungeonMap.landingCount[4], 1);
  EXPECT_EQ(dungeonMap.walkerSpawns[0].count[3], 2);
  EXPECT_EQ(dungeonMap.floors[1][30][10].code, TILE_DOOR_CLOSED_FIRST);
  EXPECT_EQ(dungeonMap.backFloors[3][5][6].code, BACK_SLIDE_STEERABLE);
  EXPECT_EQ(dungeonMap.backFloors[3][5][6].x, 6 * 32);
  EXPECT_EQ(dungeonEventSeen, 0);
  std::filesystem::remove_all(root);
}

TEST(MapLoadingDeathTest, MapsTheGameCannotPlayEndTheProcess) {
  struct Case {
    const char* name;
    std::function<void(DungeonFixture&, const std::string&)> breakIt;
    bool frontOnly; // the fault shows while reading the front layer
    const char* message;
  } cases[] = {
      {"missing front file",
       [](DungeonFixture&, const std::string& root) { std::remove(frontPath(root, 0, 5).c_str()); },
       true, "入力ファイルオープンエラー: map//map0-5.csv"},
      {"missing back file of the last floor",
       [](DungeonFixture&, const std::string& root) { std::remove(backPath(root, 0, 13).c_str()); },
       false, "入力ファイルオープンエラー: map//backmap0-13.csv"},
      {"value too long",
       [](DungeonFixture& d, const std::string& root) {
         d.at(6, 4, 4) = 1000;
         writeDungeon(d, root, 0);
       },
       true, "map//map0-6.csv:5:5: value \"1000\" is longer than three characters"},
      {"hole without landing points below",
       [](DungeonFixture& d, const std::string& root) {
         d.at(4, 30, 30) = TILE_FLOOR;
         writeDungeon(d, root, 0);
       },
       true, "map//map0-3.csv:31:31: hole \\(75\\) leads to floor 4, which has no landing point"},
      {"stairs up on the first floor",
       [](DungeonFixture& d, const std::string& root) {
         d.at(0, 9, 9) = TILE_STAIRS_UP;
         writeDungeon(d, root, 0);
       },
       true, "map//map0-0.csv:10:10: stairs up \\(2\\) on the first floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string root = makeTempDir();
    DungeonFixture d = makeValidDungeon();
    writeDungeon(d, root, 0);
    c.breakIt(d, root);
    inDirectory(root, [&] {
      if (c.frontOnly) {
        EXPECT_EXIT(loadMaps(0), testing::ExitedWithCode(1), c.message);
      } else {
        loadMaps(0); // the front layer is fine
        EXPECT_EXIT(loadBackMaps(0), testing::ExitedWithCode(1), c.message);
      }
    });
    std::filesystem::remove_all(root);
  }
}
