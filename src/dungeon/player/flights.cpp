// Placeholder until flights are built: catapults, jump pads and holes do not
// carry the player (the tile rules never start a flight yet).
#include "dungeon/player/flights.h"

void launchCatapult() {}
void updateCatapultFlight() {}
void updateJump() {}
void updateFall() {}
