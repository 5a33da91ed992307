// The skills that act on the floor, on small hand-made floors: shots, the
// fire burst, the chain hook, the time bomb, the dash and the blade rush.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/skills/skills.h"
#include "dungeon/floor/floor_state.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/gimmicks.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/tiles/tile_interactions.h"
#include "save/save_data.h"
#include "ui/actions.h"

namespace {

// googletest runs SetUp once per test, so tests that loop over cases call it again to start each
// case from a fresh expedition and a bare walled map. A case then edits `dungeon`, calls enter to
// load it, starts the skill with useSkill, and steps time with frame or whileTrue. Cells edited
// after enter do nothing until the next enter.
class FloorSkills : public testing::Test {
protected:
  void SetUp() override {
    freshExpedition();
    expedition.dungeonPhase = PHASE_PLAY;
    expedition.frameCount = 1;
    // Timer 0 means a lamp just lit, so a zeroed lamp would already pass the check that the fire
    // shot lights it.
    lamp.timer = LAMP_OUT;
    life = lifeMax = 3;
    dungeon = walledDungeon();
  }
  void TearDown() override {
    releaseFloorObjects();
    // Skill state is global and outlives the fixture, so it is cleared for whichever test runs
    // next.
    resetPassiveSkills();
  }
  // Loads the floors, puts the player on floor 1 and makes every object of
  // the floor alive, as at an expedition's start; the party carries `id`.
  void enter(int32_t id, int row, int column, int facing) {
    loadFixture(dungeon);
    standOn(1, row, column, facing);
    // Comes after standOn because createFloorObjects builds the objects of the floor the player is
    // on.
    spawnAll();
    // The list is global, so all other slots are emptied. A test that goes on to another skill
    // puts its id into slot 0 first.
    std::fill(std::begin(skillList.ids), std::end(skillList.ids), NO_SKILL);
    skillList.ids[0] = id;
    skillList.count = 1;
    resetSkills();
    // Set again although SetUp did it, because a test may enter a second time after a blast has
    // cost a life.
    life = lifeMax = 3;
  }
  // Marks every object alive on all floors, not just floor 1, since one test moves on to floors 2
  // and 3. The flags must be set before createFloorObjects, because objects marked dead in these
  // tables stay dead when a floor is built.
  void spawnAll() {
    struct Tables {
      FloorSpawns* table;
      int kinds;
    } tables[] = {{dungeonMap.gearSpawns, GEAR_KINDS},
                  {dungeonMap.walkerSpawns, WALKER_KINDS},
                  {dungeonMap.watcherSpawns, WATCHER_KINDS}};
    for (const Tables& t : tables)
      for (int k = 0; k < t.kinds; k++)
        for (int f = 0; f < FLOOR_COUNT; f++)
          for (int i = 0; i < MAX_KIND_OBJECTS; i++) t.table[k].alive[f][i] = 1;
    createFloorObjects();
  }
  // One frame of the skills as the loop runs them.
  void frame() {
    // Only the skills and their effects run here. Switches, tile interactions and the objects' own
    // movement do not, so a test that needs switches or stairs calls their update itself. The
    // frame count moves last, so both updates see the same frame.
    updateSkills();
    updateSkillEffects();
    expedition.frameCount++;
  }
  // Frames while the predicate holds, at most `limit`; returns how many ran.
  template <typename F> int whileTrue(F f, int limit = 1000) {
    // The predicate is asked before each frame and once more after the last, so it can also record
    // values as it goes. The frame that makes it false is counted: a skill that ends during its
    // 39th frame gives 39. Reaching the limit is not a failure in itself; the checks that follow
    // have to notice it.
    int n = 0;
    while (f() && n < limit) {
      frame();
      n++;
    }
    return n;
  }
  // The one object of the floor (whatever its kind).
  ObjectRef only() {
    // Walks every table and keeps the last object found. Only watchers are looked up by kind here.
    // The count uses EXPECT because ASSERT cannot be used in a function that returns a value.
    ObjectRef found{};
    int n = 0;
    for (int t = 0; t < OBJECT_TABLES; t++)
      for (int k = 0; k < (t == TABLE_WATCHER ? WATCHER_KINDS : 1); k++)
        for (int i = 0; i < objectCount(t, k); i++) n += objectOf(t, k, i, &found);
    EXPECT_EQ(n, 1);
    return found;
  }
  // The live cell in the loaded map, which skills change, as opposed to `dungeon`, which stays as
  // the test wrote it.
  MapCell& cell(int floor, int row, int column) { return dungeonMap.floors[floor][row][column]; }

