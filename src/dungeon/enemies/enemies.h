// Gears, walkers and watchers of the current floor and their contact with
// the player.
#pragma once

void updateEnemies();
void checkHazardContact();
