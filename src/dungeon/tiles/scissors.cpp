// Placeholder until traps are built: no trap catches the player yet.
#include "dungeon/tiles/scissors.h"

void runScissorsEscape() {}
