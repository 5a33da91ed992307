// settings.ini: the display and sound settings the player keeps between
// runs, beside the saved game. One "key=value" a line; '#' or ';' starts a
// comment line.
#pragma once

#include <string>
#include <vector>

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
};

// The settings of this run (settings.ini with the command line over it);
// fennrowMain applies them. The replay runner and the tests keep the defaults.
extern Settings runSettings;

// Reads settings.ini text over out: lines with an unknown key or a bad value
// change nothing and add one message each ("line 3: ...") to problems.
void parseSettings(const std::string& text, Settings& out, std::vector<std::string>& problems);
// The file to write: previous (the file as it was, "" for none) with the
// known keys' values replaced and missing keys added; other lines are kept.
std::string formatSettings(const Settings& s, const std::string& previous);

// Reads the file at path over out; each problem goes to stderr as one line
// naming the file. A missing file changes nothing. 1 when the file was read,
// 0 when it is missing, -1 when something is there that cannot be read as a
// settings file (a folder, a pipe, no permission, too large): *why (may be
// null) then says so in one line for the player.
int readSettingsFile(const char* path, Settings& out, std::string* why);
// Writes the file whole through writeFileAtomic, never over a file that is
// there but cannot be read. 0, or -1 after saying why on stderr and in *why
// (may be null).
int writeSettingsFile(const char* path, const Settings& s, std::string* why);

// settings.ini's packs= line: the ids of the packs on, bottom first, by
// commas ("packs=challenge-floor,ja"). Kept apart from Settings, which holds
// numbers only. An id that is no pack id is left out, with one message in
// problems naming its line.
std::vector<std::string> parsePacksSetting(const std::string& text, std::vector<std::string>& problems);
// Reads the file's packs= line (nothing, and no message, when the file is missing or unreadable: readSettingsFile tells).
std::vector<std::string> readPacksSetting(const char* path);
// text with its packs= line saying ids (added at the end when it had none).
std::string formatPacksSetting(const std::string& text, const std::vector<std::string>& ids);
// Writes the packs= line into the file at path, the rest as it was; 0, or -1
// with *why (may be null) saying why.
int writePacksSetting(const char* path, const std::vector<std::string>& ids, std::string* why);
