// The options menu (scene 7): a small window over the town that leads to the
// key configuration (scene 8), the tutorial list (scene 9) and the Settings
// screen (scene 10).
#pragma once

#include <cstdint>

enum OptionsPhase : int32_t { OPTIONS_IDLE = 0, OPTIONS_SLIDE_IN = 1, OPTIONS_SLIDE_OUT = 2 };
enum OptionsItem : int32_t { OPTIONS_KEY_CONFIG = 1, OPTIONS_TUTORIALS = 2, OPTIONS_SETTINGS = 3 };

// Kept between frames and across visits.
struct OptionsMenu {
  int32_t optionsEntry;      // OptionsItem
  int32_t optionsPhase;      // OptionsPhase
  int32_t optionsX;          // x of the window; 91 at rest
  int32_t optionsSpeed;      // slide-in speed
  int32_t optionsOutSpeed;   // slide-out speed
  uint8_t optionsDecideHeld; // decide went down while armed and has not come up yet
  int32_t optionsDecideArmed;
  int32_t optionsCancelArmed;
};

constexpr OptionsMenu OPTIONS_MENU_START = {OPTIONS_KEY_CONFIG, OPTIONS_SLIDE_IN, -127, 45, 0, 0, 0, 0};

extern OptionsMenu optionsMenu;

// The town as it stands behind the options and the tutorial list, without
// its animations: background, progress map and command panel.
void drawOptionsBackdrop();

// The options frame (scene 7).
void runOptionsMenu();
// The options' picture; only reads the records.
void drawOptionsScreen();
// Puts the cursor back on the key configuration (a new game).
void resetOptionsMenu();
