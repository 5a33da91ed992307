// Map files: a front and a back layer per floor, 3,600 values each, read in
// reading order into the dungeon model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_read.h"

enum MapLayer : int32_t {
  MAP_FRONT = 0,
  MAP_BACK = 1,
};

// One thing wrong with a map. Row and column name the cell (1-based), which
// is the line and the value within it in a well-formed file; 0 and 0 mean the
// file as a whole. Fatal problems stop the game; the others are things a map
// author almost certainly did not mean, which the game loads as written.
struct MapProblem {
  std::string file;
  int32_t row;
  int32_t column;
  std::string message;
  uint8_t fatal;
};

// Facts about one file's text, for the checker.
struct MapFileShape {
  int32_t valuesStored; // 3600 when the grid was filled
  size_t length;        // bytes of text
};

// Cleared by loadBackMaps so that the event tile plays again.
extern uint8_t dungeonEventSeen;

// "map//map%d-%d.csv" / "map//backmap%d-%d.csv"; with a root, that root's
// map directory.
std::string mapFilePath(const char* root, int32_t layer, int32_t dungeon, int32_t floor);

// Empties every per-floor table (counts, arrivals, markers) of all floors.
void resetFloorTables();

// Reads one file into floor `floor` of its layer. Returns 0 if the file cannot
// be read (a folder, a pipe, missing, ...: *error, when given, says which;
// nothing changes then). Problems are appended; the grid is never written
// outside its cells nor a table past its capacity. A file that ends before
// its 3,600th value is a fatal problem.
int readMapFile(const std::string& path, int32_t layer, int32_t floor,
                std::vector<MapProblem>& problems, MapFileShape* shape,
                FileReadError* error = nullptr);

// The same, from text already in memory (the path only names it in problems).
void parseMapText(const char* text, size_t length, const std::string& path, int32_t layer,
                  int32_t floor, std::vector<MapProblem>& problems, MapFileShape* shape);

// Gimmicks whose target the loaded front layers cannot supply: holes without
// landing points below, launch pads without landing points, jump pads without
// their marker, stairs that lead off the dungeon or to a floor with nowhere
// to arrive, a first floor without its way out. All fatal.
void checkMapTargets(const char* root, int32_t dungeon, std::vector<MapProblem>& problems);

// "file:row:col: message"
std::string formatMapProblem(const MapProblem& problem);

// The game's loaders: read all 14 files of a layer for the dungeon. A file
// that cannot be read or holds fewer than 3,600 values, or a map the game
// cannot play, ends the process with status 1 in a window that names it. Loading
// the front layers also puts the camera back at the floor's corner.
void loadMaps(int32_t dungeon);
void loadBackMaps(int32_t dungeon);

// Code tables of both layers.
struct FrontCode {
  int32_t code;     // what is stored (68 becomes 69, unlisted values 99)
  int32_t walkable;
  uint8_t listed;
};
FrontCode frontCodeOf(int32_t value);
int32_t backCodeOf(int32_t value); // unlisted values become 52
