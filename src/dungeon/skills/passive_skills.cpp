/*
 * Storage for five of the shared passive skill flags, initially off.
 */
#include "dungeon/skills/passive_skills.h"

uint8_t breakAbility = 0;
uint8_t moneyBonus = 0;
uint8_t trapRelease = 0;
uint8_t longGuard = 0;
uint8_t seeThrough = 0;
