// The in-dungeon menu: its slide-in, the cursor's moves and key repeat, what
// it shows and explains (drawn from generated strips whose every cell has its
// own colour), and the world standing still behind it in the real loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_fixture.h"
#include "dungeon/expedition_start.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "resources/asset_list.h"
#include "resources/image_tables.h"
#include "save/save_data.h"
#include "ui/actions.h"
#include "ui/menu_images.h"

namespace fs = std::filesystem;

namespace {

// An image made of n cells, perRow to a row, each w by h pixels. SetUp writes one such picture per
// entry, so the sizes here decide where each sampled pixel falls inside a cell.
struct Strip {
  ImageId image;
  int n, perRow, w, h;
};
// These values index STRIP and are also the first argument of writeTilePng and tileColour, so the
// enum and the table must keep the same order. STRIPS comes last and serves as the count.
enum { WINDOW, CURSOR, ITEMS, ITEM_WINDOWS, SKILL_WINDOWS, ICONS, BANNERS, NAMES, STRIPS };
const Strip STRIP[STRIPS] = {
    {IMG_MENU_WINDOW, 1, 1, 454, 364},      {IMG_MENU_CURSOR, 1, 1, 30, 30},
    {IMG_ITEM_ICONS, 40, 10, 24, 24},       {IMG_ITEM_WINDOWS, 36, 1, 251, 78},
    {IMG_SKILL_WINDOWS, 29, 1, 251, 70},    {IMG_SKILL_ICONS, 30, 10, 24, 24},
    {IMG_CHARACTER_BANNERS, 12, 1, 108, 46}, {IMG_PARTY_NAMES, 13, 1, 148, 24},
};

// A point inside the explanation window.
constexpr int EXPLAIN_X = 104 + 10, EXPLAIN_Y = 371 + 10;

// Places the cursor only. The slide, the ready flag and the key repeat state stay as the test left
// them, so a test that depends on those sets them itself.
void setMenu(uint8_t inItems, int32_t x, int32_t y, int32_t index) {
  dungeonMenu.cursorInItems = inItems;
  dungeonMenu.cursorX = x;
  dungeonMenu.cursorY = y;
  dungeonMenu.itemIndex = index;
}

// The leader and two companions (slot 2 left empty), with some skill slots
// closed, and two treasures found.
void setParty() {
  // Replaces the whole save, so anything a test wants to change in it must be set after this call.
  saveData = SaveData{};
  saveData.partySlots[0] = 3;
  saveData.partySlots[1] = EMPTY_SLOT;
  saveData.partySlots[2] = 7;
  // The leader is character 0 and takes no party slot. Closed slots still get a skill number (the
  // leader's third has 26), so a menu that ignored the open flag would show that skill and fail.
  const struct {
    int c, skills[3];
    uint8_t open[3];
  } members[] = {{0, {28, 20, 26}, {1, 1, 0}}, {3, {5, 6, 7}, {1, 1, 1}}, {7, {14, 15, 16}, {1, 0, 1}}};
  for (const auto& m : members)
    for (int s = 0; s < 3; s++) {
      saveData.characters[m.c].skills[s] = m.skills[s];
      saveData.characters[m.c].skillSlotOpen[s] = m.open[s];
    }
  // treasureFound is indexed by treasure number, not by grid cell; TREASURE_ORDER maps one to the
  // other.
  saveData.treasureFound[21] = 1; // grid 0
  saveData.treasureFound[9] = 1;  // grid 6
}

// Each test starts with generated pictures loaded and the party of setParty in the save. Tests
// draw the panel and compare single pixels with the colour of the strip cell expected there.
class Menu : public ExpeditionTest {
protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    // The pictures must be written before the loads below, which read them. The index i goes into
    // the colours, so a pixel tells both its strip and its cell.
    for (int i = 0; i < STRIPS; i++)
      writeTilePng(imagePath(STRIP[i].image), i, STRIP[i].n, STRIP[i].perRow, STRIP[i].w, STRIP[i].h);
    loadDungeonMenuImages();
    resetDungeonMenu(); // as the expedition's start leaves it
    loadAssetStrip(IMG_SKILL_ICONS, newHandleTable(&skillIcons, 30));
    loadAssetStrip(IMG_CHARACTER_BANNERS, characterBannerImages);
    loadAssetStrip(IMG_PARTY_NAMES, partyNameImages);
    setParty();
  }
  void TearDown() override {
    releaseDungeonTables();
    ExpeditionTest::TearDown();
  }
  // Clearing first keeps pixels of an earlier draw from satisfying a check.
  void draw() {
    clearScreen();
    drawMenu();
  }
};

} // namespace

