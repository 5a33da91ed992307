/*
 * Checks how the two map files become the land grids: one holds a character for each block's kind,
 * the other its price. The line parsers are tested on single rows first, then readLandTables on
 * real files, and last loadLandTables, which reads fixed paths under the current directory and
 * also fills the saved game. The parsers write straight into global grids, so tests set the cells
 * they rely on beforehand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "land/land_screen.h"
#include "land/land_tables.h"
#include "save/save_data.h"

namespace {

namespace fs = std::filesystem;

TEST(LandKindLine, EveryMapCharacterHasItsKind) {
  ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
  parseLandKindLine("S,0,1,2,3,a,h,4,7,i,8,,x,5,6,b\n", 4);
  // Plain numbers pin the value of each kind. The two hidden blocks, the empty cell and the
  // unknown "x" all give 3, but "i" and "8" also have their position recorded.
  const int32_t expected[16] = {4, 2, 0, 1, 5, 6, 13, 15, 18, 3, 3, 3, 3, 16, 17, 7};
  for (int c = 0; c < 16; c++) EXPECT_EQ(landKind[4][c], expected[c]) << c;
  EXPECT_EQ(ninthPlaceRow, 4);
  EXPECT_EQ(ninthPlaceCol, 9);
  EXPECT_EQ(finalGateRow, 4);
  EXPECT_EQ(finalGateCol, 10);
}

TEST(LandKindLine, LastNinthPlaceAndGateWin) {
  parseLandKindLine("i,8,0\n", 1);
  // The first line recorded row 1 for both marks; this one must replace the row and the column.
  parseLandKindLine("0,0,8,i\n", 2);
  EXPECT_EQ(ninthPlaceRow, 2);
  EXPECT_EQ(ninthPlaceCol, 3);
  EXPECT_EQ(finalGateRow, 2);
  EXPECT_EQ(finalGateCol, 2);
}

TEST(LandKindLine, SixteenCellsAtMost) {
  ninthPlaceRow = -1;
  parseLandKindLine(",,,,,,,,,,,,,,,1,i,i\n", 0); // 15 empty cells, then "1"
  EXPECT_EQ(landKind[0][14], LAND_NONE);
  EXPECT_EQ(landKind[0][15], LAND_LEVEL_UP);
  EXPECT_EQ(ninthPlaceRow, -1); // cells past the sixteenth are not looked at
}

TEST(LandKindLine, ShortLineLeavesTheRestNotLandAndStopsAtItsEnd) {
  char buf[64];
  std::memset(buf, 'a', sizeof buf);
  // The four bytes include the terminator. The "a" bytes behind it are a valid kind, so reading
  // too far would show up as land.
  std::memcpy(buf, "S,1", 4); // stale bytes after the terminator
  // Filled with land first, so the check proves that the missing cells are written as LAND_NONE
  // and not just left alone.
  for (int c = 0; c < 16; c++) landKind[3][c] = LAND_PLAIN;
  parseLandKindLine(buf, 3);
  EXPECT_EQ(landKind[3][0], LAND_START);
  EXPECT_EQ(landKind[3][1], LAND_LEVEL_UP);
  for (int c = 2; c < 16; c++) EXPECT_EQ(landKind[3][c], LAND_NONE) << c;
}

TEST(LandPriceLine, ReadsNumbersLikeAtoi) {
  parseLandPriceLine("10,,abc,12x, 40,-5,99999999999,7\r\n", 5);
  // Empty and non-numeric cells give 0, text after a number is dropped, and a number too large for
  // int stops at INT_MAX. The eight cells without an initializer are 0, as the cells missing from
  // the line must be.
  const int32_t expected[16] = {10, 0, 0, 12, 40, -5, INT_MAX, 7};
  for (int c = 0; c < 16; c++) EXPECT_EQ(landPrice[5][c], expected[c]) << c;
}

TEST(LandPriceLine, SeventeenthNumberIsIgnored) {
  std::string line;
  for (int c = 0; c < 17; c++) line += std::to_string(c + 1) + ",";
  // Row 10 is the last row, so a seventeenth price would land beyond the end of the grid.
  parseLandPriceLine(line.c_str(), 10);
  EXPECT_EQ(landPrice[10][0], 1);
  EXPECT_EQ(landPrice[10][15], 16);
}

class LandFiles : public testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("fennrow_land_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const char* name, const std::string& text) {
    fs::path p = dir / name;
    // Binary mode keeps line ends exactly as the test gives them.
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return p.string();
  }
  fs::path dir;
};

TEST_F(LandFiles, MissingFileIsNamedAndTablesKept) {
  std::string kinds = write("result.csv", "S,0\n");
  std::string missing = (dir / "none.csv").string();
  landKind[0][0] = LAND_PLAIN;
  // The result is the path that could not be opened, or null on success. The kinds file alone is
  // valid in the second call, yet its "S" must not reach the grid.
  EXPECT_EQ(std::string(readLandTables(missing.c_str(), kinds.c_str())), missing);
  EXPECT_EQ(std::string(readLandTables(kinds.c_str(), missing.c_str())), missing);
  EXPECT_EQ(landKind[0][0], LAND_PLAIN);
}

TEST_F(LandFiles, ReadsRowsAndBuildsTheNewGameTable) {
  std::string longLine(300, '9'); // one overlong row must not spill into the next
  // The long line is row 1 here and row 0 in the prices. If its remainder were read as a new line,
  // the rows after it would move down and the checks on them would fail.
  std::string kinds = write("result.csv", "0,S,0\n" + std::string("1,") + longLine + "\n0,0,S,i\n");
  std::string prices = write("result2.csv", longLine + "\n5,6,7\n");
  ASSERT_EQ(readLandTables(kinds.c_str(), prices.c_str()), nullptr);
  EXPECT_EQ(landKind[0][1], LAND_START);
  EXPECT_EQ(landKind[1][0], LAND_LEVEL_UP);
  EXPECT_EQ(landKind[2][2], LAND_START);
  EXPECT_EQ(ninthPlaceRow, 2);
  // An earlier test can leave a gate position behind, so reading the tables has to reset it.
  EXPECT_EQ(finalGateRow, -1); // this map has no last gate
  EXPECT_EQ(landPrice[1][0], 5);
  EXPECT_EQ(landPrice[1][2], 7);
  for (int r = 3; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      EXPECT_EQ(landKind[r][c], LAND_NONE);
      EXPECT_EQ(landPrice[r][c], 0);
    }
  int32_t table[LAND_ROWS][LAND_COLS];
  // The filler is neither 0 nor 1, so a cell that the copy skips fails the check.
  std::memset(table, 0x55, sizeof table);
  copyDefaultLandTable(table);
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      int32_t start = (r == 0 && c == 1) || (r == 2 && c == 2) ? 1 : 0;
      EXPECT_EQ(table[r][c], start) << r << "," << c;
      EXPECT_EQ(landOwned[r][c], start);
    }
}

} // namespace

namespace {

// A missing table ends the game at start-up with status 1 and names the file.
TEST_F(LandFiles, MissingTableEndsTheGameNamingIt) {
  fs::path old = fs::current_path();
  fs::create_directories(dir / "map");
  fs::current_path(dir);
  write("map/result.csv", "S\n");
  // The exit happens in a child process, so this test goes on and can try the other missing file.
  // The pattern is matched against the error output.
  EXPECT_EXIT(loadLandTables(), testing::ExitedWithCode(1), "map//result2\\.csv");
  fs::remove(dir / "map/result.csv");
  write("map/result2.csv", "0\n");
  EXPECT_EXIT(loadLandTables(), testing::ExitedWithCode(1), "map//result\\.csv");
  // The old directory is restored before TearDown deletes the one the test was working in.
  fs::current_path(old);
}

TEST_F(LandFiles, StartUpGivesTheSavedGameTheNewGameLand) {
  fs::path old = fs::current_path();
  fs::create_directories(dir / "map");
  fs::current_path(dir);
  write("map/result.csv", "0,0,S\n");
  write("map/result2.csv", "1,2,3\n");
  std::memset(&saveData, 0, sizeof saveData);
  // A leftover owned block that the new map does not start with; loading must clear it.
  saveData.town.resultTable[4][4] = 1;
  loadLandTables();
  fs::current_path(old);
  EXPECT_EQ(saveData.town.resultTable[0][2], 1);
  EXPECT_EQ(saveData.town.resultTable[4][4], 0);
  // The rate was 0 after the memset, so loading the tables sets it as well.
  EXPECT_DOUBLE_EQ(saveData.priceRate, 1.0);
}

} // namespace
