// save.packs: the packs a game was saved with, one "id version" a line,
// beside the save (the save itself keeps its layout). No file, or an empty
// one, means the game was saved with no pack on.
#pragma once

#include <string>

// The packs on in this run, in save.packs' form ("" with none); the shell
// sets it when it turns the packs on.
extern std::string packsInPlay;

// "<save folder>/save.packs"
std::string savePacksPath();

// After every save: save.packs says packsInPlay. With no pack on and no file
// there, nothing is written. A failure is said on stderr; the save stands.
void writeSavePacks();

// "" when the save in the save folder was made with the packs on now, else
// one question for the player that says which were on then and which now.
std::string savePacksQuestion();
