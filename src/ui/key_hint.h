// The small dim key hints in the corner of a pictured window ("Z: close",
// "Z: yes   X: no", the talk window's page mark): the pictures leave them
// out and the game writes them with the keys bound now.
#pragma once

// The hint's marked English (withKeyNames: "{decide}: close") written in the
// pictures' small dim type, its right end at rightX and its top at y.
void drawKeyHint(int rightX, int y, const char* text);
