#include "save/save_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/game_state.h"
#include "files/file_read.h"
#include "platform/platform.h"
#include "save/save_file.h"
#include "save/save_folder.h"
#include "save/save_packs.h"

SaveWriteFailure lastSaveFailure;

namespace {

const int32_t DEFAULT_SKILLS[CHARACTER_COUNT][3] = {
    {28, 20, 26}, {0, 8, 20},  {10, 5, 17},  {9, 1, 18},  {14, 26, 24}, {3, 20, 20},
    {23, 13, 25}, {19, 4, 11}, {16, 15, 21}, {6, 7, 20},  {2, 21, 27},  {22, 12, 27},
};

// Level at which each companion's skill slots open (index = character).
const int32_t SLOT_LEVELS[CHARACTER_COUNT][3] = {
    {0, 0, 0},   {5, 25, 40}, {5, 20, 30}, {5, 15, 50}, {5, 20, 30},  {5, 25, 50},
    {5, 10, 30}, {5, 20, 30}, {5, 20, 45}, {5, 20, 30}, {20, 25, 0}, {10, 40, 0},
};

// Set by continueFromBackup, used up by the next load.
bool loadBackupNext = false;

// Reads and checks a whole save file. One byte more than a save is read so
// that an oversized file is told apart. A file that is there but cannot be
// read is not a damaged one: it may be a good save the game is not allowed to
// see, so it is neither continued from nor written over.
SaveFileCondition readSaveFile(const char* path, SaveData& out, std::string& why) {
  FileReadError e;
  std::FILE* f = openFileForReading(path, &e);
  if (!f) {
    if (e.failure == FILE_READ_MISSING) return SAVE_FILE_MISSING;
    why = describeFileReadError(e);
    return SAVE_FILE_UNREADABLE;
  }
  uint8_t bytes[SAVE_FILE_SIZE + 1];
  size_t n = std::fread(bytes, 1, sizeof bytes, f);
  bool failed = std::ferror(f) != 0;
  int readErrno = errno;
  std::fclose(f);
  if (failed) {
    why = describeFileReadError(FileReadError{FILE_READ_IO_ERROR, readErrno, 0});
    return SAVE_FILE_UNREADABLE;
  }
  return decodeSave(bytes, n, out, why) ? SAVE_FILE_GOOD : SAVE_FILE_DAMAGED;
}

void reportRefused(const char* path, SaveFileCondition condition, const std::string& why) {
  if (condition == SAVE_FILE_UNREADABLE)
    std::fprintf(stderr, "%s %s; it cannot be continued and is kept as it is\n", path, why.c_str());
  else
    std::fprintf(stderr, "%s is damaged and cannot be continued: %s\n", path, why.c_str());
}

// saveStatus from the file, with the reason printed when loud is set.
void computeSaveStatus(bool loud) {
  SaveFileCheck c = checkSaveFile(savePath());
  if ((c.condition == SAVE_FILE_DAMAGED || c.condition == SAVE_FILE_UNREADABLE) && loud)
    reportRefused(savePath(), c.condition, c.why);
  saveStatus = (c.condition == SAVE_FILE_GOOD) ? SAVE_STATUS_VALID : SAVE_STATUS_NONE;
}

void markKnownProgress() {
  const CharacterRecord& leader = saveData.characters[0];
  // Slots and members the record already holds count as announced; the rest are set to 0, so marks
  // from an earlier game do not linger.
  for (int i = 0; i < 3; ++i) newMarks.slotKnown[i] = leader.skillSlotOpen[i] == 1 ? 1 : 0;
  for (int i = 0; i < CHARACTER_COUNT; ++i) newMarks.memberKnown[i] = saveData.characters[i].joined == 1 ? 1 : 0;
}

bool failWriteBecause(const std::string& reason, bool previousKept, bool backupNotKept) {
  lastSaveFailure.reason = reason;
  lastSaveFailure.previousKept = previousKept;
  lastSaveFailure.backupNotKept = backupNotKept;
  std::fprintf(stderr, "could not save the game (%s)%s\n", lastSaveFailure.reason.c_str(),
               previousKept ? "; the previous save is kept" : "");
  saveStatus = SAVE_STATUS_WRITE_FAILED;
  return false;
}

bool failWrite(const std::string& step, bool previousKept) {
  return failWriteBecause(step + ": " + std::strerror(errno), previousKept, false);
}

} // namespace

SaveFileCheck checkSaveFile(const char* path) {
  // The decoded record is thrown away, so a check leaves the running game's progress untouched.
  SaveData scratch;
  SaveFileCheck c;
  c.condition = readSaveFile(path, scratch, c.why);
  return c;
}

void readSaveStatus() { computeSaveStatus(true); }

void continueFromBackup() { loadBackupNext = true; }

