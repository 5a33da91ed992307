// The key file "savedata/KEY.sav": six InputBits masks, one per action.
#pragma once

#include <cstdint>

// The actions in the order the file holds their masks.
enum KeyAction { KEY_DECIDE = 0, KEY_CANCEL = 1, KEY_ACTION2 = 2, KEY_ACTION3 = 3, KEY_ACTION4 = 4, KEY_ACTION5 = 5 };

extern int32_t keyBindings[6];

void setDefaultKeyBindings();
// Reads KEY.sav of the save folder over the masks when it exists.
void loadKeyBindings();
// Writes the masks to KEY.sav of the save folder (making the folder when
// missing).
void saveKeyBindings();
