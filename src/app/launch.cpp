// The `fennrow` program around the game: the command line, the content root,
// the save folder and the settings of the run.
#include "app/launch.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/app.h"
#include "app/packs.h"
#include "app/replay.h"
#include "app/save_transfer.h"
#include "app/settings.h"
#include "platform/platform.h"
#include "save/save_folder.h"
#include "ui/message_window.h"
#include "ui/player_settings.h"

std::vector<std::string> startupNotices;

namespace {

const char* const HELP =
    "Usage: fennrow [OPTION]...\n"
    "Fennrow: a town to build up and six dungeons of fourteen floors.\n"
    "\n"
    "  --data DIR       read the game's content from DIR (default: the working\n"
    "                   directory if it holds the content, else the content\n"
    "                   installed with the program: ../share/fennrow beside it,\n"
    "                   or ../share/games/fennrow for a program in games/)\n"
    "  --save-dir DIR   keep the saved game, the key file and settings.ini in DIR\n"
    "                   (default: the player's data folder, ~/.local/share/fennrow)\n"
    "  --fullscreen     play fullscreen this time\n"
    "  --window         play in a window this time\n"
    "  --scale N        window of N times 640 x 480, N from 1 to 8, this time\n"
    "  --mute           no sound this time\n"
    "  --pack ID        play with the pack ID on (a folder or .qpk archive in\n"
    "                   packs/ of the content root or of the player's data\n"
    "                   folder); again for more, a later pack's files over an\n"
    "                   earlier one's (default: the Packs list in Settings)\n"
    "  --import FILE    take the saved game, the key file and settings.ini from\n"
    "                   FILE (saves exported from the game in a web browser)\n"
    "                   into the save folder, then play\n"
    "  --replay SCRIPT  run headless on virtual time, the keys read from SCRIPT\n"
    "                   (the replay runner's script form; for tests)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "The options other than --help and --version override settings.ini for\n"
    "this run only. Alt+Enter or F11 toggles fullscreen while playing, and that\n"
    "choice is kept in settings.ini.\n";

enum OptionId { OPT_HELP, OPT_VERSION, OPT_DATA, OPT_SAVE_DIR, OPT_FULLSCREEN, OPT_WINDOW, OPT_SCALE, OPT_MUTE, OPT_REPLAY, OPT_IMPORT, OPT_PACK };

struct Option {
  const char* name;
  OptionId id;
  bool takesValue;
};

const Option OPTIONS[] = {
    {"--help", OPT_HELP, false},       {"-h", OPT_HELP, false},         {"--version", OPT_VERSION, false},
    {"--data", OPT_DATA, true},        {"--save-dir", OPT_SAVE_DIR, true}, {"--fullscreen", OPT_FULLSCREEN, false},
    {"--window", OPT_WINDOW, false},   {"--scale", OPT_SCALE, true},    {"--mute", OPT_MUTE, false},
    {"--replay", OPT_REPLAY, true},    {"--import", OPT_IMPORT, true},  {"--pack", OPT_PACK, true},
};

// One line on stderr naming what was wrong; the game does not start.
int refuse(const std::string& what) {
  std::fprintf(stderr, "fennrow: %s (see fennrow --help)\n", what.c_str());
  return 2;
}

const Option* findOption(const std::string& name) {
  for (const Option& o : OPTIONS)
    if (name == o.name) return &o;
  return nullptr;
}

bool wholeNumberIn(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  int v = std::atoi(s.c_str());
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// A content root has the land tables (the first data file the game reads)
// and its pictures, packed or plain.
bool holdsContent(const std::string& dir) {
  return fileExists((dir + "/map/result.csv").c_str()) &&
         (fileExists((dir + "/resource.qpk").c_str()) || isDirectory((dir + "/resource").c_str()));
}

// The content root in the working directory is the program's own: the folder
// the program is in, or the content installed beside it. Only such a root
// keeps its saves in itself; the game carries its saves along when the
// player copies that folder.
// The places the content is installed beside the program: share/fennrow
// beside bin/, or share/games/fennrow beside games/ (Debian's place for games).
const char* const INSTALLED_ROOTS[] = {"../share/fennrow", "../share/games/fennrow"};

bool rootIsTheProgramsOwn(const std::string& program) {
  if (program.empty()) return false;
  const std::string root = canonicalPath(".");
  if (root == canonicalPath(program.c_str())) return true;
  for (const char* installed : INSTALLED_ROOTS)
    if (root == canonicalPath((program + installed).c_str())) return true;
  return false;
}

// Saves of a game played before they were kept per player stand in the
// content root's savedata/: the player's folder takes them over once, while
// it has no save of its own. The old folder is left as it was.
void copyOldSaves(const std::string& user) {
  if (!isDirectory("savedata") || fileExists((user + "/save.sav").c_str())) return;
  std::string copied;
  for (const char* name : {"save.sav", "save.sav.bak", "KEY.sav"}) {
    const std::string from = std::string("savedata/") + name, to = user + "/" + name;
    if (!fileExists(from.c_str()) || fileExists(to.c_str())) continue;
    std::string failed, why;
    if (copyFileAtomic(from.c_str(), to.c_str(), &failed, &why) != 0) {
      const std::string line = "could not copy " + currentDirectory() + "/" + from + " to " + to + " (" + failed +
                               " " + why + "); it is left where it is";
      std::fprintf(stderr, "fennrow: %s\n", line.c_str());
      startupNotices.push_back("The old save folder's " + std::string(name) + " " + why +
                               ", so it was not copied; it is left where it is (" + currentDirectory() + "/" + from +
                               ").");
      continue;
    }
    copied += copied.empty() ? name : std::string(", ") + name;
  }
  if (!copied.empty())
    std::fprintf(stderr, "fennrow: copied %s from %s/savedata to %s, once; the old folder is left as it was\n",
                 copied.c_str(), currentDirectory().c_str(), user.c_str());
}

// settings.ini of this run ("" when the run keeps no settings) and its
// values as the file holds them (the command line aside).
std::string settingsPath;
Settings fileSettings;
// A failed write of the settings is told once a run.
bool settingsWriteTold = false;

} // namespace

int parseCommandLine(int argc, char** argv, LaunchOptions& out) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i], value;
    bool attached = false;
    if (name.rfind("--", 0) == 0) {
      if (size_t eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
        attached = true;
      }
    }
    const Option* o = findOption(name);
    if (!o) return refuse((name[0] == '-' ? "unknown option " : "unexpected argument ") + name);
    if (o->takesValue && !attached) {
      if (i + 1 >= argc) return refuse(name + " needs a value");
      value = argv[++i];
    } else if (!o->takesValue && attached) {
      return refuse(name + " takes no value");
    }
    if (o->takesValue && value.empty()) return refuse(name + " needs a value");
    switch (o->id) {
    case OPT_HELP: std::fputs(HELP, stdout); return 0;
    case OPT_VERSION: std::printf("fennrow %s\n", FENNROW_VERSION); return 0;
    case OPT_DATA: out.data = value; break;
    case OPT_SAVE_DIR: out.saveDir = value; break;
    case OPT_REPLAY: out.replay = value; break;
    case OPT_IMPORT: out.importFile = value; break;
    case OPT_PACK:
      out.packs.push_back(value);
      out.packsGiven = true;
      break;
    case OPT_FULLSCREEN: out.fullscreen = 1; break;
    case OPT_WINDOW: out.fullscreen = 0; break;
    case OPT_MUTE: out.mute = 1; break;
    case OPT_SCALE:
      if (!wholeNumberIn(value, 1, MAX_SCALE, out.scale))
        return refuse("--scale " + value + ": not a whole number from 1 to " + std::to_string(MAX_SCALE));
      break;
    }
  }
  return LAUNCH_RUN;
}