  DungeonFixture dungeon;
};

// Any id other than the fire or ice shot yields the rose. It returns a reference, so a test that
// keeps it sees the shot move.
const ShotRecord& shotOf(int32_t id) {
  return id == SKILL_FIRE_SHOT ? shots.fire : id == SKILL_ICE_SHOT ? shots.ice : shots.rose;
}

// Every gear, walker and watcher kind.
const int32_t OBJECT_CODES[] = {TILE_GEAR_0,           TILE_GEAR_1,           TILE_GEAR_2,           TILE_GEAR_3,
                                TILE_WALKER_FIRST,     TILE_WALKER_FIRST + 1, TILE_WALKER_FIRST + 2, TILE_WATCHER_FIRST,
                                TILE_WATCHER_FIRST + 1, TILE_WATCHER_FIRST + 2, TILE_WATCHER_FIRST + 3, TILE_WATCHER_FIRST + 4,
                                TILE_WATCHER_FIRST + 5, TILE_WATCHER_FIRST + 6};

} // namespace

// Runs 3 shots against 14 object codes, 42 cases in all. None of the shots destroys its target: a
// held object stays alive and only its active flag drops to 0.
TEST_F(FloorSkills, EachShotHitsFreezesOrParalysesEveryObjectKindAsItsRuleSays) {
  struct Case {
    int32_t shot;
    bool holds;      // the object stops and the shot ends on it
    HoldList* list;  // where it is listed
  } cases[] = {{SKILL_FIRE_SHOT, false, nullptr},
               {SKILL_ICE_SHOT, true, &freezeList},
               {SKILL_ROSE_SHOT, true, &paralysisList}};
  for (const Case& c : cases)
    for (int32_t code : OBJECT_CODES) {
      SetUp();
      dungeon.at(1, 10, 13) = code; // three cells right of the player
      enter(c.shot, 10, 10, DIR_RIGHT);
      ASSERT_EQ(useSkill(c.shot), SKILL_STARTED);
      uint8_t& running = c.shot == SKILL_FIRE_SHOT ? skillState.fireShotRunning
                         : c.shot == SKILL_ICE_SHOT ? skillState.iceShotRunning
                                                    : skillState.roseRunning;
      const ShotRecord& shot = shotOf(c.shot);
      int furthest = 0;
      whileTrue([&] {
        // Sampled before every frame and kept as a maximum, so the result does not depend on what
        // travelX holds once the shot has ended.
        furthest = std::max(furthest, shot.travelX);
        return running != 0;
      });
      const ObjectRef o = only();
      EXPECT_EQ(*o.alive, 1) << code;
      EXPECT_EQ(*o.active, c.holds ? 0 : 1) << c.shot << " on " << code;
      EXPECT_EQ(skillState.skillPose, 0);
      if (c.holds) {
        EXPECT_LT(furthest, 128) << c.shot << " ends on " << code;
        // Exactly one entry, with the same table and watcher kind as the object on the floor,
        // shows that the right object was listed and listed once.
        ASSERT_EQ(c.list->count, 1);
        EXPECT_EQ(c.list->entries[0].objectTable, o.table);
        EXPECT_EQ(c.list->entries[0].watcherKind, o.watcherKind);
      } else {
        // 125 is the full flight; the wall test below gets the same figure for shots that nothing
        // stops.
        EXPECT_EQ(furthest, 125) << "the fire shot flies through " << code;
      }
    }
}

// The player stands at x 320 and the wall begins at 13 x 32 = 416. The rose gets only 45 pixels
// along, while fire and ice fly their full 125 as if no wall were there.
TEST_F(FloorSkills, OnlyTheRoseStopsAtAWall) {
  struct Case {
    int32_t shot;
    int furthest;
  } cases[] = {{SKILL_FIRE_SHOT, 125}, {SKILL_ICE_SHOT, 125}, {SKILL_ROSE_SHOT, 45}};
  for (const Case& c : cases) {
    SetUp();
    dungeon.at(1, 10, 13) = TILE_WALL_SET_0 + 1;
    enter(c.shot, 10, 10, DIR_RIGHT);
    useSkill(c.shot);
    const ShotRecord& shot = shotOf(c.shot);
    int furthest = 0;
    whileTrue([&] {
      furthest = std::max(furthest, shot.travelX);
      // The pose is shared by all three shots, so one condition serves every case.
      return skillState.skillPose != 0;
    });
    EXPECT_EQ(furthest, c.furthest) << c.shot;
  }
}

