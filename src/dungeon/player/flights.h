// Catapult flights, jump-pad jumps and falls through holes.
#pragma once

void launchCatapult();
void updateCatapultFlight();
void updateJump();
void updateFall();
