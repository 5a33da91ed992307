// What a hit does to the player: life, knock-back and invulnerability.
#pragma once

void resolveHit();
void updateInvulnerability();
