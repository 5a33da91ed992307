// The default content: the generated root passes the content check, and the
// check reports the faults it exists for (a missing file, an image too small
// for its strips, a sound that does not decode, a broken land table).
#include "check.h"
#include "content.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The root the game runs in, and the plain tree it was packed from (the same
// directory when the build keeps the content unpacked).
const std::string GENERATED = std::string(FENNROW_BINARY_DIR) + "/content";
const std::string PLAIN = FENNROW_PLAIN_CONTENT_DIR;

bool mentions(const std::vector<std::string>& problems, const std::string& what) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& problems) {
  std::string s;
  for (auto& p : problems) s += p + "\n";
  return s;
}

// A private copy of the generated root that a test may damage.
struct ScratchRoot {
  fs::path dir;
  explicit ScratchRoot(const std::string& name) {
    dir = fs::temp_directory_path() / ("fennrow-content-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(PLAIN, dir, fs::copy_options::recursive);
  }
  ~ScratchRoot() { fs::remove_all(dir); }
  std::string file(const std::string& rel) const { return (dir / rel).string(); }
};

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

void writeSmallPng(const std::string& path, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

} // namespace

TEST(ContentCheck, GeneratedRootIsComplete) {
  for (const std::string& root : {GENERATED, PLAIN}) {
    std::vector<std::string> problems;
    EXPECT_EQ(checkContent(root, problems), 0) << root << "\n" << joined(problems);
  }
}

TEST(ContentCheck, ReportsEachKindOfFault) {
  struct Case {
    const char* name;
    std::function<void(const ScratchRoot&)> damage;
    const char* expected; // part of the problem line
  };
  const Case cases[] = {
      {"missing-image", [](const ScratchRoot& r) { fs::remove(r.file("resource/d_blo_01.png")); },
       "d_blo_01.png: missing"},
      {"small-strip", [](const ScratchRoot& r) { writeSmallPng(r.file("resource/d_chara_01.png"), 144, 240); },
       "d_chara_01.png: 144 x 240, needs at least 144 x 288"},
      {"missing-bust-up", [](const ScratchRoot& r) { fs::remove(r.file("resource/t_cha_bustup_12_25.png")); },
       "t_cha_bustup_12_25.png: missing"},
      {"bad-wav", [](const ScratchRoot& r) { writeFile(r.file("resource/money.wav"), "RIFF0000WAVEjunk"); },
       "money.wav"},
      {"bad-mp3", [](const ScratchRoot& r) { writeFile(r.file("resource/town.mp3"), std::string(4096, 'x')); },
       "town.mp3: not an MP3 file"},
      {"missing-music", [](const ScratchRoot& r) { fs::remove(r.file("resource/ｐanic.mp3")); },
       "ｐanic.mp3: missing"},
      {"no-start-block",
       [](const ScratchRoot& r) {
         std::ifstream in(r.file("map/result.csv"), std::ios::binary);
         std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         in.close();
         std::replace(s.begin(), s.end(), 'S', '0');
         writeFile(r.file("map/result.csv"), s);
       },
       "no start block S"},
      {"missing-prices", [](const ScratchRoot& r) { fs::remove(r.file("map/result2.csv")); }, "result2.csv: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchRoot root(c.name);
    c.damage(root);
    std::vector<std::string> problems;
    EXPECT_GT(checkContent(root.dir.string(), problems), 0);
    EXPECT_TRUE(mentions(problems, c.expected)) << joined(problems);
  }
}

TEST(ContentCheck, GamePathsNameOneFile) {
  EXPECT_EQ(resourceFile("resource//d_life.png"), "resource/d_life.png");
  EXPECT_EQ(resourceFile("resource\\t_bg_00.png"), "resource/t_bg_00.png");
  EXPECT_EQ(resourceFile("resource///dangeon_04_01.mp3"), "resource/dangeon_04_01.mp3");
  // Every image the table lists is written once, whatever spelling the game uses.
  std::map<std::string, int> seen;
  for (const ImageEntry& e : imageTable()) ++seen[resourceFile(e.path)];
  for (auto& [file, n] : seen) EXPECT_EQ(n, 1) << file;
}

TEST(LandTables, PricesClimbWithDistanceFromTown) {
  // Read both tables back as text: kinds (one character and a comma per cell) and prices.
  std::ifstream kf(PLAIN + "/map/result.csv"), pf(PLAIN + "/map/result2.csv");
  std::vector<std::string> kinds(LAND_ROWS);
  std::vector<std::vector<int>> prices(LAND_ROWS, std::vector<int>(LAND_COLS, 0));
  for (int r = 0; r < LAND_ROWS; ++r) {
    std::string line;
    ASSERT_TRUE(std::getline(kf, line));
    for (size_t p = 0; p < line.size() && (int)kinds[r].size() < LAND_COLS;)
      if (line[p] == ',') {
        kinds[r] += '.';
        ++p;
      } else {
        kinds[r] += line[p];
        p += 2;
      }
    ASSERT_TRUE(std::getline(pf, line));
    std::stringstream ss(line);
    std::string cell;
    for (int c = 0; c < LAND_COLS && std::getline(ss, cell, ','); ++c) prices[r][c] = std::stoi(cell);
  }
  auto priceOf = [&](char k) {
    for (int r = 0; r < LAND_ROWS; ++r)
      for (int c = 0; c < LAND_COLS; ++c)
        if (kinds[r][c] == k) return prices[r][c];
    return -1;
  };
  // Blocks next to the town are affordable after a first short expedition.
  for (int r = 0; r < LAND_ROWS; ++r)
    for (int c = 0; c < LAND_COLS; ++c) {
      if (kinds[r][c] == 'S' || kinds[r][c] == '.') continue;
      bool byTown = (r > 0 && kinds[r - 1][c] == 'S') || (r + 1 < LAND_ROWS && kinds[r + 1][c] == 'S') ||
                    (c > 0 && kinds[r][c - 1] == 'S') || (c + 1 < LAND_COLS && kinds[r][c + 1] == 'S');
      if (byTown) EXPECT_LE(prices[r][c], 500) << "row " << r << " column " << c;
    }
  // The gates open the dungeons in order, each dearer than the one before,
  // and the last gate is the dearest block of all.
  EXPECT_LT(priceOf('4'), priceOf('5'));
  EXPECT_LT(priceOf('5'), priceOf('6'));
  EXPECT_LT(priceOf('6'), priceOf('7'));
  EXPECT_LT(priceOf('7'), priceOf('8'));
  for (auto& row : prices) EXPECT_LE(*std::max_element(row.begin(), row.end()), priceOf('8'));
}
