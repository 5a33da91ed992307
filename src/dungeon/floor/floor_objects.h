// Gears, walkers and watchers of the current floor. They exist only while
// their floor is current; whether each is still alive lasts the expedition
// (the spawn tables of the dungeon model).
#pragma once

#include <cstdint>

#include "dungeon/floor/dungeon_map.h"

constexpr int CHARACTER_FRAMES = 16; // rows of four: up, right, down, left

// Horizontal gears move right (1) or left (3), vertical ones down (0) or up (2).
struct Gear {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t frame;
  int32_t speed;
  int32_t timer;
  uint8_t alive;
  uint8_t active; // 1 = moves
  int32_t direction;
};

struct Walker {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t frame; // 0..15 into frames
  int32_t speed;
  int32_t timer;
  uint8_t alive;
  uint8_t active;
  int32_t direction;
  int32_t frames[CHARACTER_FRAMES];
};

struct Watcher {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t frame;
  int32_t speed;
  int32_t timer;
  uint8_t alive;
  uint8_t active;
  int32_t direction;
  int32_t frames[CHARACTER_FRAMES];
  uint8_t charging; // runs towards the player
};

// One array per kind, sized to the kind's count on the current floor; null
// (and count 0) while the kind has no object there.
struct FloorObjects {
  Gear* gears[GEAR_KINDS];
  int32_t gearCount[GEAR_KINDS];
  Walker* walkers[WALKER_KINDS];
  int32_t walkerCount[WALKER_KINDS];
  Watcher* watchers[WATCHER_KINDS];
  int32_t watcherCount[WATCHER_KINDS];
  int32_t visit; // counts the creations: tells one floor visit's objects from the next
};

extern FloorObjects floorObjects;

// The enemy character strip, cut once per expedition and shared by every
// walker and watcher.
extern int32_t enemyFrames[CHARACTER_FRAMES];

// Creates the arrays of the current floor: gears 0 and 1, walkers 0 to 2,
// gears 2 and 3, watchers 0 to 6. At expedition start (set-up phase) every
// object and its spawn entry become alive; later entries copy alive from the
// spawn tables, so what was destroyed stays destroyed.
void createFloorObjects();

// Releases every array of the current floor.
void releaseFloorObjects();
