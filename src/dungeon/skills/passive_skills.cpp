#include "dungeon/skills/passive_skills.h"

uint8_t breakAbility = 0;
