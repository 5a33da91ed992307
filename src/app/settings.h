// settings.ini: the display and sound settings the player keeps between
// runs, beside the saved game. One "key=value" a line; '#' or ';' starts a
// comment line. The keymap has sections of its own, "[keys]" and "[pad]":
// one line a row ("down=Down, Keypad 2", "button1=a"), the controls by name.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int MAX_SCALE = 8;

struct Settings {
  int fullscreen = 0;      // 0 a window, 1 fullscreen
  int scale = 1;           // the window is 640 x 480 times this, 1..MAX_SCALE
  int musicVolume = 100;   // percent, 0..100
  int effectVolume = 100;  // percent, 0..100
  int mute = 0;            // 1: no sound at all
  int integerScale = 0;    // 1: the picture grows by whole pixels only
  int textSpeed = 1;       // conversations: 0 slow, 1 normal, 2 fast, 3 instant
  int pauseOnFocusLoss = 0; // 1: the game stands still while the window has no focus
  // The window's size as the player dragged it, 0 x 0 for the scale's.
  int windowWidth = 0, windowHeight = 0;
};

// The keymap as settings.ini holds it: per row and device (0 the keyboard's
// [keys], 1 the pad's [pad]) whether the file gives it and its controls.
constexpr int KEYMAP_DEVICES = 2;
struct KeymapSettings {
  bool given[KEYMAP_ROWS][KEYMAP_DEVICES] = {};
  std::vector<int> controls[KEYMAP_ROWS][KEYMAP_DEVICES];
};
// The platform's keymap now, every row given.
KeymapSettings currentKeymap();
// The default keymap with the rows the file gives put over it. A direction,
// or a button the default actions use, left without any key or pad button
// falls back to its default controls (a message each in problems).
void applyKeymapSettings(const KeymapSettings& k, std::vector<std::string>& problems);

// The settings of this run (settings.ini with the command line over it);
// fennrowMain applies them. The replay runner and the tests keep the defaults.
extern Settings runSettings;

// Reads settings.ini text over out: lines with an unknown key or a bad value
// change nothing and add one message each ("line 3: ...") to problems.
// The [keys] and [pad] lines go into *keymap (may be null); a name that names
// no key or button, or names Escape or Start, leaves its line out, said once.
void parseSettings(const std::string& text, Settings& out, std::vector<std::string>& problems,
                   KeymapSettings* keymap = nullptr);
// The file to write: previous (the file as it was, "" for none) with the
// known keys' values replaced and missing keys added; other lines are kept.
// With a keymap, its given rows replace the [keys] and [pad] lines (the
// sections are added when missing); without, those sections stay as they were.
std::string formatSettings(const Settings& s, const std::string& previous, const KeymapSettings* keymap = nullptr);

// Reads the file at path over out; each problem goes to stderr as one line
// naming the file. A missing file changes nothing. 1 when the file was read,
// 0 when it is missing, -1 when something is there that cannot be read as a
// settings file (a folder, a pipe, no permission, too large): *why (may be
// null) then says so in one line for the player.
int readSettingsFile(const char* path, Settings& out, std::string* why, KeymapSettings* keymap = nullptr);
// Writes the file whole through writeFileAtomic, never over a file that is
// there but cannot be read. 0, or -1 after saying why on stderr and in *why
// (may be null).
int writeSettingsFile(const char* path, const Settings& s, std::string* why, const KeymapSettings* keymap = nullptr);

// settings.ini's packs= line: the ids of the packs on, bottom first, by
// commas ("packs=challenge-floor,ja"), a top-level key (before [keys] and
// [pad]). Kept apart from Settings, which holds numbers only. An id that is no pack id is left out, with one message in
// problems naming its line.
std::vector<std::string> parsePacksSetting(const std::string& text, std::vector<std::string>& problems);
// Reads the file's packs= line (nothing, and no message, when the file is missing or unreadable: readSettingsFile tells).
std::vector<std::string> readPacksSetting(const char* path);
// text with its top-level packs= line saying ids (added before the first
// section, or at the end, when it had none); the sections are left as they were.
std::string formatPacksSetting(const std::string& text, const std::vector<std::string>& ids);
// Writes the packs= line into the file at path, the rest as it was; 0, or -1
// with *why (may be null) saying why.
int writePacksSetting(const char* path, const std::vector<std::string>& ids, std::string* why);
