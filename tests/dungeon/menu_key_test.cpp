// Opening and closing the dungeon menu: by the menu key, and closed by the
// cancel key as every other window is; closing is no mistake and never buzzes.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/screen_effects.h"
#include "support/fixtures.h"
#include "ui/actions.h"

namespace {

class MenuKey : public ::testing::Test {
protected:
  static void SetUpTestSuite() { startHeadlessKit(); }
  void SetUp() override {
    root = fixtures::tempDir("menu_key");
    fixtures::loadFixtureUiSounds(root);
    freshExpedition();
    titleCard.state = CARD_DONE;
    fixtures::uiSoundsStarted();
  }
  void TearDown() override {
    menuToggle = MenuToggle{};
    inputBits = 0;
  }
  // One frame with these actions held.
  static void frame(std::initializer_list<KeyAction> held) {
    inputBits = 0;
    for (KeyAction a : held) inputBits |= keyBindings[a];
    updateMenuKey();
  }
  std::filesystem::path root;
};

} // namespace

TEST_F(MenuKey, TheMenuKeyOpensAndClosesWithoutABuzz) {
  frame({KEY_MENU});
  EXPECT_EQ(menuToggle.open, 1);
  frame({});
  frame({KEY_MENU});
  EXPECT_EQ(menuToggle.open, 0);
  EXPECT_EQ(fixtures::uiSoundsStarted(), "x") << "closing plays the cancel sound, not the failure buzz";
}

TEST_F(MenuKey, CancelClosesTheMenuOnAFreshPress) {
  frame({KEY_CANCEL}); // held from the floor, before the menu opened
  frame({KEY_CANCEL, KEY_MENU});
  ASSERT_EQ(menuToggle.open, 1);
  fixtures::uiSoundsStarted();
  frame({KEY_CANCEL});
  EXPECT_EQ(menuToggle.open, 1) << "a cancel held over from before does not close it";
  frame({});
  frame({KEY_CANCEL});
  EXPECT_EQ(menuToggle.open, 0);
  EXPECT_EQ(menuToggle.ready, 0);
  EXPECT_EQ(fixtures::uiSoundsStarted(), "x");
  frame({KEY_CANCEL});
  frame({KEY_MENU});
  EXPECT_EQ(menuToggle.open, 1) << "the menu key opens it again";
}
