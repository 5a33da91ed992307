// The game's map loaders: any map the game cannot play ends the process, as a
// missing file does, before the first floor is shown.
#include <string>

#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "files/file_read.h"
#include "ui/message_window.h"

namespace {

// A floor the file cannot fill is as lost as a missing one, and told alike.
[[noreturn]] void stopOnUnreadableFile(const std::string& path, const std::string& why) {
  stopWithMessage(("入力ファイルオープンエラー: " + path + " " + why).c_str());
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
    MapFileShape shape{};
    FileReadError error;
    if (!readMapFile(path, layer, f, problems, &shape, &error))
      stopOnUnreadableFile(path, describeFileReadError(error));
    if (shape.length == 0)
      stopOnUnreadableFile(path, "is empty");
    if (shape.valuesStored < CELLS_PER_FLOOR)
      stopOnUnreadableFile(path, "ends after " + std::to_string(shape.valuesStored) +
                                     " of the 3600 values a floor needs");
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
