// Placeholder until the shared widgets are built: they draw nothing.
#include "ui/widgets.h"

void menuCursor(int, int32_t*, int, int, int) {}
void drawTownProgressMap() {}
void drawPartyColumn(int) {}
void screenWipe(int32_t* state) { *state = (*state == 1) ? 9 : 0; }
void showEvents() {}
void markNewMembers(NewMarks*) {}
void tutorialPopup(int) {}
