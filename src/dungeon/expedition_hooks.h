// What loading the dungeon's images starts in the skills and the dungeon
// menu: each runs once per expedition, when the images are loaded.
#pragma once

// Fills the expedition's skill list from the party.
void buildSkillList();
// Clears every running skill effect.
void clearSkillEffects();
// Puts the in-dungeon menu back to its closed start position.
void resetDungeonMenu();
