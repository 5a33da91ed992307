// The party's skills on hand-made floors: the list, the selection, the use
// rules, the timelines on the player and the passive skills.
#include <gtest/gtest.h>

#include <initializer_list>
#include <numeric>
#include <vector>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/skills/skills.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/tiles/wall_break.h"
#include "save/save_data.h"
#include "ui/actions.h"

namespace {

// Gives the input bits bound to an action, so the tests press whatever key the current bindings
// hold and don't depend on a fixed layout.
int bit(int action) { return keyBindings[action]; }

class Skills : public testing::Test {
protected:
  // The fixture dungeon is only built here. A test edits it first, and startWith then loads it
  // into the live map, so an edit made after startWith does not reach that map until the next
  // load.
  void SetUp() override {
    freshExpedition();
    // With these slots empty the list draws on characters[0] alone, until a test seats somebody.
    for (int32_t& slot : saveData.partySlots) slot = EMPTY_SLOT;
    dungeonEventSeen = 0;
    dungeon = walledDungeon();
  }
  // The passives are globals, so a flag left set here would change the outcome of later tests in
  // the same program.
  void TearDown() override { resetPassiveSkills(); }

  // The list as buildSkillList leaves it, with the uses and passives reset;
  // the player stands on floor 1 at (10, 10) with life 2 of 3.
  void startWith(std::initializer_list<int32_t> ids, int facing = DIR_RIGHT) {
    loadFixture(dungeon);
    standOn(1, 10, 10, facing);
    std::fill(std::begin(skillList.ids), std::end(skillList.ids), NO_SKILL);
    int n = 0;
    for (int32_t id : ids) skillList.ids[n++] = id;
    skillList.count = n;
    lifeMax = 3;
    life = 2;
    // Runs last because it applies the passives on top of the values set above: with skill 20 in
    // the list, life 2 of 3 becomes 3 of 4.
    resetSkills();
  }
  // One frame of the skills with these keys held.
  void frame(int bits = 0) {
    inputBits = bits;
    updateSkills();
    // The count goes up after the update, so the skills see the number of the frame they are
    // running in.
    expedition.frameCount++;
  }
  // Presses and releases the use key.
  void use() {
    frame(bit(KEY_USE_SKILL));
    // The release frame lets the next press count as a new one. It also means a use takes two
    // frames, which the timing tests add to what untilFree returns.
    frame();
  }
  // Frames until the player is free again (at most limit).
  int untilFree(int limit = 2000) {
    // Counts the frames run while skillPose is set, and gives 0 if the player is already free. The
    // limit turns a pose that doesn't end into a failed check instead of a hang.
    int n = 0;
    while (skillState.skillPose && n < limit) {
      frame();
      n++;
    }
    return n;
  }
  // Reads the live map on the player's current floor, row first. The fixture keeps its own codes,
  // so changes made by a skill show up only here.
  MapCell& cell(int row, int column) { return dungeonMap.floors[expedition.currentFloor][row][column]; }

  DungeonFixture dungeon;
};

// Length of a timeline whose steps are shown for their duration plus one frame: {16, 16, 16} gives
// 17 + 17 + 17 = 51.
int frames(std::initializer_list<int> durations) {
  int n = 0;
  for (int d : durations) n += d + 1;
  return n;
}

} // namespace

