// A new game played with a game pad alone, from the prologue to the land
// screen after the first expedition: SDL's virtual joystick, made to look
// like a PlayStation pad, stands in for the hardware; the game runs its real
// start-up and main loop on the dummy video driver and reads the pad through
// the keymap, no key bits given. Start confirms the title and opens the
// dungeon menu; the help strips name the pad's buttons. Shots of the town's
// and the land screen's strips go to build/pad-shots/.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "common/game_state.h"
#include "dungeon/dungeon_records.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/tiles/cells.h"
#include "platform/platform.h"
#include "support/fixtures.h"
#include "support/floor_way.h"
#include "town/town.h"
#include "ui/key_names.h"

namespace fs = std::filesystem;

namespace {

constexpr int MAX_READS = 60000;

struct PadPilot {
  SDL_Joystick* stick = nullptr;
  int reads = 0;
  int tap = 0;
  bool menuOpened = false;   // Start opened the dungeon menu
  bool moved = false;        // the player has walked
  int still = 0;             // reads without the player moving
  bool returning = false;
  int deepest = 0;
  int menuReads = 0;
  bool landReached = false;
  int landReads = 0;
  int stuck = 0, lastX = 0, lastY = 0, detour = 0, detourButton = 0;
  int lastSelection = -1, stillReads = 0;
  std::string townStrip, landStrip; // the help texts as shown then
  fs::path shots;
  std::deque<std::string> pendingShots;
};
PadPilot pilot;

void hold(SDL_GameControllerButton b) { SDL_JoystickSetVirtualButton(pilot.stick, b, 1); }

// Every button up, then the one wanted down, on alternate pairs of reads.
void tapButton(SDL_GameControllerButton b) {
  if ((pilot.tap++ % 4) < 2) hold(b);
}


// The D-pad toward the player position standing on cell (r, c).
SDL_GameControllerButton steerTo(int r, int c) {
  const int dx = cellLeft(c) - 2 - player.x, dy = cellTop(r) - 17 - player.y;
  const bool horizontal = std::abs(dx) > std::abs(dy);
  if (horizontal && std::abs(dy) <= 3) return dx < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  if (!horizontal && std::abs(dx) > 3) return dx < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  return dy < 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
}

void dungeonButtons() {
  const bool playing = expedition.dungeonPhase == PHASE_PLAY && titleCard.state == CARD_DONE &&
                       player.floorEvent == EVENT_NORMAL && life > 0;
  if (!playing) {
    tapButton(SDL_CONTROLLER_BUTTON_A);
    return;
  }
  // A tutorial window waits over the floor: nothing moves; A closes it.
  if (player.x == pilot.lastX && player.y == pilot.lastY && ++pilot.still > 60) {
    if (pilot.still > 64) pilot.still = 0;
    if (pilot.still > 62) hold(SDL_CONTROLLER_BUTTON_A);
    return;
  }
  if (player.x != pilot.lastX || player.y != pilot.lastY) pilot.still = 0;
  const int f0 = expedition.currentFloor;
  pilot.deepest = std::max(pilot.deepest, f0);
  // The way out lets the party leave from the fourth floor on: down to it
  // first, then back up.
  if (!pilot.returning && f0 >= 3) pilot.returning = true;
  // Once the player has walked: Start opens the menu once; B closes it.
  if (pilot.moved && !pilot.menuOpened) {
    if (menuToggle.open) pilot.menuOpened = true;
    else tapButton(SDL_CONTROLLER_BUTTON_START);
    return;
  }
  if (menuToggle.open) {
    tapButton(SDL_CONTROLLER_BUTTON_B);
    return;
  }
  const int f = expedition.currentFloor;
  int r, c;
  if (!gridPosAt(player.x + 18, player.y + 33, &r, &c)) return;
  if (pilot.detour > 0) {
    pilot.detour--;
    hold(static_cast<SDL_GameControllerButton>(pilot.detourButton));
    return;
  }
  if (player.x == pilot.lastX && player.y == pilot.lastY && ++pilot.stuck > 40) {
    // Something in the way, or a window: decide, and step aside a moment.
    pilot.stuck = 0;
    const SDL_GameControllerButton turns[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                              SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
    pilot.detourButton = turns[(pilot.reads / 7) % 4];
    pilot.detour = 12;
    hold(SDL_CONTROLLER_BUTTON_A);
    return;
  }
  if (player.x != pilot.lastX || player.y != pilot.lastY) {
    pilot.moved = pilot.lastX != 0 || pilot.lastY != 0;
    pilot.stuck = 0;
  }
  pilot.lastX = player.x;
  pilot.lastY = player.y;
  int nr = r, nc = c;
  const int32_t goal = pilot.returning ? (f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP) : TILE_STAIRS_DOWN;
  if (dungeonMap.floors[f][r][c].code == goal) {
    // On the stairs or the way out already: step off and back on.
    const int dr[] = {0, 1, 0, -1}, dc[] = {1, 0, -1, 0};
    for (int k = 0; k < 4; k++) {
      const MapCell& n = cellAtGrid(r + dr[k], c + dc[k]);
      if (n.walkable && !fixtures::hazard(n.code)) {
        // Far enough that no corner of the player still touches it.
        const SDL_GameControllerButton away[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                 SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP};
        pilot.detourButton = away[k];
        pilot.detour = 24;
        hold(away[k]);
        return;
      }
    }
  }
  if (fixtures::nextStep(f, r, c, goal, &nr, &nc)) hold(steerTo(nr, nc));
  else pilot.returning = true; // no open way down: back from here
}

int nextInput(int* bits, int* escape, void*) {
  *bits = 0; // buttons only: the pad is read through the keymap
  *escape = 0;
  if (++pilot.reads > MAX_READS) return 0;
  if (pilot.reads == MAX_READS - 10) pilot.pendingShots.push_back("stuck.png");
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) SDL_JoystickSetVirtualButton(pilot.stick, b, 0);
  switch (scene) {
  case SCENE_TITLE:
    // Only Start is pressed here (the prologue too): leaving the title at
    // all shows that Start confirms, as decide does.
    tapButton(SDL_CONTROLLER_BUTTON_START);
    break;
  case SCENE_TOWN: {
    const TownScreen& t = townScreen;
    if (t.townState == TOWN_MENU) {
      if (pilot.townStrip.empty()) {
        pilot.townStrip = withKeyNames("{arrows}: choose    {decide}: decide    {cancel}: back");
        pilot.pendingShots.push_back("town-pad.png");
      }
      // A window over the menu (the first visit's tutorials) keeps the
      // cursor still: A closes it.
      if (t.menuSelection != pilot.lastSelection) pilot.stillReads = 0;
      pilot.lastSelection = t.menuSelection;
      if (t.menuSelection != TOWN_CMD_DUNGEON && ++pilot.stillReads > 12) {
        pilot.stillReads = 0;
        hold(SDL_CONTROLLER_BUTTON_A);
      } else {
        tapButton(t.menuSelection == TOWN_CMD_DUNGEON ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_DPAD_UP);
      }
    } else {
      tapButton(SDL_CONTROLLER_BUTTON_A);
    }
    break;
  }
  case SCENE_DUNGEON: dungeonButtons(); break;
  case SCENE_RESULTS:
    if (!pilot.landReached) {
      pilot.landReached = true;
      pilot.landStrip = withKeyNames("{arrows}: move    {decide}: buy the block    {cancel}: leave");
    }
    // The land screen's own tutorial window first; then a shot of its strip.
    if (++pilot.landReads < 200) {
      tapButton(SDL_CONTROLLER_BUTTON_A);
    } else if (pilot.landReads == 200) {
      pilot.pendingShots.push_back("land-pad.png");
    } else if (pilot.landReads > 210) {
      return 0; // the first expedition's land screen: the run is over
    }
    break;
  case SCENE_CHARACTERS:
  case SCENE_PARTY:
  case SCENE_OPTIONS:
    // Not on the way: back to the town.
    tapButton(SDL_CONTROLLER_BUTTON_B);
    break;
  default: tapButton(SDL_CONTROLLER_BUTTON_A); break;
  }
  SDL_JoystickUpdate();
  return 1;
}

void onPresent(int, void*) {
  if (pilot.pendingShots.empty()) return;
  saveLastFrame((pilot.shots / pilot.pendingShots.front()).c_str());
  pilot.pendingShots.pop_front();
}

} // namespace

