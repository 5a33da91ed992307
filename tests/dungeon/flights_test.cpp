// Catapults, jump pads, launch pads and holes on hand-made floors.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/enemies/gimmick_animation.h"
#include "dungeon/player/flights.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/gimmicks.h"
#include "platform/platform.h"
#include "audio/sound_bank.h"
#include "save/save_data.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "ui/actions.h"

namespace {

constexpr int FLOOR = 1;

class Flights : public testing::Test {
protected:
  void SetUp() override {
    freshExpedition();
    seedRandom(7);
  }
  void TearDown() override { releaseFloorObjects(); }
};

// Grid position of the player's feet.
void feet(int* row, int* column) {
  ASSERT_TRUE(gridPosAt(player.x + 18, player.y + 33, row, column));
}

// Standing on a cell: x at the cell's left, y 16 above its top.
void expectStandingOn(int row, int column) {
  EXPECT_EQ(player.x, column * 32);
  EXPECT_EQ(player.y, row * 32 - 16);
}

// Runs a catapult flight to its landing; returns the frames it took.
int fly() {
  int frames = 0;
  while (catapultFlying() && frames < 200) {
    updateCatapultFlight();
    animateCatapults();
    frames++;
    expedition.frameCount++;
  }
  return frames;
}

// Runs a jump or fall to its end; *dropStartY is the player's y on the screen
// on the first frame of the drop onto the target.
int jumpOrFall(int* dropStartY) {
  int frames = 0;
  *dropStartY = -1000;
  while (player.floorEvent != EVENT_NORMAL && frames < 2000) {
    const int phase = player.jumpPhase;
    if (player.floorEvent == EVENT_JUMP) updateJump();
    else updateFall();
    animateJumpPads();
    if (phase != JUMP_FALLING && player.jumpPhase == JUMP_FALLING) *dropStartY = screenY(player.y);
    frames++;
    expedition.frameCount++;
  }
  return frames;
}

} // namespace

TEST_F(Flights, CatapultsLandThreeCellsAwayAndNeverLeaveTheGrid) {
  // The catapults point up, right, down and left, in code order.
  constexpr int UP = TILE_CATAPULT_FIRST, RIGHT = UP + 1, DOWN = UP + 2, LEFT = UP + 3;
  struct Case {
    int code, row, column, landRow, landColumn;
  } cases[] = {
      {UP, 20, 20, 17, 20}, {RIGHT, 20, 20, 20, 23}, {DOWN, 20, 20, 23, 20}, {LEFT, 20, 20, 20, 17},
      // From near the edges: the last cell inside the grid.
      {UP, 1, 20, 0, 20},   {RIGHT, 20, 57, 20, 59}, {RIGHT, 20, 58, 20, 59}, {DOWN, 58, 20, 59, 20},
      {LEFT, 20, 1, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " from " << c.row << "," << c.column);
    DungeonFixture d = walledDungeon();
    d.at(FLOOR, c.row, c.column) = c.code;
    loadFixture(d);
    standOn(FLOOR, c.row, c.column);
    launchCatapult();
    ASSERT_EQ(player.floorEvent, catapultFlight(c.code - TILE_CATAPULT_FIRST));
    EXPECT_EQ(player.facing, c.code - TILE_CATAPULT_FIRST);
    EXPECT_EQ(player.speed, 17.0);
    const int startY = player.y;
    updateCatapultFlight();
    if (c.code == RIGHT || c.code == LEFT) EXPECT_EQ(player.y, startY - 4) << "rises on its first frame";
    const GimmickRecord& rec = dungeonMap.catapults[c.code - TILE_CATAPULT_FIRST][FLOOR][0];
    EXPECT_EQ(rec.triggered, 1);
    animateCatapults();
    EXPECT_EQ(rec.frame, catapultFrameBase(c.code - 80) + 1);
    EXPECT_LT(fly(), 200) << "the flight ends";
    EXPECT_EQ(player.floorEvent, EVENT_NORMAL);
    EXPECT_EQ(player.speed, 3.0);
    int row = -1, column = -1;
    feet(&row, &column);
    EXPECT_EQ(row, c.landRow);
    EXPECT_EQ(column, c.landColumn);
    expectStandingOn(c.landRow, c.landColumn);
  }
}

TEST_F(Flights, CatapultAnimationRunsItsStepsAndComesToRest) {
  DungeonFixture d = walledDungeon();
  d.at(FLOOR, 20, 20) = TILE_CATAPULT_FIRST + 2;
  loadFixture(d);
  standOn(FLOOR, 20, 20);
  GimmickRecord& rec = dungeonMap.catapults[2][FLOOR][0];
  rec.triggered = 1;
  // Frames 9, 10, 11 (at 2 ticks), 10 (17), 9 (9), 8 (9), 8 (9), then rest.
  std::vector<int> frames;
  for (int i = 0; i < 60 && rec.triggered; i++) {
    animateCatapults();
    if (frames.empty() || frames.back() != rec.frame) frames.push_back(rec.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{9, 10, 11, 10, 9, 8}));
  EXPECT_EQ(rec.triggered, 0);
}

