// Running the game headless on virtual time, driven by a replay script: the
// replay runner (tools/fennrow-replay) and `fennrow --replay` share this.
#pragma once

#include <cstdint>
#include <string>

// Reads and checks the script; the paths it names are taken relative to the
// working directory at this call. False with a message naming the problem.
bool loadReplayScript(const char* path, std::string& err);
// Reads a seed of the random numbers: a whole number from 0 to 4294967295,
// digits only. False for anything else, seed untouched.
bool parseSeed(const std::string& text, uint32_t& seed);
// Sets the kit up for a replay run: headless, virtual time, the seed, the
// script's keys for every input read, and the report at an early exit.
// skipDrawing draws only the second before each shot.
void startReplay(uint32_t seed, bool skipDrawing);
// Prints the report line ("replay: frames=F reads=R scene=S exit=E") and the
// real time taken; called with the game's exit status when it returns.
void finishReplay(int status);
