// The choices of the Settings screen as the game sees them: the shell fills
// the record from settings.ini and the command line at start, the screen
// changes it and applies each change at once, and the shell keeps whatever
// changed in settings.ini.
#pragma once

#include <cstdint>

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
