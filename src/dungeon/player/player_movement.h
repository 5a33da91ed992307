// Walking, slide floors, the camera and the arrival on a floor.
#pragma once

#include <cstdint>

// Expedition start: speed, facing, frames and the game-over clock back to
// their start, then the arrival on floor 0.
void resetPlayer();
// Puts the player on the arrival cell of the current floor for the pending
// floor change (entry point going down, return point going up).
void placePlayerAtArrival();
// The direction keys, one step of walking or sliding, and the scroll.
void movePlayer();
// The input bit of the direction key that turns the player to a Direction.
int32_t directionKey(int32_t direction);
// Moves the view when the player nears an edge of the screen in its facing
// direction, and clamps the player at the floor's edges.
void scrollView();
// Which slide floor, if any, the player stands on.
void updateSlideFloor();
// Moves the player off an electric door that closed on it.
void pushOutOfClosedDoor();
// The walking frame for this frame (run by the drawing).
void updateWalkFrame();
// Each play frame before the player is drawn: the walk tick and frame, the
// pose with a treasure held up, the fallen pose after a game over.
void updatePlayerPose();
