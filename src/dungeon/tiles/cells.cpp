#include "dungeon/tiles/cells.h"

#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"

namespace {

MapCell offGridCell;
BackCell offGridBack;

// Fresh every time, so a rule that writes to it leaves no trace.
MapCell& solidCell() {
  offGridCell = MapCell{-10000, -10000, 0, OFF_GRID_CODE};
  return offGridCell;
}

FloorGrid& currentGrid() { return dungeonMap.floors[expedition.currentFloor]; }

struct ProbeOffset {
  int32_t dx, dy;
};
constexpr ProbeOffset PROBES[] = {{12, 22}, {24, 22}, {12, 45}, {24, 45}, {18, 33}};

} // namespace

bool gridPosAt(int32_t px, int32_t py, int32_t* row, int32_t* column) {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return false;
  const MapCell& origin = currentGrid()[0][0];
  int32_t c = (px - origin.x) / TILE_SIZE;
  int32_t r = (py - origin.y) / TILE_SIZE;
  *row = r;
  *column = c;
  return r >= 0 && r < MAP_SIZE && c >= 0 && c < MAP_SIZE;
}

void cellCornerAt(int32_t px, int32_t py, int32_t* x, int32_t* y) {
  int32_t r = 0, c = 0;
  gridPosAt(px, py, &r, &c);
  const bool onFloor = expedition.currentFloor >= 0 && expedition.currentFloor < FLOOR_COUNT;
  const MapCell origin = onFloor ? currentGrid()[0][0] : MapCell{};
  *x = origin.x + c * TILE_SIZE;
  *y = origin.y + r * TILE_SIZE;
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
    offGridBack = BackCell{-10000, -10000, 1, BACK_UNKNOWN};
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
