// The last dungeon's finale: pictures over a zooming background, then the
// summary.
#pragma once

// Returns 0 when the window was closed during it.
int runFinale();
// The zooming background of one finale frame.
void drawFinaleBackground();
// The zoom as at program start.
void resetFinale();
