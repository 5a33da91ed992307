// The `fennrow` program around the game: its command line, settings.ini, and
// where it keeps the saves, run as a player runs it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <set>

#include "app/launch.h"
#include "app/save_transfer.h"
#include "app/settings.h"
#include "platform/platform.h"
#include "ui/player_settings.h"
#include "run_program.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "save/save_game.h"
#include "town/settings_screen.h"

namespace fs = std::filesystem;

namespace {

const fs::path FENNROW = fs::path(FENNROW_BINARY_DIR) / "fennrow";
const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";

class Launch : public testing::Test {
protected:
  void SetUp() override {
    root = fixtures::tempDir(std::string("launch-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    home = root / "home";
    xdg = root / "xdg";
    cwd = root / "cwd";
    for (const fs::path& p : {home, xdg, cwd}) fs::create_directories(p);
  }
  void TearDown() override { fs::remove_all(root); }
  launch::Run fennrow(const std::vector<std::string>& args) {
    return launch::run(FENNROW, args, cwd, {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()});
  }
  // A replay script file holding text.
  std::string script(const std::string& text) {
    fs::path p = root / "script.txt";
    std::ofstream(p) << text;
    return p.string();
  }
  // A content root of the built content (linked), with a save folder of its own.
  fs::path contentRoot() {
    fs::path data = root / "data";
    fixtures::linkContent(CONTENT, data);
    return data;
  }
  fs::path root, home, xdg, cwd;
};

std::string validSave(int32_t money) {
  SaveData s{};
  s.money = money;
  uint8_t bytes[1580];
  encodeSave(s, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

// Each bad option: one line naming it, status 2, and the game not started
// (it made no folder of the player's and printed nothing else).
TEST_F(Launch, BadOptionsAreRefusedWithOneLineNamingThem) {
  const fs::path empty = root / "empty";
  fs::create_directories(empty);
  const fs::path file = root / "file";
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"stray"}, "stray"},
      {{"--fullscreen=1"}, "--fullscreen"},
      {{"--mute", "--window=yes"}, "--window"},
      {{"--scale"}, "--scale"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "9"}, "--scale"},
      {{"--scale", "two"}, "--scale"},
      {{"--scale=1.5"}, "--scale"},
      {{"--scale="}, "--scale"},
      {{"--data"}, "--data"},
      {{"--data", empty.string()}, "--data"},
      {{"--data", (root / "none").string()}, "--data"},
      {{"--save-dir"}, "--save-dir"},
      {{"--save-dir", (file / "inside").string()}, "--save-dir"},
      {{"--replay", (root / "none.txt").string()}, "--replay"},
      {{"--replay"}, "--replay"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    launch::Run r = fennrow(c.args);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(launch::lineCount(r.err), 1) << shown << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_TRUE(fs::is_empty(xdg)) << shown << "the game started";
  }
}

TEST_F(Launch, HelpAndVersionAnswerWithoutStarting) {
  launch::Run version = fennrow({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("fennrow ") + FENNROW_VERSION + "\n");
  launch::Run help = fennrow({"--data", "/nowhere", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--help", "--version", "--data DIR", "--save-dir DIR", "--fullscreen", "--window", "--scale N", "--mute",
        "--import FILE"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(fs::is_empty(xdg));
}

// The command line wins over settings.ini for the run; the file keeps its own.
TEST(LaunchOptions, CommandLineOverridesTheSettingsForTheRun) {
  Settings file;
  file.fullscreen = 1;
  file.scale = 3;
  file.musicVolume = 40;
  file.effectVolume = 70;
  struct Case {
    std::vector<const char*> args;
    int fullscreen, scale, mute;
  } cases[] = {
      {{}, 1, 3, 0},
      {{"--window"}, 0, 3, 0},
      {{"--window", "--fullscreen"}, 1, 3, 0},
      {{"--scale", "2", "--mute"}, 1, 2, 1},
      {{"--scale=5", "--window"}, 0, 5, 0},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("fennrow")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    LaunchOptions o;
    ASSERT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), o), LAUNCH_RUN);
    Settings s = settingsForRun(file, o);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.scale, c.scale);
    EXPECT_EQ(s.mute, c.mute);
    EXPECT_EQ(s.musicVolume, 40);
    EXPECT_EQ(s.effectVolume, 70);
  }
}

TEST(LaunchOptions, PackIsRepeatableInOrderAndNeedsAnId) {
  std::vector<char*> argv{const_cast<char*>("fennrow"), const_cast<char*>("--pack"), const_cast<char*>("a"),
                          const_cast<char*>("--pack=ja")};
  LaunchOptions o;
  ASSERT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), o), LAUNCH_RUN);
  EXPECT_TRUE(o.packsGiven);
  EXPECT_EQ(o.packs, (std::vector<std::string>{"a", "ja"}));
  std::vector<char*> bare{const_cast<char*>("fennrow"), const_cast<char*>("--pack")};
  LaunchOptions none;
  EXPECT_EQ(parseCommandLine(static_cast<int>(bare.size()), bare.data(), none), 2);
}

