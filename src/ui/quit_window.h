// Escape asks before the game ends: "Quit Fennrow?" over whatever is on
// screen, with what quitting now would lose. The shell turns the question on;
// without it (the game's own tests of a single screen) Escape ends the
// screen's loop at once, as it always did.
#pragma once

#include <cstdint>
#include <string>

#include "common/translation.h"

struct QuitWindow {
  uint8_t asks = 0; // set by the shell: Escape opens the question
  uint8_t open = 0; // the question is on screen (Escape inside it answers it)
  // What an expedition in progress loses; the dungeon hands it in when it
  // runs, since it sits above this folder.
  Telling (*dungeonLoss)() = nullptr;
};
extern QuitWindow quitWindow;

// 1 when Escape, as held at the last read, ends the current loop at once:
// only when the question is off.
int escapeEnds();
// The line under "Quit Fennrow?" for the current scene: nothing on the title;
// in a dungeon what the expedition has won; elsewhere whether the game in
// memory is the one on disk.
std::string quitLossLine();
// Called by readFrameInput when Escape goes down: asks, and on Yes ends the
// program with status 0, the save as it was. On No it returns with no key
// held and the screen as it was.
void askToQuit();
