// Gears, walkers and watchers of the current floor, their contact with the
// player, and the animation of catapults and jump pads.
#pragma once

void updateEnemies();
void checkHazardContact();
// The catapult part and the jump-pad part of the gimmick animation.
void animateCatapults();
void animateJumpPads();