TEST_F(Menu, StartsClosedOnTheFirstTreasureAndSlidesInOverTwentyThreeFrames) {
  // Values unlike the starting ones, so the checks below pass only if startExpedition really
  // resets the menu.
  setMenu(0, 244, 230, 5);
  dungeonMenu.menuSlide = 0;
  startExpedition();
  EXPECT_EQ(dungeonMenu.menuSlide, -480);
  EXPECT_EQ(dungeonMenu.cursorX, 364);
  EXPECT_EQ(dungeonMenu.cursorY, 160);
  EXPECT_EQ(dungeonMenu.cursorInItems, 1);
  EXPECT_EQ(dungeonMenu.itemIndex, 0);

  openMenuPanel();
  std::vector<int32_t> slide;
  // The limit of 40 stops the loop if the panel never becomes ready; the size check after it then
  // fails.
  while (!menuToggle.ready && slide.size() < 40) {
    // While sliding the window follows the offset and there is no cursor.
    draw();
    // The window's top rests at y 96 and is sampled 200 pixels down, once that point is on the
    // screen. After 6 steps the offset is -303 and the point lies at -7, so it is skipped; after 7
    // it is -277 and the point lies at 19.
    const int32_t top = 96 + dungeonMenu.menuSlide;
    if (top + 200 >= 0) EXPECT_EQ(pixel(300, top + 200), tileColour(WINDOW, 0)) << slide.size();
    EXPECT_NE(pixel(365, 161), tileColour(CURSOR, 0));
    slideMenuIn();
    slide.push_back(dungeonMenu.menuSlide);
  }
  // 32 + 31 + ... falls 7 short of 480 after 22 frames; the 23rd would pass 0.
  ASSERT_EQ(slide.size(), 23u);
  EXPECT_EQ(slide[0], -448);
  EXPECT_EQ(slide[1], -417);
  EXPECT_EQ(slide[21], -7);
  EXPECT_EQ(slide[22], 0);
  draw();
  EXPECT_EQ(pixel(300, 296), tileColour(WINDOW, 0));
  EXPECT_EQ(pixel(365, 161), tileColour(CURSOR, 0));

  // Reopening starts the slide again but keeps the cursor where it was.
  setMenu(0, 244, 180, 0);
  menuToggle.ready = 0;
  openMenuPanel();
  slideMenuIn();
  // -480 plus the first step of 32: both the offset and the step size have started over.
  EXPECT_EQ(dungeonMenu.menuSlide, -448);
  EXPECT_EQ(dungeonMenu.cursorX, 244);
  EXPECT_EQ(dungeonMenu.cursorY, 180);
}

