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
// Steps the list's cursor after its picture is drawn.
void movePacksListCursor();
void drawPacksList();
// Turns the pack on row `row` (1-based) on or off: on, it goes after the
// packs on (its files win over theirs); off, first of the rest. False for a
// refused pack.
bool togglePackRow(int32_t row);
// Moves an on pack one place earlier (-1, up the list: the packs after it
// win over it) or later (+1). False when it cannot move.
bool movePackRow(int32_t row, int step);