TEST(SettingsFile, ThePacksLineIsReadAndWrittenBesideTheOtherKeys) {
  struct Case {
    const char* text;
    std::vector<std::string> ids;
    size_t problems;
  } cases[] = {
      {"", {}, 0},
      {"packs=\n", {}, 0},
      {"scale=2\npacks=challenge-floor, ja\n", {"challenge-floor", "ja"}, 0},
      {"packs=a\npacks=b,c\n", {"b", "c"}, 0},
      {"packs=ok,Bad Id,../x,,also-ok\n", {"ok", "also-ok"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> problems;
    EXPECT_EQ(parsePacksSetting(c.text, problems), c.ids);
    EXPECT_EQ(problems.size(), c.problems);
    // The other keys' reader takes the line as known.
    Settings s;
    std::vector<std::string> others;
    parseSettings(c.text, s, others);
    EXPECT_TRUE(others.empty()) << others[0];
  }
  EXPECT_EQ(formatPacksSetting("# mine\nscale=2\npacks=old\nmute=1\npacks=older\n", {"a", "b"}),
            "# mine\nscale=2\npacks=a,b\nmute=1\n");
  EXPECT_EQ(formatPacksSetting("scale=2\n", {"a"}), "scale=2\npacks=a\n");
  EXPECT_EQ(formatPacksSetting("scale=2\n", {}), "scale=2\npacks=\n");
  // The other keys' writer keeps the packs line where it stands.
  Settings s;
  EXPECT_NE(formatSettings(s, "packs=a,b\n").find("packs=a,b\n"), std::string::npos);
}

// The Packs list changed on the Settings screen goes into settings.ini's
// packs= line at once, the player's other lines kept.
TEST(SettingsFile, ThePacksChosenOnTheListAreKept) {
  fs::path dir = fixtures::tempDir("settings-packs");
  const std::string path = (dir / "settings.ini").string();
  writeFile(dir / "settings.ini", "# mine\nscale=1\n");
  runSettings = Settings{};
  keepSettingsIn(path, Settings{});
  packChoices = PackChoices{};
  packChoices.rows = {PackRow{"ja", "Japanese", "1.0", "", "", 1}, PackRow{"b", "B", "1.0", "", "", 0},
                      PackRow{"challenge-floor", "A challenge floor", "1.0", "", "", 1}};
  keepSettingsChanges();
  EXPECT_EQ(fixtures::readFile(dir / "settings.ini"), "# mine\nscale=1\n") << "nothing changed yet";
  packChoices.changed = 1;
  keepSettingsChanges();
  EXPECT_EQ(fixtures::readFile(dir / "settings.ini"), "# mine\nscale=1\npacks=ja,challenge-floor\n");
  EXPECT_EQ(packChoices.changed, 0);
  EXPECT_EQ(readPacksSetting(path.c_str()), (std::vector<std::string>{"ja", "challenge-floor"}));
  keepSettingsIn("", Settings{});
  packChoices = PackChoices{};
  fs::remove_all(dir);
}

TEST(SettingsFile, DamagedLinesAreIgnoredOneMessageEachAndTheRestUsed) {
  const std::string text =
      "# mine\n"
      "fullscreen=1\n"
      "scale = 4\n"
      "volume=3\n"          // unknown key
      "music_volume=150\n"  // out of range
      "effect_volume=25\n"
      "mute=yes\n"          // not a number
      "just words\n"        // not key=value
      "\n"
      "; a comment\n";
  Settings s;
  std::vector<std::string> problems;
  parseSettings(text, s, problems);
  EXPECT_EQ(s.fullscreen, 1);
  EXPECT_EQ(s.scale, 4);
  EXPECT_EQ(s.musicVolume, 100) << "a bad value keeps the default";
  EXPECT_EQ(s.effectVolume, 25);
  EXPECT_EQ(s.mute, 0);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("line 4: unknown key \"volume\""), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("line 5: music_volume=\"150\""), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("line 7: mute=\"yes\""), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("line 8:"), std::string::npos) << problems[3];
}

// Whatever editor wrote the file: a byte order mark, CRLF or CR alone ends
// no line early and merges none; a very long line is quoted short.
TEST(SettingsFile, EveryEditorsLineEndsAndAByteOrderMarkAreRead) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"LF", "scale=3\nmute=1\n"},
      {"CRLF", "scale=3\r\nmute=1\r\n"},
      {"CR alone", "scale=3\rmute=1\r"},
      {"byte order mark", "\xEF\xBB\xBFscale=3\nmute=1"},
      {"byte order mark and CR", "\xEF\xBB\xBFscale=3\rmute=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    std::vector<std::string> problems;
    parseSettings(c.text, s, problems);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.mute, 1);
    EXPECT_TRUE(problems.empty()) << problems[0];
    // Written back, the player's lines stay apart.
    Settings back;
    parseSettings(formatSettings(s, c.text), back, problems);
    EXPECT_EQ(back.scale, 3);
    EXPECT_EQ(back.mute, 1);
    EXPECT_TRUE(problems.empty());
  }
  Settings s;
  std::vector<std::string> problems;
  parseSettings("scale=" + std::string(10000, '7') + "\n", s, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_LT(problems[0].size(), 160u) << "a long value is quoted short";
  EXPECT_NE(problems[0].find("(10000 bytes)"), std::string::npos) << problems[0];
}

