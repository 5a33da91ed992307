// Placeholder until hits are built: nothing raises a hit yet, so nothing is
// resolved.
#include "dungeon/player/hits.h"

void resolveHit() {}
void updateInvulnerability() {}
