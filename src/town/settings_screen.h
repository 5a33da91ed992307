// The Settings screen (scene 10), opened from the title and the options menu: sound
// volumes, the window and its scaling, the text speed of conversations and
// the pause when the window loses focus. Each change takes effect at once;
// the shell keeps it in settings.ini.
#pragma once

#include <cstdint>
#include <string>

enum SettingsRow : int32_t {
  SETTINGS_MUSIC = 1,
  SETTINGS_EFFECTS = 2,
  SETTINGS_FULLSCREEN = 3,
  SETTINGS_WINDOW_SIZE = 4,
  SETTINGS_INTEGER_SCALE = 5,
  SETTINGS_TEXT_SPEED = 6,
  SETTINGS_PAUSE = 7,
  SETTINGS_LANGUAGE = 8,
  SETTINGS_PACKS = 9,
  SETTINGS_KEYMAP = 10, // opens the "Keyboard and pad" screen
  SETTINGS_BACK = 11,
};
constexpr int32_t SETTINGS_ROWS = 11;

struct SettingsScreen {
  int32_t row = SETTINGS_MUSIC;       // SettingsRow, the menu cursor
  int32_t returnScene = 7;            // the scene it was opened from
  int32_t armed = 0;                  // keys held on arrival have been let go
  int32_t decideArmed = 0, cancelArmed = 0;
};
extern SettingsScreen settingsScreen;

// Opens the screen over the scene `from`, to which it returns.
void openSettingsScreen(int32_t from);
// The settings frame (scene 10).
void runSettingsScreen();
// The screen's picture of one frame (the Packs list over it when open); it
// moves nothing, the frame steps the cursor after.
void drawSettingsScreen();
// The cursor back on the first row (a new game).
void resetSettingsScreen();
// What the screen is drawn over: the title or the options, without their
// animations, dimmed (the keymap screen opened from here draws it too).
void drawSettingsBackdrop();
// The gold-rimmed night-blue panel of Settings and the screens it opens.
void drawSettingsPanel(int x, int y, int width, int bottom);
// The text a row shows for its value ("80 %", "On", "3x", "Fast").
const char* settingsRowLabel(int32_t row);
std::string settingsRowValue(int32_t row);