TEST_F(FloorSkills, AnIceShotFreezesTwoAtOnceAndTheyShakeThenMoveAgain) {
  dungeon.at(1, 10, 13) = TILE_WALKER_FIRST; // a walker and a vertical gear under it, both in the shot's box
  dungeon.at(1, 11, 13) = TILE_GEAR_2;
  enter(SKILL_ICE_SHOT, 10, 10, DIR_RIGHT);
  useSkill(SKILL_ICE_SHOT);
  whileTrue([] { return skillState.iceShotRunning != 0; });
  ASSERT_EQ(freezeList.count, 2);
  // The first index is the kind and the second the object within it, so TILE_GEAR_2 is found under
  // gears[2].
  Walker& w = floorObjects.walkers[0][0];
  Gear& g = floorObjects.gears[2][0];
  EXPECT_EQ(w.active, 0);
  EXPECT_EQ(g.active, 0);
  // Every later frame ages the list once.
  const int32_t x0 = w.x;
  std::vector<int32_t> xs;
  // Only the effects run, not the objects' own movement, so any change in x comes from the hold
  // itself. The entry for age n is xs[n - 1]: still up to 300, 5 pixels to the left at 305, back
  // in place at 310 and at 480.
  for (int age = 1; age <= 481; age++) {
    updateSkillEffects();
    xs.push_back(w.x - x0);
  }
  for (int age = 1; age <= 300; age++) EXPECT_EQ(xs[age - 1], 0) << age;
  EXPECT_EQ(xs[304], -5) << "age 305";
  EXPECT_EQ(xs[309], 0) << "age 310";
  EXPECT_EQ(xs[479], 0) << "age 480";
  EXPECT_EQ(w.active, 1);
  EXPECT_EQ(g.active, 1);
  // An entry that has run out keeps its place in the list and is marked by index -1.
  EXPECT_EQ(freezeList.entries[0].objectIndex, -1);
  EXPECT_EQ(freezeList.entries[1].objectIndex, -1);
}

// An entry names its object by table and index, and the first walker of floor 2 has the same table
// and index as the one held on floor 1. Both lists are tried on both floors, four cases in all.
TEST_F(FloorSkills, AHeldObjectThatRunsOutAfterItsFloorWasLeftTouchesNothing) {
  // Floor 2 has one walker (the same table entry), floor 3 none at all.
  for (int next : {2, 3})
    for (HoldList* list : {&freezeList, &paralysisList}) {
      SetUp();
      dungeon.at(1, 10, 13) = TILE_WALKER_FIRST;
      dungeon.at(2, 20, 20) = TILE_WALKER_FIRST;
      const int32_t id = list == &freezeList ? SKILL_ICE_SHOT : SKILL_ROSE_SHOT;
      enter(id, 10, 10, DIR_RIGHT);
      useSkill(id);
      whileTrue([] { return skillState.skillPose != 0; });
      ASSERT_EQ(list->count, 1);
      // The old floor's objects are given back before the floor number changes, and the new
      // floor's are built after it.
      releaseFloorObjects();
      expedition.currentFloor = next;
      createFloorObjects();
      Walker* other = next == 2 ? &floorObjects.walkers[0][0] : nullptr;
      // Stopped by hand, because a wrong release would set active to 1, and on a walker already
      // moving that would not show.
      if (other) other->active = 0;
      const int32_t x0 = other ? other->x : 0;
      // 500 steps outlast the 480 ages of a freeze. The position is checked at every step, since a
      // shake that ended where it began would not show at the end.
      for (int i = 0; i < 500; i++) {
        list == &freezeList ? iceShotStep() : roseShotStep();
        if (other) EXPECT_EQ(other->x, x0);
      }
      if (other) EXPECT_EQ(other->active, 0);
      EXPECT_EQ(list->entries[0].objectIndex, -1) << "the entry runs out all the same";
    }
}

// The lamp lies behind two ice cells, so one shot has to melt both and fly on to light it. The
// slide on the back layer must go together with the one above it.
TEST_F(FloorSkills, FireMeltsIceAndLightsALampIcePutsItOut) {
  dungeon.at(1, 10, 12) = TILE_SLIDE_STEERABLE;
  dungeon.at(1, 10, 13) = TILE_SLIDE_STEERABLE;
  dungeon.backAt(1, 10, 12) = BACK_SLIDE_STEERABLE;
  dungeon.at(1, 10, 14) = TILE_LAMP;
  enter(SKILL_FIRE_SHOT, 10, 10, DIR_RIGHT);
  useSkill(SKILL_FIRE_SHOT);
  whileTrue([] { return skillState.fireShotRunning != 0; });
  EXPECT_EQ(cell(1, 10, 12).code, TILE_CLEARED);
  EXPECT_EQ(cell(1, 10, 13).code, TILE_CLEARED);
  EXPECT_EQ(dungeonMap.backFloors[1][10][12].code, BACK_UNKNOWN);
  EXPECT_EQ(lamp.timer, 0) << "lit";

  // The floor is not entered again, so the ice shot meets the lamp the fire shot has just lit. The
  // list held only the fire shot until now.
  skillList.ids[0] = SKILL_ICE_SHOT;
  useSkill(SKILL_ICE_SHOT);
  whileTrue([] { return skillState.iceShotRunning != 0; });
  EXPECT_EQ(lamp.timer, LAMP_OUT) << "out";
}

