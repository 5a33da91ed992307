// What the skills do to the gears, walkers and watchers of the current floor:
// destroy them for the expedition, or stop them for a while through the
// freeze and paralysis lists.
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/skills/floor_skills.h"

HoldList freezeList;
HoldList paralysisList;

namespace {

template <typename T> ObjectRef refOf(T& o, FloorSpawns& spawns, int32_t table, int32_t kind, int32_t index) {
  const int32_t floor = expedition.currentFloor;
  uint8_t* spawnAlive =
      floor >= 0 && floor < FLOOR_COUNT && index < MAX_KIND_OBJECTS ? &spawns.alive[floor][index] : nullptr;
  return ObjectRef{&o.x, &o.y, o.width, o.height, &o.speed, &o.timer, &o.alive, &o.active, spawnAlive, table, kind,
                   index};
}

// Gear kind of a gear table.
int gearKindOf(int32_t table) {
  switch (table) {
  case TABLE_GEAR_0: return 0;
  case TABLE_GEAR_1: return 1;
  case TABLE_GEAR_2: return 2;
  case TABLE_GEAR_3: return 3;
  default: return -1;
  }
}

bool isWalkerTable(int32_t table) { return table >= TABLE_WALKER_0 && table < TABLE_WALKER_0 + WALKER_KINDS; }

} // namespace

int32_t objectCount(int32_t table, int32_t watcherKind) {
  const int gear = gearKindOf(table);
  if (gear >= 0) return floorObjects.gears[gear] ? floorObjects.gearCount[gear] : 0;
  if (isWalkerTable(table)) {
    const int k = table - TABLE_WALKER_0;
    return floorObjects.walkers[k] ? floorObjects.walkerCount[k] : 0;
  }
  if (table == TABLE_WATCHER && watcherKind >= 0 && watcherKind < WATCHER_KINDS)
    return floorObjects.watchers[watcherKind] ? floorObjects.watcherCount[watcherKind] : 0;
  return 0;
}

bool objectOf(int32_t table, int32_t watcherKind, int32_t index, ObjectRef* out) {
  if (index < 0 || index >= objectCount(table, watcherKind)) return false;
  const int gear = gearKindOf(table);
  if (gear >= 0) {
    *out = refOf(floorObjects.gears[gear][index], dungeonMap.gearSpawns[gear], table, 0, index);
  } else if (isWalkerTable(table)) {
    const int k = table - TABLE_WALKER_0;
    *out = refOf(floorObjects.walkers[k][index], dungeonMap.walkerSpawns[k], table, 0, index);
  } else {
    *out = refOf(floorObjects.watchers[watcherKind][index], dungeonMap.watcherSpawns[watcherKind], table, watcherKind,
                 index);
  }
  return true;
}

bool overlaps(const ObjectRef& o, int32_t bx, int32_t by, int32_t w, int32_t h) {
  return *o.x < bx + w && bx < *o.x + o.width && *o.y < by + h && by < *o.y + o.height;
}

void destroyObject(const ObjectRef& o) {
  *o.alive = 0;
  if (o.spawnAlive) *o.spawnAlive = 0;
  *o.timer = -1;
  *o.speed = 0;
  // Out of sight, just above and left of the screen.
  *o.x = camera.x - o.width;
  *o.y = camera.y - o.height;
}

void destroyObjectsIn(int32_t bx, int32_t by, int32_t w, int32_t h) {
  forEachAliveObject([&](const ObjectRef& o) {
    if (overlaps(o, bx, by, w, h)) destroyObject(o);
  });
}

int holdObjectsIn(HoldList& list, int32_t bx, int32_t by, int32_t w, int32_t h) {
  int held = 0;
  forEachAliveObject([&](const ObjectRef& o) {
    // A full list holds nothing more: the object goes on as if untouched.
    if (!overlaps(o, bx, by, w, h) || list.count >= HOLD_LIST_SIZE) return;
    *o.active = 0;
    list.entries[list.count++] = HeldObject{o.table, o.index, o.watcherKind, 0, floorObjects.visit};
    held++;
  });
  return held;
}

void ageHeldObjects(HoldList& list) {
  for (int32_t i = 0; i < list.count && i < HOLD_LIST_SIZE; i++) {
    HeldObject& e = list.entries[i];
    if (e.objectIndex == -1) continue;
    e.age++;
    if (e.age < HOLD_SHAKE_FROM) continue;
    // Once the player has left the object's floor, the object is gone (or
    // made anew): the entry only runs out.
    ObjectRef o;
    const bool here = e.floorVisit == floorObjects.visit && objectOf(e.objectTable, e.watcherKind, e.objectIndex, &o);
    if (e.age <= HOLD_END) {
      if (here && e.age % 10 == 0) *o.x += 5;
      else if (here && e.age % 5 == 0) *o.x -= 5;
    } else {
      if (here) *o.active = 1;
      e.objectIndex = -1;
    }
  }
}
