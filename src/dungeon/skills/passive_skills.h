// Flags of the party's passive skills for the current expedition, set by the
// skill reset.
#pragma once

#include <cstdint>

extern uint8_t breakAbility;  // passive skill 28: break walls with decide
extern uint8_t moneyBonus;    // coins are worth half as much again
extern uint8_t trapRelease;   // scissors traps let go after 2 presses
extern uint8_t longGuard;     // longer invulnerability after a hit
extern uint8_t seeThrough;    // every translucent tile is drawn translucent