Settings settingsForRun(const Settings& file, const LaunchOptions& o) {
  Settings s = file;
  if (o.fullscreen >= 0) s.fullscreen = o.fullscreen;
  if (o.scale >= 1) s.scale = o.scale;
  if (o.mute >= 0) s.mute = o.mute;
  return s;
}

std::string chooseSaveFolder(const LaunchOptions& o, const std::string& program) {
  if (!o.saveDir.empty()) return o.saveDir;
  if (isDirectory("savedata") && rootIsTheProgramsOwn(program)) return "savedata";
  std::string user = userDataFolder();
  while (user.size() > 1 && user.back() == '/') user.pop_back();
  if (user.empty()) {
    const std::string line = "there is no data folder for the player (" + userDataFolderProblem() + "); saving in " +
                             currentDirectory() + "/savedata";
    std::fprintf(stderr, "fennrow: %s\n", line.c_str());
    startupNotices.push_back("There is no data folder for the player (" + userDataFolderProblem() +
                             "), so the game is saved in " + currentDirectory() + "/savedata.");
    return "savedata";
  }
  copyOldSaves(user);
  return user;
}

int runFennrow(int argc, char** argv) {
  LaunchOptions o;
  int status = parseCommandLine(argc, argv, o);
  if (status != LAUNCH_RUN) return status;

  // Paths on the command line are the player's, taken from where the game
  // was started, before it enters the content root.
  const std::string started = currentDirectory();
  std::string err;
  if (!o.replay.empty() && !loadReplayScript(o.replay.c_str(), err)) return refuse("--replay " + err);
  if (!o.saveDir.empty()) {
    if (o.saveDir[0] != '/') o.saveDir = started + "/" + o.saveDir;
    if (makeDirectories(o.saveDir.c_str()) != 0)
      return refuse("--save-dir " + o.saveDir + ": cannot make it: " + std::strerror(errno));
  }
  const std::string program = programFolder();
  std::string installed;
  for (const char* place : INSTALLED_ROOTS)
    if (!program.empty() && installed.empty() && holdsContent(program + place)) installed = program + place;
  std::string root;
  if (!o.data.empty()) {
    if (!holdsContent(o.data)) return refuse("--data " + o.data + ": no game content there (map/result.csv with resource.qpk or resource/)");
    root = o.data;
  } else if (holdsContent(".")) {
    root = ".";
  } else if (!installed.empty() && holdsContent(installed)) {
    root = installed;
  } else {
    std::fprintf(stderr, "fennrow: no game content in the working directory%s%s; name its folder with --data DIR\n",
                 program.empty() ? "" : " nor beside the program in ", program.empty() ? "" : (program + INSTALLED_ROOTS[0] + " or " + program + INSTALLED_ROOTS[1]).c_str());
    return 1;
  }
  if (changeDirectory(root.c_str()) != 0) {
    std::fprintf(stderr, "fennrow: cannot enter %s: %s\n", root.c_str(), std::strerror(errno));
    return 1;
  }

  const std::string folder = chooseSaveFolder(o, program);
  setSaveFolder(folder.c_str());
  if (!o.importFile.empty()) {
    // Before anything reads the save folder; a refused file leaves it as it was.
    if (o.importFile[0] != '/') o.importFile = started + "/" + o.importFile;
    std::string why;
    if (importSaveTransfer(o.importFile.c_str(), folder, &why)) {
      std::fprintf(stderr, "fennrow: imported the saves in %s into %s\n", o.importFile.c_str(), folder.c_str());
      startupNotices.push_back("The saves were imported.");
    } else {
      std::fprintf(stderr, "fennrow: the saves in %s were not imported: %s\n", o.importFile.c_str(), why.c_str());
      startupNotices.push_back("The saves were not imported: " + why + ".");
    }
  }
  const std::string settings = folder + "/settings.ini";
  Settings file;
  std::string why;
  // A first start writes the file, so that the player finds what can be set.
  int read = readSettingsFile(settings.c_str(), file, &why);
  if (read < 0) {
    startupNotices.push_back(why + ".");
    settingsWriteTold = true;
  } else if (read == 0 && ensureDirectory(folder.c_str()) == 0 && writeSettingsFile(settings.c_str(), file, &why) != 0) {
    startupNotices.push_back("The settings cannot be kept: " + why + ".");
    settingsWriteTold = true;
  }
  runSettings = settingsForRun(file, o);
  keepSettingsIn(settings, file);
  packsAsked = o.packsGiven ? o.packs : readPacksSetting(settings.c_str());
  // Absolute, so that a refusal names the pack's folder wherever it is read.
  packFolders = {currentDirectory() + "/packs"};
  if (folder != "savedata") packFolders.push_back(folder + "/packs");

  if (!o.replay.empty()) startReplay(1, false);
  else seedRandom(static_cast<uint32_t>(std::time(nullptr)));
  status = fennrowMain();
  if (!o.replay.empty()) finishReplay(status);
  return status;
}

