// Frame functions of the scenes the main loop dispatches to, and the loaders
// the shell calls between them.
#pragma once

void runPrologue();
void runTitle();
void runTown();
void runCharacterScreen();
void resetCharacterScreen();
void runPartyScreen();
void runDungeon();        // runs a whole expedition in its own frame loop
void runLandScreen();
void runOptionsMenu();
void runTutorialList();

// Front-end image set (title, town, party, tutorial and staff-roll images,
// interface sounds), then refreshUnlocks.
void loadMenuImages();
// The character bust-ups; 0 the full front-end set, 1 the dungeon subset.
void loadCharacterImages(int dungeonSubset);
// Land screen resources and tables.
void loadLandTables();
void loadLandImages();
void freeLandTables();
// Restarts the land screen's animation state and start time.
void resetLandScreenStart();
// Dungeon resource set.
void loadDungeonTiles();
void loadDungeonImages();
void releaseDungeonTables();
