// The dungeon scene (scene 5).
#pragma once

// Runs a whole expedition in its own frame loop; returns once the scene has
// changed, the window was closed or Escape is held.
void runDungeon();
