// What the conversation player asks of the dungeon when it plays over a
// floor: the full frame behind the talk and the dungeon's music rule.
#pragma once

void drawDungeonFrame();
// Keeps the dungeon's music going; does nothing while no dungeon music is loaded.
void runDungeonMusicRule();
