#include "save/save_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/game_state.h"
#include "land/land_tables.h"
#include "platform/platform.h"
#include "save/save_file.h"
#include "save/save_folder.h"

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

enum ReadResult { READ_MISSING, READ_BAD, READ_OK };

// Reads and checks the whole save file. One byte more than a save is read so
// that an oversized file is told apart.
ReadResult readSaveFile(SaveData& out, std::string& why) {
  FILE* f = std::fopen(savePath(), "rb");
  if (!f) return READ_MISSING;
  uint8_t bytes[SAVE_FILE_SIZE + 1];
  size_t n = std::fread(bytes, 1, sizeof bytes, f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    why = std::strerror(errno);
    return READ_BAD;
  }
  return decodeSave(bytes, n, out, why) ? READ_OK : READ_BAD;
}

void reportRefused(const std::string& why) {
  std::fprintf(stderr, "%s is damaged and cannot be continued: %s\n", savePath(), why.c_str());
}

// saveStatus from the file, with the reason printed when loud is set.
void computeSaveStatus(bool loud) {
  SaveData scratch;
  std::string why;
  ReadResult r = readSaveFile(scratch, why);
  if (r == READ_BAD && loud) reportRefused(why);
  saveStatus = (r == READ_OK) ? 0 : 1;
}

void markKnownProgress() {
  if (!newMarks) return;
  const CharacterRecord& leader = saveData.characters[0];
  for (int i = 0; i < 3; ++i) newMarks->slotKnown[i] = leader.skillSlotOpen[i] == 1 ? 1 : 0;
  for (int i = 0; i < CHARACTER_COUNT; ++i) newMarks->memberKnown[i] = saveData.characters[i].joined == 1 ? 1 : 0;
}

void failWrite(const char* step) {
  std::fprintf(stderr, "could not save the game (%s: %s); the previous save is kept\n", step, std::strerror(errno));
  saveStatus = 2;
}

} // namespace

void readSaveStatus() { computeSaveStatus(true); }

void loadSaveGame() {
  SaveData loaded;
  std::string why;
  ReadResult r = readSaveFile(loaded, why);
  if (r != READ_OK) {
    if (r == READ_BAD) reportRefused(why);
    saveStatus = 1;
    return;
  }
  saveData = loaded;
  lifeMax = saveData.town.lifeBonus + 3;
  CharacterRecord& leader = saveData.characters[0];
  std::memcpy(leader.skills, DEFAULT_SKILLS[0], sizeof leader.skills);
  leader.joined = 1;
  markKnownProgress();
}

// A crash at any point leaves one whole save; the previous one stays behind
// as save.sav.bak.
void writeSaveGame() {
  uint8_t bytes[SAVE_FILE_SIZE];
  encodeSave(saveData, bytes);

  if (ensureDirectory(saveFolder()) != 0) {
    failWrite(saveFolder());
    return;
  }
  std::string failedPath;
  if (writeFileAtomic(savePath(), bytes, sizeof bytes, &failedPath) != 0) failWrite(failedPath.c_str());
}

void resetProgress() {
  gameInitState = 2;

  TownProgress& town = saveData.town;
  std::memset(town.placeOpened, 0, sizeof town.placeOpened);
  std::memset(town.placeBonusState, 0, sizeof town.placeBonusState);
  std::memset(town.dungeonOpened, 0, sizeof town.dungeonOpened);
  town.lifeBonus = 0;
  town.lifePieces = 0;
  copyDefaultLandTable(town.resultTable);

  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    CharacterRecord& r = saveData.characters[c];
    std::memcpy(r.skills, DEFAULT_SKILLS[c], sizeof r.skills);
    std::memset(r.skillSlotOpen, 0, sizeof r.skillSlotOpen);
    r.joined = 0;
    r.level = 0;
    r.bonusPoints = 0;
  }
  saveData.characters[0].joined = 1;
  clearLandFirstFrame();

  for (int i = 0; i < 3; ++i) saveData.partySlots[i] = EMPTY_SLOT;
  saveData.priceRate = 1.0;

  std::memset(saveData.dungeonCleared, 0, sizeof saveData.dungeonCleared);
  std::memset(saveData.treasuresTaken, 0, sizeof saveData.treasuresTaken);
  std::memset(saveData.deepestFloor, 0, sizeof saveData.deepestFloor);
  saveData.money = 0;
  std::memset(saveData.treasurePaid, 0, sizeof saveData.treasurePaid);
  std::memset(saveData.treasureFound, 0, sizeof saveData.treasureFound);
  lifeMax = 3;

  refreshUnlocks();
  // Start-up has just reported a damaged file; say it once.
  computeSaveStatus(false);
  gameInitState = 1;

  for (CharacterRecord& r : saveData.characters) std::memset(r.episodeFlags, 0, sizeof r.episodeFlags);
  markKnownProgress();
  saveData.placesOpenedCount = 0;
  saveData.dungeonsOpenedCount = 0;
}

void refreshUnlocks() {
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
  life = lifeMax = 3 + saveData.town.lifeBonus;
}
