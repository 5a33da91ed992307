// Placeholder until enemies and moving hazards are built: objects stand
// where they were spawned and touch nothing.
#include "dungeon/enemies/enemies.h"

void updateEnemies() {}
void checkHazardContact() {}
