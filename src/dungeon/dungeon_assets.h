// Loading the dungeon's image set; the tables it fills are in
// dungeon/records/dungeon_images.h. Loading also starts the expedition's
// records (the skills, the menu, the screen effects).
#pragma once

#include "dungeon/records/dungeon_images.h"

// Loaders, in the order the dungeon load step runs them.
void loadDungeonTiles();
void loadDungeonImages(); // runs the three below
void loadPlayerImages();
void loadSkillImages();
void loadDungeonMenuImages();
