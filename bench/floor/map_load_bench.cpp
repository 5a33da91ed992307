// Loading one dungeon's 28 map files as the game does at expedition start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../../tests/floor/map_fixture.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"

namespace {

// state.range(0): 1 writes every plain cell as the three-digit 242, the
// longest a map file gets.
void BM_LoadDungeonMaps(benchmark::State& state) {
  std::string root = makeTempDir();
  DungeonFixture d = makeValidDungeon();
  if (state.range(0))
    for (int f = 0; f < FLOOR_COUNT; f++)
      for (int& v : d.front[f])
        if (v == 0)
          v = 242;
  writeDungeon(d, root, 0);
  std::string paths[2][FLOOR_COUNT];
  for (int32_t layer = MAP_FRONT; layer <= MAP_BACK; layer++)
    for (int32_t f = 0; f < FLOOR_COUNT; f++)
      paths[layer][f] = mapFilePath(root.c_str(), layer, 0, f);
  std::vector<MapProblem> problems;
  for (auto _ : state) {
    problems.clear();
    resetFloorTables();
    for (int32_t layer = MAP_FRONT; layer <= MAP_BACK; layer++)
      for (int32_t f = 0; f < FLOOR_COUNT; f++)
        readMapFile(paths[layer][f], layer, f, problems, nullptr);
    checkMapTargets(root.c_str(), 0, problems);
    benchmark::DoNotOptimize(dungeonMap.floors[13][59][59].code);
  }
  if (!problems.empty())
    state.SkipWithError("the fixture dungeon does not load cleanly");
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadDungeonMaps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