TEST_F(Skills, ListTakesOpenSlotsInPartyOrderSortedAndPassivesApply) {
  CharacterRecord& leader = saveData.characters[0];
  leader.skills[0] = 28, leader.skills[1] = 20, leader.skills[2] = 26;
  leader.skillSlotOpen[0] = 1, leader.skillSlotOpen[2] = 1; // 20 is closed
  CharacterRecord& a = saveData.characters[5];
  a.skills[0] = 3, a.skills[1] = 20, a.skills[2] = 20;
  a.skillSlotOpen[0] = a.skillSlotOpen[1] = a.skillSlotOpen[2] = 1;
  CharacterRecord& b = saveData.characters[2];
  b.skills[0] = 10, b.skills[1] = 5, b.skills[2] = 17;
  b.skillSlotOpen[0] = b.skillSlotOpen[1] = 1;
  saveData.partySlots[0] = 5;
  saveData.partySlots[2] = 2;
  buildSkillList();
  // The leader gives 28 and 26, character 5 gives 3, 20 and 20, character 2 gives 10 and 5; its 17
  // sits in a slot that was not opened. That makes seven ids in rising order, and the rest of the
  // list is filled with 99.
  const int32_t want[SKILL_LIST_SIZE] = {3, 5, 10, 20, 20, 26, 28, 99, 99, 99, 99, 99};
  for (int i = 0; i < SKILL_LIST_SIZE; i++) EXPECT_EQ(skillList.ids[i], want[i]) << i;
  EXPECT_EQ(skillList.count, 7);
  // Set before the reset, which raises both by one for each of the two entries of skill 20: 3 + 2
  // = 5.
  lifeMax = life = 3;
  resetSkills();
  // The active skills 3, 5 and 10 take indices 0 to 2. Sorting puts the passives, from 20 up in
  // this list, behind them, so one index is enough to mark where the selectable part ends.
  EXPECT_EQ(skillList.lastActiveIndex, 2);
  EXPECT_EQ(skillListLength(), 3);
  EXPECT_EQ(lifeMax, 5) << "skill 20 counts once per entry";
  EXPECT_EQ(life, 5);
  EXPECT_EQ(expedition.levelBonus, 1);
  EXPECT_EQ(passive.breakAbility, 1);
  EXPECT_EQ(passive.moneyBonus, 0);
  EXPECT_EQ(skillState.uses[SKILL_HEAL], 4);
  EXPECT_EQ(skillState.skillCursorX, 361);
}

TEST_F(Skills, EachPassiveSetsItsOwnEffectOnly) {
  struct Case {
    int32_t id;
    // Null for the skills that change a number (life or level bonus) instead of setting a flag;
    // the loop below then expects each listed flag to be 0.
    uint8_t* flag;
    int lifeChange, levelBonus;
  } cases[] = {{19, &passive.trapRelease, 0, 0},      {20, nullptr, 1, 0},
               {21, &passive.moneyBonus, 0, 0},       {22, &passive.longGuard, 0, 0},
               {23, &passive.compassOn, 0, 0},        {24, &passive.seeThrough, 0, 0},
               {25, &passive.treasureSearchOn, 0, 0}, {26, nullptr, 0, 1},
               {27, nullptr, -1, 0},                  {28, &passive.breakAbility, 0, 0}};
  uint8_t* all[] = {&passive.trapRelease, &passive.moneyBonus,       &passive.longGuard,   &passive.compassOn,
                    &passive.seeThrough,  &passive.treasureSearchOn, &passive.breakAbility};
  for (const Case& c : cases) {
    // Starting afresh for each id also shows that the reset takes back the passive before it: 27
    // follows 26 and must find the level bonus at 0 again.
    startWith({c.id});
    EXPECT_EQ(lifeMax, 3 + c.lifeChange) << c.id;
    EXPECT_EQ(life, 2 + c.lifeChange) << c.id;
    EXPECT_EQ(expedition.levelBonus, c.levelBonus) << c.id;
    for (uint8_t* f : all) EXPECT_EQ(*f, f == c.flag ? 1 : 0) << c.id;
    EXPECT_EQ(skillListLength(), 0) << "a passive gets no icon";
  }
  // The scan stops at the first empty entry, sorted or not.
  startWith({20, NO_SKILL, 20, 27});
  // Only the 20 before the gap counts, 3 + 1 = 4. Reading on would add another 20 and subtract a
  // 27.
  EXPECT_EQ(lifeMax, 4);
  startWith({27, 27});
  // Skill 27 stacks like skill 20, one life per entry: 3 - 2 = 1.
  EXPECT_EQ(lifeMax, 1);
}

TEST_F(Skills, SelectionWrapsBothWaysAndNeedsTheKeysReleased) {
  startWith({3, 9, 14});
  const int next = bit(KEY_NEXT_SKILL), previous = bit(KEY_PREVIOUS_SKILL);
  struct Step {
    // The cursor follows the selection at 361 + 28 * index, so indices 0, 1 and 2 lie at 361, 389
    // and 417. The repeated key in the second step is a key still held, which must not move the
    // selection again.
    int keys, selected, cursor;
  } steps[] = {{next, 1, 389}, {next, 1, 389}, {0, 1, 389},       {next, 2, 417}, {0, 2, 417},
               {next, 0, 361}, {0, 0, 361},    {previous, 2, 417}, {0, 2, 417},   {previous, 1, 389}};
  for (const Step& s : steps) {
    frame(s.keys);
    EXPECT_EQ(skillState.selectedSkill, s.selected);
    EXPECT_EQ(skillState.skillCursorX, s.cursor);
  }
  // One active skill: the select keys do nothing.
  startWith({3, 20});
  frame(next);
  frame();
  frame(previous);
  EXPECT_EQ(skillState.selectedSkill, 0);
  EXPECT_EQ(skillState.skillCursorX, 361);
}

