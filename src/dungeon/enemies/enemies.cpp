// Placeholder until enemies and moving hazards are built: objects stand
// where they were spawned, touch nothing, and gimmicks do not animate.
#include "dungeon/enemies/enemies.h"

void updateEnemies() {}
void checkHazardContact() {}
void animateCatapults() {}
void animateJumpPads() {}
