/*
 * Keeps the passive skill flags and the compass and chest search results, which one reset clears
 * together.
 */
#include "dungeon/records/passive_skills.h"

#include "dungeon/records/expedition_state.h"

PassiveSkills passive;
CompassState compass;
TreasureSearch treasureSearch;

void resetPassiveSkills() {
  passive = PassiveSkills{};
  expedition.levelBonus = 0;
  compass = CompassState{};
  // Value initialisation gives 0, which is a real floor; -1 marks that no target was looked up.
  compass.compassFloor = -1;
  treasureSearch = TreasureSearch{};
}