TEST_F(Skills, UseRulesRefuseAndAcceptAsTheirRowSays) {
  dungeon.at(1, 10, 11) = TILE_NEEDLES; // a needle floor in front
  dungeon.at(1, 12, 12) = TILE_STAIRS_DOWN;  // stairs for the mark's refusal
  struct Case {
    int32_t id;
    int money, life;
    bool needle; // face the needle floor
    bool onStairs;
    bool accepted;
    // Uses left after the call. A refused row keeps the full count, so time stop stays at 6
    // without money and drops to 5 with it. Needle release stays at 9 even when accepted, because
    // its use is taken when the skill ends.
    int usesAfter;
  } cases[] = {
      {SKILL_WALL_BREAK, 0, 2, false, false, true, NO_USES},
      {SKILL_FIRE_BURST, 0, 2, false, false, true, 0},
      {SKILL_TIME_STOP, 0, 2, false, false, false, 6},
      {SKILL_TIME_STOP, 5, 2, false, false, true, 5},
      {SKILL_HEAL, 0, 3, false, false, false, 4},
      {SKILL_HEAL, 0, 2, false, false, true, 3},
      {SKILL_NEEDLE_RELEASE, 0, 2, false, false, false, 9},
      {SKILL_NEEDLE_RELEASE, 0, 2, true, false, true, 9},
      {SKILL_FIRE_SHOT, 0, 2, false, false, true, 4},
      {SKILL_ICE_SHOT, 0, 2, false, false, true, 4},
      {SKILL_SPEED_UP, 0, 2, false, false, true, 1},
      {SKILL_LIGHT, 0, 2, false, false, true, 2},
      {SKILL_TIME_BOMB, 0, 2, false, false, true, 8},
      {SKILL_ESCAPE, 0, 2, false, false, true, 0},
      {SKILL_MARK, 0, 2, false, false, true, NO_USES},
      {SKILL_MARK, 0, 2, false, true, false, NO_USES},
      {SKILL_STEALTH, 0, 2, false, false, true, 1},
      {SKILL_SUPER_ARMOR, 0, 2, false, false, true, 1},
      {SKILL_FULL_HEAL, 0, 2, false, false, true, NO_USES},
      {SKILL_ROSE_SHOT, 0, 2, false, false, true, 4},
      {SKILL_BLADE_RUSH, 0, 2, false, false, true, 2},
  };
  for (const Case& c : cases) {
    // The needles lie to the right of (10, 10), so facing down keeps them out of reach in the rows
    // that don't want them.
    startWith({c.id}, c.needle ? DIR_RIGHT : DIR_DOWN);
    // The move has to follow startWith, which puts the player back at (10, 10).
    if (c.onStairs) standOn(1, 12, 12);
    if (c.onStairs) resetSkills();
    expedition.expeditionMoney = c.money;
    // Overrides the 2 lives from startWith; the heal row with 3 of 3 is refused for having nothing
    // to heal.
    life = c.life;
    const SkillUse use = useSkill(c.id);
    ASSERT_NE(use, SKILL_NO_RULE) << c.id;
    EXPECT_EQ(skillState.uses[c.id], c.usesAfter) << c.id;
    const bool posing = skillState.skillPose == 1;
    // Skills that act on the floor are counted here and started elsewhere.
    const bool floorSkill = c.id == 1 || c.id == 6 || c.id == 7 || c.id == 11 || c.id == 17 || c.id == 18;
    if (!floorSkill) EXPECT_EQ(posing, c.accepted) << c.id;
    if (!floorSkill) EXPECT_EQ(use == SKILL_STARTED, c.accepted) << c.id;
  }
  // No use left: refused, nothing starts.
  for (int32_t id : {2, 3, 9, 10, 12, 14, 15}) {
    startWith({id});
    // Enough money for time stop, and startWith leaves life below its maximum for the heal, so the
    // missing use is the one reason left to refuse.
    expedition.expeditionMoney = 100;
    // Emptied after startWith, whose reset fills the counters again.
    skillState.uses[id] = 0;
    EXPECT_EQ(useSkill(id), SKILL_REFUSED) << id;
    EXPECT_EQ(skillState.skillPose, 0) << id;
    EXPECT_EQ(skillState.uses[id], 0) << id;
  }
  // Passive ids and the empty list have no rule.
  for (int32_t id : {19, 28, 99}) EXPECT_EQ(useSkill(id), SKILL_NO_RULE) << id;
}

