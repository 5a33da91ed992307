// The floors against the real editor, Debian's Tiled run headless: it opens
// every map of the Tiled project and saves it again as a Tiled map and as
// its CSV export, and fennrow-map reads both back to the floor's own bytes.
// Tiled's map renderer (tmxrasterizer) draws the first floor, and the picture
// matches the game's own drawing of that floor on arrival, where the two draw
// the same things.
#include "map_support.h"
#include "tmx.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "support/fixtures.h"
#include "support/pictures.h"
#include "support/story_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;
using namespace maptest;

namespace {

constexpr int DUNGEONS = 6;
const fs::path SHOTS = BUILD / "tiled-shots";

bool installed(const std::string& program) { return !program.empty() && program.find("NOTFOUND") == std::string::npos; }

std::string csvPath(int layer, int d, int f) { return mapFilePath(CONTENT.c_str(), layer, d, f); }

int channelDiff(uint32_t a, uint32_t b) {
  int m = 0;
  for (int s = 0; s < 24; s += 8) m = std::max(m, std::abs(static_cast<int>((a >> s) & 0xff) - static_cast<int>((b >> s) & 0xff)));
  return m;
}

// The part of the screen both pictures draw alike: within `radius` of the
// player's cell, where the dungeon's vignette leaves the floor as drawn,
// clear of the HUD, without the player.
struct Region {
  int x0 = 48, y0 = 56, x1 = 592, y1 = 408;
  int px = 0, py = 0; // the player's cell on screen
  int radius = 10000;
  bool skip(int x, int y) const {
    const int dx = x - px - 16, dy = y - py - 16;
    return (x >= px - 16 && x < px + 48 && y >= py - 32 && y < py + 48) || dx * dx + dy * dy > radius * radius;
  }
};

// Share of the region's pixels that differ clearly between the shot and the
// floor picture seen from camera (cx, cy); every `step`th pixel.
double differing(const pictures::Picture& shot, const pictures::Picture& floor, int cx, int cy, const Region& r, int step) {
  int n = 0, off = 0;
  for (int y = r.y0; y < r.y1; y += step)
    for (int x = r.x0; x < r.x1; x += step) {
      if (r.skip(x, y)) continue;
      n++;
      off += channelDiff(shot.at(x, y), floor.at(cx + x, cy + y)) > 48;
    }
  return n ? double(off) / n : 1.0;
}

class TiledEditor : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(installed(FENNROW_TILED) && installed(FENNROW_TMXRASTERIZER))
        << "Debian's tiled is not installed (scripts/packages.d/tiled.txt lists it)";
    ASSERT_TRUE(fs::exists(PROJECT / "map5-13.tmx")) << "the Tiled project is not built";
    scratch = scratchDir(testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(scratch); }
  fs::path scratch;
};

} // namespace

TEST_F(TiledEditor, SavesEveryFloorAgainAndTheImporterReadsItBackUnchanged) {
  const fs::path tmxOut = scratch / "tmx", csvOut = scratch / "csv", root = scratch / "root";
  fs::create_directories(tmxOut);
  fs::create_directories(csvOut);
  fs::create_directories(root);
  fs::copy(CONTENT / "map", root / "map");
  int tmxSame = 0, csvSame = 0;
  for (int d = 0; d < DUNGEONS; d++)
    for (int f = 0; f < FLOOR_COUNT; f++) {
      const std::string name = "map" + floorName(d, f);
      SCOPED_TRACE(name);
      const std::string source = quote(PROJECT / (name + ".tmx"));
      ToolRun t = run(quote(FENNROW_TILED) + " --export-map tmx " + source + " " + quote(tmxOut / (name + ".tmx")), scratch);
      ASSERT_EQ(t.status, 0) << t.err;
      t = run(quote(FENNROW_TILED) + " --export-map csv " + source + " " + quote(csvOut / (name + ".csv")), scratch);
      ASSERT_EQ(t.status, 0) << t.err;

      // Tiled's map, read by the importer's reader.
      FloorLayers floor;
      std::vector<std::string> errors;
      ASSERT_TRUE(readTmxFile((tmxOut / (name + ".tmx")).string(), floor, errors)) << errors[0];
      const bool tmx = mapCsvText(floor.front) == readFile(csvPath(MAP_FRONT, d, f)) &&
                       mapCsvText(floor.back) == readFile(csvPath(MAP_BACK, d, f)) && floor.dungeon == d && floor.floor == f;
      EXPECT_TRUE(tmx);
      tmxSame += tmx;

      // Tiled's CSV export (a file per layer), through fennrow-map.
      fs::remove(mapFilePath(root.c_str(), MAP_FRONT, d, f));
      fs::remove(mapFilePath(root.c_str(), MAP_BACK, d, f));
      ToolRun m = run(quote(MAP_TOOL) + " import-csv " + quote(csvOut / (name + "_front.csv")) + " " +
                          quote(csvOut / (name + "_back.csv")) + " " + quote(PROJECT / ("dungeon" + std::to_string(d) + ".tsx")) +
                          " --into " + quote(root) + " --floor " + floorName(d, f),
                      scratch);
      EXPECT_EQ(m.status, 0) << m.out << m.err;
      const bool csv = readFile(mapFilePath(root.c_str(), MAP_FRONT, d, f)) == readFile(csvPath(MAP_FRONT, d, f)) &&
                       readFile(mapFilePath(root.c_str(), MAP_BACK, d, f)) == readFile(csvPath(MAP_BACK, d, f));
      EXPECT_TRUE(csv);
      csvSame += csv;
      // A front tile's id is its code, so Tiled's front layer export is a map file as it stands.
      EXPECT_EQ(readFile(csvOut / (name + "_front.csv")), readFile(csvPath(MAP_FRONT, d, f)));
    }
  std::printf("Tiled's re-export read back to the same floor: %d of 84 as maps, %d of 84 as CSV\n", tmxSame, csvSame);
  EXPECT_EQ(tmxSame, 84);
  EXPECT_EQ(csvSame, 84);
}

