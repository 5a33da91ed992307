// Breaking free of a scissors trap by pressing keys.
#pragma once

void runScissorsEscape();
// The press latches and the jaw clock as at program start.
void resetScissorsEscape();