TEST_F(FloorSkills, TheBurstDestroysWhatIsNearForTheWholeExpedition) {
  dungeon.at(1, 10, 11) = TILE_WALKER_FIRST; // next to the player
  dungeon.at(1, 10, 16) = TILE_WALKER_FIRST + 1; // out of reach
  enter(SKILL_FIRE_BURST, 10, 10, DIR_DOWN);
  useSkill(SKILL_FIRE_BURST);
  const int n = whileTrue([] { return skillState.fireBurstRunning != 0; });
  // The count includes the frame in which the running flag falls.
  EXPECT_EQ(n, 20 + 19);
  EXPECT_EQ(skillState.skillPose, 0);
  EXPECT_EQ(floorObjects.walkers[0][0].alive, 0);
  EXPECT_EQ(floorObjects.walkers[1][0].alive, 1);
  // Leaving and entering the floor again.
  releaseFloorObjects();
  // Builds the objects afresh from the spawn tables, so the first walker stays dead only if the
  // burst recorded its death there as well as in the object.
  createFloorObjects();
  EXPECT_EQ(floorObjects.walkers[0][0].alive, 0);
  EXPECT_EQ(floorObjects.walkers[1][0].alive, 1);
}

// The coin leaves its cell as soon as the chain catches it, but the money comes only when the
// chain is home. A hit on the way back therefore loses the coin: it is neither paid nor left on
// the floor.
TEST_F(FloorSkills, TheChainBringsACoinBackAndPaysItOnlyAtHome) {
  for (bool hitOnTheWayBack : {false, true}) {
    SetUp();
    dungeon.at(1, 10, 13) = TILE_COIN_50; // 50
    enter(SKILL_CHAIN_HOOK, 10, 10, DIR_RIGHT);
    useSkill(SKILL_CHAIN_HOOK);
    whileTrue([] { return !chain.chainCarrying; });
    EXPECT_EQ(cell(1, 10, 13).code, TILE_CLEARED);
    EXPECT_EQ(expedition.expeditionMoney, 0) << "not paid while away";
    if (hitOnTheWayBack) {
      // One frame on the way home before the hit, so the chain is interrupted while returning and
      // not at the catch.
      frame();
      player.hit = 1;
    }
    whileTrue([] { return skillState.chainRunning != 0; });
    EXPECT_EQ(expedition.expeditionMoney, hitOnTheWayBack ? 0 : 50);
    EXPECT_EQ(skillState.skillPose, 0);
  }
}

TEST_F(FloorSkills, TheChainWorksASwitch) {
  dungeon.at(1, 10, 13) = TILE_SWITCH_SPECIAL;
  dungeon.at(1, 14, 14) = TILE_SPECIAL_DOOR;
  enter(SKILL_CHAIN_HOOK, 10, 10, DIR_RIGHT);
  // enter does not set up switches and doors, so this has to be done before the chain reaches one.
  resetFloorGimmicks();
  useSkill(SKILL_CHAIN_HOOK);
  whileTrue([] { return skillState.chainRunning != 0; });
  // Entry 0 belongs to the special switch. The numbered switches follow one higher, so
  // TILE_SWITCH_FIRST + 4 uses entry 5.
  const SwitchRecord& r = dungeonMap.switchTable[1][0];
  EXPECT_EQ(r.pressed, 1);
  EXPECT_EQ(r.phase, 1);
  // The chain only presses the switch; the door moves as updateSwitches runs, which frame() leaves
  // out. Four updates cover the three-frame delay between press and door.
  for (int i = 0; i < 4; i++) updateSwitches();
  EXPECT_EQ(doors.open[0], 1);
  EXPECT_EQ(cell(1, 14, 14).walkable, 1);
}

