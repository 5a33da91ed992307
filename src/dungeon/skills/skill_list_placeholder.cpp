// Placeholder until the skill list is built: the party brings no skills yet.
#include "dungeon/expedition_hooks.h"

void buildSkillList() {}
