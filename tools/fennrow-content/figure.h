// The little people of the dungeon: the player's sprite in any pose, drawn
// into a 36 x 48 box (feet at the bottom), plus the enemy.
#pragma once

#include "draw.h"

struct Pose {
  int facing = 2;       // 0 up, 1 right, 2 down, 3 left
  int step = -1;        // -1 standing, 0..3 walking
  double armUp = 0;     // 0 arms down .. 1 both arms straight up
  double reach = 0;     // 0 .. 1 front arm held out towards the facing
  double dx = 0, dy = 0;
  double crouch = 0;    // 0 .. 1 knees bent
  double lean = 0;      // body tilt, pixels at the head
  bool hurt = false;    // eyes shut, mouth open
  bool fallen = false;  // lying down
  bool happy = false;
  Rgba glow{0, 0, 0, 0}; // a coloured aura behind the figure
  Rgba tint{0, 0, 0, 0}; // a colour wash over the figure
  double alpha = 1.0;
};

// Draws the player into v with its top-left at (x, y) (a 36 x 48 box).
void drawFigure(const View& v, double x, double y, const Pose& p);
// Hand position of the front arm for the pose (where held things go).
void frontHand(const Pose& p, double& hx, double& hy);
