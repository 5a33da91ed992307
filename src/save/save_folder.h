// The folder that holds the saved game and the key file. The game itself
// only names files inside it; the shell decides where it is (the player's
// data folder, a portable content root, or a folder from the command line).
#pragma once

// "savedata" (in the working directory) until the shell sets another.
void setSaveFolder(const char* folder);
const char* saveFolder();
// "<folder>/save.sav", its backup "<folder>/save.sav.bak" (the last good
// save before it) and "<folder>/KEY.sav".
const char* savePath();
const char* saveBackupPath();
const char* keyFilePath();
