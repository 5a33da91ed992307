// The last dungeon's finale: pictures over a zooming background, then the
// summary.
#pragma once

// Returns 0 when the window was closed during it.
int runFinale();
// The zooming background of one finale frame, drawn as it stands.
void drawFinaleBackground();
// The background's step after its frame is drawn: the results music, the
// zoom and the play frame count.
void advanceFinaleBackground();
// The zoom as at program start.
void resetFinale();
