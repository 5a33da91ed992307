// The key file "savedata/KEY.sav": six InputBits masks, one per action.
#pragma once

#include <cstdint>
#include <string>

// The actions in the order the file holds their masks.
enum KeyAction {
  KEY_DECIDE = 0,
  KEY_CANCEL = 1,
  KEY_USE_SKILL = 2,      // in the dungeon; also read by the conversation and party screens
  KEY_MENU = 3,           // the dungeon menu; also read by the party screen
  KEY_PREVIOUS_SKILL = 4, // in the dungeon; also advances conversation text
  KEY_NEXT_SKILL = 5,     // in the dungeon; also advances conversation text
};

extern int32_t keyBindings[6];

void setDefaultKeyBindings();
// Reads KEY.sav of the save folder over the masks when it exists. A short file
// replaces only the bytes it holds. A file that leaves an action without any
// input that can raise it (a mask of 0, or bits no key or button gives, as
// random bytes do) is not used: the defaults stay and false is returned with
// the reason in *why. So is a file that puts decide and cancel on one key, and
// one that is there but cannot be read.
bool loadKeyBindings(std::string* why);
// Writes the masks to KEY.sav of the save folder (making the folder when
// missing) as a whole, when they differ from what the file holds. False when
// the file does not hold them: the failure (one line) is in keyWriteFailure,
// and the same masks are not tried again.
bool saveKeyBindings();
extern std::string keyWriteFailure;