// Grid cells lie at x 364 + 28 * column and y 160 + 28 * row, six to a row, with index 6 * row +
// column: (420, 216) is column 2, row 2, index 14. Skill slots lie at x 216 + 28 * slot and y 130
// + 50 * member, the leader being member 0. Going left, two grid rows share one member, and going
// right leads to the upper row of the pair; the leader also leads to row 0, but no row leads back
// to the leader.
TEST_F(Menu, CursorMovesBetweenTheGridAndTheParty) {
  struct Pos {
    uint8_t inItems;
    int32_t x, y, index;
  };
  struct Case {
    const char* name;
    Pos from;
    int bits;
    Pos to;
  } cases[] = {
      // Treasure grid.
      {"grid right", {1, 364, 160, 0}, INPUT_RIGHT, {1, 392, 160, 1}},
      {"grid right wraps to the next row", {1, 504, 160, 5}, INPUT_RIGHT, {1, 364, 188, 6}},
      {"grid right at the last cell", {1, 504, 300, 35}, INPUT_RIGHT, {1, 504, 300, 35}},
      {"grid down", {1, 420, 188, 8}, INPUT_DOWN, {1, 420, 216, 14}},
      {"grid down at the bottom", {1, 420, 300, 32}, INPUT_DOWN, {1, 420, 300, 32}},
      {"grid up", {1, 420, 216, 14}, INPUT_UP, {1, 420, 188, 8}},
      {"grid up at the top", {1, 420, 160, 2}, INPUT_UP, {1, 420, 160, 2}},
      {"grid left", {1, 420, 216, 14}, INPUT_LEFT, {1, 392, 216, 13}},
      {"grid left from row 0", {1, 364, 160, 0}, INPUT_LEFT, {0, 272, 180, 0}},
      {"grid left from row 1", {1, 364, 188, 6}, INPUT_LEFT, {0, 272, 180, 0}},
      {"grid left from row 2", {1, 364, 216, 12}, INPUT_LEFT, {0, 272, 230, 0}},
      {"grid left from row 3", {1, 364, 244, 18}, INPUT_LEFT, {0, 272, 230, 0}},
      {"grid left from row 4", {1, 364, 272, 24}, INPUT_LEFT, {0, 272, 280, 0}},
      {"grid left from row 5", {1, 364, 300, 30}, INPUT_LEFT, {0, 272, 280, 0}},
      {"up wins over right", {1, 420, 188, 8}, INPUT_UP | INPUT_RIGHT, {1, 420, 160, 2}},
      {"up at the top blocks right", {1, 420, 160, 2}, INPUT_UP | INPUT_RIGHT, {1, 420, 160, 2}},
      // The party's skills.
      {"party right", {0, 216, 180, 0}, INPUT_RIGHT, {0, 244, 180, 0}},
      {"party right from the leader", {0, 272, 130, 0}, INPUT_RIGHT, {1, 364, 160, 0}},
      {"party right from member 1", {0, 272, 180, 0}, INPUT_RIGHT, {1, 364, 160, 0}},
      {"party right from member 2", {0, 272, 230, 0}, INPUT_RIGHT, {1, 364, 216, 12}},
      {"party right from member 3", {0, 272, 280, 0}, INPUT_RIGHT, {1, 364, 272, 24}},
      {"party left", {0, 244, 230, 0}, INPUT_LEFT, {0, 216, 230, 0}},
      {"party left at the first slot", {0, 216, 230, 0}, INPUT_LEFT, {0, 216, 230, 0}},
      {"party up", {0, 244, 230, 0}, INPUT_UP, {0, 244, 180, 0}},
      {"party up at the leader", {0, 244, 130, 0}, INPUT_UP, {0, 244, 130, 0}},
      {"party down", {0, 244, 230, 0}, INPUT_DOWN, {0, 244, 280, 0}},
      {"party down at the last member", {0, 244, 280, 0}, INPUT_DOWN, {0, 244, 280, 0}},
  };
  for (const Case& c : cases) {
    setMenu(c.from.inItems, c.from.x, c.from.y, c.from.index);
    // Some key is down in every case and no released frame comes between them, so without this
    // reset a case would count as a key still held from the one before and might not move.
    dungeonMenu.repeatLatch = 0;
    dungeonMenu.repeatCounter = 1;
    inputBits = c.bits;
    updateMenu();
    EXPECT_EQ(dungeonMenu.cursorInItems, c.to.inItems) << c.name;
    EXPECT_EQ(dungeonMenu.cursorX, c.to.x) << c.name;
    EXPECT_EQ(dungeonMenu.cursorY, c.to.y) << c.name;
    EXPECT_EQ(dungeonMenu.itemIndex, c.to.index) << c.name;
  }
}

