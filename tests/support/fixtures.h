// Small fixtures shared by the test programs: temporary content roots, PNG
// and WAV files made on the spot, and running the replay runner.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio/sound_bank.h"
#include "platform/platform.h"
#include "support/headless_kit.h"

namespace fixtures {

namespace fs = std::filesystem;

// A fresh empty directory under the system temp folder.
inline fs::path tempDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("fennrow-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Writes a w x h PNG whose pixel (x, y) is colourAt(x, y) (ARGB).
template <typename F>
inline void writePng(const fs::path& path, int w, int h, F colourAt) {
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colourAt(x, y);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

inline void writeSolidPng(const fs::path& path, int w, int h, uint32_t argb) {
  writePng(path, w, h, [argb](int, int) { return argb; });
}

// Writes a 16-bit stereo 44.1 kHz WAV of the given length (a quiet tone).
inline void writeWav(const fs::path& path, int millis) {
  fs::create_directories(path.parent_path());
  const int rate = 44100, frames = rate * millis / 1000;
  std::vector<int16_t> data(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) data[2 * i] = data[2 * i + 1] = static_cast<int16_t>((i % 100) * 40 - 2000);
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  uint32_t bytes = static_cast<uint32_t>(data.size() * 2);
  o.write("RIFF", 4);
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 2);
  u32(o, rate);
  u32(o, rate * 4);
  u16(o, 4);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  o.write(reinterpret_cast<const char*>(data.data()), bytes);
}

// The two land tables the game needs at start-up: a start block with one
// plain block on each side, priced 100.
inline void writeLandTables(const fs::path& data) {
  fs::create_directories(data / "map");
  // Three rows of land and eight of water: the game takes no fewer than 11.
  std::ofstream(data / "map/result.csv") << ",0,\n0,S,0\n,0,\n" << std::string(8, '\n');
  std::ofstream(data / "map/result2.csv") << "0,100,0\n100,0,100\n0,100,0\n" << std::string(8, '\n');
}

inline std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A content root at data that reads the built content's files through
// links, without its save, so that the save folder the game makes is the
// test's own.
inline void linkContent(const fs::path& content, const fs::path& data) {
  fs::create_directories(data);
  for (const fs::directory_entry& e : fs::directory_iterator(content))
    if (e.path().filename() != "savedata") fs::create_symlink(e.path(), data / e.path().filename());
}

// The same with a map folder of its own whose files a test may replace, and
// no save.
inline void linkContentRoot(const fs::path& content, const fs::path& data) {
  fs::create_directories(data / "map");
  for (const fs::directory_entry& e : fs::directory_iterator(content)) {
    std::string name = e.path().filename().string();
    if (name != "savedata" && name != "map") fs::create_symlink(e.path(), data / name);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(content / "map"))
    fs::create_symlink(e.path(), data / "map" / e.path().filename());
}

struct ReplayResult {
  int status = -1;
  std::string output; // standard output
  std::string errors; // standard error
};

// Runs fennrow-replay on a content root with the given script text.
inline ReplayResult runReplay(const fs::path& data, const std::string& scriptText, int seed = 1,
                              const std::string& options = "") {
  fs::path script = data.parent_path() / (data.filename().string() + ".script");
  std::ofstream(script) << scriptText;
  fs::path out = data.parent_path() / (data.filename().string() + ".out");
  std::string cmd = std::string("'") + FENNROW_BINARY_DIR + "/fennrow-replay' --data '" + data.string() + "' --input '" +
                    script.string() + "' --seed " + std::to_string(seed) + " " + options + " > '" + out.string() + "' 2> '" +
                    out.string() + ".err'";
  ReplayResult r;
  int rc = std::system(cmd.c_str());
  r.status = WIFEXITED(rc) ? static_cast<int8_t>(WEXITSTATUS(rc)) : -1000;
  r.output = readFile(out);
  r.errors = readFile(out.string() + ".err");
  return r;
}

// The sound bank, made once per test program however many fixtures ask.
inline void startSoundBank() {
  if (!soundBank.seHandles) createSoundBank();
}

// The interface sounds started since the last call, each stopped once told:
// c cursor, d decide, x cancel, f failure.
inline std::string uiSoundsStarted() {
  std::string s;
  const int32_t handles[4] = {seCursor, seDecide, seCancel, seFailure};
  for (int i = 0; i < 4; i++)
    if (isSoundPlaying(handles[i]) == 1) {
      s += "cdxf"[i];
      stopSound(handles[i]);
    }
  return s;
}

// Gives the four interface sounds two-second fixture files under root, so
// tests can tell which one is sounding.
inline void loadFixtureUiSounds(const fs::path& root) {
  for (const char* name : {"cursor", "decide", "cancel", "failure"})
    writeWav(root / "resource" / (std::string(name) + ".wav"), 2000);
  seCursor = loadSound((root / "resource/cursor.wav").c_str());
  seDecide = loadSound((root / "resource/decide.wav").c_str());
  seCancel = loadSound((root / "resource/cancel.wav").c_str());
  seFailure = loadSound((root / "resource/failure.wav").c_str());
}

} // namespace fixtures
