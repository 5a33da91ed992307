// The "Keyboard and pad" screen (scene 11), opened from Settings: which keys
// and pad buttons raise each direction and button. A row takes the next key
// or button pressed; a choice that would leave a direction or an action
// without any key is refused and said. Presets: the default keys, or WASD.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Rows 0..11 are the keymap's rows; then the presets and Back.
constexpr int32_t KEYMAP_SCREEN_WASD = 12;
constexpr int32_t KEYMAP_SCREEN_DEFAULTS = 13;
constexpr int32_t KEYMAP_SCREEN_BACK = 14;
constexpr int32_t KEYMAP_SCREEN_ROWS = 15;
// A key that is not pressed within this many frames leaves the row as it was.
constexpr int32_t KEYMAP_WAIT_FRAMES = 300;

struct KeymapScreen {
  int32_t row = 0;           // the menu cursor (0-based here, 1-based in cursorRow)
  int32_t cursorRow = 1;     // what moveMenuCursor steps
  int32_t waiting = 0;       // the next key pressed goes to `row`
  int32_t waitFrames = 0;
  int32_t armed = 0;         // keys held on arrival have been let go
  int32_t decideArmed = 0, cancelArmed = 0;
  std::string notice;        // what the last choice did, or why it was refused
};
extern KeymapScreen keymapScreen;

void openKeymapScreen();
void runKeymapScreen();
// The screen's picture of one frame; it moves nothing (the frame steps the cursor after).
void drawKeymapScreen();
// Binds control to the keymap row: the row's controls of that kind (keys or
// pad buttons) become this one, and no other row keeps it. Refused (false,
// *why says what would be left without a key, nothing changed) when a
// direction, or an action through its key binding, would be left without a
// key of a kind it had. Escape, Start and Guide are never bound.
bool bindKeymapRow(int row, int control, std::string* why);
// The row's label ("Down", "Button 1: Decide") and its controls as shown.
std::string keymapRowLabel(int row);
std::string keymapRowValue(int row);
