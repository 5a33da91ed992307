// The six dungeons' tiles in the default content: each builds with walls and
// floors of its own shape, not a colour swap of another's, and its walls
// stand clearly darker than its floors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "support/pictures.h"

namespace fs = std::filesystem;
using pictures::Picture;
using pictures::readPng;

namespace {

const fs::path RES = fs::path(FENNROW_PLAIN_CONTENT_DIR) / "resource";

// Block strip frames (8 a row) of each dungeon's wall top and face: wall sets
// 0..4, then the last dungeon's special tiles 240 and 241.
const int TOP[6] = {0, 8, 16, 24, 32, 43};
const int FACE[6] = {1, 9, 17, 25, 33, 44};
// Back strip frames of each dungeon's plain floor: groups 0..4, kind 0, and
// the last dungeon's kind 3 of the fifth group.
const int FLOOR[6] = {0, 8, 16, 24, 32, 35};

double luma(uint32_t p) { return 0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff); }

double meanLuma(const Picture& strip, int frame) {
  double sum = 0;
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) sum += luma(strip.at((frame % 8) * 32 + x, (frame / 8) * 32 + y));
  return sum / 1024;
}

// Where a tile's shapes are: the pixels that differ clearly in brightness
// from the one to their right or below. A colour swap keeps this mask.
std::vector<bool> edges(const Picture& strip, int frame) {
  std::vector<bool> e(31 * 31);
  const int x0 = (frame % 8) * 32, y0 = (frame / 8) * 32;
  for (int y = 0; y < 31; y++)
    for (int x = 0; x < 31; x++) {
      const double here = luma(strip.at(x0 + x, y0 + y));
      e[y * 31 + x] = std::abs(here - luma(strip.at(x0 + x + 1, y0 + y))) > 12 ||
                      std::abs(here - luma(strip.at(x0 + x, y0 + y + 1))) > 12;
    }
  return e;
}

// Shared edge pixels over all edge pixels of the two masks.
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); i++) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? double(both) / either : 1.0;
}

} // namespace

TEST(DungeonTiles, EachDungeonHasItsOwnWallShapesAndReadableWalls) {
  const Picture blocks = readPng(RES / "d_blo_02.png"), backs = readPng(RES / "d_blo_03.png");
  ASSERT_GT(blocks.w, 0);
  ASSERT_GT(backs.w, 0);
  for (int d = 0; d < 6; d++) {
    SCOPED_TRACE("dungeon " + std::to_string(d));
    const double floor = meanLuma(backs, FLOOR[d]);
    EXPECT_GT(floor - meanLuma(blocks, TOP[d]), 45) << "wall tops against the floor";
    EXPECT_GT(floor - meanLuma(blocks, FACE[d]), 35) << "wall faces against the floor";
    for (int o = 0; o < d; o++) {
      EXPECT_LT(overlap(edges(blocks, TOP[d]), edges(blocks, TOP[o])), 0.5) << "wall tops like dungeon " << o;
      EXPECT_LT(overlap(edges(blocks, FACE[d]), edges(blocks, FACE[o])), 0.5) << "wall faces like dungeon " << o;
      EXPECT_LT(overlap(edges(backs, FLOOR[d]), edges(backs, FLOOR[o])), 0.5) << "floors like dungeon " << o;
    }
  }
}
