// Panel slides and edge-triggered key presses, shared by every menu screen.
// Positions and speeds are screen pixels (per frame for speeds).
#pragma once

#include <cstdint>

// How much a sliding panel's speed changes each frame.
constexpr int32_t SLIDE_STEP = 5;

// Moves x by step towards target without passing it. Returns 1 once x is on
// target.
int32_t moveToward(int32_t& x, int32_t step, int32_t target);

// One frame of a panel coming to rest: it moves by speed (stopping at rest),
// then slows by SLIDE_STEP, never below 1 pixel a frame. Returns 1 once the
// panel is at rest; the caller sets the speed for the next visit.
int32_t slideIn(int32_t& x, int32_t& speed, int32_t rest);

// One frame of a panel leaving: it speeds up by SLIDE_STEP, then moves by the
// new speed (stopping at off). Returns 1 once the panel is off. Panels that
// leave together share one speed: the first takes slideOut, the others
// moveToward with the same speed.
int32_t slideOut(int32_t& x, int32_t& speed, int32_t off);

// Edge-triggered press: a released key arms the latch; a held key fires once
// when armed and disarms it. A key still held from the screen before does
// nothing until released. Returns 1 on the frame the press counts.
int32_t pressedOnce(int32_t& armed, int32_t held);
