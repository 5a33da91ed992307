// The window of a found treasure, drawn beside the player, stays whole on
// the screen wherever the player opened the chest: by the left and right
// walls of the floor and at its bottom.
#include <gtest/gtest.h>

#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/hud/dungeon_draw.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/switch_state.h"
#include "common/game_state.h"
#include "resources/asset_list.h"
#include "support/kit_fixture.h"

namespace {

constexpr int WINDOW_W = 251, WINDOW_H = 78, TREASURE = 5;

class TreasureWindowPlace : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    writeTilePng("resource//d_item_window_00.png", 0, 36, 1, WINDOW_W, WINDOW_H);
    freshExpedition(); // before the images: it lets go of the last expedition's
    loadDungeonMenuImages();
    for (int32_t& slot : saveData.partySlots) slot = EMPTY_SLOT;
    loadFixture(walledDungeon());
    life = lifeMax = 3;
    titleCard.state = CARD_DONE;
  }
  void TearDown() override {
    treasureWindow = TreasureWindow{};
    KitTest::TearDown();
  }
};

} // namespace

TEST_F(TreasureWindowPlace, TheWindowStaysWholeOnTheScreenBesideTheWallsAndAtTheBottom) {
  struct Case {
    const char* where;
    int row, column;
  } cases[] = {{"in the open", 20, 20}, {"by the left wall", 20, 1}, {"by the right wall", 20, 58},
               {"at the bottom", 58, 20}, {"in the bottom-left corner", 58, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    standOn(0, c.row, c.column);
    centreCameraX(); // the view follows the player, as far as the floor goes
    centreCameraY();
    skillState.effectBlinkOn = 1; // the player is drawn, and the window with it
    treasureWindow.open = 1;
    treasureWindow.index = TREASURE;
    clearScreen();
    drawDungeonFrame();
    screenshot(std::string("treasure_window_") + c.where + ".png");
    int shown = 0;
    for (int y = 0; y < SCREEN_H; y++)
      for (int x = 0; x < SCREEN_W; x++) shown += pixel(x, y) == tileColour(0, TREASURE);
    EXPECT_EQ(shown, WINDOW_W * WINDOW_H) << "the window is cut by the screen's edge";
  }
}
