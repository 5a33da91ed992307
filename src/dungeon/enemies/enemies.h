// Gears, walkers and watchers of the current floor and their contact with
// the player.
#pragma once

#include <cstdint>

void updateEnemies();
void checkHazardContact();

// How far apart the contact box of a player box at (px, py) and a mover's
// w x h box at (ox, oy) are, in pixels; below zero they touch and the player
// is hurt.
int32_t contactGap(int32_t px, int32_t py, int32_t ox, int32_t oy, int32_t w, int32_t h);
// The direction in which a watcher at (wx, wy) that looks in `looks` (bits of
// Direction) faces a player box at (px, py), the first of up, right, down,
// left that lines up; -1 for none. It charges that way once the cells between
// them are open.
int32_t watcherFaces(uint8_t looks, int32_t wx, int32_t wy, int32_t px, int32_t py);