TEST_F(Skills, TheUseKeyWaitsForTheStartUpAndForARelease) {
  startWith({3});
  life = 1;
  use();
  use(); // pressed again while the heal starts
  // Two presses cost one use, 4 to 3, because the second one falls into the start-up of the first.
  EXPECT_EQ(skillState.uses[SKILL_HEAL], 3);
  untilFree();
  EXPECT_EQ(life, 2);
  // Held through a whole heal and beyond: one use only.
  for (int i = 0; i < 300; i++) frame(bit(KEY_USE_SKILL));
  EXPECT_EQ(skillState.uses[SKILL_HEAL], 2);
  EXPECT_EQ(life, 3);
  // Life is lowered again so that a full life can't be what stops the next heal; the held key is
  // then the only thing in the way.
  life = 1;
  for (int i = 0; i < 300; i++) frame(bit(KEY_USE_SKILL));
  EXPECT_EQ(skillState.uses[SKILL_HEAL], 2) << "the key was never released";
  frame();
  use();
  EXPECT_EQ(skillState.uses[SKILL_HEAL], 1);
}

TEST_F(Skills, HealRaisesLifeAtItsEndAndAHitLosesIt) {
  startWith({3});
  use();
  const int n = untilFree() + 2; // the two frames of the key press
  // The 21 steps add up to 92, plus one frame for each step: 113 frames from the key press to the
  // end of the pose.
  EXPECT_EQ(n, frames({6, 3, 4, 4, 6, 4, 3, 6, 4, 6, 4, 6, 4, 6, 3, 3, 6, 3, 2, 3, 6}));
  EXPECT_EQ(life, 3);
  EXPECT_EQ(skillState.uses[SKILL_HEAL], 3);
  EXPECT_EQ(skillState.heal.running, 0);

  startWith({3});
  use();
  // Together with the two frames of the press this puts the hit 22 frames into a heal of 113,
  // before life is raised.
  for (int i = 0; i < 20; i++) frame();
  player.hit = 1;
  frame();
  EXPECT_EQ(skillState.skillPose, 0);
  EXPECT_EQ(skillState.skillInUse, 0);
  EXPECT_EQ(skillState.heal.running, 0);
  EXPECT_EQ(life, 2);
  // The use was taken at the start, so the hit costs both the use and the healing.
  EXPECT_EQ(skillState.uses[SKILL_HEAL], 3);
}

TEST_F(Skills, TimeStopWithFiveMoneyLastsFiveFramesAndLeavesNone) {
  startWith({2});
  expedition.expeditionMoney = 5;
  use();
  untilFree();
  EXPECT_EQ(expedition.expeditionMoney, 5) << "the start-up costs nothing";
  int stopped = 0;
  // Each stopped frame takes one money, so 5 money buys 5 of the 300 frames. The cap of 100 keeps
  // a stop that doesn't end from hanging the test.
  while (skillState.timeStopped && stopped < 100) {
    frame();
    stopped++;
  }
  EXPECT_EQ(stopped, 5);
  EXPECT_EQ(expedition.expeditionMoney, 0);
  EXPECT_EQ(skillState.timeStopTimer, 295) << "the rest of the 300 frames is kept";
  use();
  EXPECT_EQ(skillState.timeStopped, 0) << "no money, no stop";
  // The count stays at 5 from the first use; the refused press takes nothing.
  EXPECT_EQ(skillState.uses[SKILL_TIME_STOP], 5);

  // Stairs end a stop at once.
  dungeon.at(1, 10, 10) = TILE_STAIRS_DOWN;
  startWith({2});
  // Plenty of money, so that running out can't be what ends this stop.
  expedition.expeditionMoney = 1000;
  use();
  untilFree();
  frame();
  EXPECT_EQ(skillState.timeStopped, 0);
  // The frame that ends the stop is still paid for: 1000 - 1 = 999.
  EXPECT_EQ(expedition.expeditionMoney, 999);
}

