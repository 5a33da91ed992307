// fennrow-mapcheck DIR [DUNGEON ...]
//
// Loads the map files of the given dungeons (all six by default) from the
// content directory DIR as the game does and prints every problem as
// "file:row:col: message". Row and column name the cell (1-based), which is
// the line and the value within it in a well-formed file; 0:0 means the file
// as a whole. Exit status: 0 no problem, 1 problems found, 2 bad arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dungeon/floor/map_check.h"
#include "save/save_data.h"

namespace {

int usage() {
  std::fputs("usage: fennrow-mapcheck DIR [DUNGEON ...]\n"
             "  DIR      content directory holding map/map<d>-<f>.csv and map/backmap<d>-<f>.csv\n"
             "  DUNGEON  dungeon number 0 to 5 (default: all six)\n",
             stderr);
  return 2;
}

bool parseDungeon(const char* text, int32_t* dungeon) {
  if (std::strlen(text) != 1 || text[0] < '0' || text[0] >= '0' + DUNGEON_COUNT)
    return false;
  *dungeon = text[0] - '0';
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)
    return usage();
  int32_t dungeons[DUNGEON_COUNT * 4];
  int count = 0;
  for (int i = 2; i < argc; i++) {
    if (count == static_cast<int>(sizeof dungeons / sizeof dungeons[0]) ||
        !parseDungeon(argv[i], &dungeons[count])) {
      std::fprintf(stderr, "fennrow-mapcheck: \"%s\" is not a dungeon number (0 to 5)\n", argv[i]);
      return usage();
    }
    count++;
  }
  if (count == 0)
    for (int32_t d = 0; d < DUNGEON_COUNT; d++)
      dungeons[count++] = d;

  size_t total = 0;
  for (int i = 0; i < count; i++) {
    std::vector<MapProblem> problems;
    checkDungeonMaps(argv[1], dungeons[i], problems);
    for (const MapProblem& p : problems)
      std::printf("%s\n", formatMapProblem(p).c_str());
    total += problems.size();
  }
  if (total > 0) {
    std::fprintf(stderr, "fennrow-mapcheck: %zu problem%s\n", total, total == 1 ? "" : "s");
    return 1;
  }
  return 0;
}