TEST_F(Menu, AHeldKeyMovesOnceThenAgainAfter119FramesThenEveryTen) {
  setMenu(1, 364, 160, 0);
  inputBits = 0;
  // One frame with no key clears any earlier hold, so frame 1 of the loop is a fresh press.
  updateMenu();
  std::vector<int> moves;
  for (int frame = 1; frame <= 150; frame++) {
    const int32_t before = dungeonMenu.itemIndex;
    inputBits = INPUT_RIGHT;
    updateMenu();
    if (dungeonMenu.itemIndex != before) moves.push_back(frame);
  }
  // The second move comes on frame 119, counting the press as frame 1, and the later ones 10
  // frames apart. The five moves take the index from 0 to 5, the end of the first row.
  EXPECT_EQ(moves, (std::vector<int>{1, 119, 129, 139, 149}));
  // Releasing for one frame makes the next press move at once.
  inputBits = 0;
  updateMenu();
  const int32_t before = dungeonMenu.itemIndex;
  inputBits = INPUT_DOWN;
  updateMenu();
  // A grid row has six cells, so one move down adds 6, here from 5 to 11.
  EXPECT_EQ(dungeonMenu.itemIndex, before + 6);
  updateMenu();
  EXPECT_EQ(dungeonMenu.itemIndex, before + 6) << "held: no second move";
}

TEST_F(Menu, ExplainsTheSkillOrFoundTreasureUnderTheCursor) {
  // Where nothing is explained the panel itself shows through: it covers y 96 to 459, and the
  // sampled point is at y 381.
  const uint32_t none = tileColour(WINDOW, 0);
  struct Case {
    const char* name;
    uint8_t inItems;
    int32_t x, y, index;
    uint32_t shown;
  } cases[] = {
      {"leader's first skill", 0, 216, 130, 0, tileColour(SKILL_WINDOWS, 28)},
      {"leader's closed slot", 0, 272, 130, 0, none},
      {"member 1's second skill", 0, 244, 180, 0, tileColour(SKILL_WINDOWS, 6)},
      {"empty party slot", 0, 216, 230, 0, none},
      {"member 3's third skill", 0, 272, 280, 0, tileColour(SKILL_WINDOWS, 16)},
      {"member 3's closed slot", 0, 244, 280, 0, none},
      {"found treasure in grid 0", 1, 364, 160, 0, tileColour(ITEM_WINDOWS, 21)},
      {"found treasure in grid 6", 1, 364, 188, 6, tileColour(ITEM_WINDOWS, 9)},
      {"treasure not found", 1, 392, 160, 1, none},
  };
  // Puts the panel in its final place by hand, without running the slide.
  dungeonMenu.menuSlide = 0;
  menuToggle.ready = 1;
  for (const Case& c : cases) {
    setMenu(c.inItems, c.x, c.y, c.index);
    draw();
    EXPECT_EQ(pixel(EXPLAIN_X, EXPLAIN_Y), c.shown) << c.name;
    EXPECT_EQ(pixel(c.x + 2, c.y + 2), tileColour(CURSOR, 0)) << c.name;
  }
  // Nothing is explained before the panel is in place.
  setMenu(0, 216, 130, 0);
  // The same slot was explained in the first case, so the ready flag alone makes the difference
  // here.
  menuToggle.ready = 0;
  draw();
  EXPECT_EQ(pixel(EXPLAIN_X, EXPLAIN_Y), none);
}