TEST_F(Skills, StoppedTimeFreezesTheHazardClocks) {
  startWith({2});
  expedition.expeditionMoney = 1000;
  use();
  untilFree();
  // Without a running stop the comparison below would say nothing about it, so the test gives up
  // here.
  ASSERT_EQ(skillState.timeStopped, 1);
  const HazardClocks before = hazardClocks;
  // Calls the tile update directly and not frame(), so the stop's own timer stands still and time
  // stays stopped through all 300 calls.
  for (int i = 0; i < 300; i++) updateTileInteractions(0);
  EXPECT_EQ(hazardClocks.clockA, before.clockA);
  EXPECT_EQ(hazardClocks.clockB, before.clockB);
  EXPECT_EQ(hazardClocks.clockC, before.clockC);
  EXPECT_EQ(hazardClocks.spikeStateA, before.spikeStateA);
  EXPECT_EQ(hazardClocks.spikeStateB, before.spikeStateB);
  EXPECT_EQ(hazardClocks.gearFrame, before.gearFrame);
}

TEST_F(Skills, EscapeFloatsOffTheScreenAndFailsOnceTheSecretIsRead) {
  startWith({12});
  use();
  untilFree();
  EXPECT_EQ(skillState.escapeActive, 1);
  int n = 0;
  // The floor exit is requested once the rising player is off the top of the screen, which the y
  // of -63 below confirms.
  while (!expedition.floorExitRequested && n < 1000) {
    frame();
    n++;
  }
  EXPECT_EQ(expedition.floorExitRequested, 1);
  EXPECT_EQ(player.y, -63);
  EXPECT_EQ(skillState.escapeActive, 1) << "the loop ends the expedition by escape";

  startWith({12});
  // The first half left this request at 1, and the last check needs it to start from 0.
  expedition.floorExitRequested = 0;
  dungeonEventSeen = 1;
  use();
  untilFree();
  // The start-up still plays to its end; the first frame after it sees the event flag and drops
  // the escape.
  frame();
  EXPECT_EQ(skillState.escapeActive, 0);
  EXPECT_EQ(skillState.uses[SKILL_ESCAPE], 0) << "a failed escape spends its use";
  EXPECT_EQ(expedition.floorExitRequested, 0);
}

TEST_F(Skills, TimedSkillsRunTheirTimeBlinkAndEnd) {
  // Speed up: 6.0 after its start-up, for 480 frames, then the panel's speed.
  startWith({9});
  use();
  untilFree();
  frame();
  EXPECT_EQ(player.speed, 6.0);
  std::vector<int> blinkOffAt;
  // Starts at 1 because the frame above, which set the speed, already belongs to the 480.
  int n = 1;
  while (skillState.speedUp.running && n < 1000) {
    frame();
    n++;
    // Notes the timer on frames where the blink is off, so the first entry tells how much time was
    // left when the blinking began.
    if (!skillState.effectBlinkOn) blinkOffAt.push_back(skillState.speedUpTimer);
  }
  EXPECT_EQ(n, 480);
  EXPECT_EQ(player.speed, 3.0);
  // The blink must end switched on, as the player is drawn only while it is.
  EXPECT_EQ(skillState.effectBlinkOn, 1);
  ASSERT_FALSE(blinkOffAt.empty());
  EXPECT_EQ(blinkOffAt.front(), 180) << "the blinking starts 180 frames before the end";

  // Stealth and super armor keep their flags for their whole time; a hit
  // after the start-up does not end the armor, one during it does.
  struct Case {
    int32_t id;
    uint8_t* flag;
    int32_t time;
  } cases[] = {{SKILL_STEALTH, &skillState.stealthActive, 600}, {SKILL_SUPER_ARMOR, &skillState.armorRunning, 300}};
  for (const Case& c : cases) {
    startWith({c.id});
    use();
    untilFree();
    EXPECT_EQ(*c.flag, 1) << c.id;
    // Set once the start-up is over and for the armor only, which has to run its full time in
    // spite of it.
    player.hit = c.id == SKILL_SUPER_ARMOR;
    int left = 0;
    while (*c.flag && left < 2000) {
      frame();
      left++;
    }
    // The flag outlasts the timer by one frame: 601 frames for stealth and 301 for the armor.
    EXPECT_EQ(left, c.time + 1) << c.id;
  }
  startWith({15});
  use();
  frame();
  // Two frames of the key press and one more have passed, so this hit lands inside the start-up
  // and cancels the armor.
  player.hit = 1;
  frame();
  EXPECT_EQ(skillState.armorRunning, 0);
  EXPECT_EQ(skillState.skillPose, 0);
}

