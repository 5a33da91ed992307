/*
 * Turns floor pixels into cells of the current floor's front and back grids. Point lookups go
 * through gridPosAt, which divides by the tile size and tests the floor number and the bounds
 * together; cellAtGrid repeats both tests for callers that bring a row and column. References to
 * cells inside the grid are the map's own, so a write through one changes the floor. The off-grid
 * answers are shared objects refilled at each such lookup, so they keep nothing from one lookup to
 * the next.
 */
#include "dungeon/tiles/cells.h"

#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"

namespace {

MapCell offGridCell;
BackCell offGridBack;

// Fresh every time, so a rule that writes to it leaves no trace.
MapCell& solidCell() {
  offGridCell = MapCell{0, OFF_GRID_CODE};
  return offGridCell;
}

// Does no range check of its own: callers must have tested currentFloor first.
FloorGrid& currentGrid() { return dungeonMap.floors[expedition.currentFloor]; }

struct ProbeOffset {
  int32_t dx, dy;
};
constexpr ProbeOffset PROBES[] = {{12, 22}, {24, 22}, {12, 45}, {24, 45}, {18, 33}};

} // namespace

// Row and column are written even when the point is off the grid, but stay untouched when the
// current floor is out of range.
bool gridPosAt(int32_t px, int32_t py, int32_t* row, int32_t* column) {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return false;
  int32_t c = px / TILE_SIZE;
  int32_t r = py / TILE_SIZE;
  *row = r;
  *column = c;
  return r >= 0 && r < MAP_SIZE && c >= 0 && c < MAP_SIZE;
}

void cellCornerAt(int32_t px, int32_t py, int32_t* x, int32_t* y) {
  // The zeros stand in when no floor is current; the result is ignored because an off-grid row and
  // column still give a valid corner.
  int32_t r = 0, c = 0;
  gridPosAt(px, py, &r, &c);
  *x = cellLeft(c);
  *y = cellTop(r);
}

MapCell& cellAtGrid(int32_t row, int32_t column) {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return solidCell();
  if (row < 0 || row >= MAP_SIZE || column < 0 || column >= MAP_SIZE) return solidCell();
  return currentGrid()[row][column];
}

MapCell& cellAt(int32_t px, int32_t py) {
  int32_t r, c;
  if (!gridPosAt(px, py, &r, &c)) return solidCell();
  return currentGrid()[r][c];
}

BackCell& backCellAt(int32_t px, int32_t py) {
  int32_t r, c;
  if (!gridPosAt(px, py, &r, &c)) {
    offGridBack = BackCell{BACK_UNKNOWN};
    return offGridBack;
  }
  return dungeonMap.backFloors[expedition.currentFloor][r][c];
}

void probePoint(Probe probe, int32_t x, int32_t y, int32_t* px, int32_t* py) {
  *px = x + PROBES[probe].dx;
  *py = y + PROBES[probe].dy;
}

MapCell& probeCell(Probe probe) {
  int32_t px, py;
  probePoint(probe, player.x, player.y, &px, &py);
  return cellAt(px, py);
}

MapPoint probeCorner(Probe probe) {
  int32_t px, py, r, c;
  probePoint(probe, player.x, player.y, &px, &py);
  if (!gridPosAt(px, py, &r, &c)) return MapPoint{OFF_GRID_CORNER, OFF_GRID_CORNER};
  return MapPoint{cellLeft(c), cellTop(r)};
}

bool feetGridPos(int32_t* row, int32_t* column) {
  int32_t px, py;
  probePoint(PROBE_FEET, player.x, player.y, &px, &py);
  return gridPosAt(px, py, row, column);
}

// Measures from the box edge opposite the facing direction, then steps one cell. Facing right at x
// = 25, the left edge is at 37, column 1, so the answer is column 2.
MapCell& facingCell() {
  int32_t r, c;
  switch (player.facing) {
  case DIR_UP:
    if (!gridPosAt(player.x + 18, player.y + 45, &r, &c)) return solidCell();
    return cellAtGrid(r - 1, c);
  case DIR_RIGHT:
    if (!gridPosAt(player.x + 12, player.y + 33, &r, &c)) return solidCell();
    return cellAtGrid(r, c + 1);
  case DIR_DOWN:
    if (!gridPosAt(player.x + 18, player.y + 22, &r, &c)) return solidCell();
    return cellAtGrid(r + 1, c);
  default:
    if (!gridPosAt(player.x + 24, player.y + 33, &r, &c)) return solidCell();
    return cellAtGrid(r, c - 1);
  }
}
