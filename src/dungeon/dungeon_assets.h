// Loading the dungeon's image set; the tables it fills are in
// dungeon/records/dungeon_images.h. Loading changes no other record: the
// expedition starts in startExpedition (dungeon/expedition_start.h).
#pragma once

#include "dungeon/records/dungeon_images.h"

// Loaders, in the order the dungeon load step runs them.
void loadDungeonTiles();
void loadDungeonImages(); // runs the three below
void loadPlayerImages();
void loadSkillImages();
void loadDungeonMenuImages();