TEST_F(Skills, NeedleReleaseAndWallBreakChangeTheFacedCell) {
  dungeon.at(1, 10, 11) = TILE_NEEDLES;
  startWith({4});
  use();
  untilFree();
  EXPECT_EQ(cell(10, 11).code, TILE_CLEARED);
  EXPECT_EQ(skillState.uses[SKILL_NEEDLE_RELEASE], 8) << "the use is taken at the end";

  // A broken wall crumbles in its own set's look; the last dungeon's face in set 0's.
  struct Case {
    int code;
    bool breaks;
    // The tile set whose look the rubble takes. It is compared only for walls that break, so the 0
    // in the other rows has no meaning.
    int crumble;
  } walls[] = {{wallPiece(0, 3), true, 0},  {wallPiece(0, 7), true, 0},  {TILE_LAST_CRACKED_FACE, true, 0},
               {wallPiece(1, 3), true, 1},  {wallPiece(4, 7), true, 4},  {wallPiece(4, 3), true, 4},
               {wallPiece(0, 0), false, 0}, {wallPiece(0, 5), false, 0}, {wallPiece(4, 6), false, 0},
               {TILE_LAST_FACE, false, 0}};
  for (const Case& w : walls) {
    dungeon.at(1, 10, 11) = w.code;
    startWith({0});
    // A value no wall gives, so a kind left over from the wall before can't pass for this one's.
    skillState.crumbleKind = -1;
    use();
    untilFree();
    EXPECT_EQ(cell(10, 11).code, w.breaks ? TILE_CLEARED : w.code) << w.code;
    if (w.breaks) EXPECT_EQ(skillState.crumbleKind, w.crumble) << w.code;
    while (skillState.wallBreak.running) frame();
  }
}

TEST_F(Skills, AMarkStaysUntilTheStairsAndIsTakenFromTheFloorTheyLeadTo) {
  startWith({13});
  use();
  untilFree();
  EXPECT_EQ(cell(10, 10).code, TILE_WALL_MARK);
  // The counter shows 1 while a mark can be placed and 0 once it has been.
  EXPECT_EQ(skillCounterDigit(0), 0) << "one mark per visit";
  use();
  EXPECT_EQ(skillState.skillPose, 0);
  // A mark left on floor 2 earlier; stairs down on floor 1 take it back.
  dungeonMap.floors[2][20][20].code = TILE_WALL_MARK;
  standOn(1, 2, 4);
  // The state is set by hand as if the mark had been placed on floor 2, since the real one was
  // placed on floor 1.
  skillState.mark.running = 1;
  skillState.markPlaced = 1;
  frame();
  // The stairs lead from floor 1 to floor 2, and it is there that the mark is cleared. The one at
  // (10, 10) on the player's own floor stays.
  EXPECT_EQ(dungeonMap.floors[2][20][20].code, TILE_CLEARED);
  EXPECT_EQ(dungeonMap.floors[1][10][10].code, TILE_WALL_MARK) << "marks stay where they are left";
  EXPECT_EQ(skillCounterDigit(0), 1);
}

TEST_F(Skills, FullHealFillsLifeOnceAndLightFlashes) {
  startWith({16, 10});
  // With 4 lives missing, a full heal can be told from one that gives a single life.
  lifeMax = 5;
  life = 1;
  use();
  untilFree();
  EXPECT_EQ(life, 5);
  EXPECT_EQ(skillCounterDigit(0), 0);
  // Lowered again so that the refusal comes from the spent use and not from a full life.
  life = 1;
  use();
  EXPECT_EQ(skillState.skillPose, 0) << "once per expedition";

  // Moves the selection from 16 to 10; the empty frame after it releases the key.
  frame(bit(KEY_NEXT_SKILL));
  frame();
  use();
  EXPECT_EQ(untilFree() + 2, frames({16, 16, 16}));
  EXPECT_EQ(whiteFlash.active, 1);
  EXPECT_EQ(skillState.light.running, 1);
}

