#include "dungeon/floor/camera.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"
#include "platform/platform.h"

Camera camera;

namespace {

// Screen edges the centring aims for.
constexpr int32_t CENTRE_X = 320;
constexpr int32_t CENTRE_Y = 280;            // tested against y + 16
constexpr int32_t CENTRE_X_LIMIT = 1600;     // beyond: scroll to the right edge
constexpr int32_t CENTRE_Y_LIMIT = 1680;     // beyond: scroll to the bottom edge

} // namespace

void moveCamera(int32_t dx, int32_t dy) {
  camera.x += dx;
  camera.y += dy;
}

void resetCamera() { camera = Camera{}; }

// The view moves until the player or the floor's far edge reaches its place
// on the screen.
void centreCameraX() {
  const int32_t rightEdge = cellLeft(MAP_SIZE - 1);
  const int32_t x = screenX(player.x);
  int32_t steps = 0;
  if (x > CENTRE_X && x <= CENTRE_X_LIMIT)
    steps = x - CENTRE_X;
  else if (x > CENTRE_X_LIMIT && screenX(rightEdge) > SCREEN_W)
    steps = screenX(rightEdge) - SCREEN_W;
  moveCamera(steps, 0);
}

void centreCameraY() {
  const int32_t bottomEdge = cellTop(MAP_SIZE - 1);
  const int32_t feet = screenY(player.y) + 16;
  int32_t steps = 0;
  if (feet > CENTRE_Y && feet <= CENTRE_Y_LIMIT)
    steps = feet - CENTRE_Y;
  else if (feet > CENTRE_Y_LIMIT && screenY(bottomEdge) > SCREEN_H)
    steps = screenY(bottomEdge) - SCREEN_H;
  moveCamera(0, steps);
}

int32_t truncatedStepX(int32_t floorX, double step) {
  return camera.x + static_cast<int32_t>(screenX(floorX) + step);
}

int32_t truncatedStepY(int32_t floorY, double step) {
  return camera.y + static_cast<int32_t>(screenY(floorY) + step);
}
