// Spike, needle and scissors floors, hits, and the gears, walkers and
// watchers on small hand-made floors.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/enemies/enemies.h"
#include "dungeon/player/hits.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/hazards.h"
#include "dungeon/tiles/scissors.h"
#include "dungeon/tiles/tile_interactions.h"
#include "ui/actions.h"
#include "save/save_data.h"

namespace {

// The first walker and watcher codes; a kind's code is the first plus the kind.
constexpr int WALKER = TILE_WALKER_FIRST, WATCHER = TILE_WATCHER_FIRST;

// Shared set-up for the hazard tests. A test writes tiles into `dungeon`, calls enter() to load
// them and spawn the objects, then runs frame() or one rule alone. The state under test lives in
// globals, so whatever a test changes reaches the next one unless SetUp or TearDown resets it.
class Hazards : public testing::Test {
protected:
  // Tests also call this inside their case loops, where a case needs an empty walled floor and
  // clocks back at zero.
  void SetUp() override {
    freshExpedition();
    expedition.dungeonPhase = PHASE_PLAY;
    // Starts just after a multiple of 30, so the first half-second tick is a full 29 frames away.
    expedition.frameCount = 1;
    hazardClocks = HazardClocks{};
    scissorsHold = ScissorsHold{};
    passive.trapRelease = passive.longGuard = 0;
    life = 3;
    dungeon = walledDungeon();
  }
  // Gives back what createFloorObjects() made in enter() and clears the two passives, which are
  // globals and would otherwise stay on.
  void TearDown() override {
    releaseFloorObjects();
    passive.trapRelease = passive.longGuard = 0;
  }
  // Loads the floor, puts the player on a cell and spawns the objects, all
  // alive (as at an expedition's start).
  void enter(int row, int column, int facing = DIR_DOWN) {
    // The order matters: the objects are spawned from the loaded floor, so tiles must be in
    // `dungeon` before this call. References into floorObjects are taken after enter() for the
    // same reason.
    loadFixture(dungeon);
    standOn(1, row, column, facing);
    createFloorObjects();
    for (int k = 0; k < GEAR_KINDS; k++)
      for (int i = 0; i < floorObjects.gearCount[k]; i++) floorObjects.gears[k][i].alive = 1;
    for (int k = 0; k < WALKER_KINDS; k++)
      for (int i = 0; i < floorObjects.walkerCount[k]; i++) floorObjects.walkers[k][i].alive = 1;
    for (int k = 0; k < WATCHER_KINDS; k++)
      for (int i = 0; i < floorObjects.watcherCount[k]; i++) floorObjects.watchers[k][i].alive = 1;
  }
  // One frame of the world: enemies, contact, tile rules.
  void frame() {
    // Enemies move before the contact check, so a hit is judged on this frame's positions. The
    // frame counter goes up last, so the three rules see the same value.
    updateEnemies();
    checkHazardContact();
    updateTileInteractions(0);
    expedition.frameCount++;
  }
  // Floor plan being built for the next enter(). Tiles written for one case stay in it for the
  // next until SetUp() replaces it.
  DungeonFixture dungeon;
};

} // namespace

