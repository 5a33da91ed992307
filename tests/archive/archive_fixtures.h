// Shared fixtures for the archive tests: sample data of every kind the packer
// meets, temporary directories and little-endian writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Sample {
  std::string name;
  std::vector<uint8_t> data;
};

// Deterministic samples: empty, tiny, every byte value equally often, long
// runs, text, random, far repeats, long matches, a real PNG and a real WAV.
std::vector<Sample> archiveSamples();
// A real PNG (w x h, RGBA) and the pixels it holds.
std::vector<uint8_t> makePng(int w, int h, std::vector<uint32_t>* pixels = nullptr);
// A real 16-bit mono WAV and the samples it holds.
std::vector<uint8_t> makeWav(int frames, std::vector<int16_t>* samples = nullptr);
std::vector<uint8_t> randomBytes(size_t n, uint32_t seed);

// A fresh directory under /tmp, removed with everything in it on destruction.
struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
};
// Makes the working directory `dir` for the lifetime of the guard.
struct ChangeDir {
  std::string previous;
  explicit ChangeDir(const std::string& dir);
  ~ChangeDir();
};
void writeFile(const std::string& path, const std::vector<uint8_t>& data);
std::vector<uint8_t> readFileBytes(const std::string& path);
void makeDirs(const std::string& path);

void put16(std::vector<uint8_t>& v, size_t at, uint16_t x);
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x);
uint32_t get32(const std::vector<uint8_t>& v, size_t at);
