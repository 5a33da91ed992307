// The new-game set-up: progress back to its defaults and every town screen's
// cursor back at its start.
#pragma once

void resetToNewGame();
