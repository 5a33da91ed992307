// The party's passive skills for the current expedition: flags set by the
// skill reset, and the compass and treasure search that run every frame.
#pragma once

#include <cstdint>

extern uint8_t breakAbility;     // passive skill 28: break walls with decide
extern uint8_t moneyBonus;       // coins are worth half as much again
extern uint8_t trapRelease;      // scissors traps let go after 2 presses
extern uint8_t longGuard;        // longer invulnerability after a hit
extern uint8_t seeThrough;       // every translucent tile is drawn translucent
extern uint8_t compassOn;        // the compass points at the way down
extern uint8_t treasureSearchOn; // the skill bar counts the closed chests

struct CompassState {
  int32_t compassFloor; // floor whose target was last looked up, -1 = none
  int32_t targetX;      // screen pixels; moves with the view like the cells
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
void updateCompass();
void updateTreasureSearch();
