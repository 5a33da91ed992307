#include "dungeon/floor/map_check.h"

#include <cstdio>
#include <cstring>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"

namespace {

constexpr int32_t BARRIER_DUNGEON = 5; // the last dungeon opens its barriers

// Doors that the game opens during play: switch doors, electric doors and,
// in the last dungeon alone, the barriers its countdown removes.
bool passable(const MapCell& cell, int32_t dungeon) {
  if (cell.walkable)
    return true;
  if (!tileKindOf(cell.code).opensInPlay)
    return false;
  return cell.code != TILE_BARRIER || dungeon == BARRIER_DUNGEON;
}

struct Cell {
  int32_t row;
  int32_t column;
};

// Cells the player can get to from (row, column) on foot or carried by the
// floor's catapults, jump pads and launch pads.
void reachableFrom(int32_t floor, int32_t dungeon, int32_t row, int32_t column,
                   uint8_t reached[MAP_SIZE][MAP_SIZE]) {
  // A breadth-first search: cells are taken from the head of the queue and their unseen neighbours
  // added at the tail until nothing is left.
  std::memset(reached, 0, MAP_SIZE * MAP_SIZE);
  const FloorGrid& grid = dungeonMap.floors[floor];
  // A cell is marked when it is queued, so it enters at most once and the queue needs no more
  // entries than the floor has cells. Being static, it is shared by all calls, which must not
  // overlap.
  static Cell queue[CELLS_PER_FLOOR];
  int head = 0, tail = 0;
  auto visit = [&](int32_t r, int32_t c) {
    if (r < 0 || r >= MAP_SIZE || c < 0 || c >= MAP_SIZE || reached[r][c])
      return;
    if (!passable(grid[r][c], dungeon))
      return;
    reached[r][c] = 1;
    queue[tail++] = Cell{r, c};
  };
  // The start skips the tests in visit, so the caller must pass a cell inside the grid.
  reached[row][column] = 1;
  queue[tail++] = Cell{row, column};
  while (head < tail) {
    Cell at = queue[head++];
    int32_t code = grid[at.row][at.column].code;
    // The hole itself stays marked as reached; the search just does not spread from it.
    if (code == TILE_HOLE)
      continue; // the player falls to the next floor
    visit(at.row - 1, at.column);
    visit(at.row + 1, at.column);
    visit(at.row, at.column - 1);
    visit(at.row, at.column + 1);
    // The offsets follow the order up, right, down, left. A catapult with code TILE_CATAPULT_FIRST
    // + 1 at row 10, column 10 adds row 10, column 13; the cells flown over are not marked by the
    // throw.
    if (isCatapult(code)) {
      static const int32_t DR[4] = {-3, 0, 3, 0};
      static const int32_t DC[4] = {0, 3, 0, -3};
      visit(at.row + DR[code - TILE_CATAPULT_FIRST], at.column + DC[code - TILE_CATAPULT_FIRST]);
    } else if (isJumpPad(code)) {
      int k = code - TILE_JUMP_PAD_FIRST;
      // A pad whose marker is not on the floor adds no target. Markers are stored as cell times
      // TILE_SIZE, so dividing gives the cell back.
      if (dungeonMap.markerPlaced[floor][k]) {
        const MapPoint& p = dungeonMap.markers[floor][k];
        visit(p.y / TILE_SIZE, p.x / TILE_SIZE);
      }
    } else if (code == TILE_LAUNCH_PAD) {
      for (int32_t n = 0; n < dungeonMap.landingCount[floor]; n++) {
        const MapPoint& p = dungeonMap.landingPoints[floor][n];
        visit(p.y / TILE_SIZE, p.x / TILE_SIZE);
      }
    }
  }
}

bool floorHas(int32_t floor, int32_t code) {
  for (int r = 0; r < MAP_SIZE; r++)
    for (int c = 0; c < MAP_SIZE; c++)
      if (dungeonMap.floors[floor][r][c].code == code)
        return true;
  return false;
}

bool reachesCode(int32_t floor, const uint8_t reached[MAP_SIZE][MAP_SIZE], int32_t code) {
  for (int r = 0; r < MAP_SIZE; r++)
    for (int c = 0; c < MAP_SIZE; c++)
      if (reached[r][c] && dungeonMap.floors[floor][r][c].code == code)
        return true;
  return false;
}

// First cell of a code in reading order, for the position of a report.
Cell firstCell(int32_t floor, int32_t code) {
  for (int r = 0; r < MAP_SIZE; r++)
    for (int c = 0; c < MAP_SIZE; c++)
      if (dungeonMap.floors[floor][r][c].code == code)
        return Cell{r, c};
  // add turns this into row 0, column 0, the position also used for problems of a whole file.
  return Cell{-1, -1};
}

// Grid cells count from 0 and reports from 1, hence the + 1. The closing 0 marks the problem as
// not fatal.
void add(std::vector<MapProblem>& problems, const std::string& path, Cell at,
         const char* message) {
  problems.push_back(MapProblem{path, at.row + 1, at.column + 1, message, 0});
}

void checkFloorLinks(const char* root, int32_t dungeon, int32_t f, const bool loaded[],
                     std::vector<MapProblem>& problems) {
  std::string path = mapFilePath(root, MAP_FRONT, dungeon, f);
  char text[200];
  // Floor 0's way out and stairs down without an arrival below stop the
  // game: checkMapTargets reports them.
  if (!dungeonMap.hasEntryPoint[f] && f > 0) {
    std::snprintf(text, sizeof text,
                  "no entry point: the floor has no stairs up (2) or way out (1) to arrive on");
    problems.push_back(MapProblem{path, 0, 0, text, 0});
  }
  if (f > 0 && loaded[f - 1] && floorHas(f, TILE_STAIRS_UP) && !dungeonMap.hasReturnPoint[f - 1]) {
    std::snprintf(text, sizeof text,
                  "stairs up (2) lead to floor %d, which has no stairs down (3) to arrive on",
                  f - 1);
    add(problems, path, firstCell(f, TILE_STAIRS_UP), text);
  }

  static uint8_t reached[MAP_SIZE][MAP_SIZE];
  if (dungeonMap.hasEntryPoint[f] && dungeonMap.hasReturnPoint[f]) {
    Cell arrival{dungeonMap.entryPoint[f].y / TILE_SIZE, dungeonMap.entryPoint[f].x / TILE_SIZE};
    reachableFrom(f, dungeon, arrival.row, arrival.column, reached);
    if (!reachesCode(f, reached, TILE_STAIRS_DOWN))
      add(problems, path, arrival,
          "no stairs down (3) can be reached from the arrival point here "
          "(switch and electric doors count as open)");
  }
  if (dungeonMap.hasReturnPoint[f]) {
    // Coming back up, the player arrives on the stairs down and must find the
    // way on towards the exit.
    Cell arrival{dungeonMap.returnPoint[f].y / TILE_SIZE, dungeonMap.returnPoint[f].x / TILE_SIZE};
    reachableFrom(f, dungeon, arrival.row, arrival.column, reached);
    int32_t goal = f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP;
    if (floorHas(f, goal) && !reachesCode(f, reached, goal))
      add(problems, path, arrival,
          f == 0 ? "the way out (1) cannot be reached from the stairs down (3) here, where the "
                   "player arrives coming back up"
                 : "no stairs up (2) can be reached from the stairs down (3) here, where the "
                   "player arrives coming back up");
  }
}

} // namespace