TEST_F(Skills, TheWallBreakerBreaksOnlyItsFiveCodes) {
  // Piece 7 of each of the five tile sets.
  // Piece 7 of each set crumbles in that set's look.
  struct Case {
    int code;
    bool breaks;
    int crumble;
  } walls[] = {{wallPiece(0, 7), true, 0},  {wallPiece(1, 7), true, 1},  {wallPiece(2, 7), true, 2},
               {wallPiece(3, 7), true, 3},  {wallPiece(4, 7), true, 4},  {wallPiece(0, 3), false, 0},
               {wallPiece(1, 3), false, 0}, {TILE_LAST_CRACKED_FACE, false, 0}, {wallPiece(0, 0), false, 0},
               {wallPiece(4, 6), false, 0}};
  for (const auto& [code, breaks, crumble] : walls) {
    dungeon.at(1, 10, 11) = code;
    startWith({28});
    inputBits = bit(KEY_DECIDE);
    updateWallBreakAbility();
    EXPECT_EQ(cell(10, 11).code, breaks ? TILE_CLEARED : code) << code;
    EXPECT_EQ(wallBreak.active, breaks ? 1 : 0) << code;
    if (breaks) EXPECT_EQ(wallBreak.kind, crumble) << code;
    // The decide key is still down during these calls. They give the crumbling time to finish, so
    // the next wall starts with no break running.
    for (int i = 0; i < 20; i++) updateWallBreakAbility();
    EXPECT_EQ(wallBreak.active, 0);
  }
  dungeon.at(1, 10, 11) = TILE_WALL_SET_0 + 7;
  // The new list has no 28, so the reset must have cleared the ability the loop used.
  startWith({3});
  inputBits = bit(KEY_DECIDE);
  updateWallBreakAbility();
  EXPECT_EQ(cell(10, 11).code, TILE_WALL_SET_0 + 7) << "without the skill";
}

TEST_F(Skills, CompassPointsAtTheLastRowsWayDownAndKeepsItOnFloorsWithout) {
  dungeon.at(1, 30, 50) = TILE_STAIRS_DOWN; // rows 2 and 30 have a way down: row 30 wins
  dungeon.at(1, 30, 55) = TILE_EVENT; // not the first in its row
  dungeon.at(5, 2, 4) = TILE_FLOOR; // floor 5 has no way down
  startWith({23});
  struct Case {
    int row, column, direction;
  } cases[] = {{10, 48, DIR_DOWN}, {30, 10, DIR_RIGHT}, {40, 50, DIR_UP}, {30, 57, DIR_LEFT}};
  for (const Case& c : cases) {
    player.x = c.column * TILE_SIZE;
    // A standing player's y lies 16 pixels above the top of its row, so the row is turned into
    // pixels with that offset.
    player.y = c.row * TILE_SIZE - 16;
    frame();
    EXPECT_EQ(compass.direction, c.direction) << c.row << "," << c.column;
  }
  const int targetX = compass.targetX;
  expedition.currentFloor = 5; // no way down on this floor
  frame();
  EXPECT_EQ(compass.compassFloor, 5);
  // The compass notes the new floor but finds no target there, so the old one is kept.
  EXPECT_EQ(compass.targetX, targetX);
}

TEST_F(Skills, TreasureSearchCountsTheClosedChests) {
  dungeon.at(1, 20, 20) = TILE_CHEST_FIRST;
  dungeon.at(1, 20, 22) = TILE_CHEST_FIRST + 5;
  dungeon.at(1, 20, 24) = TILE_CHEST_FIRST + 35;
  // The chest code holds the treasure's number as its distance from TILE_CHEST_FIRST, so this
  // marks the chest at column 22 as found. It still counts among the 3.
  saveData.treasureFound[5] = 1;
  startWith({25});
  frame();
  EXPECT_EQ(treasureSearch.chestCount, 3);
  EXPECT_EQ(treasureSearch.chestsFound, 1);
}
