// The game's map loaders: any map the game cannot play ends the process, as a
// missing file does, before the first floor is shown.
#include <string>

#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "ui/message_window.h"

namespace {

[[noreturn]] void stopOnMissingFile(const std::string& path) {
  stopWithMessage(("入力ファイルオープンエラー: " + path).c_str());
}

// Every fatal problem goes to stderr and into the window the player sees.
void stopOnFatalProblems(const std::vector<MapProblem>& problems) {
  std::string text;
  for (const MapProblem& p : problems) {
    if (!p.fatal)
      continue;
    text += (text.empty() ? "" : "\n") + formatMapProblem(p);
  }
  if (!text.empty())
    stopWithMessage(text.c_str());
}

void loadLayer(int32_t layer, int32_t dungeon) {
  for (int32_t f = 0; f < FLOOR_COUNT; f++) {
    std::vector<MapProblem> problems;
    std::string path = mapFilePath(nullptr, layer, dungeon, f);
    if (!readMapFile(path, layer, f, problems, nullptr))
      stopOnMissingFile(path);
    stopOnFatalProblems(problems);
  }
}

} // namespace

void loadMaps(int32_t dungeon) {
  resetFloorTables();
  resetCamera();
  loadLayer(MAP_FRONT, dungeon);
  std::vector<MapProblem> problems;
  checkMapTargets(nullptr, dungeon, problems);
  stopOnFatalProblems(problems);
}

void loadBackMaps(int32_t dungeon) {
  loadLayer(MAP_BACK, dungeon);
  dungeonEventSeen = 0;
}
