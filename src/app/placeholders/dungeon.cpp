// Placeholder until the dungeon scene is built: an expedition that ends at
// once. It says so on screen, waits for a fresh decide press and hands over to
// the land development screen as a finished expedition does, so the rest of
// the game can still be played around it.
#include "app/placeholders/dungeon.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "ui/actions.h"

void runDungeon() {
  int released = 0;
  while (pumpMessages() == 0 && scene == SCENE_DUNGEON) {
    clearScreen();
    inputBits = readPad(PAD_KEYBOARD_AND_PAD1);
    drawFormattedText(150, 200, colorOf(255, 255, 255), defaultFont, "The dungeons are not built yet.");
    drawFormattedText(150, 230, colorOf(200, 200, 200), defaultFont, "Press decide to go back to the land.");
    if (isKeyDown(KEY_ESCAPE) == 1) return;
    if (!actionHeld(KEY_DECIDE)) {
      released = 1;
    } else if (released) {
      scene = SCENE_RESULTS;
      return;
    }
    presentFrame();
    sleepMillis(16);
  }
}
