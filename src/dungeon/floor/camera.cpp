#include "dungeon/floor/camera.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/expedition_state.h"
#include "dungeon/player/player_state.h"
#include "platform/platform.h"

namespace {

void shiftLayers(int32_t floor, int32_t dx, int32_t dy) {
  FloorGrid& front = dungeonMap.floors[floor];
  BackGrid& back = dungeonMap.backFloors[floor];
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      front[r][c].x += dx;
      front[r][c].y += dy;
      back[r][c].x += dx;
      back[r][c].y += dy;
    }
  }
}

template <typename T> void shiftObjects(T* objects, int32_t count, int32_t dx, int32_t dy) {
  for (int32_t n = 0; n < count; n++) {
    objects[n].x += dx;
    objects[n].y += dy;
  }
}

// Screen edges the centring aims for.
constexpr int32_t CENTRE_X = 320;
constexpr int32_t CENTRE_Y = 280;            // tested against y + 16
constexpr int32_t CENTRE_X_LIMIT = 1600;     // beyond: scroll to the right edge
constexpr int32_t CENTRE_Y_LIMIT = 1680;     // beyond: scroll to the bottom edge

} // namespace

void shiftWorld(int32_t dx, int32_t dy) {
  shiftLayers(expedition.currentFloor, dx, dy);
  for (int k = 0; k < GEAR_KINDS; k++)
    shiftObjects(floorObjects.gears[k], floorObjects.gearCount[k], dx, dy);
  for (int k = 0; k < WALKER_KINDS; k++)
    shiftObjects(floorObjects.walkers[k], floorObjects.walkerCount[k], dx, dy);
  for (int k = 0; k < WATCHER_KINDS; k++)
    shiftObjects(floorObjects.watchers[k], floorObjects.watcherCount[k], dx, dy);
  shiftSkillEffects(dx, dy);
}

void resetCamera() {
  int32_t floor = expedition.currentFloor;
  int32_t dx = -dungeonMap.floors[floor][0][0].x;
  shiftLayers(floor, dx, 0);
  shiftSkillEffects(dx, 0);
  int32_t dy = -dungeonMap.floors[floor][0][0].y;
  shiftLayers(floor, 0, dy);
  shiftSkillEffects(0, dy);
}

// The world moves pixel by pixel until the player or the floor's far edge
// reaches its place; one shift over the whole distance ends the same.
void centreCameraX() {
  const MapCell& rightEdge = dungeonMap.floors[expedition.currentFloor][0][MAP_SIZE - 1];
  int32_t steps = 0;
  if (player.x > CENTRE_X && player.x <= CENTRE_X_LIMIT)
    steps = player.x - CENTRE_X;
  else if (player.x > CENTRE_X_LIMIT && rightEdge.x > SCREEN_W)
    steps = rightEdge.x - SCREEN_W;
  if (steps == 0)
    return;
  shiftWorld(-steps, 0);
  player.x -= steps;
}

void centreCameraY() {
  const MapCell& bottomEdge = dungeonMap.floors[expedition.currentFloor][MAP_SIZE - 1][0];
  int32_t feet = player.y + 16;
  int32_t steps = 0;
  if (feet > CENTRE_Y && feet <= CENTRE_Y_LIMIT)
    steps = feet - CENTRE_Y;
  else if (feet > CENTRE_Y_LIMIT && bottomEdge.y > SCREEN_H)
    steps = bottomEdge.y - SCREEN_H;
  if (steps == 0)
    return;
  shiftWorld(0, -steps);
  player.y -= steps;
}
