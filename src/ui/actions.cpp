/*
 * Splits each input read into held and newly pressed bits, and looks actions up through their
 * bindings.
 */
#include "ui/actions.h"

#include "common/game_state.h"
#include "platform/platform.h"
#include "ui/quit_window.h"

int actionHeld(int action) {
  if (action < 0 || action > 5) return 0;
  return (keyBindings[action] & inputBits) != 0 ? 1 : 0;
}

int bitsPressed(int32_t mask) { return (inputBits & mask) != 0 && (inputBitsBefore & mask) == 0 ? 1 : 0; }

int actionPressed(int action) {
  if (action < 0 || action > 5) return 0;
  return bitsPressed(keyBindings[action]);
}

void readFrameInput() {
  const int32_t held = readPad(PAD_KEYBOARD_AND_PAD1);
  // Both lines need the old inputBits, so they precede its overwrite: held 3 after 1 gives pressed
  // 2.
  inputBitsBefore = inputBits;
  inputPressed = held & ~inputBits;
  inputBits = held;
  if (quitWindow.asks && (inputPressed & INPUT_ESCAPE)) askToQuit();
}