TEST_F(FloorSkills, TheChainPullsThePlayerToAPostWithinReachOnly) {
  struct Case {
    int postColumn;
    bool pulled;
  } cases[] = {{13, true}, {16, false}};
  for (const Case& c : cases) {
    SetUp();
    dungeon.at(1, 10, c.postColumn) = TILE_HOOK_POST;
    enter(SKILL_CHAIN_HOOK, 10, 10, DIR_RIGHT);
    useSkill(SKILL_CHAIN_HOOK);
    bool pulling = false;
    whileTrue([&] {
      // Remembered across frames, because the pull may already be over when the chain stops
      // running.
      pulling = pulling || skillState.hookPulling;
      return skillState.chainRunning != 0;
    });
    EXPECT_EQ(pulling, c.pulled) << c.postColumn;
    EXPECT_EQ(skillState.skillPose, 0);
    if (c.pulled) {
      // The player is 36 pixels wide. With the post's left edge at 13 x 32 = 416, x must lie
      // between 380 and 415: touching or overlapping the post, but not past its edge.
      EXPECT_GE(player.x + 36, cellLeft(c.postColumn)) << "at the post";
      EXPECT_LT(player.x, cellLeft(c.postColumn));
    } else {
      EXPECT_EQ(player.x, 320) << "stayed";
    }
  }
}

TEST_F(FloorSkills, APostWithinOneSpeedStepOfTheFirstLinkIsReachedAtOnce) {
  // Facing up, standing low in the cell: the first link is already 2 pixels
  // from its end point in the post two rows up.
  dungeon.at(1, 8, 10) = TILE_HOOK_POST;
  enter(SKILL_CHAIN_HOOK, 10, 10, DIR_UP);
  // Puts the player at y 296, where standing normally in row 10 would give 304. These 8 pixels
  // bring the first link close enough to the post.
  player.y = 10 * 32 - 24;
  // The feet are in row 10, so the faced cell is row 9 and the post in row 8 is one further. Were
  // the post faced directly, this would test a different case.
  ASSERT_NE(facingCell().code, TILE_HOOK_POST);
  useSkill(SKILL_CHAIN_HOOK);
  frame();
  EXPECT_EQ(skillState.chainRunning, 0);
  EXPECT_EQ(skillState.hookPulling, 0);
  EXPECT_EQ(skillState.skillPose, 0);
}

// The bomb lies at (10, 10) and reaches rows 9 to 11 and columns 9 to 11. Walls in that square all
// break in the first blast frame, while coins and needles go one per frame: (9, 9), then (10, 11),
// then (11, 9).
TEST_F(FloorSkills, TheBombBreaksWallsNeedlesAndCoinsAroundItAndHurtsThePlayer) {
  dungeon.at(1, 9, 9) = TILE_COIN_5;
  dungeon.at(1, 9, 11) = TILE_WALL_SET_0 + 3;
  dungeon.at(1, 10, 11) = TILE_COIN_10;
  dungeon.at(1, 11, 9) = TILE_NEEDLES;
  dungeon.at(1, 11, 11) = TILE_WALL_SET_1 + 17;
  dungeon.at(1, 9, 10) = TILE_WALKER_FIRST; // a walker above the bomb
  dungeon.at(1, 12, 10) = TILE_WALL_SET_0 + 3; // outside the 3 x 3 cells
  enter(SKILL_TIME_BOMB, 10, 10, DIR_DOWN);
  useSkill(SKILL_TIME_BOMB);
  const int setting = whileTrue([] { return !bomb.bombArmed; });
  EXPECT_EQ(setting, 143);
  EXPECT_EQ(skillState.skillPose, 0);
  // Blast frames: one coin or needle each, in reading order.
  const int countdown = whileTrue([] { return bomb.index < 11; });
  EXPECT_EQ(countdown, 204);
  EXPECT_EQ(cell(1, 9, 9).code, TILE_CLEARED);
  EXPECT_EQ(cell(1, 10, 11).code, TILE_COIN_10) << "one per blast frame";
  EXPECT_EQ(cell(1, 9, 11).code, TILE_CLEARED);
  EXPECT_EQ(cell(1, 9, 11).walkable, 1);
  EXPECT_EQ(cell(1, 11, 11).walkable, 1);
  // One life of three is lost. The hit flag set here is what keeps the later blast frames from
  // taking another.
  EXPECT_EQ(life, 2);
  EXPECT_EQ(player.hit, 1);
  EXPECT_EQ(floorObjects.walkers[0][0].alive, 0);
  frame();
  EXPECT_EQ(cell(1, 10, 11).code, TILE_CLEARED);
  EXPECT_EQ(cell(1, 11, 9).code, TILE_NEEDLES);
  frame();
  EXPECT_EQ(cell(1, 11, 9).code, TILE_CLEARED);
  EXPECT_EQ(life, 2) << "hit already: no more lives this blast";
  whileTrue([] { return skillState.bombActive != 0; });
  EXPECT_EQ(cell(1, 12, 10).code, TILE_WALL_SET_0 + 3);
  EXPECT_EQ(expedition.expeditionMoney, 0) << "blasted coins pay nothing";
}

