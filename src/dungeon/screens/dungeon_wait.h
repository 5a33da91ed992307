// Timed holds of the dungeon's screens (the title card, the summary pages).
#pragma once

// Shows the last presented frame for ms milliseconds while the window keeps
// answering; the hold ends exactly on time, also on the replay's virtual
// clock. Returns 0 when the window was closed during it.
int holdFrame(int ms);
