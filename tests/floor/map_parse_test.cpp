// The parse loop and the code tables of both layers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "floor/map_fixture.h"

namespace {

// The last argument is not used here, so it is null. Nothing is reset first: cells and table
// counts from an earlier call stay in dungeonMap, so a test that reads them calls resetFloorTables
// or markFloor before this.
std::vector<MapProblem> parse(const std::string& text, int32_t layer = MAP_FRONT, int32_t floor = 0) {
  std::vector<MapProblem> problems;
  parseMapText(text.data(), text.size(), "t.csv", layer, floor, problems, nullptr);
  return problems;
}

// Matches any part of the formatted line, so a test may pin the position, the wording or both. The
// flag has to match too: a warning with the right words does not count as a fatal problem.
bool hasProblem(const std::vector<MapProblem>& problems, const std::string& text, int fatal) {
  for (const MapProblem& p : problems)
    if (formatMapProblem(p).find(text) != std::string::npos && p.fatal == fatal)
      return true;
  return false;
}

// Adds up the flags themselves, so the sum is a count only while fatal is 0 or 1.
int fatalCount(const std::vector<MapProblem>& problems) {
  int n = 0;
  for (const MapProblem& p : problems)
    n += p.fatal;
  return n;
}

// Marks every cell of floor 0 so that cells a file does not reach show.
void markFloor(int32_t code) {
  // Only front cells are marked. The back layer and the spawn and trap tables keep what they held;
  // tests that read those use resetFloorTables.
  for (auto& row : dungeonMap.floors[0])
    for (MapCell& cell : row)
      cell = MapCell{-1, code};
}

// A wall piece, as a value the parse must carry to its cell.
constexpr int WALL = TILE_WALL_SET_0 + 2;

// Cells lie row after row, so cell (r, c) is at r * MAP_SIZE + c; with 60 cells to a row, (7, 3)
// is entry 423.
std::vector<int> zeros() { return std::vector<int>(CELLS_PER_FLOOR, TILE_FLOOR); }

} // namespace