TEST_F(FloorSkills, ThePlayerOutsideTheBlastIsUnhurtAndALaunchPadDisarmsTheBomb) {
  dungeon.at(1, 9, 11) = TILE_WALL_SET_0 + 3;
  dungeon.at(1, 20, 20) = TILE_LAUNCH_PAD;
  for (bool launchPad : {false, true}) {
    SetUp();
    // SetUp has just replaced the map with a bare one, so the wall and the pad have to be placed
    // again for each case.
    dungeon.at(1, 9, 11) = TILE_WALL_SET_0 + 3;
    dungeon.at(1, 20, 20) = TILE_LAUNCH_PAD;
    enter(SKILL_TIME_BOMB, 10, 10, DIR_DOWN);
    useSkill(SKILL_TIME_BOMB);
    whileTrue([] { return !bomb.bombArmed; });
    if (launchPad) {
      player.x = 20 * 32, player.y = 20 * 32 - 16;
    } else {
      // Four cells to the right is column 14, outside the blast's columns 9 to 11.
      player.x += 4 * 32;
    }
    whileTrue([] { return skillState.bombActive != 0; });
    EXPECT_EQ(life, 3);
    // The player is unhurt either way, so the wall is what tells a blast that missed from a bomb
    // that never went off.
    EXPECT_EQ(cell(1, 9, 11).code, launchPad ? TILE_WALL_SET_0 + 3 : TILE_CLEARED);
  }
}

TEST_F(FloorSkills, DashAndRushEndFlushAtWallsAndOnTheCellsThatStopARun) {
  struct Case {
    int facing, row, column;
  } walls[] = {{DIR_UP, 5, 10}, {DIR_RIGHT, 10, 15}, {DIR_DOWN, 17, 10}, {DIR_LEFT, 10, 4}};
  for (int32_t id : {SKILL_DASH, SKILL_BLADE_RUSH})
    for (const Case& c : walls) {
      SetUp();
      dungeon.at(1, c.row, c.column) = TILE_WALL_SET_0 + 1;
      enter(id, 10, 10, c.facing);
      useSkill(id);
      whileTrue([] { return skillState.dashRunning || skillState.rushRunning; });
      // The run must end touching the wall, with no gap or overlap. The expected values are y =
      // 160 + 32 = 192 going up, x = 480 - 36 = 444 right, y = 544 - 48 = 496 down and x = 128 +
      // 32 = 160 left.
      const MapPoint w{cellLeft(c.column), cellTop(c.row)};
      switch (c.facing) {
      case DIR_UP: EXPECT_EQ(player.y, w.y + 32) << id; break;
      case DIR_RIGHT: EXPECT_EQ(player.x + 36, w.x) << id; break;
      case DIR_DOWN: EXPECT_EQ(player.y + 48, w.y) << id; break;
      default: EXPECT_EQ(player.x, w.x + 32) << id; break;
      }
      EXPECT_EQ(player.speed, 3.0);
      EXPECT_EQ(skillState.skillPose, 0);
    }
  for (int32_t code : std::initializer_list<int32_t>{TILE_WAY_OUT, TILE_STAIRS_UP, TILE_STAIRS_DOWN, TILE_EVENT, TILE_JUMP_PAD_FIRST,
                       TILE_JUMP_PAD_FIRST + 9, TILE_SCISSORS, TILE_LAUNCH_PAD, TILE_CATAPULT_FIRST,
                       TILE_CATAPULT_FIRST + 1, TILE_CATAPULT_FIRST + 2, TILE_CATAPULT_FIRST + 3}) {
    SetUp();
    dungeon.at(1, 10, 14) = code;
    // Two cells before the stopping cell, so the rush has to pass through the walker and still
    // halt in time.
    dungeon.at(1, 10, 12) = TILE_WALKER_FIRST; // in the way of the rush
    enter(SKILL_BLADE_RUSH, 10, 10, DIR_RIGHT);
    useSkill(SKILL_BLADE_RUSH);
    whileTrue([] { return skillState.rushRunning != 0; });
    // The feet, 18 right of and 33 below the player's corner, decide which cell counts. For column
    // 14, x may be anywhere from 430 to 461.
    EXPECT_EQ(cellAt(player.x + 18, player.y + 33).code, code);
    EXPECT_EQ(floorObjects.walkers[0][0].alive, 0) << "the rush cut through it";
  }
}

