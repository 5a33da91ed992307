// Runs each test in a fresh empty directory with a NewMarks record, so the
// game's relative "savedata/" paths land there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "save/save_data.h"

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
int32_t le32(const std::vector<uint8_t>& b, size_t off);
void putLe32(std::vector<uint8_t>& b, size_t off, int32_t v);

class SaveDirTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  std::string oldDir;
  std::string dir;
  NewMarks& marks = newMarks;
  NewMarks oldMarks{};
};
