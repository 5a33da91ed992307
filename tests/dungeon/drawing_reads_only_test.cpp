// Drawing a dungeon frame changes nothing of the game: the conversation
// player draws the dungeon behind its pages, and a frame drawn twice must
// leave every record as it was, whatever the state.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/hud/dungeon_draw.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/skills/passive_skills.h"
#include "support/kit_fixture.h"

namespace {

// The bytes of every record a dungeon frame could touch, and the kit's
// frame and input counters (a window that waits would present and read).
std::vector<uint8_t> records() {
  std::vector<uint8_t> b;
  auto add = [&b](const void* p, size_t n) {
    const uint8_t* c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  };
  add(&expedition, sizeof expedition);
  add(&player, sizeof player);
  add(&skillState, sizeof skillState);
  add(&skillList, sizeof skillList);
  add(&saveData, sizeof saveData);
  add(&dungeonMenu, sizeof dungeonMenu);
  add(&dungeonMap, sizeof dungeonMap);
  add(&floorObjects, sizeof floorObjects);
  add(&hazardClocks, sizeof hazardClocks);
  add(&scissorsHold, sizeof scissorsHold);
  add(&wallBreak, sizeof wallBreak);
  add(&chain, sizeof chain);
  add(&shots, sizeof shots);
  add(&bomb, sizeof bomb);
  add(&compass, sizeof compass);
  add(&treasureSearch, sizeof treasureSearch);
  const int32_t loose[] = {treasureWindowOpen, treasureWindowTimer, treasureWindowIndex, exitNoticePending,
                           exitNoticeArmed,    wayOutLatch,         clearTutorialPending, lampTimer,
                           lightsOn,           life,                lifeMax,             inputBits,
                           presentedFrames(),  inputReads()};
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
         treasureWindowOpen = 1;
         treasureWindowTimer = 239;
         player.floorEvent = EVENT_TREASURE;
       }},
      {"lying after a game over",
       [] {
         life = 0;
         expedition.gameOverTimer = 280;
         expedition.floorExitRequested = 1;
       }},
      {"the menu open", [] { expedition.menuOpen = 1; }},
      {"the way out too early",
       [] {
         expedition.leftStartCell = 1;
         expedition.deepestFloorThisRun = 1;
         exitNoticePending = wayOutLatch = exitNoticeArmed = 1;
       }},
      {"a deeper floor with its tutorials unseen",
       [] {
         standOn(3, 10, 10);
         expedition.titleCardState = CARD_DONE;
         clearTutorialPending = 1;
       }},
      {"the title card, a fade and a flash",
       [] {
         expedition.titleCardState = CARD_FADING_IN;
         expedition.titleCardAlpha = 100;
         expedition.fadeLevel = 120;
         expedition.flashLevel = 60;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshExpedition();
    for (int32_t& slot : saveData.partySlots) slot = EMPTY_SLOT;
    loadFixture(walledDungeon());
    standOn(0, 10, 10);
    life = lifeMax = 3;
    treasureWindowOpen = 0;
    treasureWindowTimer = 0;
    exitNoticePending = wayOutLatch = exitNoticeArmed = clearTutorialPending = 0;
    expedition.titleCardState = CARD_DONE;
    c.set();
    const std::vector<uint8_t> before = records();
    for (int pass = 0; pass < 2; pass++) {
      clearScreen();
      drawDungeonFrame();
      drawTitleCard();
      drawFadeOverlay();
      drawFlash();
      EXPECT_TRUE(records() == before) << "pass " << pass;
    }
  }
  life = lifeMax = 3;
}

} // namespace