TEST_F(Hazards, SpikeFloorsCycleAndHurtAPlayerStandingOnThemWhileArmed) {
  // cycle is the number of frames before the states repeat, armed how many of them have the spikes
  // up, and firstArmed the zero-based frame of the first hit: 48 means the 49th update. The member
  // pointer selects the clock that belongs to the tile.
  struct Case {
    int code, cycle, armed, firstArmed;
    int32_t HazardClocks::*state;
  } cases[] = {{TILE_SPIKES_A, 245, 67, 48, &HazardClocks::spikeStateA},
               {TILE_SPIKES_B, 123, 34, 24, &HazardClocks::spikeStateB}};
  for (const Case& c : cases) {
    SetUp();
    dungeon.at(1, 10, 10) = c.code;
    enter(10, 10);
    int armed = 0, firstHit = -1;
    std::vector<int> states;
    for (int f = 0; f < 2 * c.cycle; f++) {
      // Cleared before each update so that a hit seen below comes from this frame alone and can be
      // compared with this frame's state.
      player.hit = 0;
      updateTileInteractions(0);
      states.push_back(hazardClocks.*c.state);
      // States 2 and above are the ones that hurt; lower ones leave the player unharmed while
      // standing on the tile.
      const bool up = states.back() >= 2;
      if (f < c.cycle) armed += up;
      if (player.hit && firstHit < 0) firstHit = f;
      EXPECT_EQ(player.hit != 0, up) << c.code << " frame " << f;
    }
    EXPECT_EQ(armed, c.armed) << c.code;
    EXPECT_EQ(firstHit, c.firstArmed) << c.code;
    // Compares the first cycle with the second, frame by frame, which is why the loop above runs
    // for twice the cycle length.
    for (int f = 0; f < c.cycle; f++) ASSERT_EQ(states[f], states[f + c.cycle]) << c.code << " repeats";
    // An invulnerable player is not hurt.
    player.invulnerable = 1;
    player.hit = 0;
    // A whole cycle passes through the armed frames wherever it starts, and hit is not cleared in
    // between, so one hit would still show at the end.
    for (int f = 0; f < c.cycle; f++) updateTileInteractions(0);
    EXPECT_EQ(player.hit, 0);
  }
}

// The cases pin both sides of each limit: x offsets from -13 to 9 hurt while -14 and 10 do not,
// and y offsets from -15 to 7 hurt while -16 and 8 do not. The last case is inside the x range but
// one pixel out in y, so both axes have to match.
TEST_F(Hazards, NeedlesArmOnlyWhenThePlayerIsAlmostAlignedWithTheCell) {
  dungeon.at(1, 10, 10) = TILE_NEEDLES;
  struct Case {
    int dx, dy;
    bool hurts;
  } cases[] = {{0, 0, true},  {9, 0, true},  {10, 0, false}, {-13, 0, true},  {-14, 0, false},
               {0, 7, true},  {0, 8, false}, {0, -15, true}, {0, -16, false}, {-8, 8, false}};
  for (const Case& c : cases) {
    // Puts the player back on the cell, so the offsets of the cases do not add up.
    enter(10, 10);
    player.x += c.dx;
    player.y += c.dy;
    updateTrapFloors();
    EXPECT_EQ(player.hit != 0, c.hurts) << c.dx << "," << c.dy;
    if (c.hurts) {
      player.hit = 0;
      player.invulnerable = 1;
      updateTrapFloors();
      EXPECT_EQ(player.hit, 0) << "invulnerable";
    }
  }
}

