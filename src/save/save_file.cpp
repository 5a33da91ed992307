/*
 * Turns a SaveData record into the fixed 1580-byte save image and back, one field at a time, so
 * neither struct padding nor the machine's byte order reaches the file. encodeSave and decodeSave
 * walk the same layout with a moving pointer that the array and byte helpers advance, and jump to
 * fixed offsets for the town, the characters and the counters. A change to one walk needs the same
 * change in the other. Decoding ends in checkValues, which decides whether the loaded numbers may
 * be used.
 */
#include "save/save_file.h"

#include <cmath>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<double>::is_iec559, "the save stores priceRate as an IEEE double");

namespace {

constexpr int SIZE = 1580;

void put32(uint8_t* p, int32_t v) {
  // Going through unsigned makes the shifts well defined for negative values; 20110101 is
  // 0x0132DB15 and is stored as 15 DB 32 01.
  uint32_t u = static_cast<uint32_t>(v);
  p[0] = u & 0xff;
  p[1] = (u >> 8) & 0xff;
  p[2] = (u >> 16) & 0xff;
  p[3] = (u >> 24) & 0xff;
}

int32_t get32(const uint8_t* p) {
  // The top byte is widened to unsigned before its shift, because 128 or more shifted by 24 would
  // not fit a signed int.
  uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(u);
}

void putDouble(uint8_t* p, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  for (int i = 0; i < 8; ++i) p[i] = (u >> (8 * i)) & 0xff;
}

double getDouble(const uint8_t* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

// Takes the pointer by reference and leaves it just past the last element, so that calls can be
// chained in file order.
void putArray(uint8_t*& p, const int32_t* v, int n) {
  for (int i = 0; i < n; ++i, p += 4) put32(p, v[i]);
}
void getArray(const uint8_t*& p, int32_t* v, int n) {
  for (int i = 0; i < n; ++i, p += 4) v[i] = get32(p);
}
void putBytes(uint8_t*& p, const uint8_t* v, int n) {
  std::memcpy(p, v, n);
  p += n;
}
void getBytes(const uint8_t*& p, uint8_t* v, int n) {
  std::memcpy(v, p, n);
  p += n;
}

bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Values that end up as image indices, digit positions or loop counts.
bool checkValues(const SaveData& d, std::string& why) {
  // Slots hold companions 1..11 or EMPTY_SLOT; character 0, the leader, is refused here.
  for (int i = 0; i < 3; ++i) {
    int32_t c = d.partySlots[i];
    if (c != EMPTY_SLOT && !inRange(c, 1, CHARACTER_COUNT - 1)) {
      why = "party slot " + std::to_string(i) + " holds character " + std::to_string(c);
      return false;
    }
  }
  if (!inRange(d.money, 0, MONEY_MAX)) {
    why = "money " + std::to_string(d.money) + " is outside 0.." + std::to_string(MONEY_MAX);
    return false;
  }
  for (int i = 0; i < DUNGEON_COUNT; ++i) {
    if (!inRange(d.deepestFloor[i], 0, 14)) {
      why = "deepest floor of dungeon " + std::to_string(i) + " is " + std::to_string(d.deepestFloor[i]);
      return false;
    }
    if (!inRange(d.treasuresTaken[i], 0, 99)) {
      why = "treasures taken in dungeon " + std::to_string(i) + " is " + std::to_string(d.treasuresTaken[i]);
      return false;
    }
  }
  // Shown as one integer digit and one decimal digit.
  if (!std::isfinite(d.priceRate) || d.priceRate < 0.0 || d.priceRate >= 10.0) {
    why = "price rate " + std::to_string(d.priceRate) + " is outside 0..9.9";
    return false;
  }
  // Every life piece block of the land grid turned into lives.
  if (!inRange(d.town.lifeBonus, 0, LAND_ROWS * LAND_COLS / 4)) {
    why = "life bonus " + std::to_string(d.town.lifeBonus) + " is out of range";
    return false;
  }
  // Four pieces make one life, hence the limit of 11 * 16 / 4 = 44 lives above and at most 3 loose
  // pieces here.
  if (!inRange(d.town.lifePieces, 0, 3)) {
    why = "life pieces " + std::to_string(d.town.lifePieces) + " is outside 0..3";
    return false;
  }
  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    const CharacterRecord& r = d.characters[c];
    // Levels above 99 are clamped every frame; below 0 nothing catches them.
    if (r.level < 0) {
      why = "character " + std::to_string(c) + " has level " + std::to_string(r.level);
      return false;
    }
    if (c == 0) continue; // the leader's skills are replaced on load
    for (int k = 0; k < 3; ++k) {
      if (!inRange(r.skills[k], 0, 28)) {
        why = "character " + std::to_string(c) + " has skill " + std::to_string(r.skills[k]) + " in slot " +
              std::to_string(k);
        return false;
      }
    }
  }
  return true;
}

} // namespace

