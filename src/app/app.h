// The shell: start-up, the main loop, the scene dispatch and the loading
// steps between the front-end, dungeon and land resource sets.
#pragma once

#include <cstdint>

// The game's entry point: start-up, prologue, main loop, shutdown.
// Returns 0 after a normal end, -1 when the kit fails to initialise.
int fennrowMain();

void runMainLoop();
// One frame's work for the current scene, as the main loop dispatches it
// (without clearing, reading input or presenting). Returns 0 when the main
// loop must end at once (the window was closed during the ending).
int runSceneFrame();
// One presented frame showing the loading picture.
void showLoadingScreen();
// The front-end set read again (its pictures carry the language's words):
// every image freed, then the title's, town's and menus' pictures loaded.
void reloadFrontEndImages();

// 1 once the dungeon's resources are loaded; cleared by the land step.
extern int32_t dungeonLoaded;
// The picture showLoadingScreen draws (a fresh handle every call).
extern int32_t loadingImage;
