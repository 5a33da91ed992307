#include "ui/actions.h"

#include "common/game_state.h"

int actionHeld(int action) {
  if (action < 0 || action > 5) return 0;
  return (keyBindings[action] & inputBits) != 0 ? 1 : 0;
}
