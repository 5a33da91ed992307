// The map checker: a playable dungeon passes, each fault is named where it is.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dungeon/floor/map_check.h"
#include "floor/map_fixture.h"

namespace {

// Writes a fixture dungeon to a temporary directory, runs checkDungeonMaps or the command-line
// tool on it and compares the problems. check lets afterWrite damage the written files before the
// checker reads them, then returns one line per problem with the root path cut off. The tests
// start from makeValidDungeon, which yields no problem by itself. Positions count from 1, so cell
// (30, 30) reads 31:31, and 0:0 stands for a whole floor or file. A caller that passes rootOut
// keeps the directory and must remove it.
std::vector<std::string> check(const DungeonFixture& d, std::string* rootOut = nullptr,
                               const std::function<void(const std::string&)>& afterWrite = {}) {
  std::string root = makeTempDir();
  writeDungeon(d, root, 0);
  if (afterWrite)
    afterWrite(root);
  std::vector<MapProblem> problems;
  checkDungeonMaps(root.c_str(), 0, problems);
  std::vector<std::string> lines;
  for (const MapProblem& p : problems) {
    std::string line = formatMapProblem(p);
    lines.push_back(line.substr(root.size())); // "/map/..." from here on
  }
  if (rootOut)
    *rootOut = root;
  else
    std::filesystem::remove_all(root);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines)
    text += l + "\n";
  return text;
}

// Matches only at the start of a line, so an expected text may stop early but must begin with the
// file and position.
bool contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) == 0)
      return true;
  return false;
}

// Eight walls around a cell.
void wallIn(DungeonFixture& d, int floor, int row, int column) {
  // The middle cell keeps its code, so walled-in stairs still exist but cannot be walked to. Row
  // and column must lie between 1 and MAP_SIZE - 2, or the writes would leave the grid or reach a
  // neighbouring row.
  for (int dr = -1; dr <= 1; dr++)
    for (int dc = -1; dc <= 1; dc++)
      if (dr || dc)
        d.at(floor, row + dr, column + dc) = TILE_WALL_SET_0 + 1;
}

} // namespace

TEST(MapCheck, APlayableDungeonHasNoProblem) {
  std::vector<std::string> lines = check(makeValidDungeon());
  EXPECT_TRUE(lines.empty()) << joined(lines);
}

