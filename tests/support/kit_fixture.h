// Headless kit on virtual time, a throw-away content root per test, solid
// colour test images and scripted input for the modal loops.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "support/headless_kit.h"
#include "save/save_data.h"

// Colour of tile i of a generated test image: distinct per tile and image.
inline uint32_t tileColour(int image, int tile) {
  uint32_t r = 40 + (image * 37) % 200, g = 40 + (tile * 23) % 200, b = 60 + (image * 11 + tile * 7) % 180;
  return (r << 16) | (g << 8) | b;
}

// Writes a PNG of n tiles (w x h each, perRow per row), tile i filled with
// tileColour(image, i).
inline void writeTilePng(const std::string& path, int image, int n, int perRow, int w, int h) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int rows = (n + perRow - 1) / perRow;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * perRow, h * rows, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < n; ++i) {
    SDL_Rect r = {(i % perRow) * w, (i / perRow) * h, w, h};
    SDL_FillRect(s, &r, 0xff000000u | tileColour(image, i));
  }
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

inline uint32_t pixel(int x, int y) { return backBufferPixel(x, y) & 0xffffff; }

// Input for readPad, one entry per read; the window closes after the last.
struct ScriptedInput {
  std::vector<int> bits;
  std::vector<int> escape;
  size_t next = 0;
  // A pixel sampled after every present.
  int sampleX = 0, sampleY = 0;
  std::vector<uint32_t> samples;
};

inline int scriptedNext(int* bits, int* escape, void* user) {
  ScriptedInput& s = *static_cast<ScriptedInput*>(user);
  if (s.next >= s.bits.size()) return 0;
  *bits = s.bits[s.next];
  *escape = s.next < s.escape.size() ? s.escape[s.next] : 0;
  ++s.next;
  return 1;
}

inline void scriptedPresent(int, void* user) {
  ScriptedInput& s = *static_cast<ScriptedInput*>(user);
  s.samples.push_back(pixel(s.sampleX, s.sampleY));
}

// The kit is set up once per test program; each test gets a fresh working
// directory and its own input script.
class KitTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { startHeadlessKit(); }

  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir = cwd;
    char templ[] = "/tmp/fennrow_ui_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = templ;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    oldMarks = newMarks;
    newMarks = NewMarks{};
  }

  void TearDown() override {
    setReplayHooks(nullptr);
    newMarks = oldMarks;
    deleteAllImages();
    ASSERT_EQ(chdir(oldDir.c_str()), 0);
    std::filesystem::remove_all(dir);
  }

  // Keeps the back buffer as a picture in build/screenshots/.
  static void screenshot(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < SCREEN_H; y++)
      for (int x = 0; x < SCREEN_W; x++)
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0xff000000u | pixel(x, y);
    const std::filesystem::path out = std::filesystem::path(FENNROW_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    IMG_SavePNG(s, (out / name).c_str());
    SDL_FreeSurface(s);
  }

  // Routes readPad through script from now on.
  void script(ScriptedInput& s) {
    hooks = {scriptedNext, scriptedPresent, &s};
    setReplayHooks(&hooks);
  }

  std::string oldDir, dir;
  NewMarks& marks = newMarks;
  NewMarks oldMarks{};
  ReplayHooks hooks{};
};