TEST(SettingsFile, RoundTripReplacesValuesAndKeepsThePlayersLines) {
  fs::path dir = fixtures::tempDir("settings-round-trip");
  const std::string path = (dir / "settings.ini").string();
  Settings a;
  a.fullscreen = 1;
  a.scale = 2;
  a.musicVolume = 0;
  a.effectVolume = 55;
  a.mute = 1;
  a.integerScale = 1;
  a.textSpeed = 3;
  a.pauseOnFocusLoss = 1;
  ASSERT_EQ(writeSettingsFile(path.c_str(), a, nullptr), 0);
  Settings b;
  ASSERT_EQ(readSettingsFile(path.c_str(), b, nullptr), 1);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

  // A comment, an unknown key and a bad value: the first two survive a
  // rewrite, the bad value gives way to the value written.
  writeFile(dir / "settings.ini", "# my settings\nscale=7\nfuture_key=1\nmute=2\n");
  b.scale = 3;
  ASSERT_EQ(writeSettingsFile(path.c_str(), b, nullptr), 0);
  const std::string text = fixtures::readFile(dir / "settings.ini");
  EXPECT_EQ(text, "# my settings\nscale=3\nfuture_key=1\nmute=1\nfullscreen=1\nmusic_volume=0\neffect_volume=55\n"
                  "integer_scale=1\ntext_speed=3\npause_on_focus_loss=1\n");
  EXPECT_FALSE(fs::exists(dir / "settings.ini.tmp"));
  EXPECT_EQ(fixtures::readFile(dir / "settings.ini.bak"), "# my settings\nscale=7\nfuture_key=1\nmute=2\n")
      << "written through the atomic write, the old file kept";
  fs::remove_all(dir);
}

// Fullscreen toggled while playing (F11) is kept in settings.ini; what the
// command line chose for the run alone is not.
TEST(SettingsFile, FullscreenToggledWhilePlayingIsKept) {
  const fs::path dir = fixtures::tempDir("settings-toggle");
  const std::string path = (dir / "settings.ini").string();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  shutdownKit();
  setHeadless(0);
  setVirtualTime(0);
  Settings file;
  file.scale = 2;
  runSettings = file;
  runSettings.fullscreen = 1; // --fullscreen
  setWindowed(0);
  ASSERT_EQ(initKit(), 0);
  keepSettingsIn(path, file);
  keepSettingsChanges();
  EXPECT_FALSE(fs::exists(path)) << "the command line's choice is not written";
  auto pressF11 = [] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    pumpMessages();
    keepSettingsChanges();
  };
  for (int expected : {0, 1}) {
    pressF11();
    ASSERT_EQ(isFullscreen(), expected);
    Settings back;
    ASSERT_EQ(readSettingsFile(path.c_str(), back, nullptr), 1);
    EXPECT_EQ(back.fullscreen, expected);
    EXPECT_EQ(back.scale, 2) << "the rest of the file stays";
  }
  keepSettingsIn("", Settings{});
  shutdownKit();
  fs::remove_all(dir);
}

// The window dragged to a size of the player's own is kept in settings.ini
// and opens at that size next time; a whole scale chosen on the Settings
// screen replaces it.
TEST(SettingsFile, TheWindowsDraggedSizeIsKept) {
  const fs::path dir = fixtures::tempDir("settings-resize");
  const std::string path = (dir / "settings.ini").string();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  shutdownKit();
  setHeadless(0);
  setVirtualTime(0);
  setWindowed(1);
  setWindowScale(1);
  setWindowSize(0, 0);
  runSettings = Settings{};
  ASSERT_EQ(initKit(), 0);
  keepSettingsIn(path, Settings{});
  auto drag = [](int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    e.window.data1 = w;
    e.window.data2 = h;
    SDL_PushEvent(&e);
    pumpMessages();
    keepSettingsChanges();
  };
  drag(1000, 700);
  Settings back;
  ASSERT_EQ(readSettingsFile(path.c_str(), back, nullptr), 1);
  EXPECT_EQ(back.windowWidth, 1000);
  EXPECT_EQ(back.windowHeight, 700);
  drag(640, 480); // the scale's own size: no size of its own
  Settings whole;
  ASSERT_EQ(readSettingsFile(path.c_str(), whole, nullptr), 1);
  EXPECT_EQ(whole.windowWidth, 0);
  EXPECT_EQ(fixtures::readFile(path).find("window_width"), std::string::npos);
  drag(900, 600);
  resizeWindow(2);
  keepSettingsChanges();
  Settings after;
  ASSERT_EQ(readSettingsFile(path.c_str(), after, nullptr), 1);
  EXPECT_EQ(after.windowWidth, 0) << "the chosen scale replaces the dragged size";
  keepSettingsIn("", Settings{});
  shutdownKit();
  // The next start opens at the kept size.
  setWindowSize(1000, 700);
  ASSERT_EQ(initKit(), 0);
  int w = 0, h = 0;
  windowSize(&w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 700);
  setWindowSize(0, 0);
  shutdownKit();
  fs::remove_all(dir);
}