TEST(MapParse, StoresEachValueByTheCodeTableOfItsLayer) {
  struct Case {
    int32_t layer;
    // Text and not a number, so that an empty value, a leading blank or sign and trailing letters
    // can be tried: "12x" has to give 12.
    const char* value;
    // The code the cell ends up with, which may differ from the file's: 68 is stored as 69, and a
    // front value that is not in the table, such as 7 or 300, as 99. The back layer turns 48 and
    // 60 into 52.
    int32_t code;
    int32_t walkable;
  } cases[] = {
      {MAP_FRONT, "", 0, 1},      {MAP_FRONT, " 3", 3, 1},    {MAP_FRONT, "+13", 13, 0},
      {MAP_FRONT, "12x", 12, 1},  {MAP_FRONT, "-1", 99, 1},   {MAP_FRONT, "300", 99, 1},
      {MAP_FRONT, "7", 99, 1},    {MAP_FRONT, "68", 69, 1},   {MAP_FRONT, "17", 17, 0},
      {MAP_FRONT, "164", 164, 1}, {MAP_FRONT, "197", 197, 0}, {MAP_FRONT, "168", 99, 1},
      {MAP_FRONT, "77", 77, 0},   {MAP_FRONT, "88", 88, 0},   {MAP_FRONT, "139", 139, 0},
      {MAP_FRONT, "140", 140, 1}, {MAP_FRONT, "235", 235, 0}, {MAP_FRONT, "242", 242, 1},
      {MAP_FRONT, "246", 246, 0}, {MAP_FRONT, "98", 98, 1},   {MAP_FRONT, "93", 93, 0},
      // The first and last code of each family and the gaps beside them.
      {MAP_FRONT, "1", 1, 1}, {MAP_FRONT, "2", 2, 1}, {MAP_FRONT, "4", 4, 1}, {MAP_FRONT, "5", 5, 1},
      {MAP_FRONT, "6", 99, 1}, {MAP_FRONT, "9", 99, 1}, {MAP_FRONT, "10", 10, 0}, {MAP_FRONT, "16", 16, 1},
      {MAP_FRONT, "18", 99, 1}, {MAP_FRONT, "19", 99, 1}, {MAP_FRONT, "20", 20, 0}, {MAP_FRONT, "22", 22, 0},
      {MAP_FRONT, "23", 23, 0}, {MAP_FRONT, "24", 24, 0}, {MAP_FRONT, "25", 25, 0}, {MAP_FRONT, "26", 99, 1},
      {MAP_FRONT, "29", 99, 1}, {MAP_FRONT, "30", 30, 0}, {MAP_FRONT, "39", 39, 0}, {MAP_FRONT, "40", 40, 1},
      {MAP_FRONT, "46", 46, 1}, {MAP_FRONT, "47", 47, 1}, {MAP_FRONT, "48", 99, 1}, {MAP_FRONT, "49", 99, 1},
      {MAP_FRONT, "50", 50, 1}, {MAP_FRONT, "59", 59, 1}, {MAP_FRONT, "60", 60, 1}, {MAP_FRONT, "61", 61, 1},
      {MAP_FRONT, "62", 62, 1}, {MAP_FRONT, "63", 63, 1}, {MAP_FRONT, "64", 64, 1}, {MAP_FRONT, "65", 65, 1},
      {MAP_FRONT, "67", 67, 1}, {MAP_FRONT, "69", 69, 1}, {MAP_FRONT, "70", 70, 1}, {MAP_FRONT, "72", 72, 1},
      {MAP_FRONT, "73", 73, 1}, {MAP_FRONT, "74", 74, 1}, {MAP_FRONT, "75", 75, 1}, {MAP_FRONT, "76", 76, 1},
      {MAP_FRONT, "78", 78, 1}, {MAP_FRONT, "79", 99, 1}, {MAP_FRONT, "80", 80, 1}, {MAP_FRONT, "83", 83, 1},
      {MAP_FRONT, "84", 84, 1}, {MAP_FRONT, "87", 87, 1}, {MAP_FRONT, "89", 99, 1}, {MAP_FRONT, "90", 99, 1},
      {MAP_FRONT, "92", 99, 1}, {MAP_FRONT, "94", 99, 1}, {MAP_FRONT, "96", 99, 1}, {MAP_FRONT, "97", 97, 1},
      {MAP_FRONT, "99", 99, 1}, {MAP_FRONT, "100", 100, 0}, {MAP_FRONT, "125", 125, 0}, {MAP_FRONT, "126", 126, 0},
      {MAP_FRONT, "129", 129, 0}, {MAP_FRONT, "130", 130, 0}, {MAP_FRONT, "149", 149, 1}, {MAP_FRONT, "150", 150, 1},
      {MAP_FRONT, "159", 159, 1}, {MAP_FRONT, "160", 160, 0}, {MAP_FRONT, "161", 161, 0}, {MAP_FRONT, "167", 167, 0},
      {MAP_FRONT, "170", 170, 0}, {MAP_FRONT, "177", 177, 0}, {MAP_FRONT, "190", 190, 0}, {MAP_FRONT, "199", 99, 1},
      {MAP_FRONT, "200", 200, 0}, {MAP_FRONT, "236", 99, 1}, {MAP_FRONT, "239", 99, 1}, {MAP_FRONT, "240", 240, 0},
      {MAP_FRONT, "241", 241, 0}, {MAP_FRONT, "243", 243, 0}, {MAP_FRONT, "244", 244, 1}, {MAP_FRONT, "245", 245, 0},
      {MAP_FRONT, "247", 99, 1}, {MAP_FRONT, "255", 99, 1}, {MAP_FRONT, "256", 99, 1},
      {MAP_BACK, "47", 47, 1},    {MAP_BACK, "48", 52, 1},    {MAP_BACK, "51", 51, 1},
      {MAP_BACK, "60", 52, 1},    {MAP_BACK, "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer == MAP_FRONT ? "front " : "back ") + "\"" + c.value + "\"");
    // Every case reads cell (0, 0), so without the reset a value that failed to store could pass
    // on the code left by the case before it.
    resetFloorTables();
    // The comma is needed: a value is stored only once a separator or line feed ends it. The text
    // stops far short of a full grid, so the parse reports problems, which this test ignores.
    parse(std::string(c.value) + ",", c.layer);
    if (c.layer == MAP_FRONT) {
      const MapCell& cell = dungeonMap.floors[0][0][0];
      EXPECT_EQ(cell.code, c.code);
      EXPECT_EQ(cell.walkable, c.walkable);
    } else {
      // Only the code is compared for the back layer; the walkable column of the back cases is
      // filler.
      const BackCell& cell = dungeonMap.backFloors[0][0][0];
      EXPECT_EQ(cell.code, c.code);
    }
  }
}