// The map is one block indexed by floor, row and column, so an unchecked row -1 on floor 1 lands
// in row 59 of floor 0, and column -1 lands in column 59 of the row before. Those cells are filled
// with things that a shot or a blast would visibly change.
TEST_F(FloorSkills, NothingOutsideTheGridIsTestedOrChanged) {
  // What lies just before floor 1 in memory, and its right edge (what a
  // column -1 would wrap to), are ice, breakable walls and coins.
  for (int c = 0; c < 60; c++) dungeon.at(0, 59, c) = TILE_WALL_SET_0 + 3;
  // Row 0, column -1 of floor 1 would land on this very cell, and a bomb in the corner reaches
  // that far.
  dungeon.at(0, 59, 59) = TILE_COIN_5;
  for (int r = 0; r < 20; r++) dungeon.at(1, r, 59) = TILE_SLIDE_STEERABLE;
  // The one breakable wall really within the blast. Without it, a bomb that never went off would
  // pass as well.
  dungeon.at(1, 1, 1) = TILE_WALL_SET_0 + 3;

  // A fire shot up out of the top row and one left out of the first column.
  enter(SKILL_FIRE_SHOT, 1, 2, DIR_UP);
  useSkill(SKILL_FIRE_SHOT);
  whileTrue([] { return skillState.fireShotRunning != 0; });
  // Moved without loading the map again, so damage from the first shot would still be there for
  // the checks at the end.
  standOn(1, 4, 1, DIR_LEFT);
  resetSkills();
  useSkill(SKILL_FIRE_SHOT);
  whileTrue([] { return skillState.fireShotRunning != 0; });

  // A bomb set on the corner cell.
  skillList.ids[0] = SKILL_TIME_BOMB;
  standOn(1, 0, 0, DIR_DOWN);
  resetSkills();
  // Puts the feet at (-10 + 18, -25 + 33) = (8, 8), still in the corner cell, while the player's
  // own corner is outside the grid.
  player.x = -10;
  player.y = -25;
  useSkill(SKILL_TIME_BOMB);
  whileTrue([] { return skillState.bombActive != 0; });
  EXPECT_EQ(cell(1, 1, 1).code, TILE_CLEARED) << "the blast did go off";

  for (int c = 0; c < 59; c++) EXPECT_EQ(cell(0, 59, c).code, TILE_WALL_SET_0 + 3) << c;
  EXPECT_EQ(cell(0, 59, 59).code, TILE_COIN_5);
  for (int r = 0; r < 20; r++) EXPECT_EQ(cell(1, r, 59).code, TILE_SLIDE_STEERABLE) << r;
}

TEST_F(FloorSkills, TheRoseLeavesOnThePoseStepOfItsFacing) {
  // Pose images are 7 x facing + step; the rose leaves on a multiple of 4.
  const int leavesOnStep[4] = {4, 1, 2, 3};
  for (int f = 0; f < 4; f++) {
    SetUp();
    enter(SKILL_ROSE_SHOT, 10, 10, f);
    useSkill(SKILL_ROSE_SHOT);
    const int n = whileTrue([] { return !shots.roseFlying; });
    // Each pose step lasts 7 frames, so the four facings take 28, 7, 14 and 21 frames.
    EXPECT_EQ(n, 7 * leavesOnStep[f]) << f;
    if (f != DIR_UP) continue;
    // Still flying when the pose ends on its seventh step.
    EXPECT_EQ(whileTrue([] { return !shots.roseThrown; }), 7 * 3);
    // 28 frames to leave and 21 more make 49, the full seven steps. The shot's own flag must
    // outlast the pose, or a rose thrown upwards would vanish in flight.
    EXPECT_EQ(skillState.roseRunning, 1);
  }
}

