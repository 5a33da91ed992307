// The choices of the Settings screen as the game sees them: the shell fills
// the record from settings.ini and the command line at start, the screen
// changes it and applies each change at once, and the shell keeps whatever
// changed in settings.ini.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TextSpeed : int32_t { TEXT_SLOW = 0, TEXT_NORMAL = 1, TEXT_FAST = 2, TEXT_INSTANT = 3 };

struct PlayerSettings {
  int32_t musicVolume = 100;  // percent, in steps of 10 on the screen
  int32_t effectVolume = 100; // percent
  int32_t fullscreen = 0;
  int32_t scale = 1;          // the window is 640 x 480 times this, 1..8
  int32_t integerScale = 0;   // the picture grows by whole pixels only
  int32_t textSpeed = TEXT_NORMAL;
  int32_t pauseOnFocusLoss = 0;
  int32_t muted = 0;          // the command line's --mute: no sound this run, whatever the volumes
};
extern PlayerSettings playerSettings;

// Puts every choice of the record into effect (volumes, window, scaling,
// the pause); the screen calls it after each change.
void applyPlayerSettings();
// How a conversation types its pages at the chosen speed: bytes typed per
// read, and reads per byte (slow types one byte every second read); instant
// shows the whole page at once.
int textBytesPerRead();
int textReadsPerByte();

// The Packs list of the Settings screen: every pack the shell found, the
// ones on at the next start first, bottom first (a later one's files win),
// then the others. Changes take effect at the next start; the shell keeps
// them in settings.ini.
struct PackRow {
  std::string id, name, version, description;
  std::string refusal; // why the game will not play it; "" when it can be on
  int32_t on = 0;
};
struct PackChoices {
  std::vector<PackRow> rows;
  int32_t changed = 0; // the player changed the list since the shell last kept it
};
extern PackChoices packChoices;
// The ids on, in the list's order.
std::vector<std::string> packsChosen();