void checkDungeonMaps(const char* root, int32_t dungeon, std::vector<MapProblem>& problems) {
  // Start from empty grids so that cells a short file misses read as floor,
  // not as another dungeon's walls.
  std::memset(dungeonMap.floors, 0, sizeof dungeonMap.floors);
  std::memset(dungeonMap.backFloors, 0, sizeof dungeonMap.backFloors);
  // The parser appends to the floor tables, so their counts must be zero before the first file;
  // otherwise entries of the dungeon held before would stay in front.
  resetFloorTables();
  bool loaded[FLOOR_COUNT] = {};
  for (int32_t layer = MAP_FRONT; layer <= MAP_BACK; layer++) {
    for (int32_t f = 0; f < FLOOR_COUNT; f++) {
      std::string path = mapFilePath(root, layer, dungeon, f);
      if (!readMapFile(path, layer, f, problems, nullptr)) {
        problems.push_back(MapProblem{path, 0, 0, "the file cannot be opened", 1});
        continue;
      }
      // Only the front layer counts here: a missing back file is reported, yet the links of that
      // floor are still checked.
      if (layer == MAP_FRONT)
        loaded[f] = true;
    }
  }
  bool allLoaded = true;
  for (bool l : loaded)
    allLoaded = allLoaded && l;
  // Targets on a missing floor would only repeat that it is missing.
  if (allLoaded)
    checkMapTargets(root, dungeon, problems);
  for (int32_t f = 0; f < FLOOR_COUNT; f++)
    if (loaded[f])
      checkFloorLinks(root, dungeon, f, loaded, problems);
}
