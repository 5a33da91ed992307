// A game pad plays with the default bindings without any set-up. A virtual
// controller stands in for the hardware; the kit runs with SDL's dummy video
// and audio drivers so that no display is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

class Pad : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy window never has focus, and SDL drops pad input without it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    ASSERT_EQ(initKit(), 0);
    device = attach("test pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
  }
  // A virtual controller plugged in, announced to the kit; its device index.
  static int attach(const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    pumpMessages(); // the kit opens the pad when it is announced
    return index;
  }
  static void press(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    SDL_JoystickUpdate();
    pumpMessages();
  }
  static void stick(SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(value));
    SDL_JoystickUpdate();
    pumpMessages();
  }
  static int device;
  static SDL_Joystick* joystick;
};
int Pad::device = -1;
SDL_Joystick* Pad::joystick = nullptr;

TEST_F(Pad, ButtonsMapToTheDefaultBindings) {
  struct Case {
    SDL_GameControllerButton button;
    int bit;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 16},          {SDL_CONTROLLER_BUTTON_B, 32},
      {SDL_CONTROLLER_BUTTON_Y, 128},         {SDL_CONTROLLER_BUTTON_X, 256},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1024}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 2048},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 4},  {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},
  };
  EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), 0);
  for (const Case& c : cases) {
    press(c.button, true);
    EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), c.bit) << "button " << c.button;
    EXPECT_NE(anyKeyDown(ANY_INPUT), 0);
    press(c.button, false);
    EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), 0);
  }
  press(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), 8192) << "start raises its own bit: the dungeon menu, the title's decide";
  EXPECT_NE(anyKeyDown(ANY_INPUT), 0);
  press(SDL_CONTROLLER_BUTTON_START, false);
}

TEST_F(Pad, LeftStickMovesPastItsDeadZone) {
  struct Case {
    SDL_GameControllerAxis axis;
    int value;
    int bits;
  } cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTY, 32000, 1},  {SDL_CONTROLLER_AXIS_LEFTX, -32000, 2},
      {SDL_CONTROLLER_AXIS_LEFTX, 32000, 4},  {SDL_CONTROLLER_AXIS_LEFTY, -32000, 8},
      {SDL_CONTROLLER_AXIS_LEFTX, 8000, 0},   {SDL_CONTROLLER_AXIS_LEFTY, -8000, 0},
  };
  for (const Case& c : cases) {
    stick(c.axis, c.value);
    EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), c.bits) << c.axis << " " << c.value;
    // A stick left tilted would add its bit to the next case: with LEFTY still at 32000, the
    // second case would read 1 + 2 = 3 where 2 is expected.
    stick(c.axis, 0);
  }
}

// A second pad plugged in while playing plays too; unplugged, its held
// button no longer counts and the first pad plays on.
TEST_F(Pad, EveryPadPlugsInAndOutWhilePlaying) {
  const int second = attach("second pad");
  ASSERT_GE(second, 0) << SDL_GetError();
  SDL_Joystick* other = SDL_JoystickOpen(second);
  ASSERT_NE(other, nullptr);
  SDL_JoystickSetVirtualButton(other, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickUpdate();
  pumpMessages();
  EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), 32) << "the second pad's cancel";
  press(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), 32 | 16) << "both pads at once";
  SDL_JoystickClose(other);
  ASSERT_EQ(SDL_JoystickDetachVirtual(second), 0) << SDL_GetError();
  SDL_JoystickUpdate();
  pumpMessages();
  EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), 16) << "the first pad plays on";
  EXPECT_EQ(padConnected(), 1);
  press(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(readPad(PAD_KEYBOARD_AND_PAD1), 0);
}

} // namespace
