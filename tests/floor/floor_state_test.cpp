// Expedition start and floor set-up.
#include <gtest/gtest.h>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_state.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/treasure_worth.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"
#include "floor/map_fixture.h"

TEST(FloorState, ExpeditionStartPutsEverythingAtItsStart) {
  // These values differ from the ones expected after the reset, so a field the reset skips shows
  // up.
  dungeonMap.catapults[3][13][49].frame = 2;
  dungeonMap.catapults[0][0][0].frame = 3;
  expedition.currentFloor = 9;
  expedition.floorExitRequested = 1;
  screenFade.level = 255;
  player.hit = 1;
  scissorsHold.scissorsTrapped = 1;
  resetDungeonState();
  // The starting frame is four times the first index: 3 gives 12, 0 gives 0 and 2 gives 8.
  EXPECT_EQ(dungeonMap.catapults[3][13][49].frame, 12);
  EXPECT_EQ(dungeonMap.catapults[0][0][0].frame, 0);
  EXPECT_EQ(dungeonMap.catapults[2][6][20].frame, 8);
  // Not every start value is zero, so clearing the records alone would not pass.
  EXPECT_EQ(expedition.floorExitKind, 3);
  EXPECT_EQ(player.floorEvent, EVENT_SETUP);
  EXPECT_EQ(expedition.currentFloor, 0);
  EXPECT_EQ(expedition.floorExitRequested, 0);
  EXPECT_EQ(screenFade.level, 0);
  EXPECT_EQ(player.hit, 0);
  EXPECT_EQ(scissorsHold.scissorsTrapped, 0);
  EXPECT_EQ(treasureWorth[0], 10);
  EXPECT_EQ(treasureWorth[1], 55500);
  EXPECT_EQ(treasureWorth[35], 500);
}

TEST(FloorState, FloorSetUpClosesTheSwitchDoorsOfTheEnteredFloor) {
  DungeonFixture d = makeValidDungeon();
  d.at(6, 5, 5) = TILE_SPECIAL_DOOR;
  d.at(6, 5, 6) = TILE_DOOR_CLOSED_FIRST + 3;
  d.at(6, 5, 7) = TILE_DOOR_OPEN_FIRST + 3;
  // The same door code as on floor 6, placed on a floor that is not entered, to show that the
  // reset leaves other floors alone.
  d.at(7, 5, 6) = TILE_DOOR_CLOSED_FIRST + 3;
  resetFloorTables();
  std::vector<MapProblem> problems;
  // Parsing sets up the cells, so it has to come before the walkable flags are changed by hand
  // below.
  for (int f = 6; f <= 7; f++) {
    std::string text = gridText(d.front[f]);
    parseMapText(text.data(), text.size(), "t.csv", MAP_FRONT, f, problems, nullptr);
  }
  // The doors were worked on the last visit.
  dungeonMap.floors[6][5][5].walkable = 1;
  // Each door on floor 6 is put in the opposite of its expected state: the closed kind passable,
  // the open kind blocked.
  dungeonMap.floors[6][5][6].walkable = 1;
  dungeonMap.floors[6][5][7].walkable = 0;
  dungeonMap.floors[7][5][6].walkable = 1;
  // The 9 is the tick, the one field of this record expected to survive the reset.
  dungeonMap.switchTable[2][4] = SwitchRecord{2, 1, 1, 9};
  doors.open[4] = 1;
  doors.frame[4] = 3;
  doors.animating[4] = 1;
  // Runs against frame: 0 while frame is 3 here, and 3 once frame is back at 0.
  doors.invFrame[4] = 0;
  lamp.timer = 20;
  dungeonMap.electricDoorState = 3;
  // Selects the floor whose doors are closed, so it must be set before the call.
  expedition.currentFloor = 6;
  resetFloorGimmicks();
  EXPECT_EQ(dungeonMap.floors[6][5][5].walkable, 0);
  EXPECT_EQ(dungeonMap.floors[6][5][6].walkable, 0);
  EXPECT_EQ(dungeonMap.floors[6][5][7].walkable, 1);
  EXPECT_EQ(dungeonMap.floors[7][5][6].walkable, 1); // not the entered floor
  const SwitchRecord& s = dungeonMap.switchTable[2][4];
  EXPECT_EQ(s.frame, 0);
  EXPECT_EQ(s.pressed, 0);
  EXPECT_EQ(s.phase, 0);
  EXPECT_EQ(s.tick, 9);
  EXPECT_EQ(doors.open[4], 0);
  EXPECT_EQ(doors.frame[4], 0);
  EXPECT_EQ(doors.animating[4], 0);
  EXPECT_EQ(doors.invFrame[4], 3);
  // The lamp goes back to a full 100, not to zero like the door fields.
  EXPECT_EQ(lamp.timer, 100);
  EXPECT_EQ(dungeonMap.electricDoorState, 0);
}
