// The camera moves the world, not a view: every cell of the current floor,
// both layers, every object on it and the placed skill effects carry their
// on-screen position.
#pragma once

#include <cstdint>

// Adds dx, dy to everything on the current floor; the caller moves the player.
void shiftWorld(int32_t dx, int32_t dy);

// Puts cell (0, 0) of both layers back at (0, 0) (objects are created at
// load-time positions and stay).
void resetCamera();

// Scroll one pixel at a time until the just-placed player is on screen.
void centreCameraX();
void centreCameraY();

// Moves the stored screen positions of the running and placed skill effects;
// defined with the skill effects.
void shiftSkillEffects(int32_t dx, int32_t dy);