void loadSaveGame() {
  const char* path = loadBackupNext ? saveBackupPath() : savePath();
  loadBackupNext = false;
  SaveData loaded;
  std::string why;
  SaveFileCondition r = readSaveFile(path, loaded, why);
  if (r != SAVE_FILE_GOOD) {
    if (r != SAVE_FILE_MISSING) reportRefused(path, r, why);
    saveStatus = SAVE_STATUS_NONE;
    return;
  }
  saveData = loaded;
  // A backup taken up after a refused file makes continuing allowed again.
  if (saveStatus == SAVE_STATUS_NONE) saveStatus = SAVE_STATUS_VALID;
  lifeMax = saveData.town.lifeBonus + 3;
  CharacterRecord& leader = saveData.characters[0];
  std::memcpy(leader.skills, DEFAULT_SKILLS[0], sizeof leader.skills);
  leader.joined = 1;
  markKnownProgress();
}

// A crash at any point leaves one whole save. The file being replaced becomes
// save.sav.bak only when it is a good save: a damaged one never pushes out the
// last good backup.
bool writeSaveGame(SaveBackupRule rule) {
  uint8_t bytes[SAVE_FILE_SIZE];
  encodeSave(saveData, bytes);

  SaveFileCheck current = checkSaveFile(savePath());
  if (current.condition == SAVE_FILE_UNREADABLE)
    return failWriteBecause(std::string(savePath()) + " " + current.why + ", and saving would replace it", true,
                            false);
  bool currentGood = current.condition == SAVE_FILE_GOOD;
  bool previousKept = currentGood || checkSaveFile(saveBackupPath()).condition == SAVE_FILE_GOOD;
  if (ensureDirectory(saveFolder()) != 0) return failWrite(saveFolder(), previousKept);
  std::string failedPath;
  bool backup = currentGood && rule == SAVE_KEEPING_BACKUP;
  int r = writeFileAtomic(savePath(), bytes, sizeof bytes, backup, &failedPath);
  if (r == WRITE_BACKUP_NOT_KEPT)
    return failWriteBecause("the backup " + std::string(saveBackupPath()) + " could not be kept (" + failedPath +
                                ": " + std::strerror(errno) + ")",
                            true, true);
  if (r != 0) return failWrite(failedPath, previousKept);
  writeSavePacks();
  return true;
}

void resetProgress() {
  gameInitState = GAME_INIT_RUNNING;

  TownProgress& town = saveData.town;
  std::memset(town.placeOpened, 0, sizeof town.placeOpened);
  std::memset(town.placeBonusState, 0, sizeof town.placeBonusState);
  std::memset(town.dungeonOpened, 0, sizeof town.dungeonOpened);
  town.lifeBonus = 0;
  town.lifePieces = 0;

  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    CharacterRecord& r = saveData.characters[c];
    std::memcpy(r.skills, DEFAULT_SKILLS[c], sizeof r.skills);
    std::memset(r.skillSlotOpen, 0, sizeof r.skillSlotOpen);
    r.joined = 0;
    r.level = 0;
    r.bonusPoints = 0;
  }
  saveData.characters[0].joined = 1;

  for (int i = 0; i < 3; ++i) saveData.partySlots[i] = EMPTY_SLOT;
  saveData.priceRate = 1.0;

  std::memset(saveData.dungeonCleared, 0, sizeof saveData.dungeonCleared);
  std::memset(saveData.treasuresTaken, 0, sizeof saveData.treasuresTaken);
  std::memset(saveData.deepestFloor, 0, sizeof saveData.deepestFloor);
  saveData.money = 0;
  std::memset(saveData.treasurePaid, 0, sizeof saveData.treasurePaid);
  std::memset(saveData.treasureFound, 0, sizeof saveData.treasureFound);
  lifeMax = 3;

  // Levels and cleared dungeons are zero by now, so this opens only the third slot of characters
  // 10 and 11, whose limit is level 0.
  refreshUnlocks();
  // Start-up has just reported a damaged file; say it once.
  computeSaveStatus(false);
  gameInitState = GAME_INIT_DONE;

  for (CharacterRecord& r : saveData.characters) std::memset(r.episodeFlags, 0, sizeof r.episodeFlags);
  markKnownProgress();
  saveData.placesOpenedCount = 0;
  saveData.dungeonsOpenedCount = 0;
}

void refreshUnlocks() {
  // Starts at 1 because the leader's slots depend on cleared dungeons instead of level. Slots are
  // only opened here, so a lower level does not close one again.
  for (int c = 1; c < CHARACTER_COUNT; ++c) {
    CharacterRecord& r = saveData.characters[c];
    for (int k = 0; k < 3; ++k)
      if (r.level >= SLOT_LEVELS[c][k]) r.skillSlotOpen[k] = 1;
  }
  int cleared = 0;
  for (int d = 0; d < DUNGEON_COUNT; ++d)
    if (saveData.dungeonCleared[d] == 1) ++cleared;
  if (cleared >= 2) saveData.characters[0].skillSlotOpen[1] = 1;
  if (cleared >= 3) saveData.characters[0].skillSlotOpen[2] = 1;
  // Also refills the current life: a lifeBonus of 2 gives 5 for both values.
  life = lifeMax = 3 + saveData.town.lifeBonus;
}