// Each case makes its change in a fresh dungeon and lists all the lines it must cause. One change
// can cause two: walling in floor 6's stairs down blocks both the way to them and the way back up.
TEST(MapCheck, NamesEachFaultWhereItIs) {
  struct Case {
    const char* name;
    std::function<void(DungeonFixture&)> breakIt;
    std::vector<std::string> expected;
  } cases[] = {
      {"hole without landing points below", [](DungeonFixture& d) { d.at(4, 30, 30) = TILE_FLOOR; },
       {"/map/map0-3.csv:31:31: hole (75) leads to floor 4, which has no landing point (74)"}},
      {"launch pad without landing points",
       [](DungeonFixture& d) { d.at(3, 20, 20) = d.at(3, 20, 22) = TILE_FLOOR; },
       {"/map/map0-3.csv:13:13: launch pad (73) on a floor without landing points (74)"}},
      {"jump pad without its marker", [](DungeonFixture& d) { d.at(3, 11, 11) = TILE_JUMP_PAD_FIRST + 2; },
       {"/map/map0-3.csv:12:12: jump pad (52) has no marker 2 (code 152) on this floor"}},
      {"hole on the last floor", [](DungeonFixture& d) { d.at(13, 9, 9) = TILE_HOLE; },
       {"/map/map0-13.csv:10:10: hole (75) on the last floor"}},
      {"stairs up on floor 0", [](DungeonFixture& d) { d.at(0, 5, 5) = TILE_STAIRS_UP; },
       {"/map/map0-0.csv:6:6: stairs up (2) on the first floor"}},
      {"stairs down on the last floor", [](DungeonFixture& d) { d.at(13, 5, 6) = TILE_STAIRS_DOWN; },
       {"/map/map0-13.csv:6:7: stairs down (3) on the last floor"}},
      {"no way out on floor 0", [](DungeonFixture& d) { d.at(0, 2, 2) = TILE_FLOOR; },
       {"/map/map0-0.csv:0:0: no entry point: floor 0 needs a way out (1)"}},
      {"stairs down to a floor without arrival", [](DungeonFixture& d) { d.at(5, 2, 2) = TILE_FLOOR; },
       {"/map/map0-5.csv:0:0: no entry point",
        "/map/map0-4.csv:3:21: stairs down (3) lead to floor 5, which has no arrival point"}},
      {"stairs up to a floor without stairs down",
       [](DungeonFixture& d) {
         // The hole replaces floor 12's stairs down, and the landing point keeps the hole itself
         // from being reported. That leaves the stairs up of floor 13 as the one fault.
         d.at(12, 2, 20) = TILE_HOLE; // floor 13 is reached by falling
         d.at(13, 40, 40) = TILE_LANDING;
       },
       {"/map/map0-13.csv:3:3: stairs up (2) lead to floor 12, which has no stairs down (3)"}},
      {"stairs down walled off", [](DungeonFixture& d) { wallIn(d, 6, 2, 20); },
       {"/map/map0-6.csv:3:3: no stairs down (3) can be reached from the arrival point here",
        "/map/map0-6.csv:3:21: no stairs up (2) can be reached from the stairs down (3) here"}},
      {"way out walled off", [](DungeonFixture& d) { wallIn(d, 0, 2, 2); },
       {"/map/map0-0.csv:3:3: no stairs down (3) can be reached from the arrival point here",
        "/map/map0-0.csv:3:21: the way out (1) cannot be reached from the stairs down (3) here"}},
      {"one-way catapult", [](DungeonFixture& d) { d.at(2, 7, 12) = TILE_FLOOR; },
       {"/map/map0-2.csv:3:21: no stairs up (2) can be reached from the stairs down (3) here"}},
      {"value too long", [](DungeonFixture& d) { d.at(7, 4, 4) = 1234; },
       {"/map/map0-7.csv:5:5: value \"1234\" is longer than three characters"}},
      {"too many gears",
       [](DungeonFixture& d) {
         // The first 50 gears fill columns 1 to 50 of row 10; i = 50 gives row 11, column 1. That
         // 51st gear is the one reported, as 12:2.
         for (int i = 0; i < 51; i++)
           d.at(8, 10 + i / 50, 1 + i % 50) = TILE_GEAR_0;
       },
       {"/map/map0-8.csv:12:2: too many gears of kind 0 (code 63); a floor holds at most 50"}},
      {"unknown codes",
       [](DungeonFixture& d) {
         d.at(9, 5, 5) = 7;        // no front code
         d.backAt(9, 5, 5) = 60;   // no back code
       },
       {"/map/map0-9.csv:6:6: unknown code 7 loads as plain floor (99)",
        "/map/backmap0-9.csv:6:6: unknown back code 60 loads as 52"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DungeonFixture d = makeValidDungeon();
    c.breakIt(d);
    std::vector<std::string> lines = check(d);
    for (const std::string& e : c.expected)
      EXPECT_TRUE(contains(lines, e)) << "missing: " << e << "\ngot:\n" << joined(lines);
    // The count catches extra lines, which the search above would let pass.
    EXPECT_EQ(lines.size(), c.expected.size()) << joined(lines);
  }
}

// Faults in the grid and in the files are mixed, and none may hide another. The number of lines is
// not compared: floor 10 is rewritten without stairs down, so further lines can appear.
TEST(MapCheck, ReportsEveryFaultOfTheDungeonAndOfTheFilesText) {
  DungeonFixture d = makeValidDungeon();
  d.at(7, 4, 4) = 1234;
  d.at(4, 30, 30) = TILE_FLOOR;
  std::vector<std::string> lines = check(d, nullptr, [](const std::string& root) {
    std::remove(backPath(root, 0, 11).c_str());
    std::vector<int> grid(CELLS_PER_FLOOR, TILE_FLOOR);
    grid[2 * MAP_SIZE + 2] = TILE_STAIRS_UP;
    std::string text = gridText(grid);
    size_t line4 = 0;
    for (int i = 0; i < 4; i++)
      line4 = text.find('\n', line4) + 1;
    // The added value makes 3,601 in the file, which is why text after the 3,600th value is
    // reported too.
    text.insert(line4, "0,"); // line 5 holds 61 values
    writeTextFile(frontPath(root, 0, 10), text);
  });
  const char* expected[] = {
      "/map/map0-7.csv:5:5: value \"1234\" is longer than three characters",
      "/map/backmap0-11.csv:0:0: the file cannot be opened",
      "/map/map0-10.csv:5:1: line 5 holds 61 values; every line must hold 60",
      "/map/map0-10.csv:60:60: text after the 3,600th value is never read",
      "/map/map0-3.csv:31:31: hole (75) leads to floor 4",
  };
  for (const char* e : expected)
    EXPECT_TRUE(contains(lines, e)) << "missing: " << e << "\ngot:\n" << joined(lines);
}

// The exit status is 0 without problems, 1 with problems and 2 for a dungeon number past the last,
// such as 6.
TEST(MapCheck, ToolPrintsProblemsAndSetsItsExitStatus) {
  auto run = [](const std::string& args, std::string* out) {
    std::string command = std::string(FENNROW_MAPCHECK) + " " + args + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n;
    out->clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
      out->append(buffer, n);
    return WEXITSTATUS(pclose(pipe));
  };
  std::string root;
  check(makeValidDungeon(), &root);
  std::string out;
  EXPECT_EQ(run(root + " 0", &out), 0);
  EXPECT_EQ(out, "");
  // The other five dungeons have no files there.
  EXPECT_EQ(run(root, &out), 1);
  EXPECT_NE(out.find(root + "/map/map5-13.csv:0:0: the file cannot be opened\n"), std::string::npos);
  // A run without a number covers all dungeons, and the complete dungeon 0 must add no line to the
  // output.
  EXPECT_EQ(out.find("map0-"), std::string::npos) << out;
  EXPECT_EQ(run(root + " 6", &out), 2);
  std::filesystem::remove_all(root);
}
