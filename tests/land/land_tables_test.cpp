/*
 * Checks how the two text tables of the land, block kinds and prices, become landKind and
 * landPrice. Single lines go straight to the line parsers, whole files go through readLandTables,
 * and the start of the game goes through loadLandTables. The line parsers make something of
 * whatever they are given, while readLandTables refuses a land that cannot be played, says why in
 * a string and leaves the tables as they were. loadLandTables turns a refusal into an exit with
 * status 1, and otherwise fills the saved game's land. The tables are globals shared by the tests,
 * so values left by an earlier one must not be relied on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "land/land_screen.h"
#include "land/land_tables.h"
#include "save/save_data.h"

namespace {

namespace fs = std::filesystem;

TEST(LandKindLine, EveryMapCharacterHasItsKind) {
  // Cleared first, so that the positions checked below must come from this line.
  ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
  parseLandKindLine("S,0,1,2,3,a,h,4,7,i,8,,x,5,6,b\n", 4);
  // The "i" in column 9 and the "8" in column 10 read as 3, the same as water: these blocks start
  // hidden and just their positions are noted. An empty cell and the unknown "x" give 3 as well.
  const int32_t expected[16] = {4, 2, 0, 1, 5, 6, 13, 15, 18, 3, 3, 3, 3, 16, 17, 7};
  for (int c = 0; c < 16; c++) EXPECT_EQ(landKind[4][c], expected[c]) << c;
  EXPECT_EQ(ninthPlaceRow, 4);
  EXPECT_EQ(ninthPlaceCol, 9);
  EXPECT_EQ(finalGateRow, 4);
  EXPECT_EQ(finalGateCol, 10);
}

TEST(LandKindLine, LastNinthPlaceAndGateWin) {
  // Each later mark overwrites the position noted before, so the row 1 marks give way to those in
  // row 2. Their order within a line does not matter.
  parseLandKindLine("i,8,0\n", 1);
  parseLandKindLine("0,0,8,i\n", 2);
  EXPECT_EQ(ninthPlaceRow, 2);
  EXPECT_EQ(ninthPlaceCol, 3);
  EXPECT_EQ(finalGateRow, 2);
  EXPECT_EQ(finalGateCol, 2);
}

TEST(LandKindLine, SixteenCellsAtMost) {
  // The two "i" cells come after the sixteenth. If they were read, this row would change from -1
  // to 0.
  ninthPlaceRow = -1;
  parseLandKindLine(",,,,,,,,,,,,,,,1,i,i\n", 0); // 15 empty cells, then "1"
  EXPECT_EQ(landKind[0][14], LAND_NONE);
  EXPECT_EQ(landKind[0][15], LAND_LEVEL_UP);
  EXPECT_EQ(ninthPlaceRow, -1); // cells past the sixteenth are not looked at
}

TEST(LandKindLine, ShortLineLeavesTheRestNotLandAndStopsAtItsEnd) {
  char buf[64];
  // "a" is a valid kind and no second terminator follows in the buffer, so a parser that ran past
  // the end of the text would fill the later columns with places.
  std::memset(buf, 'a', sizeof buf);
  std::memcpy(buf, "S,1", 4); // stale bytes after the terminator
  // Filled with plain land first, so the LAND_NONE expected from column 2 on has to be written by
  // the parser and cannot simply be left over.
  for (int c = 0; c < 16; c++) landKind[3][c] = LAND_PLAIN;
  parseLandKindLine(buf, 3);
  EXPECT_EQ(landKind[3][0], LAND_START);
  EXPECT_EQ(landKind[3][1], LAND_LEVEL_UP);
  for (int c = 2; c < 16; c++) EXPECT_EQ(landKind[3][c], LAND_NONE) << c;
}

TEST(LandPriceLine, ReadsNumbersLikeAtoi) {
  parseLandPriceLine("10,,abc,12x, 40,-5,99999999999,7\r\n", 5);
  // Empty and wordy cells give 0, "12x" gives its leading 12, a space in front is skipped and a
  // number too large is cut to INT_MAX. The columns without a number, 8 to 15, must be 0 too.
  const int32_t expected[16] = {10, 0, 0, 12, 40, -5, INT_MAX, 7};
  for (int c = 0; c < 16; c++) EXPECT_EQ(landPrice[5][c], expected[c]) << c;
}

TEST(LandPriceLine, SeventeenthNumberIsIgnored) {
  std::string line;
  for (int c = 0; c < 17; c++) line += std::to_string(c + 1) + ",";
  // Row 10 is the last of the table, so a seventeenth number stored here would land beyond its
  // end.
  parseLandPriceLine(line.c_str(), 10);
  EXPECT_EQ(landPrice[10][0], 1);
  EXPECT_EQ(landPrice[10][15], 16);
}

class LandFiles : public testing::Test {
protected:
  void SetUp() override {
    // The process number in the name keeps test programs that run at the same time out of each
    // other's folder.
    dir = fs::temp_directory_path() / ("fennrow_land_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const char* name, const std::string& text) {
    fs::path p = dir / name;
    // Binary mode and an explicit length put carriage returns and zero bytes in the file just as
    // the test wrote them.
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return p.string();
  }
  fs::path dir;
};

// Eleven rows: the given ones, then water.
std::string rows(const std::string& given, int count) { return given + std::string(LAND_ROWS - count, '\n'); }

TEST_F(LandFiles, MissingFileIsNamedAndTablesKept) {
  std::string kinds = write("result.csv", rows("S,0\n", 1));
  std::string missing = (dir / "none.csv").string();
  // The kinds file would make this cell a start block. Finding it still plain at the end shows
  // that nothing was stored, although one of the two files could be read.
  landKind[0][0] = LAND_PLAIN;
  std::string why;
  EXPECT_FALSE(readLandTables(missing.c_str(), kinds.c_str(), &why));
  EXPECT_EQ(why, missing + " does not exist");
  // The existing file now stands in for the kinds and the missing one for the prices, so both
  // arguments are tried as the missing file.
  EXPECT_FALSE(readLandTables(kinds.c_str(), missing.c_str(), &why));
  EXPECT_EQ(why, missing + " does not exist");
  EXPECT_EQ(landKind[0][0], LAND_PLAIN);
}

TEST_F(LandFiles, ReadsRowsAndBuildsTheNewGameTable) {
  std::string longLine(300, '9'); // one overlong row must not spill into the next
  std::string longPrices;
  while (longPrices.size() < 300) longPrices += "10,";
  // The "i" needs a price although the block starts hidden, which is why the third price row has a
  // fourth value.
  std::string kinds = write("result.csv", rows("0,S,0\n" + std::string("1,") + longLine + "\n0,0,S,i\n", 3));
  std::string prices = write("result2.csv", rows(longPrices + "\n5,6,7\n1,2,3,4\n", 3));
  std::string why;
  ASSERT_TRUE(readLandTables(kinds.c_str(), prices.c_str(), &why)) << why;
  EXPECT_EQ(why, "");
  EXPECT_EQ(landKind[0][1], LAND_START);
  EXPECT_EQ(landKind[1][0], LAND_LEVEL_UP);
  EXPECT_EQ(landKind[2][2], LAND_START);
  EXPECT_EQ(ninthPlaceRow, 2);
  EXPECT_EQ(finalGateRow, -1); // this map has no last gate
  EXPECT_EQ(landPrice[0][15], 10);
  EXPECT_EQ(landPrice[1][0], 5);
  EXPECT_EQ(landPrice[1][2], 7);
  EXPECT_EQ(landPrice[2][3], 4);
  for (int r = 3; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      EXPECT_EQ(landKind[r][c], LAND_NONE);
      EXPECT_EQ(landPrice[r][c], 0);
    }
  int32_t table[LAND_ROWS][LAND_COLS];
  // Filled with a pattern that is neither 0 nor 1, so a cell that copyDefaultLandTable failed to
  // write would be noticed.
  std::memset(table, 0x55, sizeof table);
  copyDefaultLandTable(table);
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      // A new game owns exactly the start blocks, here (0, 1) and (2, 2). The same must hold for
      // landOwned, which reading the tables has already filled.
      int32_t start = (r == 0 && c == 1) || (r == 2 && c == 2) ? 1 : 0;
      EXPECT_EQ(table[r][c], start) << r << "," << c;
      EXPECT_EQ(landOwned[r][c], start);
    }
}

// What the land format allows and a hand-written land holds still loads:
// empty cells, unknown characters as water, explicit and empty zero prices,
// spaces and carriage returns around numbers, a last line without its line
// feed, extra lines, a seventeenth value, a price beyond all money.
TEST_F(LandFiles, LenientFormsOfTheFormatAreTaken) {
  // Two rows, eight empty ones and "0,," make the eleven that are needed, so "extra" is a twelfth
  // line and is passed over.
  std::string kinds = write("result.csv", ",x,S,.,0,\r\n,,,\n" + std::string(8, '\n') + "0,,\nextra\n");
  std::string prices =
      write("result2.csv", "1, 2 ,0,,+7,\r\n\n" + std::string(8, '\n') + "2000000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9");
  std::string why;
  ASSERT_TRUE(readLandTables(kinds.c_str(), prices.c_str(), &why)) << why;
  EXPECT_EQ(landKind[0][1], LAND_NONE);
  EXPECT_EQ(landKind[0][2], LAND_START);
  EXPECT_EQ(landPrice[0][2], 0);
  EXPECT_EQ(landPrice[0][4], 7);
  EXPECT_EQ(landKind[10][0], LAND_PLAIN);
  EXPECT_EQ(landPrice[10][0], 2000000);
}

// A land the game cannot play is refused with the file, the line and what
// is wrong, and the tables keep the land read before.
TEST_F(LandFiles, HostileTablesAreRefusedNamingFileAndLine) {
  // A small playable land: a start block at (1, 1) with four plain blocks around it, each priced.
  // Every case replaces one of the two files and leaves the other good, so the message can be put
  // down to that one change.
  const std::string goodKinds = rows(",0,\n0,S,0\n,0,\n", 3);
  const std::string goodPrices = rows("0,100,0\n100,0,100\n0,100,0\n", 3);
  const std::string random = "\x9e\x3a\x71\xc4,\n\x28\xf0\n\x5d\x13\n\xb7\n\x66\n\x02\n\xe9\n\x4f\n\xa1\n\x8c\n\x35\n";
  struct Case {
    const char* name;
    const char* file; // "k" or "p": the file the case breaks
    std::string text; // its text, unless make builds it
    std::function<void(const std::string& path)> make;
    std::string expected; // after the broken file's path
  } cases[] = {
      {"a folder", "k", "", [](const std::string& p) { fs::create_directory(p); }, " is a folder, not a file"},
      {"a pipe", "p", "", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       " is not a regular file (a pipe, socket or device)"},
      {"a dangling link", "k", "", [](const std::string& p) { fs::create_symlink("gone.csv", p); },
       " does not exist"},
      {"empty", "k", "", nullptr, " is empty; the land needs 11 rows"},
      {"too large", "p", std::string(70000, '1'), nullptr, " is larger than 64 KiB, more than it can hold"},
      {"truncated kinds", "k", ",0,\n0,S,0\n,0", nullptr, ":4: the file ends after line 3; the land needs 11 rows"},
      {"truncated prices", "p", "0,100,0\n100,0,100\n0,100,0\n\n\n", nullptr,
       ":6: the file ends after line 5; the land needs 11 rows"},
      {"random bytes as kinds", "k", random, nullptr, ":1: byte 0x9E in column 1 is not a land character"},
      {"a nul byte in kinds", "k", rows(std::string(",0,\n0,S\0,0\n", 11) + ",0,\n", 3), nullptr,
       ":2: byte 0x00 in column 4 is not a land character"},
      {"random bytes as prices", "p", random, nullptr, ":1: value 1, \"?:q?\", is not a price"},
      {"a word as a price", "p", rows("0,100,0\n100,free,100\n0,100,0\n", 3), nullptr,
       ":2: value 2, \"free\", is not a price"},
      {"trailing text", "p", rows("0,100,0\n100,0,12x\n0,100,0\n", 3), nullptr, ":2: value 3, \"12x\", is not a price"},
      {"a huge number", "p", rows("0,100,0\n100,0,99999999999\n0,100,0\n", 3), nullptr,
       ":2: value 3, 99999999999, is larger than a price can be (2147483647)"},
      {"just past int32", "p", rows("0,100,0\n100,0,2147483648\n0,100,0\n", 3), nullptr,
       ":2: value 3, 2147483648, is larger than a price can be (2147483647)"},
      {"a negative price", "p", rows("0,100,0\n-5,0,100\n0,100,0\n", 3), nullptr, ":2: value 1, -5, is below 0"},
      {"a price line cut short", "p", rows("0,100,0\n100,0\n0,100,0\n", 3), nullptr,
       ":2: the line holds 2 prices; the block in column 3 needs one"},
      {"every price missing", "p", rows("", 0), nullptr, ":1: the line holds 0 prices; the block in column 2 needs one"},
      {"the ninth place unpriced", "k", rows(",0,\n0,S,0\n,0,,i\n", 3), nullptr, ""}, // checked below
      {"no start block", "k", rows(",0,\n0,0,0\n,0,\n", 3), nullptr, " has no start block S; the land needs one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left a folder, a pipe or a dangling link under one of the names,
    // where an ordinary file could not simply be written again.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string kinds = write("result.csv", goodKinds), prices = write("result2.csv", goodPrices);
    std::string why;
    // A good land is loaded first, so the tables hold known values that the refused read must
    // leave in place.
    ASSERT_TRUE(readLandTables(kinds.c_str(), prices.c_str(), &why)) << why;
    int32_t kindBefore[LAND_ROWS][LAND_COLS], priceBefore[LAND_ROWS][LAND_COLS], ownedBefore[LAND_ROWS][LAND_COLS];
    std::memcpy(kindBefore, landKind, sizeof kindBefore);
    std::memcpy(priceBefore, landPrice, sizeof priceBefore);
    std::memcpy(ownedBefore, landOwned, sizeof ownedBefore);

    const std::string& broken = c.file[0] == 'k' ? kinds : prices;
    // The name must be free before make runs, since a folder, pipe or link cannot be created over
    // an existing file.
    fs::remove(broken);
    if (c.make) c.make(broken);
    else write(c.file[0] == 'k' ? "result.csv" : "result2.csv", c.text);
    // In the pipe case nobody writes to the other end, and opening it for reading in the usual way
    // would wait for ever. The kind of file has to be found out before that.
    EXPECT_FALSE(readLandTables(kinds.c_str(), prices.c_str(), &why));
    std::string expected = broken + c.expected;
    // Here the kinds file is changed but the price file is the one named: an "i" in the fourth
    // column has no price beside it, as that price row holds three. Lines and columns in the
    // messages count from 1.
    if (c.expected.empty()) expected = prices + ":3: the line holds 3 prices; the block in column 4 needs one";
    EXPECT_EQ(why, expected);
    EXPECT_EQ(std::memcmp(kindBefore, landKind, sizeof kindBefore), 0);
    EXPECT_EQ(std::memcmp(priceBefore, landPrice, sizeof priceBefore), 0);
    EXPECT_EQ(std::memcmp(ownedBefore, landOwned, sizeof ownedBefore), 0);
    // The good land has no ninth place. One case offers an "i" in its changed kinds file, and a
    // refused read must not leave that position behind.
    EXPECT_EQ(ninthPlaceRow, -1);
  }
}

} // namespace

namespace {

// A missing table ends the game at start-up with status 1 and names the file.
TEST_F(LandFiles, MissingTableEndsTheGameNamingIt) {
  // A child forked from a program whose other tests started the kit carries
  // its sound threads, and the leak check at its exit speaks of them: start
  // each child afresh instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The tables are looked for in map/ under the current folder. The old folder is kept so the test
  // can go back before TearDown deletes this one.
  fs::path old = fs::current_path();
  fs::create_directories(dir / "map");
  fs::current_path(dir);
  write("map/result.csv", rows("S\n", 1));
  // The pattern is anchored at both ends, so this line must be all that the child writes to its
  // error output.
  EXPECT_EXIT(loadLandTables(), testing::ExitedWithCode(1), "^fennrow: map//result2\\.csv does not exist\n$");
  // Swaps which table is missing: the kinds go and the prices are added, so the other name must
  // appear in the message.
  fs::remove(dir / "map/result.csv");
  write("map/result2.csv", rows("0\n", 1));
  EXPECT_EXIT(loadLandTables(), testing::ExitedWithCode(1), "^fennrow: map//result\\.csv does not exist\n$");
  // A land the game cannot play stops it the same way, naming file and line.
  write("map/result.csv", rows("S,0\n", 1));
  write("map/result2.csv", rows("0\n", 1));
  EXPECT_EXIT(loadLandTables(), testing::ExitedWithCode(1),
              "^fennrow: map//result2\\.csv:1: the line holds 1 price; the block in column 2 needs one\n$");
  fs::current_path(old);
}

TEST_F(LandFiles, StartUpGivesTheSavedGameTheNewGameLand) {
  fs::path old = fs::current_path();
  fs::create_directories(dir / "map");
  fs::current_path(dir);
  write("map/result.csv", rows("0,0,S\n", 1));
  write("map/result2.csv", rows("1,2,3\n", 1));
  std::memset(&saveData, 0, sizeof saveData);
  // A stale owned block from another land. Starting up must replace the whole table, not just add
  // the start block of this map at (0, 2).
  saveData.town.resultTable[4][4] = 1;
  loadLandTables();
  fs::current_path(old);
  EXPECT_EQ(saveData.town.resultTable[0][2], 1);
  EXPECT_EQ(saveData.town.resultTable[4][4], 0);
  // The wipe above left the rate at 0, so the 1.0 must have been set by loadLandTables.
  EXPECT_DOUBLE_EQ(saveData.priceRate, 1.0);
}

} // namespace
