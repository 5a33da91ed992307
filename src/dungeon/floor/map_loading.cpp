// The game's map loaders: any map the game cannot play ends the process, as a
// missing file does, before the first floor is shown.
#include <cstdio>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "platform/platform.h"

namespace {

[[noreturn]] void stopOnMissingFile() {
  std::fputs("入力ファイルオープンエラー\n", stderr);
  endProcess(1);
}

void stopOnFatalProblems(const std::vector<MapProblem>& problems) {
  bool fatal = false;
  for (const MapProblem& p : problems) {
    if (!p.fatal)
      continue;
    std::fprintf(stderr, "%s\n", formatMapProblem(p).c_str());
    fatal = true;
  }
  if (fatal)
    endProcess(1);
}

void loadLayer(int32_t layer, int32_t dungeon) {
  for (int32_t f = 0; f < FLOOR_COUNT; f++) {
    std::vector<MapProblem> problems;
    if (!readMapFile(mapFilePath(nullptr, layer, dungeon, f), layer, f, problems, nullptr))
      stopOnMissingFile();
    stopOnFatalProblems(problems);
  }
}

} // namespace

void loadMaps(int32_t dungeon) {
  resetFloorTables();
  loadLayer(MAP_FRONT, dungeon);
  std::vector<MapProblem> problems;
  checkMapTargets(nullptr, dungeon, problems);
  stopOnFatalProblems(problems);
}

void loadBackMaps(int32_t dungeon) {
  loadLayer(MAP_BACK, dungeon);
  dungeonEventSeen = 0;
}
