// Placeholder until this part of the game is built: it does nothing.
#include "app/scenes.h"

void runDungeon() {}
