// A small dungeon that plays, written as map files for the tests and the
// benchmark; tests break one thing in it at a time.
#pragma once

#include "dungeon/floor/dungeon_map.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

struct DungeonFixture {
  std::vector<int> front[FLOOR_COUNT];
  std::vector<int> back[FLOOR_COUNT];

  int& at(int floor, int row, int column) { return front[floor][row * MAP_SIZE + column]; }
  int& backAt(int floor, int row, int column) { return back[floor][row * MAP_SIZE + column]; }
};

// Walled floors joined by stairs; floor 1 is split by a switch door, floor 2 by
// a wall crossed with catapults, floor 3 holds every kind of object and a hole
// down to floor 4's landing points.
inline DungeonFixture makeValidDungeon() {
  DungeonFixture d;
  for (int f = 0; f < FLOOR_COUNT; f++) {
    d.front[f].assign(CELLS_PER_FLOOR, TILE_FLOOR);
    d.back[f].assign(CELLS_PER_FLOOR, 0);
    for (int i = 0; i < MAP_SIZE; i++) {
      d.at(f, 0, i) = d.at(f, MAP_SIZE - 1, i) = d.at(f, i, 0) = d.at(f, i, MAP_SIZE - 1) = TILE_WALL_SET_0;
    }
    d.at(f, 2, 2) = f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP;
    if (f < FLOOR_COUNT - 1)
      d.at(f, 2, 20) = TILE_STAIRS_DOWN;
  }
  d.at(13, 5, 5) = TILE_EVENT;
  for (int r = 1; r < 59; r++) {
    d.at(1, r, 10) = TILE_DOOR_CLOSED_FIRST;
    d.at(2, r, 10) = TILE_WALL_SET_0 + 1;
  }
  d.at(1, 4, 4) = TILE_SWITCH_FIRST;
  d.at(2, 5, 8) = TILE_CATAPULT_FIRST + 1;  // right over the wall
  d.at(2, 7, 12) = TILE_CATAPULT_FIRST + 3; // and back
  const int objects[] = {TILE_GEAR_0,
                         TILE_GEAR_1,
                         TILE_GEAR_2,
                         TILE_GEAR_3,
                         TILE_WALKER_FIRST,
                         TILE_WALKER_FIRST + 1,
                         TILE_WALKER_FIRST + 2,
                         TILE_WATCHER_FIRST,
                         TILE_WATCHER_FIRST + 1,
                         TILE_WATCHER_FIRST + 2,
                         TILE_WATCHER_FIRST + 3,
                         TILE_WATCHER_FIRST + 4,
                         TILE_WATCHER_FIRST + 5,
                         TILE_WATCHER_FIRST + 6,
                         TILE_SCISSORS,
                         TILE_CATAPULT_FIRST,
                         TILE_CATAPULT_FIRST + 2};
  int column = 30;
  for (int code : objects)
    d.at(3, 40, column++) = code;
  d.at(3, 41, 30) = TILE_WALKER_FIRST; // a second walker of kind 0
  d.at(3, 10, 10) = TILE_JUMP_PAD_FIRST;
  d.at(3, 10, 30) = TILE_MARKER_FIRST;
  d.at(3, 12, 12) = TILE_LAUNCH_PAD;
  d.at(3, 20, 20) = TILE_LANDING;
  d.at(3, 20, 22) = TILE_LANDING;
  d.at(3, 30, 30) = TILE_HOLE;
  d.at(4, 30, 30) = TILE_LANDING;
  d.backAt(3, 5, 5) = BACK_SLIDE_STRAIGHT;
  d.backAt(3, 5, 6) = BACK_SLIDE_STEERABLE;
  return d;
}

inline std::string gridText(const std::vector<int>& values) {
  std::string text;
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      text += std::to_string(values[r * MAP_SIZE + c]);
      text += c == MAP_SIZE - 1 ? '\n' : ',';
    }
  }
  return text;
}

inline void writeTextFile(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f)
    return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

inline std::string frontPath(const std::string& root, int dungeon, int floor) {
  return root + "/map/map" + std::to_string(dungeon) + "-" + std::to_string(floor) + ".csv";
}

inline std::string backPath(const std::string& root, int dungeon, int floor) {
  return root + "/map/backmap" + std::to_string(dungeon) + "-" + std::to_string(floor) + ".csv";
}

inline void writeDungeon(const DungeonFixture& d, const std::string& root, int dungeon) {
  mkdir((root + "/map").c_str(), 0755);
  for (int f = 0; f < FLOOR_COUNT; f++) {
    writeTextFile(frontPath(root, dungeon, f), gridText(d.front[f]));
    writeTextFile(backPath(root, dungeon, f), gridText(d.back[f]));
  }
}

// The same into a content root whose map files are links to the built
// content: the links go first, so that the built maps stay as they are.
inline void replaceDungeon(const DungeonFixture& d, const std::string& root, int dungeon) {
  for (int f = 0; f < FLOOR_COUNT; f++) {
    std::remove(frontPath(root, dungeon, f).c_str());
    std::remove(backPath(root, dungeon, f).c_str());
  }
  writeDungeon(d, root, dungeon);
}

inline std::string makeTempDir() {
  char name[] = "/tmp/fennrow-floor-XXXXXX";
  const char* made = mkdtemp(name);
  return made ? made : "";
}
