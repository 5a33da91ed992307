// fennrow-map: floors between Tiled and the game's map files.
//
//   fennrow-map import FILE.tmx [--into ROOT] [--floor D-F]
//   fennrow-map import-csv FRONT.csv BACK.csv TILESET.tsx [--into ROOT] [--floor D-F]
//   fennrow-map export ROOT D-F TILESET.tsx OUT.tmx
//
// import writes ROOT/map/map<d>-<f>.csv and backmap<d>-<f>.csv (ROOT is the
// content root, "." by default) and then runs the floor check on the dungeon,
// printing "file:row:col: message" lines. A map it cannot take (not 60 x 60,
// a layer missing, an unknown code, ...) is refused with its reasons and
// nothing is written. import-csv reads the two files of Tiled's CSV export
// through the tileset they were drawn with. export writes the floor's two map
// files as a Tiled map that uses TILESET.tsx.
//
// Exit status: 0 done, 1 written but the floor check found problems, 2 bad
// arguments, 3 refused (nothing written).
#include "tmx.h"

#include "dungeon/floor/map_check.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_PROBLEMS = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_REFUSED = 3;

int usage() {
  std::fputs("usage: fennrow-map import FILE.tmx [--into ROOT] [--floor D-F]\n"
             "       fennrow-map import-csv FRONT.csv BACK.csv TILESET.tsx [--into ROOT] [--floor D-F]\n"
             "       fennrow-map export ROOT D-F TILESET.tsx OUT.tmx\n"
             "  ROOT  content root holding map/ (default: the working directory)\n"
             "  D-F   dungeon 0 to 5 and floor 0 to 13, e.g. 0-3 for map0-3.csv\n",
             stderr);
  return EXIT_USAGE;
}

bool parseFloor(const char* text, int32_t& dungeon, int32_t& floor) {
  int d = 0, f = 0, used = 0;
  if (std::sscanf(text, "%d-%d%n", &d, &f, &used) != 2 || text[used] != '\0' || d < 0 || d > 5 || f < 0 || f > 13)
    return false;
  dungeon = d;
  floor = f;
  return true;
}

int refuse(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) std::printf("%s\n", e.c_str());
  std::fprintf(stderr, "fennrow-map: refused, nothing written\n");
  return EXIT_REFUSED;
}

// The floor check of the whole dungeon, as the game would load it. Files of
// other floors that are not there are only counted.
int checkFloor(const std::string& root, const FloorLayers& floor) {
  std::vector<MapProblem> problems;
  checkDungeonMaps(root.c_str(), floor.dungeon, problems);
  const std::string mine[2] = {mapFilePath(root.c_str(), MAP_FRONT, floor.dungeon, floor.floor),
                               mapFilePath(root.c_str(), MAP_BACK, floor.dungeon, floor.floor)};
  int shown = 0, absent = 0;
  for (const MapProblem& p : problems) {
    const bool ours = p.file == mine[0] || p.file == mine[1];
    if (!ours && p.row == 0 && p.message == "the file cannot be opened") {
      absent++;
      continue;
    }
    std::printf("%s\n", formatMapProblem(p).c_str());
    shown++;
  }
  if (absent > 0)
    std::fprintf(stderr,
                 "fennrow-map: %d of dungeon %d's other map files are not in %s/map; the links between floors "
                 "were checked only where both floors are there\n",
                 absent, floor.dungeon, root.c_str());
  if (shown > 0) {
    std::fprintf(stderr, "fennrow-map: %d problem%s\n", shown, shown == 1 ? "" : "s");
    return EXIT_PROBLEMS;
  }
  return 0;
}

int writeAndCheck(FloorLayers& floor, const std::string& root, const std::string& name) {
  if (floor.dungeon < 0 || floor.floor < 0)
    return refuse({name + ": which floor is it? the map has no dungeon and floor properties and its name is not "
                          "map<d>-<f>; give --floor D-F"});
  std::vector<std::string> written;
  std::string err;
  if (!writeFloorFiles(root, floor, written, err)) {
    std::fprintf(stderr, "fennrow-map: %s\n", err.c_str());
    return EXIT_REFUSED;
  }
  for (const std::string& w : written) std::fprintf(stderr, "fennrow-map: wrote %s\n", w.c_str());
  return checkFloor(root, floor);
}

