// The Packs list, opened from the Settings screen's Packs row: every pack
// found, which are on at the next start and in what order. A refused pack
// shows why.
#pragma once

#include <cstdint>

struct PacksList {
  int32_t open = 0;
  int32_t row = 1;     // 1..packs, then Back
  int32_t armed = 0;   // keys held on opening have been let go
  int32_t decideArmed = 0, cancelArmed = 0;
};
extern PacksList packsList;

void openPacksList();
// One frame of the list while it is open (the Settings screen's frame hands
// over to it): its input, then its drawing.
void packsListInput();
void drawPacksList();
// Turns the pack on row `row` (1-based) on or off: on, it goes on top of the
// packs on (its files win); off, below them. False for a refused pack.
bool togglePackRow(int32_t row);
// Moves an on pack one place down (-1) or up (+1) in the order. False when
// it cannot move.
bool movePackRow(int32_t row, int step);