TEST_F(Hazards, ScissorsCatchByCornerOrFeetAndLetGoAfterEnoughPresses) {
  dungeon.at(1, 10, 10) = TILE_SCISSORS;
  // The corner probes reach the trap 20 pixels below the player's top, the
  // feet 8 pixels below; a few pixels more and neither does.
  struct Catch {
    int dy;
    bool caught;
  } catches[] = {{-4, true}, {8, true}, {-16, false}, {15, false}};
  for (const Catch& c : catches) {
    enter(10, 10);
    // enter() leaves the hold alone, so without this a catch from the previous case would still
    // count as held.
    scissorsHold = ScissorsHold{};
    player.y += c.dy;
    // The y the player had before the offset, which is where the clamp must return it: caught at
    // -4 or at 8, it ends on the same line.
    const int standY = player.y - c.dy;
    updateTrapFloors();
    EXPECT_EQ(scissorsHold.scissorsHeld != 0, c.caught) << c.dy;
    if (c.caught) EXPECT_EQ(player.y, standY) << "clamped onto the trap";
  }
  // presses is the total needed to get free: 11 normally, 2 with the trap release passive.
  struct Escape {
    uint8_t release;
    int presses;
  } escapes[] = {{0, 11}, {1, 2}};
  for (const Escape& e : escapes) {
    enter(10, 10);
    scissorsHold = ScissorsHold{};
    passive.trapRelease = e.release;
    expedition.frameCount = 1;
    updateTrapFloors();
    ASSERT_TRUE(scissorsHold.scissorsHeld);
    // Holding a key counts once; each new press counts.
    for (int f = 0; f < 10; f++) {
      inputBits = INPUT_UP;
      runScissorsEscape();
    }
    // Ten frames with the key down make one press, because only the change from released to
    // pressed counts.
    EXPECT_EQ(scissorsHold.pressCount, 1);
    const int32_t keys[] = {INPUT_DOWN, INPUT_LEFT, INPUT_RIGHT, INPUT_UP};
    // Starts at 1 because the held key above was the first press. With 11 needed the loop adds ten
    // more, with 2 needed just one. The check at its top proves that one press fewer does not free
    // the player.
    for (int p = 1; p < e.presses; p++) {
      EXPECT_TRUE(scissorsHold.scissorsHeld) << p;
      // A frame with no key down is needed between presses, or the next one would not register as
      // new. The keys rotate to show that the four directions count alike.
      inputBits = 0;
      runScissorsEscape();
      inputBits = keys[p % 4];
      runScissorsEscape();
    }
    EXPECT_FALSE(scissorsHold.scissorsHeld) << e.presses << " presses free the player";
    // This flag outlives the hold: the player can move again while the trap has yet to re-arm.
    EXPECT_TRUE(scissorsHold.scissorsTrapped);
    inputBits = 0;
    // Five half-second ticks pass with the player still on the trap: it does
    // not catch again; on the sixth it re-arms and catches.
    expedition.frameCount = 1;
    // Ticks fall on multiples of 30, so from frame 1 the sixth is frame 180. The limit of 400 only
    // keeps a trap that never re-arms from hanging the test.
    while (!scissorsHold.scissorsHeld && expedition.frameCount < 400) {
      expedition.frameCount++;
      runScissorsEscape();
      updateTrapFloors();
    }
    EXPECT_EQ(expedition.frameCount, 6 * 30) << "caught again on the sixth tick";
  }
}

TEST_F(Hazards, AHitKnocksThePlayerBackAndTheInvulnerabilityBlinksThenEnds) {
  // The knock-back is 10 pixels against the facing, whichever side the hazard is on. y grows
  // downwards, so facing up gives +10.
  struct Case {
    int facing, dx, dy;
  } cases[] = {{DIR_UP, 0, 10}, {DIR_RIGHT, -10, 0}, {DIR_DOWN, 0, -10}, {DIR_LEFT, 10, 0}};
  dungeon.at(1, 10, 12) = TILE_GEAR_0; // a gear beside the player
  for (const Case& c : cases) {
    enter(10, 12, c.facing);
    life = 3;
    const int x = player.x, y = player.y;
    // Contact only raises player.hit; resolveHit() then takes the life, moves the player and
    // starts the invulnerability.
    checkHazardContact();
    ASSERT_EQ(player.hit, 1);
    resolveHit();
    EXPECT_EQ(life, 2);
    EXPECT_EQ(player.x - x, c.dx) << c.facing;
    EXPECT_EQ(player.y - y, c.dy) << c.facing;
    // A second contact or a second hit while invulnerable does nothing.
    player.x = x, player.y = y;
    player.hit = 0;
    checkHazardContact();
    EXPECT_EQ(player.hit, 0);
    // Sets the flag by hand to get past the contact check, so resolveHit() is shown to refuse a
    // hit during invulnerability by itself.
    player.hit = 1;
    resolveHit();
    EXPECT_EQ(life, 2);
    EXPECT_EQ(player.x, x);
  }
  // Steps are 30 frames long: 6 steps are 180 frames, and the long guard's 13 steps are 390.
  struct Guard {
    uint8_t longGuard;
    std::vector<int> blink; // blinkOn after each 30-frame step
    int end;
  } guards[] = {{0, {1, 0, 1, 0, 0, 0}, 6}, {1, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}, 13}};
  for (const Guard& g : guards) {
    enter(10, 5);
    passive.longGuard = g.longGuard;
    player.hit = 1;
    resolveHit();
    std::vector<int> blink;
    int hitClearedAt = -1, endedAt = -1;
    // The limit of 14 steps leaves room for the longer guard. The loop stops once invulnerability
    // ends, so endedAt is set only if that happens exactly on a multiple of 30; otherwise it stays
    // -1 and the check fails.
    for (int f = 1; f <= 30 * 14 && player.invulnerable; f++) {
      expedition.frameCount = f;
      updateInvulnerability();
      if (f % 30 == 0) {
        blink.push_back(player.blinkOn);
        if (!player.hit && hitClearedAt < 0) hitClearedAt = f / 30;
        if (!player.invulnerable) endedAt = f / 30;
      }
      if (f == 18) EXPECT_FALSE(player.hitEffect) << "spark over after frame 18";
    }
    EXPECT_EQ(blink, g.blink);
    EXPECT_EQ(hitClearedAt, 2);
    EXPECT_EQ(endedAt, g.end);
  }
}

