// The Tiled project of the default content against the floors it was made
// from: every one of the 84 floors goes CSV -> Tiled map -> CSV to the same
// bytes, through the generator and fennrow-map both ways; every tile an
// author can place shows something; and what the importer writes passes the
// floor check when the dungeon is whole and names the cell when it is not.
#include "map_support.h"
#include "tmx.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "support/pictures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace maptest;

namespace {

constexpr int DUNGEONS = 6;

std::string csvPath(int layer, int d, int f) { return mapFilePath(CONTENT.c_str(), layer, d, f); }
fs::path tmxPath(int d, int f) { return PROJECT / ("map" + floorName(d, f) + ".tmx"); }
fs::path tsxPath(int d) { return PROJECT / ("dungeon" + std::to_string(d) + ".tsx"); }

class TiledProject : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(tmxPath(5, 13))) << "the Tiled project is not built: " << PROJECT;
    scratch = scratchDir(testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(scratch); }
  fs::path scratch;
};

} // namespace

TEST_F(TiledProject, EveryFloorImportsBackToItsOwnBytes) {
  // A whole content map folder to import into, so the floor check sees
  // every dungeon complete.
  fs::copy(CONTENT / "map", scratch / "map");
  int same = 0;
  for (int d = 0; d < DUNGEONS; d++)
    for (int f = 0; f < FLOOR_COUNT; f++) {
      SCOPED_TRACE("floor " + floorName(d, f));
      // Gone first, so that what is compared is what the import wrote.
      fs::remove(mapFilePath(scratch.c_str(), MAP_FRONT, d, f));
      fs::remove(mapFilePath(scratch.c_str(), MAP_BACK, d, f));
      ToolRun r = run(quote(MAP_TOOL) + " import " + quote(tmxPath(d, f)) + " --into " + quote(scratch), scratch);
      EXPECT_EQ(r.status, 0) << r.out << r.err;
      EXPECT_EQ(r.out, "") << "the floor check of a default floor found problems";
      const bool front = readFile(mapFilePath(scratch.c_str(), MAP_FRONT, d, f)) == readFile(csvPath(MAP_FRONT, d, f));
      const bool back = readFile(mapFilePath(scratch.c_str(), MAP_BACK, d, f)) == readFile(csvPath(MAP_BACK, d, f));
      EXPECT_TRUE(front && back);
      same += front && back;
    }
  EXPECT_EQ(same, 84);
  std::printf("round trip CSV -> TMX -> CSV: %d of 84 floors give the same bytes\n", same);
}

TEST_F(TiledProject, ExportWritesTheSameMapsAsTheGenerator) {
  for (int d = 0; d < DUNGEONS; d++)
    for (int f = 0; f < FLOOR_COUNT; f++) {
      SCOPED_TRACE("floor " + floorName(d, f));
      const fs::path out = PROJECT.parent_path() / "tiled-export-check" / ("map" + floorName(d, f) + ".tmx");
      fs::create_directories(out.parent_path());
      ToolRun r = run(quote(MAP_TOOL) + " export " + quote(CONTENT) + " " + floorName(d, f) + " " + quote(tsxPath(d)) +
                      " " + quote(out),
                  scratch);
      ASSERT_EQ(r.status, 0) << r.out << r.err;
      std::string mine = readFile(out), generated = readFile(tmxPath(d, f));
      // The only difference: the tileset's path, relative to each map's folder.
      const std::string there = "source=\"dungeon" + std::to_string(d) + ".tsx\"";
      const std::string here = "source=\"../tiled/dungeon" + std::to_string(d) + ".tsx\"";
      ASSERT_NE(mine.find(here), std::string::npos);
      mine.replace(mine.find(here), here.size(), there);
      EXPECT_EQ(mine, generated);
      // And what export wrote reads back to the floor.
      FloorLayers floor;
      std::vector<std::string> errors;
      ASSERT_TRUE(readTmxFile(out.string(), floor, errors)) << errors[0];
      EXPECT_EQ(mapCsvText(floor.front), readFile(csvPath(MAP_FRONT, d, f)));
      EXPECT_EQ(mapCsvText(floor.back), readFile(csvPath(MAP_BACK, d, f)));
      EXPECT_EQ(floor.dungeon, d);
      EXPECT_EQ(floor.floor, f);
    }
  fs::remove_all(PROJECT.parent_path() / "tiled-export-check");
}

