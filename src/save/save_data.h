// The progress record: everything that outlives an expedition.
// Its file form (1580 bytes, little-endian) is written by save_game.cpp.
#pragma once

#include <cstdint>

// The most money the game keeps: every sum is held at it.
constexpr int32_t MONEY_MAX = 999999;

constexpr int32_t EMPTY_SLOT = 99;
constexpr int32_t SAVE_MAGIC = 20110101;
constexpr int CHARACTER_COUNT = 12;
constexpr int TREASURE_KINDS = 36;
constexpr int DUNGEON_COUNT = 6;
// The dungeon whose way out plays the finale and the ending.
constexpr int LAST_DUNGEON = DUNGEON_COUNT - 1;
constexpr int PLACE_COUNT = 9;
constexpr int LAND_ROWS = 11;
constexpr int LAND_COLS = 16;

struct TownProgress {
  uint8_t placeOpened[PLACE_COUNT];
  int32_t placeBonusState[PLACE_COUNT]; // 0 none, 1 pending, 2 applied
  uint8_t dungeonOpened[5];             // dungeons 1..5
  int32_t lifeBonus;
  int32_t lifePieces;
  int32_t resultTable[LAND_ROWS][LAND_COLS]; // 1 = owned
};

struct CharacterRecord {
  int32_t joined;
  int32_t bonusPoints;
  int32_t level;
  int32_t skills[3];
  uint8_t skillSlotOpen[3];
  int32_t episodeFlags[5]; // 0 locked, 1 new, 2 seen
};

struct SaveData {
  int32_t partySlots[3];
  int32_t money; // 0..MONEY_MAX
  uint8_t treasurePaid[TREASURE_KINDS];
  uint8_t treasureFound[TREASURE_KINDS];
  int32_t tutorialShown[16];
  int32_t deepestFloor[DUNGEON_COUNT];
  int32_t treasuresTaken[DUNGEON_COUNT];
  uint8_t dungeonCleared[DUNGEON_COUNT];
  double priceRate;
  TownProgress town;
  CharacterRecord characters[CHARACTER_COUNT];
  int32_t placesOpenedCount;
  int32_t dungeonsOpenedCount;
};

// What the event windows still have to announce. Not saved: start-up clears
// it, loading a game sets what the save already holds as known.
struct NewMarks {
  uint8_t slotKnown[3] = {};
  uint8_t memberKnown[12] = {};
  uint8_t eventPending[13] = {};
  uint8_t inDungeon = 0;
};

extern SaveData saveData;
// What the title may offer: a SaveStatus value.
enum SaveStatus {
  SAVE_STATUS_VALID = 0,        // a valid save exists
  SAVE_STATUS_NONE = 1,         // no file, or one that cannot be continued
  SAVE_STATUS_WRITE_FAILED = 2, // the last write failed; continuing stays allowed
};
extern SaveStatus saveStatus;
extern NewMarks newMarks;