// The helpers are the one place that knows each range of codes: a range that
// slips by one names a code the loader drops or misses one it keeps.
TEST(MapParse, EachRangeHelperNamesOnlyCodesTheLoaderKeeps) {
  // The count works together with the listed check. A catapult range that slipped from 80-83 to
  // 79-82 would still hold four codes, but 79 is one the loader replaces by 99; a range cut short
  // holds only listed codes and shows in the count alone.
  struct Range {
    const char* what;
    bool (*in)(int32_t);
    int count;
  } ranges[] = {
      {"switches", isSwitchCode, 10},         {"switches with the special one", isAnySwitch, 11},
      {"closed doors", isDoorClosed, 10},     {"open doors", isDoorOpen, 10},
      {"jump pads", isJumpPad, 10},           {"jump and launch pads", usesJumpPadTable, 11},
      {"catapults", isCatapult, 4},           {"speed panels", isSpeedPanel, 3},
      {"coins", isCoinCode, 5},               {"chests", isChestCode, 36},
      {"markers", isMarker, 10},              {"watchers", isWatcher, 7},
      {"walkers", isWalker, 3},               {"gears", isGear, 4},
      {"inscriptions", isInscription, 31},    {"exits and the event", isPassageOrEvent, 4},
      {"wall-set pieces", isWallSetPiece, 40}, {"the last dungeon's solids", isLastDungeonSolid, 4},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.what);
    int count = 0;
    // Starts below zero and runs well past 246, the highest code kept in the cases above, so a
    // helper with an open end is caught as well.
    for (int32_t v = -10; v < 1000; v++) {
      if (!r.in(v)) continue;
      count++;
      EXPECT_TRUE(frontCodeOf(v).listed) << v;
    }
    EXPECT_EQ(count, r.count);
  }
  // Shared by the whole scan below, so two switch codes with the same slot meet here however far
  // apart they are.
  bool slotTaken[SWITCH_COUNT] = {};
  for (int32_t v = 0; v < 1000; v++) {
    const int32_t slot = switchSlotOf(v);
    // A negative slot means the code is no switch. Both directions are checked: every switch has a
    // slot and nothing else has one.
    EXPECT_EQ(slot >= 0, isAnySwitch(v)) << v;
    if (slot < 0) continue;
    // Has to stop the test, because slot is the index into slotTaken on the next lines.
    ASSERT_LT(slot, SWITCH_COUNT) << v;
    EXPECT_FALSE(slotTaken[slot]) << v << " shares a switch record";
    slotTaken[slot] = true;
  }
  // One sum covers all codes: the five coins give 666, and a worth given to a code that is no coin
  // would move the total.
  int worth = 0;
  for (int32_t v = 0; v < 1000; v++) worth += coinWorth(v);
  EXPECT_EQ(worth, 5 + 10 + 50 + 100 + 500);
}

TEST(MapParse, FullGridStopsAfterTheLastCell) {
  std::vector<int> grid = zeros();
  // A wall in the last cell proves that the 3,600th value is still stored and that reading stops
  // after it, not before.
  grid[59 * MAP_SIZE + 59] = WALL;
  grid[7 * MAP_SIZE + 3] = TILE_FOOTSTEP;
  markFloor(555);
  // A 3,601st value would land on cell (0, 0) if it were read.
  std::vector<MapProblem> problems = parse(gridText(grid) + "13\n");
  EXPECT_EQ(dungeonMap.floors[0][0][0].code, TILE_FLOOR);
  EXPECT_EQ(dungeonMap.floors[0][59][59].code, WALL);
  const MapCell& cell = dungeonMap.floors[0][7][3];
  EXPECT_EQ(cell.code, TILE_FOOTSTEP);
  EXPECT_EQ(cell.walkable, 1);
  EXPECT_TRUE(hasProblem(problems, "text after the 3,600th value is never read", 0));
  // Left-over text is only a warning, so a floor with a stray tail still loads.
  EXPECT_EQ(fatalCount(problems), 0);
}

TEST(MapParse, ALongLineShiftsLaterCellsAndTheLastValueIsLost) {
  std::vector<int> grid = zeros();
  grid[59 * MAP_SIZE + 59] = WALL;
  std::string text = gridText(grid);
  // Values are counted through the whole text and line breaks do not realign them. The 61st value
  // therefore goes to cell (1, 0), every later one moves on by a cell, and the wall becomes value
  // 3,601, which is not read.
  text.insert(text.find('\n'), "," + std::to_string(TILE_WALL_SET_0 + 6)); // line 1 holds 61 values
  markFloor(555);
  std::vector<MapProblem> problems = parse(text);
  EXPECT_EQ(dungeonMap.floors[0][1][0].code, TILE_WALL_SET_0 + 6);
  EXPECT_EQ(dungeonMap.floors[0][59][59].code, TILE_FLOOR); // the wall came one value too late
  EXPECT_TRUE(hasProblem(problems, "t.csv:1:1: line 1 holds 61 values", 0));
}

