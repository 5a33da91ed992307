// The dungeon scene: one whole expedition in its own frame loop.
#pragma once

// Runs until the scene becomes the results scene, the window is closed or
// Escape is held.
void runDungeon();
// Keeps the dungeon's music going (also while a conversation plays over a
// floor); handed to the conversation player (script/dungeon_backdrop.h).
void runDungeonMusicRule();
// Every party member (the leader and the filled party slots) gains
// levelBonus + 1 levels.
void grantPartyLevels();