TEST_F(FloorSkills, AHitEndsEverySkillHereAtOnce) {
  struct Case {
    int32_t id;
    // Picks the stage at which the hit comes. The chain is tried twice, early and late, and 50
    // frames catch the bomb while it is still being set, which takes 143.
    int framesBefore;
    uint8_t* running;
  } cases[] = {
      {SKILL_FIRE_BURST, 25, &skillState.fireBurstRunning}, {SKILL_FIRE_SHOT, 10, &skillState.fireShotRunning},
      {SKILL_ICE_SHOT, 50, &skillState.iceShotRunning},     {SKILL_ROSE_SHOT, 10, &skillState.roseRunning},
      {SKILL_CHAIN_HOOK, 10, &skillState.chainRunning},     {SKILL_CHAIN_HOOK, 55, &skillState.chainRunning},
      {SKILL_DASH, 30, &skillState.dashRunning},            {SKILL_BLADE_RUSH, 3, &skillState.rushRunning},
      {SKILL_TIME_BOMB, 50, &skillState.bombActive},
  };
  for (const Case& c : cases) {
    SetUp();
    enter(c.id, 10, 10, DIR_DOWN);
    useSkill(c.id);
    for (int i = 0; i < c.framesBefore; i++) frame();
    // Makes sure the skill is still going when the hit arrives; if it had ended by itself, the
    // checks below would prove nothing.
    ASSERT_EQ(*c.running, 1) << c.id;
    player.hit = 1;
    frame();
    EXPECT_EQ(*c.running, 0) << c.id;
    EXPECT_EQ(skillState.skillPose, 0) << c.id;
    EXPECT_EQ(skillState.skillInUse, 0) << c.id;
    EXPECT_EQ(player.speed, 3.0) << c.id;
  }
}

// The chain and the bomb keep their positions on the map, not on the screen, so moving the view
// must change neither their numbers nor the cells they act on.
TEST_F(FloorSkills, TheChainAndTheBombStayOnTheFloorWhenTheViewMovesAndStairsTakeTheBomb) {
  dungeon.at(1, 10, 13) = TILE_COIN_50;
  dungeon.at(1, 11, 11) = TILE_WALL_SET_0 + 3;
  dungeon.at(1, 10, 16) = TILE_STAIRS_DOWN; // stairs down
  enter(SKILL_CHAIN_HOOK, 10, 10, DIR_RIGHT);
  useSkill(SKILL_CHAIN_HOOK);
  whileTrue([] { return !chain.chainThrown; });
  frame();
  const int32_t headX = chain.chainX[CHAIN_HEAD];
  moveCamera(40, 8);
  EXPECT_EQ(chain.chainX[CHAIN_HEAD], headX) << "the view moved, not the chain";
  whileTrue([] { return skillState.chainRunning != 0; });
  EXPECT_EQ(expedition.expeditionMoney, 50) << "the same coin, after the view moved";

  skillList.ids[0] = SKILL_TIME_BOMB;
  resetSkills();
  useSkill(SKILL_TIME_BOMB);
  const int32_t bombX = bomb.bombX;
  moveCamera(24, 0);
  EXPECT_EQ(bomb.bombX, bombX);
  whileTrue([] { return skillState.bombActive != 0; });
  EXPECT_EQ(cell(1, 11, 11).code, TILE_CLEARED) << "blasted round its own cell";

  // Stairs taken while the bomb counts down: it is gone.
  dungeon.at(1, 11, 11) = TILE_WALL_SET_0 + 3;
  // Loads the map again, which brings back the wall the first bomb broke.
  enter(SKILL_TIME_BOMB, 10, 10, DIR_RIGHT);
  useSkill(SKILL_TIME_BOMB);
  whileTrue([] { return !bomb.bombArmed; });
  // Column 16 of the same row holds the stairs. The next call is what notices them, as frame()
  // does not look at tiles.
  player.x = 16 * 32;
  updateTileInteractions(0);
  EXPECT_EQ(skillState.bombActive, 0);
  // More than the 204 frames from armed to blast, so a bomb that had survived the stairs would
  // have broken the wall by now.
  for (int i = 0; i < 300; i++) frame();
  EXPECT_EQ(cell(1, 11, 11).code, TILE_WALL_SET_0 + 3);
}

TEST_F(FloorSkills, AFullListHoldsNothingMore) {
  // Seven gears to a row, in rows 20 to 22 from column 20 on, one more than the list can take.
  for (int i = 0; i < 21; i++) dungeon.at(1, 20 + i / 7, 20 + i % 7) = TILE_GEAR_0;
  enter(SKILL_ICE_SHOT, 10, 10, DIR_RIGHT);
  // The list is filled directly, without a shot. The box covers the whole grid of 60 x 32 = 1920
  // pixels a side, so only the list's size can leave a gear out.
  EXPECT_EQ(holdObjectsIn(freezeList, 0, 0, 2000, 2000), 20);
  EXPECT_EQ(freezeList.count, 20);
  int moving = 0;
  for (int i = 0; i < floorObjects.gearCount[0]; i++) moving += floorObjects.gears[0][i].active;
  EXPECT_EQ(moving, 1) << "the twenty-first goes on";
}