TEST_F(Flights, PadsAndHolesCarryThePlayerAndDropItFromTheTop) {
  // Pad 50 to marker 150 on the same floor.
  DungeonFixture d = walledDungeon();
  d.at(FLOOR, 10, 10) = TILE_JUMP_PAD_FIRST;
  d.at(FLOOR, 40, 30) = TILE_MARKER_FIRST;
  loadFixture(d);
  standOn(FLOOR, 10, 10);
  updateJumpTiles();
  ASSERT_EQ(player.floorEvent, EVENT_JUMP);
  int dropY = 0;
  jumpOrFall(&dropY);
  EXPECT_EQ(dropY, 0) << "drops in from the top of the screen";
  EXPECT_EQ(expedition.currentFloor, FLOOR);
  int row = -1, column = -1;
  feet(&row, &column);
  EXPECT_EQ(row, 40);
  EXPECT_EQ(column, 30);
  expectStandingOn(40, 30);
  EXPECT_EQ(dungeonMap.jumpPads[FLOOR][0].triggered, 0) << "cleared when the player left the screen";

  // A launch pad to one of the floor's landing points; every point is reached
  // over enough tries.
  d = walledDungeon();
  d.at(FLOOR, 10, 10) = TILE_LAUNCH_PAD;
  d.at(FLOOR, 30, 12) = TILE_LANDING;
  d.at(FLOOR, 45, 50) = TILE_LANDING;
  bool reached[2] = {false, false};
  for (int i = 0; i < 12; i++) {
    loadFixture(d);
    standOn(FLOOR, 10, 10);
    updateJumpTiles();
    ASSERT_EQ(player.floorEvent, EVENT_JUMP);
    jumpOrFall(&dropY);
    EXPECT_EQ(dropY, 0);
    feet(&row, &column);
    ASSERT_TRUE((row == 30 && column == 12) || (row == 45 && column == 50)) << row << "," << column;
    reached[row == 45] = true;
    expectStandingOn(row, column);
  }
  EXPECT_TRUE(reached[0] && reached[1]);

  // A hole to a landing point of the floor below.
  d = walledDungeon();
  d.at(4, 10, 10) = TILE_HOLE;
  d.at(5, 50, 40) = TILE_LANDING;
  loadFixture(d);
  standOn(4, 10, 10);
  updateJumpTiles();
  ASSERT_EQ(player.floorEvent, EVENT_FALL);
  jumpOrFall(&dropY);
  EXPECT_EQ(dropY, 0);
  EXPECT_EQ(expedition.currentFloor, 5);
  feet(&row, &column);
  EXPECT_EQ(row, 50);
  EXPECT_EQ(column, 40);
  expectStandingOn(50, 40);
}

TEST_F(Flights, PadsAndHolesWithNowhereToGoArePlainFloor) {
  struct Case {
    const char* what;
    int floor, code, markerCode;
  } cases[] = {
      {"hole on the last floor", FLOOR_COUNT - 1, TILE_HOLE, 0},
      {"hole over a floor without landing points", 3, TILE_HOLE, 0},
      {"launch pad on a floor without landing points", 3, TILE_LAUNCH_PAD, 0},
      {"pad 3 without marker 3", 3, TILE_JUMP_PAD_FIRST + 3, TILE_MARKER_FIRST + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DungeonFixture d = walledDungeon();
    d.at(c.floor, 10, 10) = c.code;
    if (c.markerCode) d.at(c.floor, 20, 20) = c.markerCode; // another slot's marker
    loadFixture(d);
    standOn(c.floor, 10, 10);
    updateJumpTiles();
    EXPECT_EQ(player.floorEvent, EVENT_NORMAL);
    // A fall started anyway ends at once where it is.
    player.floorEvent = EVENT_FALL;
    player.jumpPhase = JUMP_STARTING;
    updateFall();
    EXPECT_EQ(player.floorEvent, EVENT_NORMAL);
    EXPECT_EQ(expedition.currentFloor, c.floor);
    expectStandingOn(10, 10);
  }
}

// The jump's and the fall's own sounds end with the landing; the landing
// sound plays. The effects are long and virtual time stands still here, so
// only a stop can silence them.
class FlightSounds : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    freshExpedition();
    seedRandom(7);
    for (const char* name : {"jumped_01", "fall_01", "warp_01"})
      fixtures::writeWav(std::filesystem::path(dir) / "resource" / (std::string(name) + ".wav"), 5000);
    fixtures::startSoundBank();
    deleteAllSounds();
    loadDungeonSounds(0);
  }
  void TearDown() override {
    releaseFloorObjects();
    deleteAllSounds();
    KitTest::TearDown();
  }
  static int sounding(int slot) { return isSoundPlaying(soundBank.seHandles[slot]); }
};

TEST_F(FlightSounds, LandingStopsTheFlightsOwnSoundOnly) {
  struct Case {
    const char* what;
    int floor, code, flightSe, otherSe;
  } cases[] = {{"jump pad", FLOOR, TILE_JUMP_PAD_FIRST, SE_WARP, SE_FALL}, {"hole", 4, TILE_HOLE, SE_FALL, SE_WARP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    deleteAllSounds();
    loadDungeonSounds(0);
    DungeonFixture d = walledDungeon();
    d.at(c.floor, 10, 10) = c.code;
    d.at(c.floor, 40, 30) = TILE_MARKER_FIRST;
    d.at(c.floor + 1, 50, 40) = TILE_LANDING;
    loadFixture(d);
    standOn(c.floor, 10, 10);
    updateJumpTiles();
    ASSERT_NE(player.floorEvent, EVENT_NORMAL);
    // The other flight's sound was already going and keeps going.
    playSe(c.otherSe);
    bool flightSounded = false;
    for (int frames = 0; player.floorEvent != EVENT_NORMAL && frames < 2000; frames++) {
      if (player.floorEvent == EVENT_JUMP) updateJump();
      else updateFall();
      flightSounded = flightSounded || sounding(c.flightSe) == 1;
      ASSERT_EQ(sounding(SE_LANDING) == 1, player.jumpPhase == JUMP_DONE) << "the landing sound comes with the landing";
      expedition.frameCount++;
    }
    EXPECT_TRUE(flightSounded);
    EXPECT_EQ(sounding(c.flightSe), 0);
    EXPECT_EQ(sounding(SE_LANDING), 1);
    EXPECT_EQ(sounding(c.otherSe), 1);
  }
}