TEST_F(Menu, ShowsTheFoundTreasuresInDisplayOrderAndThePartyWithItsSkills) {
  saveData.partySlots[1] = 11;
  saveData.characters[11].skills[0] = 2;
  saveData.characters[11].skillSlotOpen[0] = 1;
  const int found[] = {21, 13, 17, 34, 1, 0, 30};
  for (int t : found) saveData.treasureFound[t] = 1;
  // Takes back one of the treasures setParty marked, so grid 6 must now be empty.
  saveData.treasureFound[9] = 0;
  dungeonMenu.menuSlide = 0;
  menuToggle.ready = 1;
  setMenu(1, 420, 216, 14);
  saveData.treasureFound[7] = 1; // grid 14, under the cursor
  draw();
  screenshot("dungeon_menu_full_party.png");
  for (int g = 0; g < MENU_TREASURES; g++) {
    // The cursor stands on this cell and covers the sampled point; the treasure is checked through
    // its explanation instead.
    if (g == 14) continue;
    const int t = TREASURE_ORDER[g];
    // Icons sit 3 right of and 4 below the cursor's position for the cell, and the sample is 5
    // pixels inside. Grid 8 is column 2, row 1, so it is read at (428, 197).
    const uint32_t at = pixel(367 + 28 * (g % 6) + 5, 164 + 28 * (g / 6) + 5);
    if (saveData.treasureFound[t]) EXPECT_EQ(at, tileColour(ITEMS, t)) << "grid " << g;
    else EXPECT_EQ(at, tileColour(WINDOW, 0)) << "grid " << g;
  }
  EXPECT_EQ(pixel(EXPLAIN_X, EXPLAIN_Y), tileColour(ITEM_WINDOWS, 7));
  // Drawing order from top to bottom: the leader, then party slots 0 to 2.
  const int members[4] = {0, 3, 11, 7};
  for (int k = 0; k < 4; k++) {
    const CharacterRecord& r = saveData.characters[members[k]];
    EXPECT_EQ(pixel(108 + 5, 131 + 50 * k + 5), tileColour(BANNERS, members[k])) << k;
    EXPECT_EQ(pixel(221 + 100, 157 + 50 * k + 5), tileColour(WINDOW, 0)) << k << ": named twice, under the skills too";
    // Icon cell 0 stands for a closed slot, so skill n uses cell n + 1: the leader's skill 28 is
    // cell 29, the last of the 30. The explanation strip has no such extra cell and uses n itself.
    for (int s = 0; s < 3; s++)
      EXPECT_EQ(pixel(218 + 28 * s + 5, 134 + 50 * k + 5), tileColour(ICONS, r.skillSlotOpen[s] ? r.skills[s] + 1 : 0))
          << k << "," << s;
  }
  // The panel halfway in draws everything with its offset.
  dungeonMenu.menuSlide = -100;
  // The ready flag is still 1, so the explanation is drawn although the panel is off its place.
  draw();
  EXPECT_EQ(pixel(367 + 5, 164 - 100 + 5), tileColour(ITEMS, 21));
  EXPECT_EQ(pixel(108 + 5, 131 + 50 - 100 + 5), tileColour(BANNERS, 3));
  EXPECT_EQ(pixel(EXPLAIN_X, EXPLAIN_Y), tileColour(ITEM_WINDOWS, 7)) << "the explanation does not slide";
}

namespace {

// The world behind the open menu, sampled at every present.
struct World {
  // Values are copied at each present, because the records themselves go on changing until the run
  // ends.
  uint8_t menuOpen, menuReady;
  int32_t gauge, frameCount, gearX, gearY, walkerX, walkerY;
  HazardClocks clocks;
  int32_t playerX;
};
// These outlive a single run, so the test resets all three before it plays.
std::vector<World> seen;
int reads = 0, openedAt = -1;

void recordWorld(int, void*) {
  const Gear& g = floorObjects.gears[0][0];
  const Walker& w = floorObjects.walkers[0][0];
  seen.push_back({menuToggle.open, menuToggle.ready, dungeonGauge.level, expedition.frameCount, g.x, g.y,
                  w.x, w.y, hazardClocks, player.x});
}

// Opens the menu on the first play frame whose frameCount is a multiple of
// 30 (the gauge steps on those), keeps it open 100 frames, closes it and
// plays on 60 more.
int menuInput(int* bits, int* escape, void*) {
  *escape = 0;
  *bits = 0;
  // Counts every input read, those during the title card included; the script below is timed in
  // reads since the opening press.
  ++reads;
  const int menu = keyBindings[KEY_MENU];
  if (openedAt < 0) {
    // The first count that qualifies is 90. Opening on a multiple of 30 picks the very frame on
    // which the gauge could step, the hardest one for the menu to hold still.
    if (titleCard.state == CARD_DONE && expedition.frameCount > 60 && expedition.frameCount % 30 == 0) {
      openedAt = reads;
      *bits = menu;
    }
    return 1;
  }
  const int since = reads - openedAt;
  // Down starts at read 40, well after the 23-frame slide, and lasts to read 99. Read 100 presses
  // the menu key again, and returning 0 at read 160 ends the run.
  if (since < 100) *bits = since >= 40 ? INPUT_DOWN : 0; // the menu cursor only
  else if (since == 100) *bits = menu;
  return since < 160;
}

} // namespace

