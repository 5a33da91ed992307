// Conversation scripts and their player.
#pragma once

enum ScriptKind { SCRIPT_CHARACTER = 0, SCRIPT_TELOP = 1, SCRIPT_LITHOGRAPH = 2, SCRIPT_ENDING = 3 };

void loadScript(int kind);
// Plays block 0 of the loaded script; mode 0 town/ending, 1 dungeon.
void playBlock(int mode);
