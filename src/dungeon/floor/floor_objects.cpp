/*
 * Builds and frees the arrays of gears, walkers and watchers for the floor being played.
 * createFloorObjects drops the old arrays, sizes each new one from the spawn counts in dungeonMap
 * and fills it from the spawn cells and the kind's settings. The alive flags come from the spawn
 * tables, which outlast the arrays. So the map must be loaded, and currentFloor and dungeonPhase
 * set, before objects are created.
 */
#include "dungeon/floor/floor_objects.h"

#include <cstdio>
#include <cstdlib>

#include "dungeon/floor/mover_kinds.h"
#include "dungeon/records/expedition_state.h"
#include "platform/platform.h"
#include "resources/asset_list.h"

FloorObjects floorObjects;
int32_t enemyFrames[CHARACTER_FRAMES] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

template <typename T> T* allocateObjects(int32_t count) {
  // A kind without objects gets null, which agrees with its count of 0 and can still be passed to
  // free.
  if (count <= 0)
    return nullptr;
  return static_cast<T*>(allocateOrExit(static_cast<size_t>(count), sizeof(T)));
}

// Common start of every object: its spawn cell, frame 0, timer 0, moving.
template <typename T>
void placeObject(T& object, FloorSpawns& spawns, int32_t floor, int32_t n, bool expeditionStart) {
  object.x = spawns.spawnX[floor][n];
  object.y = spawns.spawnY[floor][n];
  object.frame = 0;
  object.timer = 0;
  object.active = 1;
  if (expeditionStart)
    spawns.alive[floor][n] = 1;
  object.alive = spawns.alive[floor][n];
}

void createGears(int kind, int32_t floor, bool expeditionStart) {
  FloorSpawns& spawns = dungeonMap.gearSpawns[kind];
  int32_t count = spawns.count[floor];
  Gear* gears = allocateObjects<Gear>(count);
  const MoverKind& info = gearKind(kind);
  for (int32_t n = 0; n < count; n++) {
    placeObject(gears[n], spawns, floor, n, expeditionStart);
    gears[n].width = info.width;
    gears[n].height = info.height;
    gears[n].speed = info.speed;
    gears[n].direction = info.direction;
  }
  // Array and count are stored together, so a loop up to gearCount stays inside the array.
  floorObjects.gears[kind] = gears;
  floorObjects.gearCount[kind] = count;
}

void createWalkers(int kind, int32_t floor, bool expeditionStart) {
  FloorSpawns& spawns = dungeonMap.walkerSpawns[kind];
  int32_t count = spawns.count[floor];
  Walker* walkers = allocateObjects<Walker>(count);
  const MoverKind& info = walkerKind(kind);
  for (int32_t n = 0; n < count; n++) {
    Walker& w = walkers[n];
    placeObject(w, spawns, floor, n, expeditionStart);
    w.width = info.width;
    w.height = info.height;
    w.speed = info.speed;
    w.direction = info.direction;
    for (int i = 0; i < CHARACTER_FRAMES; i++)
      w.frames[i] = enemyFrames[i];
  }
  floorObjects.walkers[kind] = walkers;
  floorObjects.walkerCount[kind] = count;
}

void createWatchers(int kind, int32_t floor, bool expeditionStart) {
  FloorSpawns& spawns = dungeonMap.watcherSpawns[kind];
  int32_t count = spawns.count[floor];
  Watcher* watchers = allocateObjects<Watcher>(count);
  const MoverKind& info = watcherKind(kind);
  for (int32_t n = 0; n < count; n++) {
    Watcher& w = watchers[n];
    placeObject(w, spawns, floor, n, expeditionStart);
    w.width = info.width;
    w.height = info.height;
    w.speed = info.speed;
    // Watchers don't take the kind's direction: they cycle through the four by index, so watchers
    // 0 to 5 start with 0, 1, 2, 3, 0, 1.
    w.direction = n % 4;
    w.charging = 0;
    for (int i = 0; i < CHARACTER_FRAMES; i++)
      w.frames[i] = enemyFrames[i];
  }
  floorObjects.watchers[kind] = watchers;
  floorObjects.watcherCount[kind] = count;
}

} // namespace

void createFloorObjects() {
  // A floor is never entered twice without leaving it; should it be, the old
  // arrays must not leak.
  releaseFloorObjects();
  floorObjects.visit++;
  int32_t floor = expedition.currentFloor;
  bool expeditionStart = expedition.dungeonPhase == PHASE_SETUP;
  // Must come before the walkers and watchers are created, because each copies enemyFrames into
  // its own frames. Later floors copy the same 16 entries without loading again.
  if (expeditionStart)
    loadAssetStrip(IMG_ENEMY, enemyFrames, CHARACTER_FRAMES);
  createGears(0, floor, expeditionStart);
  createGears(1, floor, expeditionStart);
  for (int kind = 0; kind < WALKER_KINDS; kind++)
    createWalkers(kind, floor, expeditionStart);
  createGears(2, floor, expeditionStart);
  createGears(3, floor, expeditionStart);
  for (int kind = 0; kind < WATCHER_KINDS; kind++)
    createWatchers(kind, floor, expeditionStart);
}

// Frees only the arrays; the spawn tables keep their alive flags for the next visit. Since each
// pointer becomes null and free accepts null, a second call in a row does nothing, which
// createFloorObjects relies on when the floor was already released.
void releaseFloorObjects() {
  for (int kind = 0; kind < GEAR_KINDS; kind++) {
    std::free(floorObjects.gears[kind]);
    floorObjects.gears[kind] = nullptr;
    floorObjects.gearCount[kind] = 0;
  }
  for (int kind = 0; kind < WALKER_KINDS; kind++) {
    std::free(floorObjects.walkers[kind]);
    floorObjects.walkers[kind] = nullptr;
    floorObjects.walkerCount[kind] = 0;
  }
  for (int kind = 0; kind < WATCHER_KINDS; kind++) {
    std::free(floorObjects.watchers[kind]);
    floorObjects.watchers[kind] = nullptr;
    floorObjects.watcherCount[kind] = 0;
  }
}