// --into ROOT and --floor D-F after the positional arguments.
bool importOptions(int argc, char** argv, int first, std::string& root, int32_t& dungeon, int32_t& floor) {
  for (int i = first; i < argc; i++) {
    if (!std::strcmp(argv[i], "--into") && i + 1 < argc) {
      root = argv[++i];
    } else if (!std::strcmp(argv[i], "--floor") && i + 1 < argc) {
      if (!parseFloor(argv[++i], dungeon, floor)) {
        std::fprintf(stderr, "fennrow-map: \"%s\" is not a dungeon and floor like 0-3\n", argv[i]);
        return false;
      }
    } else {
      std::fprintf(stderr, "fennrow-map: unknown argument \"%s\"\n", argv[i]);
      return false;
    }
  }
  return true;
}

int importTmx(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string root = ".";
  int32_t d = -1, f = -1;
  if (!importOptions(argc, argv, 3, root, d, f)) return usage();
  FloorLayers floor;
  std::vector<std::string> errors;
  if (!readTmxFile(argv[2], floor, errors)) return refuse(errors);
  if (d < 0 && floor.dungeon < 0) floorFromName(argv[2], d, f);
  if (d >= 0) {
    floor.dungeon = d;
    floor.floor = f;
  }
  return writeAndCheck(floor, root, argv[2]);
}

int importCsv(int argc, char** argv) {
  if (argc < 5) return usage();
  std::string root = ".";
  int32_t d = -1, f = -1;
  if (!importOptions(argc, argv, 5, root, d, f)) return usage();
  TilesetCodes tileset;
  FloorLayers floor;
  std::vector<std::string> errors;
  if (!readTilesetFile(argv[4], tileset, errors)) return refuse(errors);
  bool ok = readTiledCsv(argv[2], tileset, TILE_LAYER_FRONT, floor.front, errors);
  ok = readTiledCsv(argv[3], tileset, TILE_LAYER_BACK, floor.back, errors) && ok;
  if (!ok) return refuse(errors);
  floor.dungeon = d;
  floor.floor = f;
  return writeAndCheck(floor, root, argv[2]);
}

int exportTmx(int argc, char** argv) {
  if (argc != 6) return usage();
  const std::string root = argv[2], tsx = argv[4], out = argv[5];
  FloorLayers floor;
  if (!parseFloor(argv[3], floor.dungeon, floor.floor)) {
    std::fprintf(stderr, "fennrow-map: \"%s\" is not a dungeon and floor like 0-3\n", argv[3]);
    return usage();
  }
  std::vector<std::string> errors;
  TilesetCodes tileset;
  bool ok = readTilesetFile(tsx, tileset, errors);
  const std::string front = mapFilePath(root.c_str(), MAP_FRONT, floor.dungeon, floor.floor);
  const std::string back = mapFilePath(root.c_str(), MAP_BACK, floor.dungeon, floor.floor);
  ok = readMapCsv(front, floor.front, errors) && ok;
  ok = readMapCsv(back, floor.back, errors) && ok;
  std::string text;
  fs::path outDir = fs::absolute(out).parent_path();
  std::string source = fs::absolute(tsx).lexically_proximate(outDir).generic_string();
  if (!ok || !tmxText(floor, tileset, source, front, back, text, errors)) return refuse(errors);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "fennrow-map: %s cannot be written\n", out.c_str());
    return EXIT_REFUSED;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")) return usage();
  if (!std::strcmp(argv[1], "import")) return importTmx(argc, argv);
  if (!std::strcmp(argv[1], "import-csv")) return importCsv(argc, argv);
  if (!std::strcmp(argv[1], "export")) return exportTmx(argc, argv);
  std::fprintf(stderr, "fennrow-map: unknown command \"%s\"\n", argv[1]);
  return usage();
}
