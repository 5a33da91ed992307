// Conversation scripts and their player.
#pragma once

#include <cstdint>

enum ScriptKind { SCRIPT_CHARACTER = 0, SCRIPT_TELOP = 1, SCRIPT_LITHOGRAPH = 2, SCRIPT_ENDING = 3 };

// Which block of the loaded script playBlock plays; the character screen sets
// it to the chosen episode, everything else leaves it at 0.
extern int32_t scriptBlock;
// The character whose talk file SCRIPT_CHARACTER loads (the character screen's
// highlight).
extern int32_t talkCharacter;
// Numbers of the dungeon's caption and tablet scripts, set before loading.
extern int32_t telopNumber;
extern int32_t lithographNumber;
// The character screen's talk file is loaded; playBlock clears it.
extern uint8_t scriptLoaded;
// Key latches shared by the player and the character screen: advanceLatch is
// 1 after a page was completed or advanced by decide (or binding 4 or 5) until
// those keys are released; cancelLatch is set when cancel did it.
extern int32_t advanceLatch;
extern int32_t cancelLatch;

// Reads the script of the given kind into memory, replacing the previous one.
// False when its file cannot be read: the player is told in a window which
// file and why, the previous script is released (so playing a block shows
// nothing), and the caller skips the conversation.
bool loadScript(int kind);
// Plays block scriptBlock of the loaded script and returns when its closing
// animation is over; mode 0 town backdrop, 1 dungeon backdrop.
void playBlock(int mode);
