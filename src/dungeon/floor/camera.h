// The view onto the current floor. Cells of both layers, the objects, the
// player and the skills' effects keep floor pixels (cell (r, c) at c * 32,
// r * 32); the camera is the floor pixel at the screen's top-left corner, and
// only drawing and the rules about the screen itself subtract it. Scrolling
// moves the camera alone, so a new moving thing needs nothing to follow it.
#pragma once

#include <cstdint>

struct Camera {
  int32_t x = 0;
  int32_t y = 0;
};

extern Camera camera;

// Screen position of a floor position.
inline int32_t screenX(int32_t floorX) { return floorX - camera.x; }
inline int32_t screenY(int32_t floorY) { return floorY - camera.y; }

// Moves the view by dx, dy floor pixels (positive: right and down).
void moveCamera(int32_t dx, int32_t dy);

// Back at the floor's top-left corner, as on entering a floor.
void resetCamera();

// Scroll until the just-placed player is on screen.
void centreCameraX();
void centreCameraY();

// Adds a fractional step to a floor coordinate, truncated toward zero as a
// screen coordinate: a step keeps its size on the screen also where screen
// and floor coordinates differ in sign (near the screen's top or left edge).
int32_t truncatedStepX(int32_t floorX, double step);
int32_t truncatedStepY(int32_t floorY, double step);
