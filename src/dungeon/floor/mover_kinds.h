// What each kind of moving hazard is, one row per kind: the spawn, the motion,
// the wall rules, the contact and sight tests and the bot all read these rows
// instead of keeping their own numbers.
#pragma once

#include <cstdint>

#include "dungeon/floor/dungeon_map.h"

enum MoverFamily : int32_t {
  MOVER_GEAR,    // slides along one axis and bounces at walls
  MOVER_WALKER,  // patrols in four directions, turning at walls
  MOVER_WATCHER, // stands until it sees the player, then charges
};

// What a mover does where the cell ahead of it is blocked (the wall rules).
enum MoverTurn : int32_t {
  TURN_BOUNCE,       // back the way it came (gears)
  TURN_LEFT,         // pushed back, then a quarter turn left
  TURN_LEFT_HUGGING, // as TURN_LEFT, and right round the end of the wall on its right
  TURN_RIGHT,        // pushed back, then a quarter turn right
  TURN_STOP,         // pushed back, heading unchanged (a charge ends against the wall)
};

struct MoverKind {
  MoverFamily family;
  int32_t code;      // spawn code on the front layer
  int32_t direction; // heading at spawn; watchers take their number on the floor mod 4
  int32_t speed;     // pixels per frame
  int32_t width;     // the box the player's contact is tested against, pixels
  int32_t height;
  bool horizontal;   // gears: along a row (right 1, left 3), else a column (down 0, up 2)
  MoverTurn turn;
  int32_t pushBack;  // pixels from the blocked cell's edge a turn puts it back
  uint8_t looks;     // watchers: the directions it sees the player in, bits of Direction
  int32_t walkEvery; // frames per walking frame (0: no walking frames)
};

// Gears 0-3, walkers 0-2, watchers 0-6, each in the kinds' own order.
const MoverKind& gearKind(int kind);
const MoverKind& walkerKind(int kind);
const MoverKind& watcherKind(int kind);

// How far one frame moves a mover of `kind` heading `direction` at `speed`:
// gears along their axis only, the others one of the four Directions.
void moverStep(const MoverKind& kind, int32_t direction, int32_t speed, int32_t* dx, int32_t* dy);
