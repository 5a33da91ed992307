// The passive skills that look at the floor every frame: the compass and the
// treasure search. They write the records in dungeon/records/passive_skills.h.
#pragma once

void updateCompass();
void updateTreasureSearch();
