// The generated dungeon floors: the map checker passes them as the game loads
// them, and the content they carry adds up (every chest once, in the dungeon
// the town's list counts it for; one final goal per dungeon at the bottom).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string ROOT = std::string(FENNROW_BINARY_DIR) + "/content";

int run(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, copy[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The values of one front file in reading order; empty when it cannot be read.
std::vector<int> frontValues(int dungeon, int floor) {
  std::ifstream in(ROOT + "/map/map" + std::to_string(dungeon) + "-" + std::to_string(floor) + ".csv");
  std::vector<int> v;
  std::string line, cell;
  while (std::getline(in, line)) {
    std::stringstream s(line);
    while (std::getline(s, cell, ',')) v.push_back(std::stoi(cell));
  }
  return v;
}

} // namespace

TEST(DungeonMaps, PassTheMapChecker) {
  EXPECT_EQ(run({FENNROW_MAPCHECK, ROOT}), 0) << "see the checker's report above";
}

TEST(DungeonMaps, ChestsGoalsAndWayOutWhereTheyBelong) {
  const int chestsPerDungeon[6] = {1, 5, 6, 10, 10, 4};
  std::vector<int> chestDungeon(36, -1), chestCount(36, 0);
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE("dungeon " + std::to_string(d));
    int goals = 0, chests = 0;
    for (int f = 0; f < 14; ++f) {
      std::vector<int> v = frontValues(d, f);
      ASSERT_EQ(v.size(), 3600u) << "floor " << f;
      int wayOut = 0;
      for (int code : v) {
        if (code == 1) ++wayOut;
        if (code == 4) {
          ++goals;
          EXPECT_EQ(f, 13) << "the final goal lies on the bottom floor";
        }
        if (code >= 200 && code <= 235) {
          ++chests;
          ++chestCount[code - 200];
          chestDungeon[code - 200] = d;
        }
      }
      EXPECT_EQ(wayOut, f == 0 ? 1 : 0) << "floor " << f;
    }
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(chests, chestsPerDungeon[d]);
  }
  // Chests are numbered through the dungeons in order.
  for (int k = 0; k < 36; ++k) {
    EXPECT_EQ(chestCount[k], 1) << "chest " << k;
    if (k > 0) EXPECT_GE(chestDungeon[k], chestDungeon[k - 1]) << "chest " << k;
  }
}
