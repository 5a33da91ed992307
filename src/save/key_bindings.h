// The six action masks and their file.
#pragma once

#include <cstdint>

enum KeyAction { KEY_DECIDE = 0, KEY_CANCEL = 1, KEY_ACTION2 = 2, KEY_ACTION3 = 3, KEY_ACTION4 = 4, KEY_ACTION5 = 5 };

extern int32_t keyBindings[6];

void setDefaultKeyBindings();
// Reads "savedata/KEY.sav" over the masks when it exists.
void loadKeyBindings();
// 1 when the action's mask is held in inputBits.
int actionHeld(int action);
void runKeyConfig();
void drawKeyConfig();
