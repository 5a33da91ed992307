// The land development screen (scene 6) and its resources.
#pragma once

// The land screen's frame; the shell's land step runs around it.
void runLandScreen();
// Reads "map//result.csv" at start-up; freeLandTables forgets it at shutdown.
void loadLandTables();
void freeLandTables();
// The land screen's images (part of the dungeon and the land-screen sets).
void loadLandImages();
// Restarts the screen's animation state and takes its start time.
void resetLandScreenStart();
