// The party's passive skills for the current expedition: flags set by the
// skill reset, and what the compass and the treasure search found (their
// steps are in dungeon/skills/compass.h).
#pragma once

#include <cstdint>

struct PassiveSkills {
  uint8_t breakAbility = 0;     // passive skill 28: break walls with decide
  uint8_t moneyBonus = 0;       // coins are worth half as much again
  uint8_t trapRelease = 0;      // scissors traps let go after 2 presses
  uint8_t longGuard = 0;        // longer invulnerability after a hit
  uint8_t seeThrough = 0;       // every translucent tile is drawn translucent
  uint8_t compassOn = 0;        // the compass points at the way down
  uint8_t treasureSearchOn = 0; // the skill bar counts the closed chests
};
extern PassiveSkills passive;

struct CompassState {
  int32_t compassFloor; // floor whose target was last looked up, -1 = none
  int32_t targetX;      // floor pixels, like the cells
  int32_t targetY;
  int32_t direction; // Direction, the compass image shown
};
extern CompassState compass;

struct TreasureSearch {
  int32_t chestCount;
  int32_t chestsFound;
};
extern TreasureSearch treasureSearch;

// Clears every passive flag, the level bonus and the compass.
void resetPassiveSkills();