// Every tile an author can pick shows something on its own: a picture, or a
// label for the codes the game draws nothing for. Plain floor alone is
// see-through, since the back layer shows there. Each dungeon's tileset has
// its own walls and floors and not another dungeon's.
TEST_F(TiledProject, EveryPlaceableTileShowsAndEachDungeonHasItsOwnWalls) {
  int wallSetOfDungeon[DUNGEONS];
  for (int d = 0; d < DUNGEONS; d++) {
    SCOPED_TRACE("dungeon " + std::to_string(d));
    TilesetCodes set;
    std::vector<std::string> errors;
    ASSERT_TRUE(readTilesetFile(tsxPath(d).string(), set, errors)) << errors[0];
    const pictures::Picture sheet = pictures::readPng(PROJECT / ("dungeon" + std::to_string(d) + ".png"));
    ASSERT_EQ(sheet.w, TILESET_COLUMNS * 32);
    int tiles = 0, walls = 0;
    wallSetOfDungeon[d] = -1;
    for (size_t id = 0; id < set.layer.size(); id++) {
      if (set.layer[id] == TILE_LAYER_NONE) continue;
      tiles++;
      const int code = set.code[id];
      EXPECT_TRUE(isKnownCode(set.layer[id], code)) << "tile " << id;
      if (set.layer[id] == TILE_LAYER_FRONT && isWallSetPiece(code)) {
        walls++;
        EXPECT_TRUE(wallSetOfDungeon[d] < 0 || wallSetOfDungeon[d] == wallSetOf(code)) << "two wall sets";
        wallSetOfDungeon[d] = wallSetOf(code);
      }
      int opaque = 0;
      for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
          opaque += (sheet.at(static_cast<int>(id % TILESET_COLUMNS) * 32 + x, static_cast<int>(id / TILESET_COLUMNS) * 32 + y) >> 24) > 128;
      if (set.layer[id] == TILE_LAYER_FRONT && code == TILE_FLOOR)
        EXPECT_EQ(opaque, 0) << "plain floor hides the back layer";
      else
        EXPECT_GT(opaque, 20) << (set.layer[id] == TILE_LAYER_FRONT ? "front" : "back") << " code " << code
                              << " shows nothing to pick";
    }
    EXPECT_GT(tiles, 150);
    EXPECT_TRUE(walls == 8 || (d == DUNGEONS - 1 && walls > 0)) << walls << " wall pieces";
  }
  for (int d = 0; d < DUNGEONS - 1; d++)
    for (int o = 0; o < d; o++) EXPECT_NE(wallSetOfDungeon[d], wallSetOfDungeon[o]) << d << " and " << o;
}

// A floor an author broke (stairs up on the first floor) is written, and the
// floor check names the cell in the written file.
TEST_F(TiledProject, ImportReportsTheFloorCheckByFileRowAndColumn) {
  fs::copy(CONTENT / "map", scratch / "map");
  FloorLayers floor;
  std::vector<std::string> errors;
  ASSERT_TRUE(readTmxFile(tmxPath(0, 0).string(), floor, errors)) << errors[0];
  // Row 4, column 7 counted from 1; the check names it whatever stood there.
  floor.front[3 * 60 + 6] = TILE_STAIRS_UP;
  TilesetCodes set;
  ASSERT_TRUE(readTilesetFile(tsxPath(0).string(), set, errors));
  std::string text;
  ASSERT_TRUE(tmxText(floor, set, fs::absolute(tsxPath(0)).string(), "front", "back", text, errors));
  const fs::path broken = scratch / "broken.tmx";
  std::ofstream(broken, std::ios::binary) << text;
  ToolRun r = run(quote(MAP_TOOL) + " import " + quote(broken) + " --into " + quote(scratch), scratch);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const std::string front = mapFilePath(scratch.c_str(), MAP_FRONT, 0, 0);
  EXPECT_NE(r.out.find(front + ":4:7: "), std::string::npos) << r.out;
  EXPECT_EQ(readFile(front), mapCsvText(floor.front)) << "the floor is written all the same";
}

// A code the tileset has no tile for (one the game does not know, or another
// dungeon's wall) is named by file and cell, and no map is written.
TEST_F(TiledProject, ExportRefusesCodesTheTilesetHasNoTileFor) {
  fs::copy(CONTENT / "map", scratch / "map");
  const std::string front = mapFilePath(scratch.c_str(), MAP_FRONT, 0, 0);
  const std::string back = mapFilePath(scratch.c_str(), MAP_BACK, 0, 0);
  std::string text = readFile(front);
  text.replace(0, text.find(','), "89");  // set only by a skill during play
  text.replace(text.find('\n') + 1, 2, "160"); // row 2: dungeon 1's wall
  std::ofstream(front, std::ios::binary) << text;
  text = readFile(back);
  text.replace(0, text.find(','), "52");
  std::ofstream(back, std::ios::binary) << text;
  const fs::path out = scratch / "out.tmx";
  ToolRun r = run(quote(MAP_TOOL) + " export " + quote(scratch) + " 0-0 " + quote(tsxPath(0)) + " " + quote(out), scratch);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(front + ":1:1: front code 89 has no tile in tileset \"dungeon0\" (unknown code)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(front + ":2:1: front code 160 has no tile"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(back + ":1:1: back code 52 has no tile"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(out));
}