TEST_F(TiledEditor, RasterisedFirstFloorLooksLikeTheGamesDrawingOfIt) {
  fs::create_directories(SHOTS);
  const fs::path raster = SHOTS / "tmxrasterizer-map0-0.png", game = SHOTS / "game-map0-0.png";
  fs::remove(raster);
  fs::remove(game);
  ToolRun t = run(quote(FENNROW_TMXRASTERIZER) + " --no-smoothing " + quote(PROJECT / "map0-0.tmx") + " " + quote(raster), scratch);
  ASSERT_EQ(t.status, 0) << t.err;
  t = run(quote(FENNROW_TMXRASTERIZER) + " --no-smoothing " + quote(PROJECT / "map0-1.tmx") + " " +
              quote(SHOTS / "tmxrasterizer-map0-1.png"),
          scratch);
  ASSERT_EQ(t.status, 0) << t.err;

  // The game on arrival: a new game, the first dungeon, its title card and
  // first windows closed, the player on the way out.
  const fs::path data = scratch / "data";
  fixtures::linkContentRoot(CONTENT, data);
  fixtures::ReplayResult r =
      fixtures::runReplay(data, story::NEW_GAME_TO_TOWN + story::toDungeon() + story::ARRIVAL + "shot " + game.string() + "\n");
  ASSERT_EQ(r.status, 0) << r.errors;

  const pictures::Picture floor = pictures::readPng(raster), shot = pictures::readPng(game);
  ASSERT_EQ(floor.w, 60 * 32);
  ASSERT_EQ(floor.h, 60 * 32);
  ASSERT_EQ(shot.w, 640);

  // Where the view stands: the game centres it on the player at the way out.
  std::vector<int32_t> front;
  std::vector<std::string> errors;
  ASSERT_TRUE(readMapCsv(csvPath(MAP_FRONT, 0, 0), front, errors));
  const int exitCell = static_cast<int>(std::find(front.begin(), front.end(), TILE_WAY_OUT) - front.begin());
  ASSERT_LT(exitCell, 3600);
  const int ex = exitCell % 60 * 32, ey = exitCell / 60 * 32;
  Region region;
  double best = 2;
  int cx = 0, cy = 0;
  for (int y = std::clamp(ey - 264 - 64, 0, 1440); y <= std::clamp(ey - 264 + 64, 0, 1440); y++)
    for (int x = std::clamp(ex - 320 - 64, 0, 1280); x <= std::clamp(ex - 320 + 64, 0, 1280); x++) {
      region.px = ex - x;
      region.py = ey - y;
      double d = differing(shot, floor, x, y, region, 8);
      if (d < best) best = d, cx = x, cy = y;
    }
  region.px = ex - cx;
  region.py = ey - cy;
  const double whole = differing(shot, floor, cx, cy, region, 1);
  region.radius = 192;
  const double off = differing(shot, floor, cx, cy, region, 1);
  // The next floor seen from the same place, to show the measure tells floors apart.
  const pictures::Picture other = pictures::readPng(SHOTS / "tmxrasterizer-map0-1.png");
  ASSERT_EQ(other.w, 60 * 32);
  const double elsewhere = differing(shot, other, cx, cy, region, 1);

  // Side by side for a look: Tiled's picture of the same view, the game's.
  fixtures::writePng(SHOTS / "side-by-side-map0-0.png", 1280 + 8, 480, [&](int x, int y) -> uint32_t {
    if (x < 640) return 0xff000000u | floor.at(cx + x, cy + y);
    if (x < 648) return 0xffffffffu;
    return 0xff000000u | shot.at(x - 648, y);
  });
  std::printf("tmxrasterizer vs the game, floor 0-0 seen from (%d, %d): pixels that differ clearly: %.1f%% within "
              "192 pixels of the player, %.1f%% of the whole view below the HUD; floor 0-1 from there: %.1f%%; "
              "pictures in %s\n",
              cx, cy, 100 * off, 100 * whole, 100 * elsewhere, SHOTS.c_str());
  // What differs: the dungeon's vignette darkens the screen's edges, the
  // spikes and gimmicks animate in the game and stand at their first frame
  // in Tiled, the game draws its walkers over their labelled spawn cells,
  // and the chests' tops above their cells.
  EXPECT_LT(off, 0.05);
  EXPECT_LT(whole, 0.25);
  EXPECT_GT(elsewhere, 4 * off) << "the measure cannot tell this floor from another";
}