TEST_F(Hazards, ContactHurtsFromTheFirstPixelTheBoxesShare) {
  // The player's contact box runs from 5 to 20 pixels across its 36 x 48 box
  // and from 22 to 31 down; a mover's from its left edge to 5 short of its
  // right one, and its full height. Each pair is the last place apart and
  // the first one touching, on a side or at a corner, for a flat gear
  // (24 x 12) and a watcher (32 x 32).
  struct Case {
    int code, dx, dy; // the mover's corner from the player's
    bool hurts;
  } cases[] = {
      {TILE_GEAR_0, 20, 25, false},  {TILE_GEAR_0, 19, 25, true},   // on the right
      {TILE_GEAR_0, -14, 25, false}, {TILE_GEAR_0, -13, 25, true},  // on the left
      {TILE_GEAR_0, 0, 10, false},   {TILE_GEAR_0, 0, 11, true},    // above
      {TILE_GEAR_0, 0, 31, false},   {TILE_GEAR_0, 0, 30, true},    // below
      {TILE_GEAR_0, 20, 30, false},  {TILE_GEAR_0, 19, 31, false},  {TILE_GEAR_0, 19, 30, true}, // lower right
      {TILE_GEAR_0, -14, 11, false}, {TILE_GEAR_0, -13, 10, false}, {TILE_GEAR_0, -13, 11, true}, // upper left
      {WATCHER + 6, -22, 25, false}, {WATCHER + 6, -21, 25, true}, // on the left
      {WATCHER + 6, 0, -10, false},  {WATCHER + 6, 0, -9, true},   // above
  };
  for (const Case& c : cases) {
    SetUp();
    dungeon.at(1, 20, 20) = c.code;
    enter(10, 10);
    player.x = 10 * TILE_SIZE + 8;
    player.y = 10 * TILE_SIZE - 16 + 8;
    int32_t *x, *y;
    if (c.code == TILE_GEAR_0) x = &floorObjects.gears[0][0].x, y = &floorObjects.gears[0][0].y;
    else x = &floorObjects.watchers[6][0].x, y = &floorObjects.watchers[6][0].y;
    *x = player.x + c.dx;
    *y = player.y + c.dy;
    checkHazardContact();
    EXPECT_EQ(player.hit != 0, c.hurts) << c.code << " at " << c.dx << "," << c.dy;
  }
}

