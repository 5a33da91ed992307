// Any bytes as a map file of either layer, then the gimmick target rules.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1)
    return 0;
  int32_t layer = data[0] & 1;
  int32_t floor = (data[0] >> 1) % FLOOR_COUNT;
  std::vector<MapProblem> problems;
  resetFloorTables();
  parseMapText(reinterpret_cast<const char*>(data + 1), size - 1, "fuzz.csv", layer, floor,
               problems, nullptr);
  checkMapTargets(nullptr, 0, problems);
  return 0;
}
