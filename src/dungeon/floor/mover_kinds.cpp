/*
 * Keeps one constant row per kind of gear, walker and watcher, and turns a heading and a speed
 * into a pixel offset for one frame. The accessors hand out references to static rows, so callers
 * may keep them. moverStep takes the current heading and speed as arguments and reads only the
 * family and axis from the row.
 */
#include "dungeon/floor/mover_kinds.h"

#include "dungeon/records/player_state.h"

namespace {

constexpr uint8_t bit(Direction d) { return static_cast<uint8_t>(1 << d); }

// family, code, direction, speed, width, height, horizontal, turn, push back, looks, walk every
constexpr MoverKind GEAR_KINDS_TABLE[GEAR_KINDS] = {
    {MOVER_GEAR, TILE_GEAR_0, DIR_RIGHT, 3, 24, 12, true, TURN_BOUNCE, 0, 0, 0},
    {MOVER_GEAR, TILE_GEAR_1, DIR_RIGHT, 5, 24, 12, true, TURN_BOUNCE, 0, 0, 0},
    {MOVER_GEAR, TILE_GEAR_2, 0, 3, 24, 24, false, TURN_BOUNCE, 0, 0, 0},
    {MOVER_GEAR, TILE_GEAR_3, 0, 5, 24, 24, false, TURN_BOUNCE, 0, 0, 0},
};

// Values are positional, so their order must follow the members of MoverKind.
constexpr MoverKind WALKER_KINDS_TABLE[WALKER_KINDS] = {
    {MOVER_WALKER, TILE_WALKER_FIRST, DIR_RIGHT, 1, CHARACTER_SIZE, CHARACTER_SIZE, false, TURN_LEFT, 33, 0, 25},
    {MOVER_WALKER, TILE_WALKER_FIRST + 1, DIR_RIGHT, 2, CHARACTER_SIZE, CHARACTER_SIZE, false, TURN_LEFT_HUGGING, 31, 0,
     50},
    {MOVER_WALKER, TILE_WALKER_FIRST + 2, DIR_RIGHT, 2, CHARACTER_SIZE, CHARACTER_SIZE, false, TURN_RIGHT, 33, 0, 50},
};

// Watchers differ only in spawn code and in the directions they see; everything else is shared
// here.
constexpr MoverKind watcher(int kind, uint8_t looks) {
  return {MOVER_WATCHER, TILE_WATCHER_FIRST + kind, 0, 2, CHARACTER_SIZE, CHARACTER_SIZE, false, TURN_STOP,
          TILE_SIZE, looks, 25};
}

constexpr MoverKind WATCHER_KINDS_TABLE[WATCHER_KINDS] = {
    watcher(0, bit(DIR_UP)),
    watcher(1, bit(DIR_RIGHT)),
    watcher(2, bit(DIR_DOWN)),
    watcher(3, bit(DIR_LEFT)),
    watcher(4, bit(DIR_UP) | bit(DIR_DOWN)),
    watcher(5, bit(DIR_RIGHT) | bit(DIR_LEFT)),
    watcher(6, 0xF),
};

} // namespace

// The index is used unchecked, so kind must lie from 0 to GEAR_KINDS - 1; the two accessors below
// have the same rule for their tables.
const MoverKind& gearKind(int kind) { return GEAR_KINDS_TABLE[kind]; }
const MoverKind& walkerKind(int kind) { return WALKER_KINDS_TABLE[kind]; }
const MoverKind& watcherKind(int kind) { return WATCHER_KINDS_TABLE[kind]; }

// Both offsets start at zero, so an unlisted heading means standing still. A horizontal gear
// heading DIR_LEFT at speed 5 yields dx = -5, dy = 0.
void moverStep(const MoverKind& kind, int32_t direction, int32_t speed, int32_t* dx, int32_t* dy) {
  *dx = *dy = 0;
  if (kind.family == MOVER_GEAR) {
    // Vertical gears: 0 moves down, 2 moves up.
    if (kind.horizontal) *dx = direction == DIR_RIGHT ? speed : direction == DIR_LEFT ? -speed : 0;
    else *dy = direction == 0 ? speed : direction == 2 ? -speed : 0;
    // Without this return the switch would read a vertical gear's heading a second time, as a
    // Direction.
    return;
  }
  switch (direction) {
  case DIR_UP: *dy = -speed; break;
  case DIR_RIGHT: *dx = speed; break;
  case DIR_DOWN: *dy = speed; break;
  case DIR_LEFT: *dx = -speed; break;
  default: break;
  }
}