void encodeSave(const SaveData& d, uint8_t out[SIZE]) {
  // Gap bytes and the reserved word are skipped below, so they have to be zero beforehand; the
  // same record then gives the same file.
  std::memset(out, 0, SIZE);
  uint8_t* p = out;
  put32(p, SAVE_MAGIC);
  p += 8; // magic, then the reserved word
  putArray(p, d.partySlots, 3);
  put32(p, d.money);
  p += 4;
  putBytes(p, d.treasurePaid, TREASURE_KINDS);
  putBytes(p, d.treasureFound, TREASURE_KINDS);
  putArray(p, d.tutorialShown, 16);
  putArray(p, d.deepestFloor, DUNGEON_COUNT);
  putArray(p, d.treasuresTaken, DUNGEON_COUNT);
  putBytes(p, d.dungeonCleared, DUNGEON_COUNT);
  // The flags end at offset 214; six gap bytes put priceRate at 220, and its eight bytes end at
  // 228, where the town begins.
  p += 6;
  putDouble(p, d.priceRate);

  p = out + SAVE_OFFSET_TOWN;
  putBytes(p, d.town.placeOpened, PLACE_COUNT);
  p += 3;
  putArray(p, d.town.placeBonusState, PLACE_COUNT);
  putBytes(p, d.town.dungeonOpened, 5);
  p += 3;
  put32(p, d.town.lifeBonus);
  put32(p + 4, d.town.lifePieces);
  p += 8;
  putArray(p, &d.town.resultTable[0][0], LAND_ROWS * LAND_COLS);

  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    const CharacterRecord& r = d.characters[c];
    // Each record starts from its own offset, character 2 for example at 996 + 48 * 2 = 1092.
    p = out + SAVE_OFFSET_CHARACTERS + SAVE_CHARACTER_SIZE * c;
    put32(p, r.joined);
    put32(p + 4, r.bonusPoints);
    put32(p + 8, r.level);
    p += 12;
    putArray(p, r.skills, 3);
    putBytes(p, r.skillSlotOpen, 3);
    // Three flags and one gap byte complete a word, so the record fills 12 + 12 + 4 + 20 = 48
    // bytes.
    p += 1;
    putArray(p, r.episodeFlags, 5);
  }

  put32(out + SAVE_OFFSET_COUNTERS, d.placesOpenedCount);
  put32(out + SAVE_OFFSET_COUNTERS + 4, d.dungeonsOpenedCount);
}

bool decodeSave(const uint8_t* bytes, size_t size, SaveData& d, std::string& why) {
  // The reads below use fixed offsets without further bounds checks, so the exact size has to be
  // settled first.
  if (size != SIZE) {
    why = std::to_string(size) + " bytes where a save has " + std::to_string(SIZE);
    return false;
  }
  if (get32(bytes) != SAVE_MAGIC) {
    why = "wrong magic number";
    return false;
  }
  const uint8_t* p = bytes + 8;
  getArray(p, d.partySlots, 3);
  d.money = get32(p);
  p += 4;
  getBytes(p, d.treasurePaid, TREASURE_KINDS);
  getBytes(p, d.treasureFound, TREASURE_KINDS);
  getArray(p, d.tutorialShown, 16);
  getArray(p, d.deepestFloor, DUNGEON_COUNT);
  getArray(p, d.treasuresTaken, DUNGEON_COUNT);
  getBytes(p, d.dungeonCleared, DUNGEON_COUNT);
  p += 6;
  d.priceRate = getDouble(p);

  p = bytes + SAVE_OFFSET_TOWN;
  getBytes(p, d.town.placeOpened, PLACE_COUNT);
  p += 3;
  getArray(p, d.town.placeBonusState, PLACE_COUNT);
  getBytes(p, d.town.dungeonOpened, 5);
  p += 3;
  d.town.lifeBonus = get32(p);
  d.town.lifePieces = get32(p + 4);
  p += 8;
  getArray(p, &d.town.resultTable[0][0], LAND_ROWS * LAND_COLS);

  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    CharacterRecord& r = d.characters[c];
    p = bytes + SAVE_OFFSET_CHARACTERS + SAVE_CHARACTER_SIZE * c;
    r.joined = get32(p);
    r.bonusPoints = get32(p + 4);
    r.level = get32(p + 8);
    p += 12;
    getArray(p, r.skills, 3);
    getBytes(p, r.skillSlotOpen, 3);
    p += 1;
    getArray(p, r.episodeFlags, 5);
  }

  d.placesOpenedCount = get32(bytes + SAVE_OFFSET_COUNTERS);
  d.dungeonsOpenedCount = get32(bytes + SAVE_OFFSET_COUNTERS + 4);
  // The fields are already in d at this point, so a caller that wants to keep its old progress
  // passes a separate record and copies it only after true.
  return checkValues(d, why);
}
