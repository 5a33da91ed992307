#include "town/options_menu.h"

#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "town/settings_screen.h"
#include "ui/actions.h"
#include "ui/menu_images.h"
#include "ui/motion.h"
#include "ui/widgets.h"

OptionsMenu optionsMenu = OPTIONS_MENU_START;

namespace {

constexpr int OPTIONS_REST_X = 91;
constexpr int OPTIONS_OFF_X = -127;
constexpr int OPTIONS_IN_SPEED = 45;
constexpr int OPTIONS_CURSOR_DX = 6; // the window's entries start right of it

void slideOptions(OptionsMenu& o) {
  if (o.optionsPhase == OPTIONS_SLIDE_IN) {
    if (slideIn(o.optionsX, o.optionsSpeed, OPTIONS_REST_X)) {
      o.optionsSpeed = OPTIONS_IN_SPEED;
      o.optionsPhase = OPTIONS_IDLE;
    }
  } else if (o.optionsPhase == OPTIONS_SLIDE_OUT) {
    if (slideOut(o.optionsX, o.optionsOutSpeed, OPTIONS_OFF_X)) {
      scene = SCENE_TOWN;
      o.optionsOutSpeed = 0;
      o.optionsPhase = OPTIONS_SLIDE_IN;
    }
  }
}

// The tutorial list opens on the press of decide; the key configuration on
// its release, so that the held decide key is not taken as its first
// assignment. Returns true when another screen was opened.
bool optionsDecide(OptionsMenu& o) {
  bool held = actionHeld(KEY_DECIDE) != 0;
  if (!held && !o.optionsDecideHeld) o.optionsDecideArmed = 1;
  if (held && o.optionsDecideArmed) {
    o.optionsDecideHeld = 1;
    o.optionsDecideArmed = 0;
    if (o.optionsEntry == OPTIONS_TUTORIALS) {
      playUiSound(seDecide);
      scene = SCENE_TUTORIAL_LIST;
      return true;
    }
    if (o.optionsEntry == OPTIONS_SETTINGS) {
      playUiSound(seDecide);
      openSettingsScreen(SCENE_OPTIONS);
      return true;
    }
  } else if (!held && o.optionsDecideHeld) {
    o.optionsDecideHeld = 0;
    if (o.optionsEntry == OPTIONS_KEY_CONFIG) {
      playUiSound(seDecide);
      scene = SCENE_KEY_CONFIG;
      return true;
    }
  }
  return false;
}

void optionsCancel(OptionsMenu& o, bool leaving) {
  // A cancel held in the screen just opened, or held on when it hands back,
  // must not close the options as well: it has to be released here first.
  if (leaving) {
    o.optionsCancelArmed = 0;
    return;
  }
  if (!pressedOnce(o.optionsCancelArmed, actionHeld(KEY_CANCEL))) return;
  // Nothing pressed on this visit may act on the next one.
  o.optionsDecideArmed = 0;
  o.optionsDecideHeld = 0;
  o.optionsPhase = OPTIONS_SLIDE_OUT;
  playUiSound(seCancel);
}

void drawOptions(const OptionsMenu& o) {
  drawOptionsBackdrop();
  drawImage(0, 0, helpStripB[1], 0);
  if (o.optionsEntry == OPTIONS_SETTINGS) {
    // Drawn from text in the strips' colours.
    drawBox(0, 450, SCREEN_W, SCREEN_H, colorOf(27, 36, 72), 1);
    drawFormattedText(14, 457, colorOf(250, 246, 232), defaultFont, "%s",
                      "Settings: sound, window, text speed and pause.");
  } else {
    drawImage(0, 450, helpStripB[o.optionsEntry == OPTIONS_KEY_CONFIG ? 9 : 11], 0);
  }
  drawPartyColumn(0);
  drawImage(o.optionsX, 123, optionWindowImage, 1);
  // Inside the window, so it never covers the town menu's "Options" beside it.
  if (o.optionsPhase == OPTIONS_IDLE) drawMenuCursor(OPTIONS_REST_X + OPTIONS_CURSOR_DX, o.optionsEntry, 135, 24);
}

} // namespace

void drawOptionsScreen() { drawOptions(optionsMenu); }

void drawOptionsBackdrop() {
  drawImage(0, 0, titleBackgroundImage, 0);
  drawTownProgressMap();
  drawImage(16, 42, townCommandImage, 1);
}

void runOptionsMenu() {
  OptionsMenu& o = optionsMenu;
  slideOptions(o);
  if (o.optionsPhase == OPTIONS_IDLE) {
    bool leaving = optionsDecide(o);
    optionsCancel(o, leaving);
  }
  drawOptionsScreen();
  // The cursor steps after the picture, so the picture shows where it was.
  if (o.optionsPhase == OPTIONS_IDLE) moveMenuCursor(&o.optionsEntry, 3);
}

void resetOptionsMenu() { optionsMenu.optionsEntry = OPTIONS_KEY_CONFIG; }
