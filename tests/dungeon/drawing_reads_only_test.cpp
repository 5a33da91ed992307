// Drawing a dungeon frame changes nothing of the game: the conversation
// player draws the dungeon behind its pages, and a frame drawn twice must
// leave every record as it was, whatever the state.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/dungeon_records.h"
#include "dungeon/hud/dungeon_draw.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "dungeon/screens/finale.h"
#include "support/kit_fixture.h"

namespace {

// The bytes of every record of the dungeon and of the save, and the kit's
// frame and input counters (a window that waits would present and read).
std::vector<uint8_t> records() {
  std::vector<uint8_t> b;
  auto add = [&b](const void* p, size_t n) {
    const uint8_t* c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  };
  for (const DungeonRecordRow& r : dungeonRecords()) add(r.at, r.size);
  add(&saveData, sizeof saveData);
  const int32_t loose[] = {life, lifeMax, inputBits, presentedFrames(), inputReads()};
  add(loose, sizeof loose);
  return b;
}

class DrawingReadsOnly : public KitTest {};

TEST_F(DrawingReadsOnly, ADungeonFrameDrawnTwiceLeavesEveryRecordAsItWas) {
  struct Case {
    const char* name;
    std::function<void()> set;
  } cases[] = {
      {"walking", [] { player.moving = 1; }},
      {"a treasure window at its last frame",
       [] {
         treasureWindow.open = 1;
         treasureWindow.timer = 239;
         player.floorEvent = EVENT_TREASURE;
       }},
      {"lying after a game over",
       [] {
         life = 0;
         expedition.gameOverTimer = 280;
         expedition.floorExitRequested = 1;
       }},
      {"the menu open", [] { menuToggle.open = 1; }},
      {"the way out too early",
       [] {
         expedition.leftStartCell = 1;
         expedition.deepestFloorThisRun = 1;
         exitLatches.noticePending = exitLatches.wayOut = exitLatches.noticeArmed = 1;
       }},
      {"a deeper floor with its tutorials unseen",
       [] {
         standOn(3, 10, 10);
         titleCard.state = CARD_DONE;
         exitLatches.clearTutorialPending = 1;
       }},
      {"the title card, a fade and a flash",
       [] {
         titleCard.state = CARD_FADING_IN;
         titleCard.alpha = 100;
         screenFade.level = 120;
         whiteFlash.level = 60;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces saveData as a whole, so the party slots have to be emptied after it, not before.
    freshExpedition();
    for (int32_t& slot : saveData.partySlots) slot = EMPTY_SLOT;
    loadFixture(walledDungeon());
    standOn(0, 10, 10);
    life = lifeMax = 3;
    // The cases run one after another on the same globals, so values an earlier one set are put
    // back here: the second case, for example, leaves the window open with its timer at 239.
    treasureWindow.open = 0;
    treasureWindow.timer = 0;
    exitLatches.noticePending = exitLatches.wayOut = exitLatches.noticeArmed = exitLatches.clearTutorialPending = 0;
    titleCard.state = CARD_DONE;
    // Runs after the common set-up so that its values win. The deeper floor case calls standOn
    // again and moves the player from floor 0 to floor 3, and the treasure case's floorEvent would
    // be overwritten by a later standOn.
    c.set();
    // Taken once, outside the loop: both passes are held against the state before any drawing, so
    // a change that only the second draw makes is caught too.
    const std::vector<uint8_t> before = records();
    for (int pass = 0; pass < 2; pass++) {
      clearScreen();
      drawDungeonFrame();
      drawTitleCard();
      drawFadeOverlay();
      drawFlash();
      // Comparing inside EXPECT_TRUE makes a failure print the pass and the case name instead of
      // two long byte lists.
      EXPECT_TRUE(records() == before) << "pass " << pass;
    }
  }
  // Both are globals that outlive this test, so they are left at 3 for whatever runs next.
  life = lifeMax = 3;
}

// The finale's background zooms and counts play frames in its own step, so
// its picture drawn twice is the same picture and the records stand still;
// the step after it moves both.
TEST_F(DrawingReadsOnly, TheFinaleBackgroundDrawnTwiceLeavesEveryRecordAsItWas) {
  freshExpedition();
  loadFixture(walledDungeon());
  standOn(0, 10, 10);
  expedition.dungeonPhase = PHASE_FINALE;
  expedition.frameCount = 5; // a frame the zoom steps on
  resetFinale();
  const std::vector<uint8_t> before = records();
  for (int pass = 0; pass < 2; pass++) {
    clearScreen();
    drawFinaleBackground();
    EXPECT_TRUE(records() == before) << "pass " << pass;
  }
  advanceFinaleBackground();
  EXPECT_EQ(expedition.frameCount, 6);
  resetFinale();
}

} // namespace
