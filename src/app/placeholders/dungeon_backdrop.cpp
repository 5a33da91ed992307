// Placeholder until the dungeon's drawing and music are built: nothing is
// drawn behind a dungeon conversation and no music is kept going.
#include "script/dungeon_backdrop.h"

void drawDungeonFrame() {}
void runDungeonMusicRule() {}