void keepSettingsIn(const std::string& path, const Settings& file) {
  settingsPath = path;
  fileSettings = file;
  choicesFromSettings();
}

std::string programIconPath() {
  const std::string program = programFolder();
  if (program.empty()) return "";
  for (const char* at : {"icons/fennrow-128.png", "../share/icons/hicolor/128x128/apps/fennrow.png"})
    if (fileExists((program + at).c_str())) return program + at;
  return "";
}

void choicesFromSettings() {
  const Settings& r = runSettings;
  playerSettings = PlayerSettings{r.musicVolume, r.effectVolume, r.fullscreen, r.scale, r.integerScale,
                                  r.textSpeed,   r.pauseOnFocusLoss, r.mute};
}

void keepSettingsChanges() {
  playerSettings.fullscreen = isFullscreen();
  const PlayerSettings& p = playerSettings;
  Settings& r = runSettings;
  // Only what changed this run goes to the file: a value the command line
  // gave for this run alone stays out of it.
  int changed = 0;
  auto keep = [&changed](int value, int& run, int& file) {
    if (value == run) return;
    run = file = value;
    ++changed;
  };
  const bool fullscreenOnly = p.fullscreen != r.fullscreen;
  keep(p.musicVolume, r.musicVolume, fileSettings.musicVolume);
  keep(p.effectVolume, r.effectVolume, fileSettings.effectVolume);
  keep(p.fullscreen, r.fullscreen, fileSettings.fullscreen);
  keep(p.scale, r.scale, fileSettings.scale);
  keep(p.integerScale, r.integerScale, fileSettings.integerScale);
  keep(p.textSpeed, r.textSpeed, fileSettings.textSpeed);
  keep(p.pauseOnFocusLoss, r.pauseOnFocusLoss, fileSettings.pauseOnFocusLoss);
  if (packChoices.changed && !settingsPath.empty()) {
    packChoices.changed = 0;
    std::string why;
    if (writePacksSetting(settingsPath.c_str(), packsChosen(), &why) != 0 && !settingsWriteTold) {
      settingsWriteTold = true;
      showMessageWindow(("The packs chosen are not kept for the next start: " + why + ".").c_str());
    }
  }
  if (!changed || settingsPath.empty()) return;
  std::string why;
  if (writeSettingsFile(settingsPath.c_str(), fileSettings, &why) != 0 && !settingsWriteTold) {
    settingsWriteTold = true;
    const char* what = fullscreenOnly && changed == 1 ? "The fullscreen choice is" : "The settings are";
    showMessageWindow((std::string(what) + " not kept for the next start: " + why + ".").c_str());
  }
}