TEST(PadGame, FromTheTitleToTheFirstLandScreenWithButtonsOnly) {
  const fs::path content = fs::path(FENNROW_BINARY_DIR) / "content";
  if (!fs::exists(content / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  pilot = PadPilot{};
  pilot.shots = fs::path(FENNROW_BINARY_DIR) / "pad-shots";
  fs::create_directories(pilot.shots);
  char templ[] = "/tmp/fennrow_padgame_XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const fs::path data = templ;
  fixtures::linkContent(content, data);
  const fs::path before = fs::current_path();
  ASSERT_EQ(chdir(data.c_str()), 0);

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  setHeadless(0);
  setVirtualTime(1);
  seedRandom(3);
  ASSERT_EQ(initKit(), 0);
  // A PlayStation 4 pad by its maker's and model's numbers.
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.vendor_id = 0x054c;
  desc.product_id = 0x05c4;
  desc.name = "virtual PlayStation pad";
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  pilot.stick = SDL_JoystickOpen(device);
  ASSERT_NE(pilot.stick, nullptr);
  pumpMessages();
  ASSERT_EQ(padConnected(), 1);
  ReplayHooks hooks{nextInput, onPresent, nullptr, 1};
  setReplayHooks(&hooks);
  fennrowMain();
  setReplayHooks(nullptr);
  ASSERT_EQ(chdir(before.c_str()), 0);
  fs::remove_all(data);

  EXPECT_LT(pilot.reads, MAX_READS) << "the run did not reach the land screen (scene " << scene << ", town state " << townScreen.townState
      << ", menu " << townScreen.menuSelection << ", list " << townScreen.listSelection << ", floor " << expedition.currentFloor << ", phase "
      << expedition.dungeonPhase << ", event " << player.floorEvent << ", lives " << life << ")";
  EXPECT_TRUE(pilot.menuOpened) << "Start opens the dungeon menu";
  EXPECT_TRUE(pilot.landReached);
  EXPECT_EQ(lastInputFromPad(), 1);
  EXPECT_EQ(lastPadKind(), PAD_KIND_PLAYSTATION);
  EXPECT_EQ(pilot.townStrip, "D-pad: choose    Cross: decide    Circle: back");
  EXPECT_EQ(pilot.landStrip, "D-pad: move    Cross: buy the block    Circle: leave");
  EXPECT_TRUE(fs::exists(pilot.shots / "land-pad.png"));
}
