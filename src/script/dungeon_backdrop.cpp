/*
 * Stores the dungeon's two hooks and calls each one only when it is set.
 */
#include "script/dungeon_backdrop.h"

namespace {
DungeonBackdrop backdrop;
}

void setDungeonBackdrop(const DungeonBackdrop& b) { backdrop = b; }

void drawDungeonBackdrop() {
  if (backdrop.drawFrame) backdrop.drawFrame();
}

void runDungeonBackdropMusic() {
  if (backdrop.runMusicRule) backdrop.runMusicRule();
}