// The built program from another folder: content from --data, saves and
// settings in the player's folder, a damaged settings.ini said once a line.
TEST_F(Launch, DamagedSettingsAreReportedAndLeftAsTheyAre) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const fs::path data = contentRoot();
  const std::string damaged = "scale=2\nzoom=3\nmusic_volume=loud\n";
  writeFile(xdg / "fennrow/settings.ini", damaged);
  launch::Run r = fennrow({"--data", data.string(), "--replay", script("1\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(launch::lineCount(r.err.substr(0, r.err.find("replay:"))), 2) << r.err;
  EXPECT_NE(r.err.find("settings.ini: line 2: unknown key \"zoom\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("settings.ini: line 3: music_volume=\"loud\""), std::string::npos) << r.err;
  EXPECT_EQ(fixtures::readFile(xdg / "fennrow/settings.ini"), damaged) << "nothing changed, nothing written";

  // A first start writes the defaults for the player to find.
  fs::remove_all(xdg / "fennrow");
  r = fennrow({"--data", data.string(), "--replay", script("1\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  Settings fresh;
  std::vector<std::string> problems;
  parseSettings(fixtures::readFile(xdg / "fennrow/settings.ini"), fresh, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_NE(fixtures::readFile(xdg / "fennrow/settings.ini").find("effect_volume=100"), std::string::npos);
}

// A content root with the saves of an older game: the player's folder takes
// them over once, says so once, and never overwrites a save of its own.
TEST_F(Launch, OldSavedataIsCopiedOnceAndNeverOverAPlayersSave) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const fs::path data = contentRoot();
  const std::string old = validSave(1234), keys(24, '\x10');
  writeFile(data / "savedata/save.sav", old);
  writeFile(data / "savedata/KEY.sav", keys);

  launch::Run first = fennrow({"--data", data.string(), "--replay", script("1\n")});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(fixtures::readFile(xdg / "fennrow/save.sav"), old);
  EXPECT_EQ(fixtures::readFile(xdg / "fennrow/KEY.sav"), keys);
  const std::string said = "copied save.sav, KEY.sav from ";
  EXPECT_NE(first.err.find(said), std::string::npos) << first.err;
  EXPECT_NE(first.err.find((xdg / "fennrow").string()), std::string::npos) << first.err;

  launch::Run second = fennrow({"--data", data.string(), "--replay", script("1\n")});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err.find(said), std::string::npos) << "said once: " << second.err;

  // The player's own save stays, whatever the old folder holds.
  const std::string mine = validSave(99);
  writeFile(xdg / "fennrow/save.sav", mine);
  writeFile(data / "savedata/save.sav", validSave(5));
  launch::Run third = fennrow({"--data", data.string(), "--replay", script("1\n")});
  EXPECT_EQ(third.err.find(said), std::string::npos);
  EXPECT_EQ(fixtures::readFile(xdg / "fennrow/save.sav"), mine);
  std::set<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(data / "savedata")) left.insert(e.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"save.sav", "KEY.sav"})) << "nothing of the runs written in the old folder";
}

// --save-dir puts everything there, made when missing, relative to where the
// game was started.
TEST_F(Launch, SaveDirHoldsTheSaveAndTheSettings) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const fs::path data = contentRoot();
  launch::Run r = fennrow({"--data", data.string(), "--save-dir", "my/saves", "--replay",
                           script(launch::NEW_GAME_TO_FIRST_SAVE)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fixtures::readFile(cwd / "my/saves/save.sav").size(), 1580u);
  EXPECT_TRUE(fs::exists(cwd / "my/saves/settings.ini"));
  EXPECT_TRUE(fs::is_empty(xdg));
  EXPECT_FALSE(fs::exists(data / "savedata"));
}

// Folders that cannot be had are named as they are, in a window as soon as
// the game starts rather than at the first save; an old save folder's file
// that cannot be copied is left where it is, and the start goes on.
TEST_F(Launch, FoldersAndOldSavesThatCannotBeHadAreNamed) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const fs::path data = contentRoot();
  writeFile(data / "savedata", "not a folder");
  writeFile(root / "xdg-file", "x");
  launch::Run r = launch::run(FENNROW, {"--data", data.string(), "--replay", script("1\n")}, cwd,
                              {"HOME=" + home.string(), "XDG_DATA_HOME=" + (root / "xdg-file").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("There is no data folder for the player (XDG_DATA_HOME (" + (root / "xdg-file").string() +
                       ") is a file, not a folder)"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("The save folder savedata cannot be made (a file stands at that name): the game cannot be saved."),
            std::string::npos)
      << r.err;
  EXPECT_EQ(fixtures::readFile(data / "savedata"), "not a folder");

  // An old save folder whose save is a folder: named, left alone; the key
  // file beside it still comes over.
  fs::remove(data / "savedata");
  fs::create_directories(data / "savedata/save.sav.bak/inside");
  writeFile(data / "savedata/save.sav", validSave(5));
  writeFile(data / "savedata/KEY.sav", std::string(24, '\x10'));
  fs::create_directories(data / "savedata/save.sav.bak/inside");
  r = fennrow({"--data", data.string(), "--replay", script("1\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("The old save folder's save.sav.bak is a folder, not a file, so it was not copied"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(fixtures::readFile(xdg / "fennrow/save.sav"), validSave(5));
  EXPECT_TRUE(fs::is_directory(data / "savedata/save.sav.bak/inside"));
  EXPECT_FALSE(fs::exists(xdg / "fennrow/save.sav.bak"));
}

// The window wears the content generator's icon, found beside the program
// in the build folder; a file that is not there leaves the window without.
TEST(WindowIcon, TheGeneratedIconIsPutOnTheWindow) {
  const std::string icon = programIconPath();
  ASSERT_NE(icon.find("icons/fennrow-128.png"), std::string::npos) << icon;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  shutdownKit();
  setHeadless(0);
  setVirtualTime(0);
  EXPECT_EQ(setWindowIconFile(icon.c_str()), 0);
  ASSERT_EQ(initKit(), 0);
  EXPECT_EQ(windowIconShown(), 1);
  const fs::path missing = fixtures::tempDir("icon-missing") / "none.png";
  EXPECT_EQ(setWindowIconFile(missing.c_str()), -1);
  EXPECT_EQ(windowIconShown(), 0);
  setWindowIconFile("");
  shutdownKit();
}

// The Settings screen played through the real program: the town's options,
// its third row, every setting changed; what changed is in settings.ini at
// once (the game is then quit by Escape, without saving), and the next start
// reads it back. The screen's picture is kept for a look.
TEST_F(Launch, SettingsChosenOnTheSettingsScreenAreKept) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const fs::path data = contentRoot();
  const fs::path shots = fs::path(FENNROW_BINARY_DIR) / "settings-shots";
  fs::create_directories(shots);
  const std::string tap = "\n1\n";
  std::string s = story::NEW_GAME_TO_TOWN;
  s += "1 down" + tap + "1 down" + tap + "1 down" + tap + "1 z\n30\n"; // the options slide in
  s += "shot " + (shots / "options-menu.png").string() + "\n";
  s += "1 down" + tap + "1 down" + tap + "1 z\n5\n";                    // Settings
  s += "1 left" + tap + "1 left" + tap;                                 // music 80 %
  s += "1 down" + tap + "1 left" + tap;                                 // effects 90 %
  s += "1 down" + tap + "1 z" + tap + "1 z" + tap;                      // fullscreen on and off again
  s += "1 down" + tap + "1 right" + tap + "1 right" + tap;              // window 3x
  s += "1 down" + tap + "1 z" + tap;                                    // whole pixels
  s += "1 down" + tap + "1 right" + tap + "1 right" + tap;              // text instant
  s += "1 down" + tap + "1 z" + tap;                                    // pause on
  s += "shot " + (shots / "settings-screen.png").string() + "\n";
  s += "1 x\n10\n1 esc\n2\n1 esc\n500\n";
  launch::Run r = fennrow({"--data", data.string(), "--replay", script(s)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(shots / "settings-screen.png"));
  Settings kept;
  ASSERT_EQ(readSettingsFile((xdg / "fennrow/settings.ini").c_str(), kept, nullptr), 1);
  EXPECT_EQ(kept.musicVolume, 80);
  EXPECT_EQ(kept.effectVolume, 90);
  EXPECT_EQ(kept.fullscreen, 0);
  EXPECT_EQ(kept.scale, 3);
  EXPECT_EQ(kept.integerScale, 1);
  EXPECT_EQ(kept.textSpeed, 3);
  EXPECT_EQ(kept.pauseOnFocusLoss, 1);
  EXPECT_FALSE(fs::exists(xdg / "fennrow/save.sav")) << "quitting by Escape saved nothing";

  // The next start reads them back: the title's Settings row shows them, and
  // looking without a change writes nothing.
  const std::string before = fixtures::readFile(xdg / "fennrow/settings.ini");
  const fs::path fromTitle = shots / "settings-from-title.png";
  r = fennrow({"--data", data.string(), "--replay",
               script(story::TO_TITLE_MENU + "1 up" + tap + "1 up" + tap + "1 z\n5\nshot " + fromTitle.string() +
                      "\n1 x\n5\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(fromTitle));
  EXPECT_EQ(fixtures::readFile(xdg / "fennrow/settings.ini"), before);
  EXPECT_NE(r.out.find("scene=0"), std::string::npos) << "back on the title: " << r.out;
}

// Saves taken from the browser: the one file of save.sav, KEY.sav and
// settings.ini, refused whole when any part of it is wrong.
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A save the game's own check takes: a new game's, with this much money.
std::string goodSave(int32_t money) {
  resetProgress();
  SaveData s = saveData;
  s.money = money;
  uint8_t bytes[1580];
  encodeSave(s, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

TEST(SaveTransfer, ThePackedFilesComeBackAndDamageIsRefused) {
  const std::vector<SaveTransferFile> files = {
      {"save.sav", bytesOf(goodSave(77))}, {"KEY.sav", bytesOf("keys\n")}, {"settings.ini", bytesOf("scale=2\n")}};
  const std::vector<uint8_t> packed = packSaveTransfer(files);
  std::vector<SaveTransferFile> back;
  std::string why;
  ASSERT_TRUE(unpackSaveTransfer(packed, back, &why)) << why;
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].name, files[i].name);
    EXPECT_EQ(back[i].bytes, files[i].bytes);
  }
  const std::string good(packed.begin(), packed.end());
  const std::string nonsense(1580, 'x');
  struct Case {
    std::string file, reason;
  } cases[] = {
      {"", "not a file of saves"},
      {"FENNROW SAVES 2\n", "not a file of saves"},
      {SAVE_TRANSFER_HEADER, "no saved game"},
      {good.substr(0, good.size() - 1), "cut short"},
      {good.substr(0, 40), "cut short"},
      {std::string(SAVE_TRANSFER_HEADER) + "save.sav 1580\n" + nonsense + "\n", "saved game is damaged"},
      {std::string(SAVE_TRANSFER_HEADER) + "../save.sav 3\nabc\n", "does not keep"},
      {std::string(SAVE_TRANSFER_HEADER) + "save.sav -5\n", "the size of save.sav"},
      {std::string(SAVE_TRANSFER_HEADER) + "save.sav 99999999\n", "the size of save.sav"},
      {good + "KEY.sav 1\nk\n", "KEY.sav twice"},
      {std::string(SAVE_TRANSFER_HEADER) + "save.sav 1580\n" + goodSave(1) + "X", "cut short"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(unpackSaveTransfer(bytesOf(c.file), back, &reason)) << c.reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason << " / wanted " << c.reason;
  }
}

// `fennrow --import FILE`: the files land in the save folder with the ones
// they replace kept as backups; a damaged file changes nothing and says why.
TEST_F(Launch, ImportTakesTheBrowsersSavesAndRefusesADamagedFile) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const fs::path data = contentRoot();
  const fs::path saves = root / "saves";
  writeFile(saves / "save.sav", goodSave(5));
  const std::vector<uint8_t> packed = packSaveTransfer(
      {{"save.sav", bytesOf(goodSave(1234))}, {"settings.ini", bytesOf("scale=3\n")}});
  writeFile(cwd / "from-browser.saves", std::string(packed.begin(), packed.end()));
  launch::Run r = fennrow({"--data", data.string(), "--save-dir", saves.string(), "--import", "from-browser.saves",
                           "--replay", script("1\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("imported the saves in " + (cwd / "from-browser.saves").string()), std::string::npos) << r.err;
  EXPECT_EQ(fixtures::readFile(saves / "save.sav"), goodSave(1234));
  EXPECT_EQ(fixtures::readFile(saves / "save.sav.bak"), goodSave(5));
  EXPECT_EQ(fixtures::readFile(saves / "settings.ini"), "scale=3\n");

  std::string damaged(packed.begin(), packed.end());
  damaged[std::strlen(SAVE_TRANSFER_HEADER) + std::strlen("save.sav 1580\n")] ^= 0x5A; // its magic number
  writeFile(cwd / "damaged.saves", damaged);
  r = fennrow({"--data", data.string(), "--save-dir", saves.string(), "--import", "damaged.saves", "--replay",
               script("1\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("were not imported: its saved game is damaged"), std::string::npos) << r.err;
  EXPECT_EQ(fixtures::readFile(saves / "save.sav"), goodSave(1234)) << "a refused file changes nothing";
  EXPECT_EQ(fixtures::readFile(saves / "save.sav.bak"), goodSave(5));

  // Into a folder with no save yet.
  const fs::path fresh = root / "fresh";
  r = fennrow({"--data", data.string(), "--save-dir", fresh.string(), "--import", "from-browser.saves", "--replay",
               script("1\n")});
  EXPECT_EQ(fixtures::readFile(fresh / "save.sav"), goodSave(1234)) << r.err;
  EXPECT_FALSE(fs::exists(fresh / "save.sav.bak"));

  r = fennrow({"--data", data.string(), "--save-dir", saves.string(), "--import", "missing.saves", "--replay",
               script("1\n")});
  EXPECT_NE(r.err.find("missing.saves were not imported: does not exist"), std::string::npos) << r.err;
  EXPECT_EQ(fixtures::readFile(saves / "save.sav"), goodSave(1234));
}

// The keymap in settings.ini: a round trip of every row of both presets and
// of a rebound row, the player's lines kept; damaged rows are said and left out.
TEST(SettingsFile, TheKeymapRoundTripsByName) {
  struct Case {
    const char* name;
    int preset;
    int row;
    std::vector<int> controls; // empty: the preset as it is
  } cases[] = {
      {"defaults", KEYMAP_DEFAULT, 0, {}},
      {"WASD", KEYMAP_WASD, 0, {}},
      {"decide on J and the pad's Y", KEYMAP_DEFAULT, 4, {SDL_SCANCODE_J, PAD_CONTROL + SDL_CONTROLLER_BUTTON_Y}},
      {"a row without pad buttons", KEYMAP_DEFAULT, 3, {SDL_SCANCODE_I}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setKeymapPreset(c.preset);
    if (!c.controls.empty()) setKeymapControls(c.row, c.controls);
    const KeymapSettings kept = currentKeymap();
    Settings two;
    two.scale = 2;
    const std::string text = formatSettings(two, "# mine\nscale=7\n[keys]\n# my keys\n", &kept);
    EXPECT_NE(text.find("# my keys\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("[keys]"), text.rfind("[keys]")) << "one [keys] section: " << text;
    EXPECT_LT(text.find("scale=2"), text.find("[keys]")) << "the main keys stay above the sections";
    setKeymapPreset(c.preset == KEYMAP_DEFAULT ? KEYMAP_WASD : KEYMAP_DEFAULT);
    Settings s;
    KeymapSettings read;
    std::vector<std::string> problems;
    parseSettings(text, s, problems, &read);
    EXPECT_TRUE(problems.empty()) << problems[0];
    applyKeymapSettings(read, problems);
    EXPECT_TRUE(problems.empty());
    for (int row = 0; row < KEYMAP_ROWS; ++row)
      for (int d = 0; d < KEYMAP_DEVICES; ++d) EXPECT_EQ(currentKeymap().controls[row][d], kept.controls[row][d]) << row;
    EXPECT_EQ(s.scale, 2);
  }
  setKeymapPreset(KEYMAP_DEFAULT);
  EXPECT_EQ(formatSettings(Settings{}, "", nullptr).find("[keys]"), std::string::npos) << "no keymap, no section";

  const std::string damaged =
      "[keys]\n"
      "up=I, Nokey\n"        // a name that names no key: the line is left out
      "button1=Escape\n"     // fixed
      "sideways=J\n"         // no such row
      "down=S\n"
      "[pad]\n"
      "button2=Return\n"     // a key's name is no pad button
      "button1=y\n"
      "[other]\n"
      "anything=1\n";
  Settings s;
  KeymapSettings read;
  std::vector<std::string> problems;
  parseSettings(damaged, s, problems, &read);
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_NE(problems[0].find("line 2: \"Nokey\" names no key"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("line 3: \"Escape\" cannot be bound"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("line 4: unknown row \"sideways\""), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("line 7: \"Return\" names no pad button"), std::string::npos) << problems[3];
  EXPECT_NE(problems[4].find("line 9: unknown section"), std::string::npos) << problems[4];
  applyKeymapSettings(read, problems);
  EXPECT_EQ(keymapControls(3), (std::vector<int>{SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, PAD_CONTROL + SDL_CONTROLLER_BUTTON_DPAD_UP}))
      << "up keeps its defaults";
  EXPECT_EQ(keymapControls(0), (std::vector<int>{SDL_SCANCODE_S, PAD_CONTROL + SDL_CONTROLLER_BUTTON_DPAD_DOWN}));
  EXPECT_EQ(keymapControls(4).back(), PAD_CONTROL + SDL_CONTROLLER_BUTTON_Y);
  // A row cancel uses, left by the file without anything, falls back to its
  // defaults; button 3, which no default action uses, may stay empty (its C
  // given to another row).
  problems.clear();
  read = KeymapSettings{};
  parseSettings("[keys]\nbutton2=\nbutton3=\nbutton6=C, D\n[pad]\nbutton2=\n", s, problems, &read);
  applyKeymapSettings(read, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "button2 has no key; its default keys are used");
  EXPECT_EQ(keymapControls(5), (std::vector<int>{SDL_SCANCODE_X, PAD_CONTROL + SDL_CONTROLLER_BUTTON_B}));
  EXPECT_TRUE(keymapControls(6).empty());
  EXPECT_EQ(keymapControls(9), (std::vector<int>{SDL_SCANCODE_C, SDL_SCANCODE_D}));
  setKeymapPreset(KEYMAP_DEFAULT);
}

// packs= is a top-level key: written beside a keymap it stands before the
// first section, whichever writer goes first, and a packs= line inside a
// section is that section's row, not the packs chosen.
TEST(SettingsFile, ThePacksLineAndTheKeymapSectionsRoundTripTogether) {
  setKeymapPreset(KEYMAP_WASD);
  setKeymapControls(3, {SDL_SCANCODE_I, PAD_CONTROL + SDL_CONTROLLER_BUTTON_Y});
  const KeymapSettings kept = currentKeymap();
  Settings two;
  two.scale = 2;
  const char* const starts[] = {
      "",
      "# mine\nscale=7\n",
      "# mine\nscale=7\n[keys]\n# my keys\nup=K\n[pad]\nup=dpup\n",
      "[keys]\nup=K\n[pad]\nup=dpup\n",
      "packs=old\nscale=7\n[keys]\nup=K\n[pad]\nup=dpup\n",
  };
  const std::vector<std::string> ids = {"challenge-floor", "ja"};
  auto onePacksLineOnTop = [](const std::string& text) {
    const size_t at = text.find("packs=");
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(at, text.rfind("packs=")) << "one packs= line: " << text;
    EXPECT_LT(at, text.find("[keys]")) << text;
    EXPECT_LT(at, text.find("[pad]")) << text;
  };
  for (const char* start : starts) {
    SCOPED_TRACE(start);
    // The keymap written first, then the packs; then both again.
    const std::string keysFirst = formatPacksSetting(formatSettings(two, start, &kept), ids);
    // The packs written first, then the keymap.
    const std::string packsFirst = formatSettings(two, formatPacksSetting(start, ids), &kept);
    for (const std::string& text : {keysFirst, packsFirst}) {
      SCOPED_TRACE(text);
      onePacksLineOnTop(text);
      std::vector<std::string> problems;
      EXPECT_EQ(parsePacksSetting(text, problems), ids);
      Settings s;
      KeymapSettings read;
      parseSettings(text, s, problems, &read);
      EXPECT_TRUE(problems.empty()) << problems[0];
      EXPECT_EQ(s.scale, 2);
      setKeymapPreset(KEYMAP_DEFAULT);
      applyKeymapSettings(read, problems);
      EXPECT_TRUE(problems.empty()) << problems[0];
      for (int row = 0; row < KEYMAP_ROWS; ++row)
        for (int d = 0; d < KEYMAP_DEVICES; ++d) EXPECT_EQ(currentKeymap().controls[row][d], kept.controls[row][d]) << row;
      // Written again, nothing moves; a new choice replaces the line in place.
      EXPECT_EQ(formatSettings(two, text, &kept), text);
      const std::string again = formatPacksSetting(text, {"ja"});
      onePacksLineOnTop(again);
      EXPECT_EQ(parsePacksSetting(again, problems), std::vector<std::string>{"ja"});
    }
  }
  // A packs= line under [pad] is the pad's unknown row, not the packs chosen,
  // and the packs writer leaves it to the player, putting its own on top.
  std::vector<std::string> problems;
  const std::string stray = "scale=2\n[keys]\nup=I\n[pad]\npacks=a\n";
  EXPECT_TRUE(parsePacksSetting(stray, problems).empty());
  Settings s;
  KeymapSettings read;
  parseSettings(stray, s, problems, &read);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("line 5: unknown row \"packs\""), std::string::npos) << problems[0];
  EXPECT_EQ(formatPacksSetting(stray, {"b"}), "scale=2\npacks=b\n[keys]\nup=I\n[pad]\npacks=a\n");

  // Through the files: the list's choice written into a settings.ini with a
  // keymap is read back as the packs, and the keymap's rows stay clean.
  fs::path dir = fixtures::tempDir("settings-packs-keys");
  const std::string path = (dir / "settings.ini").string();
  ASSERT_EQ(writeSettingsFile(path.c_str(), two, nullptr, &kept), 0);
  ASSERT_EQ(writePacksSetting(path.c_str(), ids, nullptr), 0);
  onePacksLineOnTop(fixtures::readFile(dir / "settings.ini"));
  EXPECT_EQ(readPacksSetting(path.c_str()), ids);
  problems.clear();
  parseSettings(fixtures::readFile(dir / "settings.ini"), s, problems, &read);
  EXPECT_TRUE(problems.empty()) << problems[0];
  fs::remove_all(dir);
  setKeymapPreset(KEYMAP_DEFAULT);
}

// Rebinding by replay: Settings from the title, "Keyboard and pad", Up
// given the key I; settings.ini keeps it by name, and the next start moves
// up with I.
TEST_F(Launch, AKeyReboundOnTheKeymapScreenIsKeptAndPlays) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const fs::path data = contentRoot();
  const fs::path shots = fs::path(FENNROW_BINARY_DIR) / "settings-shots";
  fs::create_directories(shots);
  const std::string tap = "\n1\n";
  std::string s = story::TO_TITLE_MENU + "1 up" + tap + "1 up" + tap + "1 z\n5\n"; // Settings
  for (int i = SETTINGS_MUSIC; i < SETTINGS_KEYMAP; ++i) s += "1 down" + tap; // Keyboard and pad
  s += "1 z\n5\nshot " + (shots / "keymap-screen.png").string() + "\n";
  for (int i = 0; i < 3; ++i) s += "1 down" + tap; // Up
  s += "1 z" + tap + "1 key:I" + tap;
  s += "shot " + (shots / "keymap-rebound.png").string() + "\n";
  s += "1 x" + tap + "1 x\n5\n1 esc\n2\n1 esc\n100\n";
  launch::Run r = fennrow({"--data", data.string(), "--replay", script(s)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(shots / "keymap-rebound.png"));
  const std::string ini = fixtures::readFile(xdg / "fennrow/settings.ini");
  EXPECT_NE(ini.find("[keys]\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nup=I\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[pad]\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nup=dpup\n"), std::string::npos) << ini;

  // I moves the title's cursor up twice, to Settings; the up arrow no longer does.
  r = fennrow({"--data", data.string(), "--replay",
               script(story::TO_TITLE_MENU + "1 key:I" + tap + "1 key:I" + tap + "1 z\n5\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene=10"), std::string::npos) << "I chose Settings: " << r.out;
  r = fennrow({"--data", data.string(), "--replay",
               script(story::TO_TITLE_MENU + "1 key:Up" + tap + "1 key:Up" + tap + "1 z\n5\n")});
  EXPECT_EQ(r.out.find("scene=10"), std::string::npos) << "the up arrow is unbound now: " << r.out;
}