TEST_F(Menu, TheWorldStandsStillWhileTheMenuIsOpen) {
  freshLoneExpedition(); // alone: the party above is for the drawing tests
  // A gear, a walker and a spike floor; the tiring gauge of dungeon 2 steps
  // every 30 frames.
  DungeonFixture d = walledDungeon();
  d.at(0, 10, 10) = TILE_GEAR_0;
  d.at(0, 20, 10) = TILE_WALKER_FIRST;
  d.at(0, 6, 6) = TILE_SPIKES_A;
  seen.clear();
  reads = 0;
  openedAt = -1;
  play(d, 2, {menuInput, recordWorld, nullptr});

  ASSERT_GT(openedAt, 0);
  // Starting at seen.size() marks a menu that never opened, which the check after the loop catches
  // before any index is used.
  size_t first = seen.size(), last = 0;
  int sliding = 0;
  for (size_t i = 0; i < seen.size(); i++)
    if (seen[i].menuOpen) {
      first = std::min(first, i);
      last = i;
      if (!seen[i].menuReady) sliding++;
    }
  ASSERT_LT(first, seen.size());
  EXPECT_EQ(last - first + 1, 100u) << "open from the press to the next press";
  // The 23rd step sets the ready flag before that frame is presented, so only 22 presents show the
  // panel open and not ready.
  EXPECT_EQ(sliding, 22) << "ready on the 23rd frame";
  ASSERT_GT(first, 0u);
  EXPECT_EQ(seen[first].frameCount % 30, 0);
  // Every open frame shows the world as it stood the frame before it opened.
  const World& before = seen[first - 1];
  // The opening frame is compared too, so the world has to stop on the press itself and not one
  // frame later.
  for (size_t i = first; i <= last; i++) {
    const World& w = seen[i];
    ASSERT_EQ(w.gauge, before.gauge) << i - first;
    ASSERT_EQ(w.frameCount, before.frameCount) << i - first;
    ASSERT_EQ(w.gearX, before.gearX) << i - first;
    ASSERT_EQ(w.gearY, before.gearY) << i - first;
    ASSERT_EQ(w.walkerX, before.walkerX) << i - first;
    ASSERT_EQ(w.walkerY, before.walkerY) << i - first;
    ASSERT_EQ(w.clocks.clockA, before.clocks.clockA) << i - first;
    ASSERT_EQ(w.clocks.clockC, before.clocks.clockC) << i - first;
    ASSERT_EQ(w.clocks.spikeStateA, before.clocks.spikeStateA) << i - first;
    ASSERT_EQ(w.playerX, before.playerX) << i - first;
  }
  // Down is held for 60 frames, too few for the repeat at frame 119, so the cursor takes one step
  // from the starting y of 160.
  EXPECT_GT(dungeonMenu.cursorY, 160) << "the held key moved the menu cursor instead";
  // Closed again, the world goes on.
  ASSERT_GT(seen.size(), last + 40);
  const World& after = seen.back();
  // Either axis will do, since the test does not fix which way the gear and the walker travel.
  EXPECT_TRUE(after.gearX != before.gearX || after.gearY != before.gearY);
  EXPECT_TRUE(after.walkerX != before.walkerX || after.walkerY != before.walkerY);
  EXPECT_NE(after.clocks.clockC, before.clocks.clockC);
  EXPECT_GT(after.gauge, before.gauge);
}
