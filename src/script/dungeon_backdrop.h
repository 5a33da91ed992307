// What the conversation player asks of the dungeon when it plays over a
// floor: the full frame behind the talk and the dungeon's music rule. The
// dungeon stands above this folder, so it hands both in when it runs rather
// than being called by name from here.
#pragma once

struct DungeonBackdrop {
  void (*drawFrame)() = nullptr;
  // Keeps the dungeon's music going; does nothing while no dungeon music is loaded.
  void (*runMusicRule)() = nullptr;
};

void setDungeonBackdrop(const DungeonBackdrop& backdrop);
// Each does nothing until the dungeon has handed in its part.
void drawDungeonBackdrop();
void runDungeonBackdropMusic();
