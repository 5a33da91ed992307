/*
 * Makes the sample data for the archive tests and gives them small file helpers. The samples come
 * from fixed seeds and formulas, so a failure can be repeated with the same bytes. archiveSamples
 * gathers them, from an empty file to a picture and a sound. TempDir and ChangeDir undo their work
 * when they go out of scope; a ChangeDir declared after its TempDir is undone first, so the
 * process has left the folder before it is deleted.
 */
#include "archive_fixtures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A xorshift generator: the new state is also the result, so 1 gives 270369. The state must not be
// 0, which would stay 0 for good.
uint32_t nextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

} // namespace

std::vector<uint8_t> randomBytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  uint32_t s = seed | 1;
  for (auto& b : v) b = uint8_t(nextRandom(s) >> 7);
  return v;
}

std::vector<uint8_t> makePng(int w, int h, std::vector<uint32_t>* pixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_NE(s, nullptr);
  if (!s) return {};
  uint32_t seed = 99;
  for (int y = 0; y < h; ++y) {
    // Rows are found through pitch, since SDL may pad them beyond w pixels; the copy into pixels
    // below leaves such padding out.
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // A sprite-like picture: flat background, a gradient disc, a noisy band.
      int dx = x - w / 2, dy = y - h / 2;
      uint8_t r = 30, g = 60, b = 90, a = 0;
      // A disc of radius w / 3: for w = 96 the limit is 1024, which is 32 squared.
      if (dx * dx + dy * dy < (w * w) / 9) {
        r = uint8_t(x * 255 / w);
        g = uint8_t(y * 255 / h);
        b = 200;
        a = 255;
      }
      if (y > h * 3 / 4) {
        r = uint8_t(nextRandom(seed));
        a = 255;
      }
      // With the lowest byte first in memory this gives the order R, G, B, A of
      // SDL_PIXELFORMAT_RGBA32.
      row[x] = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }
  }
  if (pixels) {
    pixels->clear();
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      pixels->insert(pixels->end(), row, row + w);
    }
  }
  // Pixels take 4 bytes each, so 5 plus 4096 leaves room for PNG overhead. The memory stream
  // cannot grow, and the buffer is cut to the written length afterwards.
  std::vector<uint8_t> buf(size_t(w) * h * 5 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
  // The 0 leaves the stream open, so its position can still be read as the file's length.
  int rc = IMG_SavePNG_RW(s, rw, 0);
  EXPECT_EQ(rc, 0) << IMG_GetError();
  buf.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buf;
}

std::vector<uint8_t> makeWav(int frames, std::vector<int16_t>* samples) {
  std::vector<uint8_t> v(44 + size_t(frames) * 2);
  std::memcpy(v.data(), "RIFF", 4);
  put32(v, 4, uint32_t(v.size() - 8));
  std::memcpy(v.data() + 8, "WAVEfmt ", 8);
  put32(v, 16, 16);
  put16(v, 20, 1);      // PCM
  put16(v, 22, 1);      // mono
  put32(v, 24, 22050);
  put32(v, 28, 44100);
  put16(v, 32, 2);
  put16(v, 34, 16);
  std::memcpy(v.data() + 36, "data", 4);
  put32(v, 40, uint32_t(frames) * 2);
  uint32_t seed = 7;
  if (samples) samples->clear();
  for (int i = 0; i < frames; ++i) {
    // A decaying two-tone chime with a little noise, then silence.
    double t = i / 22050.0;
    // Sound fills the first two thirds: of 30000 frames, 20000 sound and 10000 are exact zeros.
    // The peak stays below 13032, within 16 bits.
    double env = i < frames * 2 / 3 ? std::exp(-3 * t) : 0.0;
    double x = env * (9000 * std::sin(2 * M_PI * 440 * t) + 4000 * std::sin(2 * M_PI * 660 * t));
    if (env > 0) x += int(nextRandom(seed) % 64) - 32;
    int16_t s = int16_t(std::lround(x));
    put16(v, 44 + size_t(i) * 2, uint16_t(s));
    if (samples) samples->push_back(s);
  }
  return v;
}

