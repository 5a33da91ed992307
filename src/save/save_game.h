// The saved game: file form, new-game defaults and derived unlocks.
#pragma once

#include "save/save_data.h"

constexpr int SAVE_FILE_SIZE = 1580;

void readSaveStatus();
void loadSaveGame();
void writeSaveGame();
void resetProgress();
void refreshUnlocks();
