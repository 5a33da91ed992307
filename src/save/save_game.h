// The saved game: file form, new-game defaults and derived unlocks.
#pragma once

#include "save/save_data.h"

#include <string>

constexpr int SAVE_FILE_SIZE = 1580;
// The save lives in save.sav of the save folder (save/save_folder.h); the
// last good save before it in save.sav.bak beside it.

// What is on disk under one of the two names.
// UNREADABLE: something is there that the game may not or cannot read (no
// permission, a folder, a pipe): it is never continued from nor replaced.
enum SaveFileCondition { SAVE_FILE_MISSING, SAVE_FILE_DAMAGED, SAVE_FILE_GOOD, SAVE_FILE_UNREADABLE };
struct SaveFileCheck {
  SaveFileCondition condition = SAVE_FILE_MISSING;
  std::string why; // for a damaged or unreadable file, one line
};
SaveFileCheck checkSaveFile(const char* path);

// The last failed write, for the message the player sees.
struct SaveWriteFailure {
  std::string reason;        // the failed step and the system's reason
  bool previousKept = false; // a good save (the file or its backup) is still on disk
  bool backupNotKept = false; // nothing was written: the good save would have lost its backup
};
extern SaveWriteFailure lastSaveFailure;

void readSaveStatus();
// Loads the save, or its backup once continueFromBackup() asked for it.
void loadSaveGame();
// The next loadSaveGame reads the backup; the damaged file is left alone
// until the next write replaces it.
void continueFromBackup();
// false when the game could not be saved (saveStatus SAVE_STATUS_WRITE_FAILED,
// lastSaveFailure set). A good save is replaced only once it is kept as the
// backup, unless the player agreed to SAVE_WITHOUT_BACKUP.
enum SaveBackupRule { SAVE_KEEPING_BACKUP, SAVE_WITHOUT_BACKUP };
bool writeSaveGame(SaveBackupRule rule = SAVE_KEEPING_BACKUP);
// New-game defaults of the record (the land table aside: the new game copies
// the land screen's default table in, see front/new_game.h).
void resetProgress();
void refreshUnlocks();