std::vector<Sample> archiveSamples() {
  std::vector<Sample> s;
  s.push_back({"empty.bin", {}});
  s.push_back({"one.bin", {0x41}});
  s.push_back({"tiny.txt", {'h', 'i', '!', '\n', 'h', 'i'}});
  std::vector<uint8_t> even;
  // 167 is odd, so b * 167 passes through all 256 values once in each row. Every byte value thus
  // occurs exactly 64 times, and byte counts alone give a compressor nothing to gain.
  for (int r = 0; r < 64; ++r)
    for (int b = 0; b < 256; ++b) even.push_back(uint8_t((b * 167 + r * 31) & 255));
  s.push_back({"every_byte_equally.bin", even});
  s.push_back({"zeros.bin", std::vector<uint8_t>(300000, 0)});
  std::vector<uint8_t> runs;
  // Run lengths vary from 1 up to at most 9000 (1, 38, 75 and so on), and every seventh run is of
  // 0xFF.
  for (int i = 0; i < 400; ++i) runs.insert(runs.end(), size_t(1 + i * 37 % 9000), uint8_t(i % 7 ? i : 0xFF));
  s.push_back({"runs.bin", runs});
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "row " + std::to_string(i % 97) + ", cell " + std::to_string(i * 7 % 13) + "\n";
  s.push_back({"table.csv", std::vector<uint8_t>(text.begin(), text.end())});
  s.push_back({"random.bin", randomBytes(200000, 1)});
  // The same random block twice, 300 KB apart: only a three-byte distance reaches.
  std::vector<uint8_t> far = randomBytes(20000, 2);
  std::vector<uint8_t> gap = randomBytes(300000, 3);
  std::vector<uint8_t> farRepeat = far;
  farRepeat.insert(farRepeat.end(), gap.begin(), gap.end());
  farRepeat.insert(farRepeat.end(), far.begin(), far.end());
  s.push_back({"far_repeat.bin", farRepeat});
  // Period-3 pattern: overlapping copies with distance 3 and lengths past one code.
  std::vector<uint8_t> pattern;
  for (int i = 0; i < 50000; ++i) pattern.push_back(uint8_t("abc"[i % 3]));
  s.push_back({"pattern.bin", pattern});
  s.push_back({"picture.png", makePng(96, 80)});
  s.push_back({"chime.wav", makeWav(30000)});
  return s;
}

TempDir::TempDir() {
  char tmpl[] = "/tmp/fennrow-archive-XXXXXX";
  char* p = mkdtemp(tmpl);
  EXPECT_NE(p, nullptr);
  path = p ? p : "/tmp";
}

TempDir::~TempDir() {
  // The prefix check spares /tmp itself, which is the path when mkdtemp failed.
  if (path.rfind("/tmp/fennrow-archive-", 0) == 0) {
    std::string cmd = "rm -rf '" + path + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path.c_str());
  }
}

ChangeDir::ChangeDir(const std::string& dir) {
  char buf[4096];
  previous = getcwd(buf, sizeof buf) ? buf : "/";
  EXPECT_EQ(chdir(dir.c_str()), 0);
}

ChangeDir::~ChangeDir() {
  if (chdir(previous.c_str()) != 0) std::fprintf(stderr, "could not return to %s\n", previous.c_str());
}

// A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
// failure.
void writeFile(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!data.empty()) ASSERT_EQ(std::fwrite(data.data(), 1, data.size(), f), data.size());
  std::fclose(f);
}

// A file that cannot be opened gives an empty result, just as an empty file does.
std::vector<uint8_t> readFileBytes(const std::string& path) {
  std::vector<uint8_t> v;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return v;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) v.insert(v.end(), buf, buf + n);
  std::fclose(f);
  return v;
}

void makeDirs(const std::string& path) {
  std::string cmd = "mkdir -p '" + path + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

void put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
  v[at] = uint8_t(x);
  v[at + 1] = uint8_t(x >> 8);
}

// Lowest byte first: 22050 is written as 22 56 00 00 in hex. The vector must already reach at + 4,
// since nothing here grows it.
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

uint32_t get32(const std::vector<uint8_t>& v, size_t at) {
  return uint32_t(v[at]) | uint32_t(v[at + 1]) << 8 | uint32_t(v[at + 2]) << 16 | uint32_t(v[at + 3]) << 24;
}
