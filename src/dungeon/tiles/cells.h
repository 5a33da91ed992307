// Looking up cells of the current floor by floor point, and the player's
// probe points. Every lookup outside the 60 x 60 grid answers a solid cell
// that belongs to no floor: writing to it changes nothing, so the outer ring
// of a floor can never be broken or opened through a lookup past it.
#pragma once

#include <cstdint>

#include "dungeon/floor/dungeon_map.h"

// Code of the solid cell answered outside the grid.
constexpr int32_t OFF_GRID_CODE = 10;

// The front cell under floor point (px, py) of the current floor: column
// px / 32, row py / 32, truncating toward zero.
MapCell& cellAt(int32_t px, int32_t py);
// The front cell at a grid position of the current floor (off-grid: solid).
MapCell& cellAtGrid(int32_t row, int32_t column);
// The back cell under a floor point (off-grid: code 52).
BackCell& backCellAt(int32_t px, int32_t py);
// Grid position under a floor point; false when it lies outside the grid.
bool gridPosAt(int32_t px, int32_t py, int32_t* row, int32_t* column);
// Floor position of the top-left corner of the cell under a point, worked
// out from the point, so that it holds outside the grid as well.
void cellCornerAt(int32_t px, int32_t py, int32_t* x, int32_t* y);

// The player's probe points (the 36 x 48 box at player x, y).
enum Probe { PROBE_UPPER_LEFT, PROBE_UPPER_RIGHT, PROBE_LOWER_LEFT, PROBE_LOWER_RIGHT, PROBE_FEET };
MapCell& probeCell(Probe probe);
// The floor point of a probe for a player box at (x, y): the four corners at
// (12, 22), (24, 22), (12, 45), (24, 45), the feet at (18, 33) pixels in.
void probePoint(Probe probe, int32_t x, int32_t y, int32_t* px, int32_t* py);
// The top-left corner of a probe's cell; outside the grid, where the solid
// cell has no place, (OFF_GRID_CORNER, OFF_GRID_CORNER).
constexpr int32_t OFF_GRID_CORNER = -10000;
MapPoint probeCorner(Probe probe);
// Grid position of the feet probe; false when it lies outside the grid.
bool feetGridPos(int32_t* row, int32_t* column);

// The cell next to the player in its facing direction.
MapCell& facingCell();