TEST_F(Hazards, GearsBounceBetweenWalls) {
  struct Case {
    int code, kind;
    bool horizontal;
  } cases[] = {{TILE_GEAR_0, 0, true}, {TILE_GEAR_1, 1, true}, {TILE_GEAR_2, 2, false}, {TILE_GEAR_3, 3, false}};
  for (const Case& c : cases) {
    SetUp();
    // Walls four cells either side of the gear, along its axis.
    for (int i = 1; i < MAP_SIZE - 1; i++) {
      if (c.horizontal) dungeon.at(1, i, 6) = dungeon.at(1, i, 14) = TILE_WALL_SET_0;
      else dungeon.at(1, 6, i) = dungeon.at(1, 14, i) = TILE_WALL_SET_0;
    }
    dungeon.at(1, 10, 10) = c.code;
    enter(20, 20);
    ASSERT_EQ(floorObjects.gearCount[c.kind], 1) << c.code;
    const Gear& g = floorObjects.gears[c.kind][0];
    // The free lane runs from the near wall's inner edge, at cell 7, to the far wall's, at cell
    // 14.
    const int low = 7 * TILE_SIZE, high = 14 * TILE_SIZE;
    int lowest = 1 << 20, highest = -(1 << 20), turns = 0, dir = g.direction;
    for (int f = 0; f < 600; f++) {
      frame();
      const int pos = c.horizontal ? g.x : g.y;
      lowest = std::min(lowest, pos);
      highest = std::max(highest, pos);
      turns += g.direction != dir;
      dir = g.direction;
    }
    EXPECT_GE(turns, 4) << c.code;
    // A gear turns only after entering the wall, by less than one step at the far end and at most
    // one step at the near end. Its position is its top or left edge, so 24 is added to test the
    // far edge.
    EXPECT_GE(lowest, low - g.speed) << c.code;
    EXPECT_LT(lowest, low) << c.code << " reaches the wall";
    EXPECT_LT(highest + 24, high + g.speed) << c.code;
    EXPECT_GE(highest + 24, high) << c.code;
  }
}

TEST_F(Hazards, WalkersTurnAtWallsEachTheirWay) {
  // Kinds 0 and 1 turn to their left at a wall and kind 2 to its right. The push-back is measured
  // from the wall cell's origin: 33 pixels when going up or right, 31 when going down or left. For
  // the wall on row 5 that gives 5 * 32 + 33 = 193, one pixel past the wall's lower edge at 192.
  struct Case {
    int code, kind, startDir, turnedDir;
    int wallRow, wallColumn; // -1: no wall line of that kind
    int pos;                 // x or y where it ends after the push-back
  } cases[] = {
      {WALKER + 0, 0, DIR_UP, DIR_LEFT, 5, -1, 5 * 32 + 33},   {WALKER + 0, 0, DIR_RIGHT, DIR_UP, -1, 14, 14 * 32 - 33},
      {WALKER + 1, 1, DIR_DOWN, DIR_RIGHT, 14, -1, 14 * 32 - 31}, {WALKER + 1, 1, DIR_LEFT, DIR_DOWN, -1, 6, 6 * 32 + 31},
      {WALKER + 2, 2, DIR_UP, DIR_RIGHT, 5, -1, 5 * 32 + 33},  {WALKER + 2, 2, DIR_RIGHT, DIR_DOWN, -1, 14, 14 * 32 - 33},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int i = 1; i < MAP_SIZE - 1; i++) {
      if (c.wallRow >= 0) dungeon.at(1, c.wallRow, i) = TILE_WALL_SET_0;
      if (c.wallColumn >= 0) dungeon.at(1, i, c.wallColumn) = TILE_WALL_SET_0;
    }
    dungeon.at(1, 10, 10) = c.code;
    enter(20, 20);
    Walker& w = floorObjects.walkers[c.kind][0];
    // Overrides the direction it spawned with, so one kind can be sent at different walls.
    w.direction = c.startDir;
    int f = 0;
    while (w.direction == c.startDir && f++ < 300) frame();
    EXPECT_EQ(w.direction, c.turnedDir) << c.code << " from " << c.startDir;
    EXPECT_EQ(c.wallRow >= 0 ? w.y : w.x, c.pos) << c.code << " from " << c.startDir;
  }
  // Kind 1 keeps the wall on its right: walking right along the top of a
  // wall, it turns down where the wall ends.
  SetUp();
  for (int col = 1; col <= 9; col++) dungeon.at(1, 6, col) = TILE_WALL_SET_0;
  dungeon.at(1, 5, 3) = TILE_WALKER_FIRST + 1;
  enter(20, 20);
  Walker& w = floorObjects.walkers[1][0];
  // The rest depends on this spawn direction: the loop below would end at once if the walker
  // started any other way.
  ASSERT_EQ(w.direction, DIR_RIGHT);
  int f = 0;
  while (w.direction == DIR_RIGHT && f++ < 300) frame();
  EXPECT_EQ(w.direction, DIR_DOWN);
  EXPECT_GE(w.x, 10 * 32 - 4) << "as soon as its front passes the wall's end";
  EXPECT_LE(w.x, 10 * 32 + 3);
  // The turn alone could be undone on the next frame, so the walker must also travel more than 20
  // pixels down from row 5's top at 160.
  for (int i = 0; i < 20; i++) frame();
  EXPECT_GT(w.y, 5 * 32 + 20) << "goes down round the corner";
}

