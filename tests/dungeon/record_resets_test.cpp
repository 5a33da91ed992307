// How far each reset of the dungeon's records reaches. A new expedition puts
// the last one's records back to their start, but keeps its dungeon until the
// loop takes the new one, the menu's cursor and the spike clocks; a program
// that plays many expeditions in one process puts back everything.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "dungeon/dungeon_records.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"

namespace {

// What resetExpeditionStart must do to a row. RESET rows have to be back at their start after it,
// KEPT rows still moved away, and NOT_ITS_CONCERN rows go unchecked there, leaving them to the
// full reset alone.
enum AtExpeditionStart { RESET, KEPT, NOT_ITS_CONCERN };

// One row of the table. The two functions work on the global records themselves, so running a
// row's moveAway leaves the change in place until something resets it.
struct Record {
  const char* name;
  std::function<void()> moveAway; // away from the start value
  // Has to turn false after moveAway, and the first test asserts that before it trusts the row.
  std::function<bool()> atStart;
  AtExpeditionStart expeditionStart;
};

// A new row needs a moveAway that changes at least one value its atStart looks at. The braces in
// the rows assign whole records by position, so a change in a record's field order changes what
// they mean.
const Record RECORDS[] = {
    {"expedition",
     [] {
       // The dungeon number is left out here because it does not follow the row's RESET: the tests
       // set and check it on their own.
       expedition.currentFloor = 5;
       expedition.floorExitKind = EXIT_UP;
       expedition.finalExitTaken = 1;
       expedition.gameOverTimer = 90;
       expedition.expeditionMoney = 300;
     },
     [] {
       // The game over timer starts at 1, so a reset that merely zeroed the record would fail
       // here.
       return expedition.currentFloor == 0 && expedition.floorExitKind == EXIT_NONE && !expedition.finalExitTaken &&
              expedition.gameOverTimer == 1 && expedition.expeditionMoney == 0;
     },
     RESET},
    {"title card", [] { titleCard = {CARD_DONE, 255}; },
     [] { return titleCard.state == CARD_FADING_IN && titleCard.alpha == 0; }, RESET},
    {"fade", [] { screenFade = {255, 1}; }, [] { return screenFade.level == 0 && !screenFade.done; }, RESET},
    {"white flash", [] { whiteFlash = {1, 0, 80, 1}; },
     [] { return !whiteFlash.active && whiteFlash.rising && whiteFlash.level == 0 && !whiteFlash.peaked; }, RESET},
    {"shake", [] { screenShake = {1, -1}; }, [] { return screenShake.x == 0 && screenShake.y == 0; }, RESET},
    {"menu toggle", [] { menuToggle = {1, 1, 1}; },
     [] { return !menuToggle.open && !menuToggle.ready && !menuToggle.keyLatch; }, RESET},
    {"gauge", [] { dungeonGauge = {60, 0, 1, 1}; },
     [] {
       return dungeonGauge.level == 0 && !dungeonGauge.exhausted && !dungeonGauge.restLatch &&
              !dungeonGauge.electricDoorsMoving;
     },
     RESET},
    {"music flags", [] { musicFlags = {1, 1, 1}; },
     [] { return !musicFlags.alternate && !musicFlags.finalEscape && !musicFlags.panic; }, RESET},
    {"menu cursor", [] { dungeonMenu.itemIndex = 7; }, [] { return dungeonMenu.itemIndex == 0; }, KEPT},
    {"spike clocks",
     [] {
       hazardClocks.clockA = 33;
       hazardClocks.spikeStateA = 2;
     },
     [] { return hazardClocks.clockA == 0 && hazardClocks.spikeStateA == 0; }, KEPT},
    {"exit latches", [] { exitLatches = {1, 1, 1, 1, 1, 1}; },
     [] {
       return !exitLatches.noticePending && !exitLatches.wayOut && !exitLatches.noticeArmed &&
              !exitLatches.clearTutorialPending && !exitLatches.downStairs && !exitLatches.upStairs;
     },
     NOT_ITS_CONCERN},
    {"lamp and light switch",
     [] {
       lamp = {10, 1, 1};
       lightSwitch = {1, 1};
     },
     [] { return lamp.timer == LAMP_OUT && !lamp.lit && !lamp.latch && !lightSwitch.on && !lightSwitch.latch; },
     NOT_ITS_CONCERN},
    {"doors",
     [] {
       // One element stands for each array; the byte comparison in the last test covers the rest
       // of any record listed in dungeonRecords().
       doors.open[3] = 1;
       doors.frame[3] = 3;
       doors.switchLatch[0] = 1;
     },
     [] { return !doors.open[3] && doors.frame[3] == 0 && !doors.switchLatch[0]; }, NOT_ITS_CONCERN},
    {"treasure window", [] { treasureWindow = {1, 1, 12, 200}; },
     [] {
       return !treasureWindow.chestLatch && !treasureWindow.open && treasureWindow.index == 0 &&
              treasureWindow.timer == 0;
     },
     NOT_ITS_CONCERN},
    {"passive skills", [] { passive.breakAbility = passive.treasureSearchOn = 1; },
     [] { return !passive.breakAbility && !passive.treasureSearchOn; }, NOT_ITS_CONCERN},
    // Loading the maps puts the camera back, not the expedition's reset.
    {"camera", [] { camera = {640, 96}; }, [] { return camera.x == 0 && camera.y == 0; }, NOT_ITS_CONCERN},
};

TEST(RecordResets, ANewExpeditionStartsFreshButKeepsItsDungeonTheCursorAndTheSpikeClocks) {
  resetDungeonRecords();
  expedition.dungeon = 3;
  // All rows are moved before any is checked, so the second loop would also notice a moveAway that
  // put another row back.
  for (const Record& r : RECORDS) r.moveAway();
  for (const Record& r : RECORDS) ASSERT_FALSE(r.atStart()) << r.name << " did not move away";
  resetExpeditionStart();
  EXPECT_EQ(expedition.dungeon, 3) << "kept until the loop takes the new dungeon";
  for (const Record& r : RECORDS) {
    // A NOT_ITS_CONCERN row passes through both conditions without a check.
    if (r.expeditionStart == RESET) EXPECT_TRUE(r.atStart()) << r.name;
    if (r.expeditionStart == KEPT) EXPECT_FALSE(r.atStart()) << r.name;
  }
  // The records are globals shared by the whole process, and the KEPT rows are still moved away at
  // this point.
  resetDungeonRecords();
}

// Here the rows' expeditionStart plays no part: KEPT and NOT_ITS_CONCERN rows have to come back
// too, and the dungeon number returns to 0.
TEST(RecordResets, AllRecordsResetPutsBackEveryRecord) {
  for (const Record& r : RECORDS) r.moveAway();
  expedition.dungeon = 3;
  resetDungeonRecords();
  EXPECT_EQ(expedition.dungeon, 0);
  for (const Record& r : RECORDS) EXPECT_TRUE(r.atStart()) << r.name;
}

// Every listed record's bytes as the program started, taken before any test
// has run.
std::vector<std::vector<uint8_t>> startBytes() {
  std::vector<std::vector<uint8_t>> bytes;
  for (const DungeonRecordRow& r : dungeonRecords()) {
    const uint8_t* at = static_cast<const uint8_t*>(r.at);
    // Copies the bytes, so later changes to the record leave the snapshot alone.
    bytes.emplace_back(at, at + r.size);
  }
  return bytes;
}
// Initialised at namespace scope, before main starts the tests. Taking it inside a test would
// record whatever the tests before it had left behind.
const std::vector<std::vector<uint8_t>> AT_PROGRAM_START = startBytes();

TEST(RecordResets, AllRecordsResetPutsEveryListedRecordBackAsTheProgramStartedIt) {
  resetDungeonRecords(); // gives back the floor's objects before they are written over
  // A filler no reset is likely to leave by chance, so a byte the reset misses shows up in the
  // comparison.
  for (const DungeonRecordRow& r : dungeonRecords()) std::memset(r.at, 0xa5, r.size);
  // Written over, but not pointing at memory the reset would give back.
  for (Gear*& g : floorObjects.gears) g = nullptr;
  // The loops take the pointers by reference, since a copy would leave the filler in the array.
  for (Walker*& w : floorObjects.walkers) w = nullptr;
  for (Watcher*& w : floorObjects.watchers) w = nullptr;
  // The reset under test; the first one only prepared the ground.
  resetDungeonRecords();
  const std::span<const DungeonRecordRow> rows = dungeonRecords();
  // The loop below indexes the snapshot by row, so differing lengths have to stop the test here.
  ASSERT_EQ(AT_PROGRAM_START.size(), rows.size());
  // memcmp looks at whole objects, padding included, so the reset has to restore the padding as
  // well as the fields.
  for (size_t i = 0; i < rows.size(); i++)
    EXPECT_EQ(std::memcmp(rows[i].at, AT_PROGRAM_START[i].data(), rows[i].size), 0) << rows[i].name;
}

} // namespace
