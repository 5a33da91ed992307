// Placeholder until the gauge rules are built: the gauge stays where the
// set-up put it and electric doors stay as the map has them.
#include "dungeon/tiles/dungeon_gauge.h"

void updateElectricDoors() {}
void updateDungeonGauge(int32_t) {}
