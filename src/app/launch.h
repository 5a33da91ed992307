// The `fennrow` program around the game: the command line, where the content
// and the saves are, the settings of the run.
#pragma once

#include <string>
#include <vector>

// What went wrong before the window opened (settings, folders), each shown
// in a window once the game has started.
extern std::vector<std::string> startupNotices;

// What the command line asked for; -1 (or "") where it said nothing.
struct LaunchOptions {
  std::string data;    // --data DIR: the content root
  std::string saveDir; // --save-dir DIR
  std::string replay;  // --replay SCRIPT: headless on virtual time
  std::string importFile; // --import FILE: saves exported from the browser
  std::vector<std::string> packs; // --pack ID, repeatable: the packs on this run, bottom first
  bool packsGiven = false;        // --pack was given (settings.ini's packs= is not used then)
  int fullscreen = -1; // --fullscreen 1, --window 0
  int scale = -1;      // --scale N
  int mute = -1;       // --mute 1
};

// parseCommandLine's result when the game is to start.
constexpr int LAUNCH_RUN = -1;

// Reads the arguments into out. Returns LAUNCH_RUN, or the exit status after
// printing the help or the version (0) or a one-line error naming the
// option (2).
int parseCommandLine(int argc, char** argv, LaunchOptions& out);

// The settings file's values with the command line over them.
struct Settings;
Settings settingsForRun(const Settings& file, const LaunchOptions& o);

// Picks the save folder for the content root in the working directory: an
// explicit folder, the content root's own savedata/ when the game runs
// portable, else the player's data folder (copying an old savedata/ there
// once). programFolder is the folder of the program file. "" when there is
// none to be had (said on stderr).
std::string chooseSaveFolder(const LaunchOptions& o, const std::string& programFolder);

// The whole program: command line, folders, settings, then the game.
int runFennrow(int argc, char** argv);

// From here on, changes the player makes while playing go to the settings
// file at path, over the values it holds.
void keepSettingsIn(const std::string& path, const Settings& file);
// The program's icon, drawn by the content generator: beside the program in
// the build folder, or where the package installs it; "" when neither is there.
std::string programIconPath();
// The Settings screen's record (ui/player_settings.h) from runSettings, at start.
void choicesFromSettings();
// Called every main-loop frame: a change the player made while playing (on
// the Settings screen, or fullscreen toggled by its keys) is written to the
// settings file.
void keepSettingsChanges();
