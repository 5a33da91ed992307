// Placeholder until the saved game and key bindings are built: nothing is read
// or written.
#include "save/key_bindings.h"
#include "save/save_game.h"

const char* const SAVE_PATH = "savedata/save.sav";
int32_t keyBindings[6] = {16, 32, 256, 128, 1024, 2048};

void readSaveStatus() { saveStatus = 1; }
void loadSaveGame() {}
void writeSaveGame() {}
void resetProgress() {}
void refreshUnlocks() {}
void setDefaultKeyBindings() {}
void loadKeyBindings() {}
int actionHeld(int) { return 0; }
void runKeyConfig() {}
void drawKeyConfig() {}