TEST(MapParse, CellsThatNoStoredValueReachesKeepWhatTheyHeld) {
  std::vector<int> grid = zeros();
  grid[59 * MAP_SIZE + 59] = WALL;
  std::string text = gridText(grid);
  markFloor(555);
  // The wall at (59, 59) is the value left without an end, so its cell keeps the mark 555, while
  // the value before it is closed by a comma and stored.
  std::vector<MapProblem> problems = parse(text.substr(0, text.size() - 1)); // no final line feed
  EXPECT_EQ(dungeonMap.floors[0][59][58].code, TILE_FLOOR);
  EXPECT_EQ(dungeonMap.floors[0][59][59].code, 555);
  EXPECT_TRUE(hasProblem(problems, "t.csv:60:60: the last value has no line feed", 0));

  // Marked again because the first parse has overwritten nearly the whole floor.
  markFloor(555);
  problems = parse("5,5\n");
  EXPECT_EQ(dungeonMap.floors[0][0][1].code, 5);
  EXPECT_EQ(dungeonMap.floors[0][0][2].code, 555);
  // The position counts values from 1, so 1:3 is where the third value should have been. Unlike
  // the missing line feed above, a short file is fatal.
  EXPECT_TRUE(hasProblem(problems, "t.csv:1:3: the file ends after 2 of 3,600 values", 1));
}

TEST(MapParse, CarriageReturnsBeforeLineFeedsAreNotPartOfValues) {
  std::vector<int> grid = zeros();
  grid[0 * MAP_SIZE + 59] = TILE_SPECIAL_DOOR; // three digits right before the line end
  std::string text = gridText(grid);
  std::string crlf;
  for (char c : text)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // If the carriage return counted as part of the value, the three-digit door code would be four
  // characters long and break the limit of three.
  std::vector<MapProblem> problems = parse(crlf);
  EXPECT_EQ(dungeonMap.floors[0][0][59].code, TILE_SPECIAL_DOOR);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << formatMapProblem(problems.front());
}

TEST(MapParse, ValueLongerThanThreeCharactersIsFatalAndNamesItsCell) {
  std::vector<int> grid = zeros();
  grid[3 * MAP_SIZE + 5] = 1234;
  std::vector<MapProblem> problems = parse(gridText(grid));
  // Row 3, column 5 counted from zero is reported as 4:6, counted from one.
  EXPECT_TRUE(hasProblem(problems, "t.csv:4:6: value \"1234\" is longer than three characters", 1));
  EXPECT_EQ(fatalCount(problems), 1);
}

