// Entry point, main loop and the loading steps between scenes.
#pragma once

// The game's entry point: start-up, prologue, main loop, shutdown.
// Returns 0 after a normal end, -1 when the kit fails to initialise.
int fennrowMain();

void runMainLoop();
void showLoadingScreen();
void waitMillis(int ms);