TEST_F(Hazards, WatchersChargeOnlyAlongAnOpenLineTheyLookAlong) {
  // The cases put watchers on both sides of the player, behind a wall, against stealth, and at
  // (12, 13), which shares neither row nor column with the player. Kind 1 charges from column 5
  // but not from column 15, as it looks right only.
  struct Case {
    int code, row, column; // watcher cell; the player stands at (10, 10)
    int blockRow, blockColumn;
    bool stealth;
    int charge; // direction, or -1 for none
  } cases[] = {
      {WATCHER + 6, 15, 10, -1, -1, false, DIR_UP},  {WATCHER + 6, 15, 10, 12, 10, false, -1},
      {WATCHER + 6, 15, 10, -1, -1, true, -1},       {WATCHER + 1, 10, 5, -1, -1, false, DIR_RIGHT},
      {WATCHER + 1, 10, 15, -1, -1, false, -1},      {WATCHER + 3, 10, 15, -1, -1, false, DIR_LEFT},
      {WATCHER + 0, 15, 10, -1, -1, false, DIR_UP},  {WATCHER + 2, 15, 10, -1, -1, false, -1},
      {WATCHER + 2, 5, 10, -1, -1, false, DIR_DOWN}, {WATCHER + 4, 5, 10, -1, -1, false, DIR_DOWN},
      {WATCHER + 5, 10, 15, 10, 13, false, -1},      {WATCHER + 5, 10, 15, -1, -1, false, DIR_LEFT},
      {WATCHER + 6, 12, 13, -1, -1, false, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    dungeon.at(1, c.row, c.column) = c.code;
    if (c.blockRow >= 0) dungeon.at(1, c.blockRow, c.blockColumn) = TILE_WALL_SET_0;
    enter(10, 10);
    skillState.stealthActive = c.stealth;
    const int kind = c.code - WATCHER;
    Watcher& w = floorObjects.watchers[kind][0];
    const int x = w.x, y = w.y;
    // Runs the enemies once rather than a whole frame(), so the distance checked below is exactly
    // one step.
    updateEnemies();
    EXPECT_EQ(w.charging, c.charge >= 0) << c.code << " at " << c.row << "," << c.column;
    if (c.charge < 0) {
      EXPECT_EQ(w.x, x);
      EXPECT_EQ(w.y, y);
      continue;
    }
    EXPECT_EQ(w.direction, c.charge);
    EXPECT_EQ(std::abs(w.x - x) + std::abs(w.y - y), 2) << "2 pixels a frame";
    // Charging on reaches the player.
    int f = 0;
    while (!player.hit && f++ < 200) frame();
    EXPECT_TRUE(player.hit) << c.code;
  }
  // Once the line is cut the watcher stops, keeping its direction.
  SetUp();
  dungeon.at(1, 15, 10) = TILE_WATCHER_FIRST + 6;
  enter(10, 10);
  Watcher& w = floorObjects.watchers[6][0];
  updateEnemies();
  ASSERT_TRUE(w.charging);
  // Stealth cuts the line here without touching the floor; the watcher must drop the charge on the
  // very next update.
  skillState.stealthActive = 1;
  updateEnemies();
  EXPECT_FALSE(w.charging);
  EXPECT_EQ(w.direction, DIR_UP);
}

// The watcher sits in a one-cell box of walls and is moved 5 pixels into one of them by hand.
// Unlike a walker it is put back flush with its cell, at 320, and does not turn.
TEST_F(Hazards, AWatcherPushedBackByAWallKeepsItsDirection) {
  struct Case {
    int direction, dx, dy; // how far into the wall cell it has run
    int x, y;              // where it is put back
  } cases[] = {{DIR_UP, 0, -5, 10 * 32, 10 * 32}, {DIR_RIGHT, 5, 0, 10 * 32, 10 * 32},
               {DIR_DOWN, 0, 5, 10 * 32, 10 * 32}, {DIR_LEFT, -5, 0, 10 * 32, 10 * 32}};
  dungeon.at(1, 10, 10) = TILE_WATCHER_FIRST + 6;
  for (int i = 1; i < MAP_SIZE - 1; i++)
    dungeon.at(1, 9, i) = dungeon.at(1, 11, i) = dungeon.at(1, i, 9) = dungeon.at(1, i, 11) = TILE_WALL_SET_0;
  for (const Case& c : cases) {
    enter(20, 20);
    Watcher& w = floorObjects.watchers[6][0];
    w.direction = c.direction;
    w.x += c.dx;
    w.y += c.dy;
    // The second pass starts flush against the walls and must change nothing, so the push-back
    // does not repeat or drift.
    for (int f = 0; f < 2; f++) {
      updateLateWallRules();
      EXPECT_EQ(w.x, c.x) << c.direction;
      EXPECT_EQ(w.y, c.y) << c.direction;
      EXPECT_EQ(w.direction, c.direction);
    }
  }
}

TEST_F(Hazards, ObjectsAtAnOpenEdgeOfTheGridTurnBackInsideIt) {
  // A floor with no wall on its top row: past the grid every cell is solid,
  // and the push-back lands beside the grid, not at the solid cell's
  // nowhere-position.
  for (int c = 0; c < MAP_SIZE; c++) dungeon.at(1, 0, c) = TILE_FLOOR;
  dungeon.at(1, 1, 10) = TILE_WALKER_FIRST;
  dungeon.at(1, 1, 20) = TILE_WATCHER_FIRST;
  enter(1, 30);
  Walker& w = floorObjects.walkers[0][0];
  Watcher& s = floorObjects.watchers[0][0];
  w.direction = DIR_UP;
  s.direction = DIR_UP;
  // Set by hand because the player stands in the same row, off to the side, where an upward look
  // cannot find it.
  s.charging = 1;
  for (int f = 0; f < 100; f++) {
    updateEnemies();
    s.y -= s.speed; // keep the watcher running up
    updateLateWallRules();
    // Checked on every frame, since an object thrown far outside could be back in range by the end
    // of the loop.
    ASSERT_GT(w.y, -2 * TILE_SIZE) << f;
    ASSERT_GT(s.y, -2 * TILE_SIZE) << f;
  }
  EXPECT_EQ(w.direction, DIR_LEFT) << "turned at the edge";
  // The row past the grid starts at -32, and the usual upward push-back of 33 gives -32 + 33 = 1.
  EXPECT_EQ(w.y, 1) << "33 below the top of the row past the grid";
  EXPECT_GE(s.y, -TILE_SIZE) << "held at the edge";
  EXPECT_LE(s.y, 0);
}
