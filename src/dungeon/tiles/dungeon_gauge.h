// The gauge rules of dungeons 2 to 5: exhaustion, periodic hurt, electric
// doors, the last dungeon's countdown and barriers.
#pragma once

#include <cstdint>

void updateElectricDoors();
void updateDungeonGauge(int32_t dungeon);
