// The game's loaders: relative paths, all 28 files, and the stop on a map the
// game cannot play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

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

namespace {

// Replaces one map file by what make puts at its path.
void replaceFile(const std::string& path, const std::function<void(const std::string&)>& make) {
  std::remove(path.c_str());
  make(path);
}

std::function<void(const std::string&)> text(const std::string& t) {
  return [t](const std::string& p) { writeTextFile(p, t); };
}

std::string allValues(int value) { return gridText(std::vector<int>(CELLS_PER_FLOOR, value)); }

} // namespace

// A file that cannot fill its floor stops the game as a missing one does,
// with the same window and what is true of the file; a floor the player
// could not arrive on stops it naming the floor that leads there.
TEST(MapLoadingDeathTest, HostileMapFilesStopTheGameSayingWhatIsWrong) {
  std::string half = allValues(TILE_FLOOR).substr(0, 30 * (MAP_SIZE * 2));
  const std::string random = "\x9e\x3a\x71\xc4\x28\xf0\x5d\x13\xb7\x66\x02\xe9\x4f\xa1\x8c\x35";
  struct Case {
    const char* name;
    int layer, floor;
    std::function<void(const std::string&)> make;
    const char* window; // the whole text of the window, as on stderr
  } cases[] = {
      {"a folder", MAP_FRONT, 5, [](const std::string& p) { std::filesystem::create_directory(p); },
       "入力ファイルオープンエラー: map//map0-5.csv is a folder, not a file"},
      {"a pipe", MAP_FRONT, 5, [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "入力ファイルオープンエラー: map//map0-5.csv is not a regular file \\(a pipe, socket or device\\)"},
      {"a dangling link", MAP_BACK, 13,
       [](const std::string& p) { std::filesystem::create_symlink("gone.csv", p); },
       "入力ファイルオープンエラー: map//backmap0-13.csv does not exist"},
      {"empty", MAP_FRONT, 5, text(""), "入力ファイルオープンエラー: map//map0-5.csv is empty"},
      {"a short floor", MAP_FRONT, 5, text("0,0,0,0,0,0,0,0,0,0,0,0\n"),
       "入力ファイルオープンエラー: map//map0-5.csv ends after 12 of the 3600 values a floor needs"},
      {"truncated at half", MAP_BACK, 2, text(half.substr(0, half.size() - 1)),
       "入力ファイルオープンエラー: map//backmap0-2.csv ends after 1799 of the 3600 values a floor needs"},
      {"random bytes", MAP_FRONT, 5, text(random),
       "入力ファイルオープンエラー: map//map0-5.csv ends after 0 of the 3600 values a floor needs"},
      {"too large", MAP_FRONT, 5, text(std::string(1100000, ',')),
       "入力ファイルオープンエラー: map//map0-5.csv is larger than 1 MiB, more than it can hold"},
      {"a huge number", MAP_FRONT, 7, text("99999999999," + allValues(TILE_FLOOR).substr(2)),
       "map//map0-7.csv:1:1: value \"99999999999\" is longer than three characters"},
      {"all -1 on the first floor", MAP_FRONT, 0, text(allValues(-1)),
       "map//map0-0.csv:0:0: no entry point: floor 0 needs a way out \\(1\\), where the expedition starts"},
      {"all -1 below stairs", MAP_FRONT, 5, text(allValues(-1)),
       "map//map0-4.csv:3:21: stairs down \\(3\\) lead to floor 5, which has no arrival point \\(1 or 2\\)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string root = makeTempDir();
    writeDungeon(makeValidDungeon(), root, 0);
    replaceFile(c.layer == MAP_FRONT ? frontPath(root, 0, c.floor) : backPath(root, 0, c.floor), c.make);
    std::string expected = std::string("^fennrow: ") + c.window + "\n$";
    inDirectory(root, [&] {
      if (c.layer == MAP_FRONT) {
        EXPECT_EXIT(loadMaps(0), testing::ExitedWithCode(1), expected);
      } else {
        loadMaps(0);
        EXPECT_EXIT(loadBackMaps(0), testing::ExitedWithCode(1), expected);
      }
    });
    std::filesystem::remove_all(root);
  }
}

// What the format allows still loads: a back layer of unknown codes draws
// tile 52 everywhere and changes nothing else; text after the 3,600th value
// is never read.
TEST(MapLoading, LenientFloorsStillLoad) {
  std::string root = makeTempDir();
  DungeonFixture d = makeValidDungeon();
  writeDungeon(d, root, 0);
  writeTextFile(backPath(root, 0, 6), allValues(-1));
  writeTextFile(frontPath(root, 0, 8), gridText(d.front[8]) + "garbage after the grid\x9e\n");
  inDirectory(root, [] {
    loadMaps(0);
    loadBackMaps(0);
  });
  for (int r = 0; r < MAP_SIZE; r++)
    for (int c = 0; c < MAP_SIZE; c++) {
      ASSERT_EQ(dungeonMap.backFloors[6][r][c].code, BACK_UNKNOWN);
      ASSERT_EQ(dungeonMap.floors[6][r][c].code, frontCodeOf(d.front[6][r * MAP_SIZE + c]).code);
    }
  EXPECT_EQ(dungeonMap.entryPoint[8].x, 2 * 32);
  std::filesystem::remove_all(root);
}
