/*
 * These tests fix the save file's exact byte layout, the range checks made on loading, the unlock
 * rules and what survives a failed or interrupted write. Most of them fill the global saveData,
 * write it, look at or patch the raw bytes on disk, and load them back. Progress, save status and
 * lives are globals shared by all tests, so each test first resets progress, directly or through
 * fillDistinct. That reset keeps the tutorial flags, so a test that depends on them must set them
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/game_state.h"
#include "save/save_fixture.h"
#include "save/save_game.h"

namespace {

const char* const SAVE = "savedata/save.sav";

// A progress record in which every field holds its own recognisable value.
void fillDistinct() {
  // The reset comes first so that fields not set below hold their new-game values. For most arrays
  // the first and last elements are set, so a wrong start or length shows at one of the ends. The
  // values stay inside the ranges the loader accepts, for instance 14 for a deepest floor and 3
  // life pieces, because the file is also loaded back.
  resetProgress();
  SaveData& d = saveData;
  d.partySlots[0] = 3;
  d.partySlots[1] = 7;
  d.partySlots[2] = EMPTY_SLOT;
  d.money = 123456;
  d.treasurePaid[0] = 1;
  d.treasurePaid[35] = 1;
  d.treasureFound[1] = 1;
  d.treasureFound[35] = 1;
  d.tutorialShown[0] = 1;
  d.tutorialShown[15] = 1;
  d.deepestFloor[0] = 14;
  d.deepestFloor[5] = 9;
  d.treasuresTaken[0] = 11;
  d.treasuresTaken[5] = 12;
  d.dungeonCleared[0] = 1;
  d.dungeonCleared[5] = 1;
  d.priceRate = 1.5;
  d.town.placeOpened[0] = 1;
  d.town.placeOpened[8] = 1;
  d.town.placeBonusState[0] = 2;
  d.town.placeBonusState[8] = 1;
  d.town.dungeonOpened[0] = 1;
  d.town.dungeonOpened[4] = 1;
  d.town.lifeBonus = 2;
  d.town.lifePieces = 3;
  d.town.resultTable[0][0] = 1;
  d.town.resultTable[10][15] = 1;
  // The second skill is left out on purpose of the list below: it keeps the new-game value 8,
  // which the layout test expects at offset 1060.
  CharacterRecord& c1 = d.characters[1];
  c1.joined = 1;
  c1.bonusPoints = 10;
  c1.level = 42;
  c1.skills[0] = 5;
  c1.skills[2] = 17;
  c1.skillSlotOpen[0] = 1;
  c1.skillSlotOpen[2] = 1;
  c1.episodeFlags[0] = 2;
  c1.episodeFlags[4] = 1;
  d.characters[11].level = 77;
  d.characters[11].episodeFlags[4] = 2;
  d.placesOpenedCount = 4;
  d.dungeonsOpenedCount = 2;
}

// Builds the number from its bytes, lowest first, so the check does not depend on the byte order
// of the machine. Reading with at() throws on a file that is too short.
double doubleAt(const std::vector<uint8_t>& b, size_t off) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b.at(off + i)) << (8 * i);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

class SaveGameTest : public SaveDirTest {};

TEST_F(SaveGameTest, NewGameFileHasMagicAndDefaultsAtTheirOffsets) {
  resetProgress();
  writeSaveGame();
  std::vector<uint8_t> b = readBytes(SAVE);
  // The size must hold before anything else, since the checks below index the bytes directly.
  ASSERT_EQ(b.size(), 1580u);
  // The four bytes are 0x0132DB15 written low byte first, which is the 20110101 that the layout
  // test reads as one word.
  EXPECT_EQ(b[0], 0x15);
  EXPECT_EQ(b[1], 0xDB);
  EXPECT_EQ(b[2], 0x32);
  EXPECT_EQ(b[3], 0x01);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(le32(b, 8 + 4 * i), 99);
  EXPECT_EQ(doubleAt(b, 220), 1.0);
  // One row of starting skills per character. Skill 0 is a real skill, so an empty choice cannot
  // be written as 0.
  const int32_t skills[12][3] = {{28, 20, 26}, {0, 8, 20},  {10, 5, 17}, {9, 1, 18}, {14, 26, 24}, {3, 20, 20},
                                 {23, 13, 25}, {19, 4, 11}, {16, 15, 21}, {6, 7, 20}, {2, 21, 27},  {22, 12, 27}};
  for (int c = 0; c < 12; ++c) {
    // Character records are 48 bytes each from offset 996, with the skills 12 bytes in. Character
    // 11 thus starts at 996 + 528 = 1524, and its skills at 1536.
    size_t base = 996 + 48 * c;
    EXPECT_EQ(le32(b, base), c == 0 ? 1 : 0) << "joined of " << c;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(le32(b, base + 12 + 4 * k), skills[c][k]) << c << "/" << k;
  }
  // Characters 10 and 11 have their third slot open from the start.
  EXPECT_EQ(b[996 + 48 * 10 + 26], 1);
  EXPECT_EQ(b[996 + 48 * 11 + 26], 1);
  EXPECT_EQ(b[996 + 48 * 1 + 26], 0);
}

TEST_F(SaveGameTest, EveryFieldIsWrittenAtItsOffsetLittleEndian) {
  fillDistinct();
  writeSaveGame();
  std::vector<uint8_t> b = readBytes(SAVE);
  ASSERT_EQ(b.size(), 1580u);
  struct Int32At {
    size_t offset;
    int32_t value;
  };
  // Offsets follow from the array sizes. The result table starts at 292 with 16 words to a row, so
  // its entry [10][15] is word 10 * 16 + 15 = 175, at byte 992, just before the characters at 996.
  // Character 1 starts at 1044, which puts its level at 1052.
  const Int32At ints[] = {
      {0, 20110101}, {4, 0},      {8, 3},       {12, 7},      {16, 99},     {20, 123456}, {96, 1},
      {156, 1},      {160, 14},   {180, 9},     {184, 11},    {204, 12},    {240, 2},     {272, 1},
      {284, 2},      {288, 3},    {292, 1},     {292 + 4 * 175, 1},         {1044, 1},    {1048, 10},
      {1052, 42},    {1056, 5},   {1060, 8},    {1064, 17},   {1072, 2},    {1088, 1},    {1524 + 8, 77},
      {1524 + 44, 2}, {1572, 4},  {1576, 2},
  };
  for (const Int32At& e : ints) EXPECT_EQ(le32(b, e.offset), e.value) << "offset " << e.offset;
  // Money 123456 = 0x0001E240, low byte first.
  EXPECT_EQ(b[20], 0x40);
  EXPECT_EQ(b[21], 0xE2);
  struct ByteAt {
    size_t offset;
    uint8_t value;
  };
  // Some zeros are flags left unset, such as 60 and 1069. The others, such as 237 to 239 and 1071,
  // lie in the gaps between byte arrays and the next field, and must be written as zero.
  const ByteAt bytes[] = {
      {24, 1},   {59, 1},   {60, 0},   {61, 1},   {95, 1},   {208, 1},  {213, 1},  {228, 1},  {236, 1},
      {276, 1},  {280, 1},  {1068, 1}, {1069, 0}, {1070, 1}, {237, 0},  {238, 0},  {239, 0},  {281, 0},
      {282, 0},  {283, 0},  {214, 0},  {219, 0},  {1071, 0},
  };
  for (const ByteAt& e : bytes) EXPECT_EQ(b[e.offset], e.value) << "offset " << e.offset;
  // Offset 220 is not a multiple of eight, so the price rate does not sit where natural alignment
  // would put a double.
  EXPECT_EQ(doubleAt(b, 220), 1.5);
}

TEST_F(SaveGameTest, LoadRestoresEveryFieldAndSavingAgainGivesTheSameBytes) {
  fillDistinct();
  writeSaveGame();
  std::vector<uint8_t> first = readBytes(SAVE);
  resetProgress();
  // Makes sure the reset really cleared the record, so that the values below must come from the
  // file.
  ASSERT_EQ(saveData.money, 0);
  loadSaveGame();
  EXPECT_EQ(saveData.money, 123456);
  EXPECT_EQ(saveData.tutorialShown[15], 1);
  EXPECT_EQ(saveData.priceRate, 1.5);
  // Lives are worked out on loading: the base of 3 plus the life bonus of 2 from the file.
  EXPECT_EQ(lifeMax, 5);
  writeSaveGame();
  // Equal bytes cover the fields not compared one by one above, since a field lost in loading
  // would be written back with its reset value.
  EXPECT_EQ(readBytes(SAVE), first);
}

TEST_F(SaveGameTest, AllSixteenTutorialFlagsSurvive) {
  resetProgress();
  for (int i = 0; i < 16; ++i) saveData.tutorialShown[i] = (i % 3 == 0) ? 1 : 0;
  writeSaveGame();
  // A reset would keep these flags, so they are overwritten with 7, a value the file does not
  // hold. A flag the loader skipped would still be 7.
  for (int32_t& t : saveData.tutorialShown) t = 7;
  loadSaveGame();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(saveData.tutorialShown[i], (i % 3 == 0) ? 1 : 0) << i;
}

TEST_F(SaveGameTest, LoadForcesTheLeaderAndMarksWhatIsAlreadyKnown) {
  fillDistinct();
  saveData.characters[0].skillSlotOpen[0] = 1;
  saveData.characters[5].joined = 1;
  writeSaveGame();
  std::vector<uint8_t> b = readBytes(SAVE);
  // The damage is done in the file, not in saveData, so that the repair has to happen during
  // loading. Skill 99 is tolerated for the leader only because it is replaced; in another
  // character's record it makes the loader refuse the file.
  putLe32(b, 996, 0);                           // leader not joined
  for (int k = 0; k < 3; ++k) putLe32(b, 996 + 12 + 4 * k, 99); // and skills no one has
  writeBytes(SAVE, b);
  marks = NewMarks{};
  marks.memberKnown[4] = 1; // stale, must be recomputed
  loadSaveGame();
  const CharacterRecord& leader = saveData.characters[0];
  EXPECT_EQ(leader.joined, 1);
  EXPECT_EQ(leader.skills[0], 28);
  EXPECT_EQ(leader.skills[1], 20);
  EXPECT_EQ(leader.skills[2], 26);
  EXPECT_EQ(marks.slotKnown[0], 1);
  EXPECT_EQ(marks.slotKnown[1], 0);
  // Character 0 is known through the forced join, 1 through fillDistinct and 5 through the line
  // above that joined it. The stale mark on 4 must be gone.
  const uint8_t members[12] = {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(marks.memberKnown[i], members[i]) << i;
}

// One edit to a good file image and the expected verdict. The edit may also change the length of
// the image.
struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> apply;
  bool refused;
};

// The counterpart of doubleAt, low byte first. It does not check the length, so the image needs
// eight bytes from off onwards.
void setDouble(std::vector<uint8_t>& b, size_t off, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  for (int i = 0; i < 8; ++i) b[off + i] = (u >> (8 * i)) & 0xff;
}

// Each edit starts from a valid file, so a refusal has a single cause. Limits are tested in pairs,
// one value just outside and one on the edge: money 1000000 is refused and 999999 loads, life
// bonus 45 is refused and 44 loads. Offsets are written as array start plus element, so 996 + 48 *
// 4 + 8 is the level of character 4.
const Damage DAMAGES[] = {
    {"empty", [](auto& b) { b.clear(); }, true},
    {"three bytes", [](auto& b) { b.resize(3); }, true},
    {"truncated by one byte", [](auto& b) { b.resize(1579); }, true},
    {"one byte too many", [](auto& b) { b.push_back(0); }, true},
    {"wrong magic", [](auto& b) { b[0] ^= 1; }, true},
    {"party slot 12", [](auto& b) { putLe32(b, 12, 12); }, true},
    {"party slot -1", [](auto& b) { putLe32(b, 16, -1); }, true},
    {"party slot 0", [](auto& b) { putLe32(b, 8, 0); }, true},
    {"negative money", [](auto& b) { putLe32(b, 20, -5); }, true},
    {"money -1", [](auto& b) { putLe32(b, 20, -1); }, true},
    {"money 1000000", [](auto& b) { putLe32(b, 20, 1000000); }, true},
    {"deepest floor 15", [](auto& b) { putLe32(b, 160 + 8, 15); }, true},
    {"deepest floor -1", [](auto& b) { putLe32(b, 160 + 4, -1); }, true},
    {"treasures taken -1", [](auto& b) { putLe32(b, 184 + 20, -1); }, true},
    {"treasures taken 100", [](auto& b) { putLe32(b, 184, 100); }, true},
    {"price rate NaN", [](auto& b) { setDouble(b, 220, std::nan("")); }, true},
    {"price rate 10", [](auto& b) { setDouble(b, 220, 10.0); }, true},
    {"price rate -0.1", [](auto& b) { setDouble(b, 220, -0.1); }, true},
    {"life bonus -1", [](auto& b) { putLe32(b, 284, -1); }, true},
    {"life bonus huge", [](auto& b) { putLe32(b, 284, 1 << 30); }, true},
    {"life bonus 45", [](auto& b) { putLe32(b, 284, 45); }, true}, // one past a life from every land block
    {"life pieces 4", [](auto& b) { putLe32(b, 288, 4); }, true},
    {"life pieces -1", [](auto& b) { putLe32(b, 288, -1); }, true},
    {"level -1", [](auto& b) { putLe32(b, 996 + 48 * 4 + 8, -1); }, true},
    {"skill 29", [](auto& b) { putLe32(b, 996 + 48 * 5 + 12, 29); }, true},
    {"skill none", [](auto& b) { putLe32(b, 996 + 48 * 11 + 20, 99); }, true},
    {"skill -1", [](auto& b) { putLe32(b, 996 + 48 * 1 + 16, -1); }, true},
    // Values the game never uses as an index load as they are.
    {"level 150", [](auto& b) { putLe32(b, 996 + 48 * 4 + 8, 150); }, false},
    {"leader skill 99", [](auto& b) { putLe32(b, 996 + 12, 99); }, false},
    {"episode flag 7", [](auto& b) { putLe32(b, 996 + 48 * 2 + 28, 7); }, false},
    {"bonus points -3", [](auto& b) { putLe32(b, 996 + 48 * 2 + 4, -3); }, false},
    {"reserved word set", [](auto& b) { putLe32(b, 4, 0x12345678); }, false},
    {"price rate 9.9", [](auto& b) { setDouble(b, 220, 9.9); }, false},
    // The edges of every range the loader checks load.
    {"party slots 11 and 1", [](auto& b) { putLe32(b, 12, 11), putLe32(b, 16, 1); }, false},
    {"money 999999", [](auto& b) { putLe32(b, 20, 999999); }, false},
    {"money 0", [](auto& b) { putLe32(b, 20, 0); }, false},
    {"deepest floors 0 and 14", [](auto& b) { putLe32(b, 160 + 4, 0), putLe32(b, 160 + 8, 14); }, false},
    {"treasures taken 0 and 99", [](auto& b) { putLe32(b, 184 + 4, 0), putLe32(b, 184 + 8, 99); }, false},
    {"price rate 0", [](auto& b) { setDouble(b, 220, 0.0); }, false},
    {"life bonus 44", [](auto& b) { putLe32(b, 284, 44); }, false},
    {"life bonus 0", [](auto& b) { putLe32(b, 284, 0); }, false},
    {"life pieces 3", [](auto& b) { putLe32(b, 288, 3); }, false},
    {"life pieces 0", [](auto& b) { putLe32(b, 288, 0); }, false},
    {"level 0", [](auto& b) { putLe32(b, 996 + 48 * 4 + 8, 0); }, false},
    {"skills 0 and 28", [](auto& b) { putLe32(b, 996 + 48 * 5 + 12, 0), putLe32(b, 996 + 48 * 5 + 20, 28); }, false},
};

// The little-endian word at `offset` of a file image.
int32_t le32At(const std::vector<uint8_t>& b, size_t offset) {
  // The bytes are gathered in an unsigned word, because shifting a high byte into the sign bit of
  // a signed one is best avoided. The bytes 40 E2 01 00 give 123456. The caller must make sure
  // four bytes are there.
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[offset + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

TEST_F(SaveGameTest, DamagedFilesAreRefusedUntouchedWithOneLine) {
  for (const Damage& dmg : DAMAGES) {
    SCOPED_TRACE(dmg.name);
    fillDistinct();
    writeSaveGame();
    std::vector<uint8_t> b = readBytes(SAVE);
    dmg.apply(b);
    writeBytes(SAVE, b);

    resetProgress();
    // No file image in the table holds 777, so finding it after the load means that progress was
    // left alone.
    saveData.money = 777;
    // The status check and the load are captured separately, because each has to report a refused
    // file with one line of its own.
    testing::internal::CaptureStderr();
    readSaveStatus();
    std::string atStart = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saveStatus, dmg.refused ? SAVE_STATUS_NONE : SAVE_STATUS_VALID);

    testing::internal::CaptureStderr();
    loadSaveGame();
    std::string atLoad = testing::internal::GetCapturedStderr();
    if (dmg.refused) {
      EXPECT_EQ(saveData.money, 777);
      EXPECT_EQ(saveStatus, SAVE_STATUS_NONE);
      for (const std::string& err : {atStart, atLoad}) {
        EXPECT_NE(err.find("savedata/save.sav"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      }
    } else {
      // The expected money is read from the patched image because some of the cases change it.
      // Only accepted images get here, so they have their full length.
      EXPECT_EQ(saveData.money, le32At(b, 20)) << "the file's money";
      EXPECT_EQ(atStart, "");
      EXPECT_EQ(atLoad, "");
    }
    // Neither call may repair, rewrite or remove the file, whether it was accepted or refused.
    EXPECT_EQ(readBytes(SAVE), b);
  }
}

TEST_F(SaveGameTest, MissingFileRefusesSilentlyAndKeepsProgress) {
  resetProgress();
  saveData.money = 555;
  // One capture spans both calls. Having no save is normal on a first start, so unlike a damaged
  // file it must not print anything.
  testing::internal::CaptureStderr();
  readSaveStatus();
  loadSaveGame();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(saveStatus, SAVE_STATUS_NONE);
  EXPECT_EQ(saveData.money, 555);
}

TEST_F(SaveGameTest, ResetProgressRestoresNewGameDefaultsButKeepsTutorials) {
  fillDistinct();
  saveData.characters[3].skillSlotOpen[1] = 1;
  saveData.characters[3].episodeFlags[2] = 2;
  // Set to due so that the check below sees the reset itself move it to done.
  gameInitState = GAME_INIT_DUE;
  resetProgress();
  EXPECT_EQ(gameInitState, GAME_INIT_DONE);
  EXPECT_EQ(saveData.money, 0);
  EXPECT_EQ(saveData.priceRate, 1.0);
  EXPECT_EQ(saveData.partySlots[0], EMPTY_SLOT);
  EXPECT_EQ(saveData.characters[1].joined, 0);
  EXPECT_EQ(saveData.characters[1].level, 0);
  EXPECT_EQ(saveData.characters[3].skillSlotOpen[1], 0);
  EXPECT_EQ(saveData.characters[3].episodeFlags[2], 0);
  EXPECT_EQ(saveData.town.lifeBonus, 0);
  EXPECT_EQ(saveData.town.placeOpened[8], 0);
  EXPECT_EQ(saveData.deepestFloor[0], 0);
  EXPECT_EQ(saveData.placesOpenedCount, 0);
  EXPECT_EQ(life, 3);
  EXPECT_EQ(lifeMax, 3);
  EXPECT_EQ(saveData.tutorialShown[15], 1);
  EXPECT_EQ(saveStatus, SAVE_STATUS_NONE); // no file here
  // The reset also looks at the disk again: once a file exists the status turns valid, although
  // the progress in memory has just been cleared.
  writeSaveGame();
  resetProgress();
  EXPECT_EQ(saveStatus, SAVE_STATUS_VALID);
}

TEST_F(SaveGameTest, RefreshUnlocksOpensSlotsAtTheirLevels) {
  struct Row {
    int character, level;
    uint8_t open[3];
  };
  // Several rows sit on both sides of a threshold: character 1 has no slot at level 4 and the
  // first at 5, and character 3 gains the third between 49 and 50. Characters 10 and 11 have their
  // third slot at any level.
  const Row rows[] = {
      {1, 4, {0, 0, 0}},  {1, 5, {1, 0, 0}},  {1, 25, {1, 1, 0}}, {1, 40, {1, 1, 1}}, {2, 30, {1, 1, 1}},
      {3, 49, {1, 1, 0}}, {3, 50, {1, 1, 1}}, {5, 24, {1, 0, 0}}, {6, 10, {1, 1, 0}}, {8, 44, {1, 1, 0}},
      {8, 45, {1, 1, 1}}, {10, 0, {0, 0, 1}}, {10, 20, {1, 0, 1}}, {10, 25, {1, 1, 1}}, {11, 9, {0, 0, 1}},
      {11, 40, {1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "character " << r.character << " level " << r.level);
    // Needed for every row, because a slot opened by an earlier row would stay open.
    resetProgress();
    saveData.characters[r.character].level = r.level;
    refreshUnlocks();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(saveData.characters[r.character].skillSlotOpen[k], r.open[k]) << k;
  }
  // Slots never close again.
  resetProgress();
  saveData.characters[1].level = 40;
  refreshUnlocks();
  saveData.characters[1].level = 0;
  refreshUnlocks();
  EXPECT_EQ(saveData.characters[1].skillSlotOpen[2], 1);
}

TEST_F(SaveGameTest, RefreshUnlocksOpensLeaderSlotsByClearedDungeonsAndSetsLives) {
  struct Row {
    uint8_t cleared[6];
    uint8_t open[3];
  };
  // Clearing dungeon 0 alone opens nothing. With dungeons 1 and 5 cleared the second slot opens,
  // and with 0, 1 and 2 the third opens as well. The first slot stays closed in all the rows.
  const Row rows[] = {
      {{1, 0, 0, 0, 0, 0}, {0, 0, 0}},
      {{0, 1, 0, 0, 0, 1}, {0, 1, 0}},
      {{1, 1, 1, 0, 0, 0}, {0, 1, 1}},
      {{2, 2, 2, 0, 0, 0}, {0, 0, 0}}, // only a 1 counts as cleared
  };
  for (const Row& r : rows) {
    resetProgress();
    std::memcpy(saveData.dungeonCleared, r.cleared, 6);
    refreshUnlocks();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(saveData.characters[0].skillSlotOpen[k], r.open[k]) << k;
  }
  // The bonus is added to the base of 3, and the refresh sets both the current lives and the
  // maximum to 5.
  saveData.town.lifeBonus = 2;
  refreshUnlocks();
  EXPECT_EQ(life, 5);
  EXPECT_EQ(lifeMax, 5);
}

TEST_F(SaveGameTest, WriteCreatesTheFolderAndKeepsThePreviousSaveAsBackup) {
  resetProgress();
  saveData.money = 111;
  writeSaveGame();
  saveData.money = 222;
  writeSaveGame();
  EXPECT_EQ(le32(readBytes(SAVE), 20), 222);
  // The second write turned the first save into the backup, so the backup holds 111 while the save
  // holds 222.
  EXPECT_EQ(le32(readBytes("savedata/save.sav.bak"), 20), 111);
  EXPECT_FALSE(std::ifstream("savedata/save.sav.tmp").good());
}

TEST_F(SaveGameTest, FailedWriteSetsStatusTwoAndLeavesTheOldSave) {
  resetProgress();
  saveData.money = 111;
  writeSaveGame();
  std::vector<uint8_t> old = readBytes(SAVE);
  // Set by hand so that the failed status found below must come from this write.
  saveStatus = SAVE_STATUS_VALID;
  // A directory under the temporary file's name makes opening it fail whatever rights the user
  // running the tests has, which removing write permission would not do for root.
  ASSERT_EQ(mkdir("savedata/save.sav.tmp", 0777), 0); // nothing can be written there
  saveData.money = 222;
  testing::internal::CaptureStderr();
  writeSaveGame();
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(saveStatus, SAVE_STATUS_WRITE_FAILED);
  // New bytes go to the temporary name first, so a failure there never reaches the existing save.
  EXPECT_EQ(readBytes(SAVE), old);
  EXPECT_EQ(saveData.money, 222);
}

// The file size limit stops the write half-way: with SIGXFSZ ignored the
// write fails, with its default action the process is killed on the spot.
int writeInChildWithSizeLimit(bool killed) {
  // The size limit, the signal setting and the changes to saveData stay in the child, so the
  // parent goes on with money 111 and no limit. The caller gets the raw wait status and has to
  // decode it.
  pid_t pid = fork();
  if (pid == 0) {
    // 700 bytes is less than the 1580 of a full save, so the write is cut off inside the file.
    rlimit lim = {700, 700};
    setrlimit(RLIMIT_FSIZE, &lim);
    signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
    saveData.money = 222;
    saveStatus = SAVE_STATUS_VALID;
    writeSaveGame();
    // Leaves without running the test program's exit handlers a second time. Adding 10 keeps the
    // save status apart from ordinary exit codes such as 0 and 1.
    _exit(10 + saveStatus);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST_F(SaveGameTest, WriteKilledHalfWayLeavesTheOldSaveLoadable) {
  resetProgress();
  saveData.money = 111;
  writeSaveGame();
  std::vector<uint8_t> old = readBytes(SAVE);

  int status = writeInChildWithSizeLimit(true);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(readBytes("savedata/save.sav.tmp").size(), 700u); // the half-written new save
  EXPECT_EQ(readBytes(SAVE), old);
  readSaveStatus();
  EXPECT_EQ(saveStatus, SAVE_STATUS_VALID);
  // Cleared so that the 111 below can only come from the file that survived the kill.
  saveData.money = 0;
  loadSaveGame();
  EXPECT_EQ(saveData.money, 111);

  // With the signal ignored the same limit shows up as a failed write, so the child lives on and
  // returns the status it was left with.
  status = writeInChildWithSizeLimit(false);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 12); // saveStatus 2
  EXPECT_EQ(readBytes(SAVE), old);

  // The next save goes through over the leftover.
  saveData.money = 333;
  writeSaveGame();
  EXPECT_EQ(le32(readBytes(SAVE), 20), 333);
}

} // namespace
