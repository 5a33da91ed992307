// The logo shown before the title: fade in, hold, fade to half brightness.
#include "common/game_state.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "front/prologue.h"
#include "ui/actions.h"

namespace {
enum PrologueState { PROLOGUE_FADE_IN, PROLOGUE_HOLD, PROLOGUE_FADE_OUT, PROLOGUE_DONE };
}

void runPrologue() {
  int logo = loadAssetImage(IMG_PROLOGUE_LOGO);
  // Steps of 10 from 55 reach full opacity on the 20th frame.
  int alpha = 55;
  int state = PROLOGUE_FADE_IN;
  int counter = 0;
  while (pumpMessages() == 0) {
    clearScreen();
    readFrameInput();
    if (state == PROLOGUE_FADE_IN) {
      alpha += 10;
      if (alpha >= 255) {
        alpha = 255;
        state = PROLOGUE_HOLD;
      }
    } else if (state == PROLOGUE_HOLD) {
      // The logo holds for 200 frames; a key ends it at once, without the fade.
      if (++counter >= 200) state = PROLOGUE_FADE_OUT;
      if (anyKeyDown(ANY_INPUT)) state = PROLOGUE_DONE;
    } else if (state == PROLOGUE_FADE_OUT) {
      alpha -= 6;
      // From 255, the 22nd step gives 123, which is raised to 126, about half brightness.
      if (alpha <= 126) {
        alpha = 126;
        state = PROLOGUE_DONE;
      }
      if (anyKeyDown(ANY_INPUT)) state = PROLOGUE_DONE;
    } else {
      // Leaves the loop before the logo is drawn, so the presentFrame after it shows the cleared
      // screen.
      break;
    }
    setBlendMode(BLEND_ALPHA, alpha);
    drawImage(0, 0, logo, 0);
    setBlendMode(BLEND_NONE, 0);
    presentFrame();
  }
  presentFrame();
  deleteImage(logo);
}