TEST(MapParse, TablesFillInReadingOrder) {
  std::vector<int> grid = zeros();
  // Places a code by row and column. The order of the calls below does not matter for the tables;
  // only the position in the grid does, as the parse reads row by row.
  auto set = [&](int r, int c, int v) { grid[r * MAP_SIZE + c] = v; };
  set(2, 9, TILE_SCISSORS);
  set(5, 4, TILE_SCISSORS);
  set(1, 1, TILE_LAUNCH_PAD);
  set(1, 2, TILE_JUMP_PAD_FIRST + 5);
  set(3, 7, TILE_CATAPULT_FIRST + 1);
  set(4, 8, TILE_LANDING);
  set(6, 6, TILE_LANDING);
  set(2, 3, TILE_MARKER_FIRST + 2);
  set(8, 9, TILE_MARKER_FIRST + 2); // overwrites
  set(9, 1, TILE_WAY_OUT);
  set(9, 2, TILE_STAIRS_UP); // the later arrival wins
  set(9, 3, TILE_STAIRS_DOWN);
  set(10, 4, TILE_GEAR_2);
  set(11, 5, TILE_WATCHER_FIRST + 6);
  set(11, 6, TILE_WATCHER_FIRST + 6);
  resetFloorTables();
  // A floor other than 0 shows that the tables are indexed by floor; the last check looks at floor
  // 0 for stray entries.
  EXPECT_EQ(fatalCount(parse(gridText(grid), MAP_FRONT, 4)), 0);
  const DungeonMap& m = dungeonMap;
  ASSERT_EQ(m.scissorsTrapCount[4], 2);
  EXPECT_EQ(m.scissorsTraps[4][0].row, 2);
  EXPECT_EQ(m.scissorsTraps[4][0].column, 9);
  EXPECT_EQ(m.scissorsTraps[4][1].row, 5);
  // Launch pads and jump pads share one table, so the pad in column 1 comes before the one in
  // column 2 whatever its kind.
  ASSERT_EQ(m.jumpPadCount[4], 2);
  EXPECT_EQ(m.jumpPads[4][0].column, 1);
  EXPECT_EQ(m.jumpPads[4][1].column, 2);
  ASSERT_EQ(m.catapultCount[1][4], 1);
  EXPECT_EQ(m.catapults[1][4][0].column, 7);
  EXPECT_EQ(m.catapults[1][4][0].row, 3);
  // Each direction has four frames in the strip, so the second direction starts at frame 4.
  EXPECT_EQ(m.catapults[1][4][0].frame, 4);
  ASSERT_EQ(m.landingCount[4], 2);
  // Points are kept in pixels, 32 to a cell, with x from the column and y from the row: column 6
  // gives 192. The scissors, pad and catapult tables above hold cell numbers instead.
  EXPECT_EQ(m.landingPoints[4][1].x, 6 * 32);
  EXPECT_EQ(m.landingPoints[4][1].y, 6 * 32);
  EXPECT_EQ(m.markers[4][2].x, 9 * 32);
  EXPECT_EQ(m.markers[4][2].y, 8 * 32);
  // The way out and the stairs up write the same entry point. Both lie in row 9, and column 2 is
  // read after column 1, so x is 64.
  EXPECT_EQ(m.entryPoint[4].x, 2 * 32);
  EXPECT_EQ(m.entryPoint[4].y, 9 * 32);
  EXPECT_EQ(m.returnPoint[4].x, 3 * 32);
  ASSERT_EQ(m.gearSpawns[2].count[4], 1);
  // The gear itself lives in the spawn table of its kind; its cell reads 69 afterwards.
  EXPECT_EQ(m.floors[4][10][4].code, 69);
  EXPECT_EQ(m.gearSpawns[2].spawnX[4][0], 4 * 32);
  EXPECT_EQ(m.gearSpawns[3].count[4], 0);
  ASSERT_EQ(m.watcherSpawns[6].count[4], 2);
  EXPECT_EQ(m.watcherSpawns[6].spawnX[4][1], 6 * 32);
  EXPECT_EQ(m.watcherSpawns[6].spawnY[4][1], 11 * 32);
  EXPECT_EQ(m.watcherSpawns[6].alive[4][1], 1);
  EXPECT_EQ(m.jumpPadCount[0], 0); // other floors untouched
}

TEST(MapParse, FullTablesStopTheLoadInsteadOfOverflowing) {
  struct Case {
    int code;
    int cells;
    const char* message;
    // Points into the live dungeonMap, so it is read after the parse and shows the count that the
    // parse left.
    const int32_t* count;
    int32_t capacity;
  } cases[] = {
      {TILE_GEAR_0, 51, "t.csv:2:2: too many gears of kind 0 (code 63); a floor holds at most 50",
       &dungeonMap.gearSpawns[0].count[13], 50},
      {TILE_LANDING, 21, "t.csv:1:22: too many landing points (code 74); a floor holds at most 20",
       &dungeonMap.landingCount[13], 20},
      {TILE_CATAPULT_FIRST + 3, 51, "t.csv:2:2: too many catapults pointing left (code 83)",
       &dungeonMap.catapultCount[3][13], 50},
      {TILE_JUMP_PAD_FIRST + 9, 60, "t.csv:2:2: too many jump and launch pads", &dungeonMap.jumpPadCount[13], 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<int> grid = zeros();
    // Lays 50 cells in a row from column 1 on. The 51st, i = 50, falls on row 1, column 1,
    // reported as 2:2; the 21st, i = 20, on row 0, column 21, reported as 1:22.
    for (int i = 0; i < c.cells; i++)
      grid[(i / 50) * MAP_SIZE + 1 + i % 50] = c.code;
    resetFloorTables();
    std::vector<MapProblem> problems = parse(gridText(grid), MAP_FRONT, 13);
    EXPECT_TRUE(hasProblem(problems, c.message, 1)) << formatMapProblem(problems.front());
    // The parse stops at the first entry that does not fit: 60 jump pads are ten too many, yet
    // give one fatal problem.
    EXPECT_EQ(fatalCount(problems), 1);
    // The count must stay at the capacity, since a higher one would send later readers past the
    // end of the table.
    EXPECT_EQ(*c.count, c.capacity);
  }
}
