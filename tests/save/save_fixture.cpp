/*
 * Reads and writes whole files as byte vectors, gets and puts 32-bit numbers in them low byte
 * first, and gives each test a temporary directory. SetUp stores the old directory and newMarks,
 * and TearDown puts both back.
 */
#include "save/save_fixture.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

std::vector<uint8_t> readBytes(const std::string& path) {
  // A file that can't be opened gives an empty vector, just like an empty file.
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int32_t le32(const std::vector<uint8_t>& b, size_t off) {
  // The top byte is shifted as unsigned, since a byte of 0x80 or more would overflow an int.
  return static_cast<int32_t>(b.at(off) | (b.at(off + 1) << 8) | (b.at(off + 2) << 16) |
                              (static_cast<uint32_t>(b.at(off + 3)) << 24));
}

void putLe32(std::vector<uint8_t>& b, size_t off, int32_t v) {
  for (int i = 0; i < 4; ++i) b.at(off + i) = (static_cast<uint32_t>(v) >> (8 * i)) & 0xff;
}

void SaveDirTest::SetUp() {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldDir = cwd;
  char templ[] = "/tmp/fennrow_test_XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  dir = templ;
  ASSERT_EQ(chdir(dir.c_str()), 0);
  oldMarks = newMarks;
  newMarks = NewMarks{};
}

void SaveDirTest::TearDown() {
  newMarks = oldMarks;
  // Steps out before deleting, so the process isn't left in a removed directory.
  ASSERT_EQ(chdir(oldDir.c_str()), 0);
  std::filesystem::remove_all(dir);
}
