// Every file the game keeps or reads, made hostile one at a time: not
// readable by the player, a folder, a pipe, a link to elsewhere, a dangling
// link, endless, empty, cut short, random. The real program plays a short
// scene over each; every row says what the player is told and which files
// the scene itself may write, and no other file (nor anything a link points
// at) may change.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path FENNROW = fs::path(FENNROW_BINARY_DIR) / "fennrow";
const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
// The user the unreadable rows run as when the tests run as root, so that a
// file of root's with mode 0600 is one the game may not read.
constexpr int NOBODY = 65534;

enum Kind { UNREADABLE, FOLDER, FIFO, LINK_ELSEWHERE, DANGLING_LINK, ENDLESS, EMPTY, TRUNCATED, RANDOM };
const char* const KIND_NAMES[] = {"unreadable", "a folder", "a FIFO", "a link elsewhere", "a dangling link",
                                  "endless", "empty", "truncated", "random bytes"};

// The scenes played over each row.
enum Scene {
  START,    // the prologue to the title, nothing chosen
  CONTINUE, // Continue chosen on the title (the cursor on New Game, as when no save can be continued)
  SAVE,     // a game saved in the town: continued when the save is good, else a new one
  DUNGEON,  // the same game taken into the first dungeon (saved on the way)
};

struct Row {
  const char* file;  // below the save folder ("save/...") or the content root ("data/...")
  Kind kind;
  Scene scene;
  std::string told;  // what the player is told (a window's line on stderr); "" for nothing said
  const char* writes; // the files the scene itself writes, space-separated
  const char* absent = ""; // a file taken away first
};

// A save the game made itself (a new game saved in the town, its first
// windows seen), with the money changed to tell saves apart.
std::string playedSave;
std::string goodSave(int32_t money) {
  std::string s = playedSave;
  if (s.size() == 1580) std::memcpy(s.data() + 20, &money, 4);
  return s;
}

std::string defaultKeys() {
  const int32_t masks[6] = {16, 32, 256, 128, 1024, 2048};
  return std::string(reinterpret_cast<const char*>(masks), sizeof masks);
}

const std::string SETTINGS = "fullscreen=0\nscale=1\nmusic_volume=100\neffect_volume=100\nmute=0\n";

// Some bytes that no reader can take for its own.
std::string randomBytes(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 0x9E3779B9u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

void put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  fs::remove(p);
  std::ofstream(p, std::ios::binary) << bytes;
}

// Type and bytes of every entry below dir (links by their target, files by
// their inode as well), so that any change, to a file or to what a link
// points at, shows.
std::map<std::string, std::string> listing(const fs::path& dir) {
  std::map<std::string, std::string> rows;
  if (!fs::exists(dir)) return rows;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    std::string rel = p.lexically_relative(dir).string();
    std::error_code ec;
    fs::file_status st = fs::symlink_status(p, ec);
    if (fs::is_symlink(st)) rows[rel] = "link " + fs::read_symlink(p).string();
    else if (fs::is_directory(st)) rows[rel] = "folder";
    else if (fs::is_fifo(st)) rows[rel] = "fifo";
    else if (::access(p.c_str(), R_OK) != 0) rows[rel] = "unreadable";
    else {
      // The inode too: a file written anew is a new file even with the same bytes.
      struct stat st {};
      ::lstat(p.c_str(), &st);
      rows[rel] = "file " + std::to_string(st.st_ino) + " " + fixtures::readFile(p);
    }
  }
  return rows;
}

// Whether the other user can run the program and read the built content: a
// build in a folder closed to others (mktemp -d makes one) cannot be tried so.
bool otherUserCanPlay() {
  static int can = -1;
  if (can < 0) {
    const std::string cmd = "setpriv --reuid=" + std::to_string(NOBODY) + " --regid=" + std::to_string(NOBODY) +
                            " --clear-groups sh -c " +
                            launch::quoted("test -x " + launch::quoted(FENNROW.string()) + " && test -r " +
                                           launch::quoted((CONTENT / "resource.qpk").string())) +
                            " >/dev/null 2>&1";
    can = ::access("/usr/bin/setpriv", X_OK) == 0 && std::system(cmd.c_str()) == 0;
  }
  return can == 1;
}

class HostileFiles : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!playedSave.empty() || !fs::exists(CONTENT / "map/result.csv")) return;
    fs::path dir = fixtures::tempDir("hostile-first-save");
    fs::path data = dir / "data";
    fixtures::linkContentRoot(CONTENT, data);
    fs::create_directories(data / "savedata");
    fixtures::runReplay(data, story::NEW_GAME_TO_TOWN + story::SAVE_AND_QUIT);
    playedSave = fixtures::readFile(data / "savedata/save.sav");
    fs::remove_all(dir);
  }

  void SetUp() override {
    root = fixtures::tempDir(std::string("hostile-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    ::chmod(root.c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(root); }

  // Lays out a fresh run: the content linked, a good save, backup, key file
  // and settings, and a file outside both folders for links to point at.
  void layOut(const Row& row) {
    fs::remove_all(root / "run");
    run = root / "run";
    data = run / "data";
    saves = run / "save";
    outside = run / "outside";
    fixtures::linkContentRoot(CONTENT, data);
    put(saves / "save.sav", goodSave(4321));
    put(saves / "save.sav.bak", goodSave(1234));
    put(saves / "KEY.sav", defaultKeys());
    put(saves / "settings.ini", SETTINGS);
    put(outside / "target", goodFor(row.file));
    fs::create_directories(run / "home");
  }

  // What a file the game reads looks like when it is sound, for a link to it.
  std::string goodFor(const std::string& file) {
    if (file.find("save.sav") != std::string::npos) return goodSave(777);
    if (file.find("KEY.sav") != std::string::npos) return defaultKeys();
    if (file.find("settings.ini") != std::string::npos) return SETTINGS;
    fs::path p = CONTENT / file.substr(5);
    return fs::exists(p) ? fixtures::readFile(p) : std::string("x");
  }

  fs::path pathOf(const std::string& file) { return run / file; }

  // Makes the row's file hostile. False when this machine cannot make it so.
  bool damage(const Row& row) {
    const fs::path p = pathOf(row.file);
    const std::string good = fs::exists(p) ? fixtures::readFile(p) : goodFor(row.file);
    fs::remove_all(p);
    fs::create_directories(p.parent_path());
    switch (row.kind) {
    case UNREADABLE:
      put(p, good);
      ::chmod(p.c_str(), 0600);
      return true;
    case FOLDER: fs::create_directories(p / "inside"); return true;
    case FIFO: return ::mkfifo(p.c_str(), 0644) == 0;
    case LINK_ELSEWHERE: fs::create_symlink(outside / "target", p); return true;
    case DANGLING_LINK: fs::create_symlink(outside / "gone", p); return true;
    case ENDLESS: fs::create_symlink("/dev/zero", p); return true;
    case EMPTY: put(p, ""); return true;
    case TRUNCATED: put(p, good.substr(0, good.size() / 3 + 1)); return true;
    case RANDOM: put(p, randomBytes(good.empty() ? 64 : good.size())); return true;
    }
    return false;
  }

  std::string script(const Row& row, bool saveGood) {
    using namespace story;
    const std::string close = "1 z\n1\n";
    switch (row.scene) {
    case START: return TO_TITLE_MENU + "10\n";
    case CONTINUE: return TO_TITLE_MENU + "1 down\n1\n1 z\n20\n" + close + "20\n";
    case SAVE: return (saveGood ? CONTINUE_TO_TOWN : NEW_GAME_TO_TOWN) + SAVE_AND_QUIT + close + "20\n";
    case DUNGEON: return (saveGood ? CONTINUE_TO_TOWN : NEW_GAME_TO_TOWN) + toDungeon() + "60\n" + close + "20\n";
    }
    return "";
  }

  // Runs the program over the row's files; as another user for an unreadable
  // row when the tests run as root.
  launch::Run play(const Row& row, bool saveGood) {
    const fs::path scriptFile = run / "script.txt";
    std::ofstream(scriptFile) << script(row, saveGood);
    std::string cmd = "cd " + launch::quoted(run.string()) + " && ";
    if (row.kind == UNREADABLE && ::geteuid() == 0) {
      // Everything of the run is the other user's but the file under test.
      std::string chown = "chown -R -h " + std::to_string(NOBODY) + ":" + std::to_string(NOBODY) + " " +
                          launch::quoted(run.string()) + " && chown 0:0 " + launch::quoted(pathOf(row.file).string());
      EXPECT_EQ(std::system(chown.c_str()), 0);
      cmd += "setpriv --reuid=" + std::to_string(NOBODY) + " --regid=" + std::to_string(NOBODY) + " --clear-groups ";
    }
    cmd += "env -u XDG_DATA_HOME HOME=" + launch::quoted((run / "home").string()) + " timeout -k 5 120 " +
           launch::quoted(FENNROW.string()) + " --data " + launch::quoted(data.string()) + " --save-dir " +
           launch::quoted(saves.string()) + " --mute --replay " + launch::quoted(scriptFile.string()) + " >" +
           launch::quoted((root / "out").string()) + " 2>" + launch::quoted((root / "err").string()) + " </dev/null";
    launch::Run r;
    int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1000;
    r.out = fixtures::readFile(root / "out");
    r.err = fixtures::readFile(root / "err");
    return r;
  }

  // Plays each row; counts the rows in which a file other than the one under
  // test and those the scene writes changed.
  void playRows(const std::vector<Row>& rows) {
    ASSERT_EQ(playedSave.size(), 1580u) << "the game made no save to start from";
    int changedElsewhere = 0, played = 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.file) + " as " + KIND_NAMES[row.kind]);
      layOut(row);
      if (row.kind == UNREADABLE && ::geteuid() == 0 && !otherUserCanPlay()) {
        std::printf("skipped: %s unreadable: no other user can run %s on %s here (no setpriv, or a folder on "
                    "the way is closed to others)\n",
                    row.file, FENNROW.c_str(), CONTENT.c_str());
        continue;
      }
      if (*row.absent) fs::remove(pathOf(row.absent));
      ASSERT_TRUE(damage(row));
      const bool saveGood =
          (std::string(row.file) != "save/save.sav" || row.kind == LINK_ELSEWHERE) && std::string(row.absent) != "save/save.sav";
      std::map<std::string, std::string> before = listing(run);
      launch::Run r = play(row, saveGood);
      std::map<std::string, std::string> after = listing(run);
      // A run ends by its script (status 0), by a refusal it names (1), or
      // is refused at the command line (2): never by a crash, a hang
      // (timeout's 124) or a signal.
      EXPECT_TRUE(r.status >= 0 && r.status <= 2) << "status " << r.status << "\n" << r.err;
      if (!row.told.empty()) EXPECT_NE(r.err.find(row.told), std::string::npos) << "told:\n" << r.err;
      std::set<std::string> mayChange = {pathOf(row.file).lexically_relative(run).string(), "script.txt"};
      std::istringstream writes(row.writes);
      for (std::string w; writes >> w;) mayChange.insert(w);
      bool elsewhere = false;
      for (const auto& [name, was] : before) {
        if (mayChange.count(name) || name.rfind(std::string(row.file) + "/", 0) == 0) continue;
        auto now = after.find(name);
        if (now == after.end() || now->second != was) {
          ADD_FAILURE() << name << " changed: " << was.substr(0, 30) << " -> " << (now == after.end() ? std::string("gone") : now->second.substr(0, 30));
          elsewhere = true;
        }
      }
      for (const auto& [name, now] : after)
        if (!before.count(name) && !mayChange.count(name)) {
          ADD_FAILURE() << name << " appeared";
          elsewhere = true;
        }
      changedElsewhere += elsewhere;
      ++played;
      std::istringstream written(row.writes);
      for (std::string w; written >> w;)
        EXPECT_TRUE(after.count(w) && (!before.count(w) || before[w] != after[w])) << w << " was not written\n" << r.err;
      std::printf("| %-22s | %-16s | %s\n", row.file, KIND_NAMES[row.kind],
                  row.told.empty() ? "(nothing said)" : row.told.c_str());
    }
    std::printf("rows in which another file changed: %d of %d played (%zu rows)\n", changedElsewhere, played,
                rows.size());
    EXPECT_EQ(changedElsewhere, 0);
  }

  fs::path root, run, data, saves, outside;
};

} // namespace

// The save and its backup: an unreadable one is neither continued from nor
// written over; a damaged one is replaced by the next save, its good backup
// kept; a link is followed for reading and replaced, never written through.
TEST_F(HostileFiles, TheSaveAndItsBackup) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const char* refusedSave = "and saving would replace it. Your previous save is kept.";
  playRows({
      {"save/save.sav", UNREADABLE, SAVE, "save.sav cannot be read: permission denied, and saving would replace it", ""},
      {"save/save.sav", FOLDER, SAVE, "save.sav is a folder, not a file, and saving would replace it", ""},
      {"save/save.sav", FIFO, SAVE, "save.sav is not a regular file (a pipe, socket or device), and saving", ""},
      {"save/save.sav", ENDLESS, SAVE, refusedSave, ""},
      {"save/save.sav", LINK_ELSEWHERE, SAVE, "", "save/save.sav.bak"},
      {"save/save.sav", DANGLING_LINK, SAVE, "", ""},
      {"save/save.sav", EMPTY, SAVE, "", ""},
      {"save/save.sav", TRUNCATED, SAVE, "", ""},
      {"save/save.sav", RANDOM, SAVE, "", ""},
      {"save/save.sav", UNREADABLE, CONTINUE, "The save cannot be read. Continue from the backup? [Yes/No]", ""},
      {"save/save.sav", FOLDER, CONTINUE, "The save cannot be read. Continue from the backup? [Yes/No]", ""},
      {"save/save.sav.bak", UNREADABLE, SAVE, "", "save/save.sav"},
      {"save/save.sav.bak", FOLDER, SAVE,
       "Your save was not replaced: the backup " , "save/save.sav"},
      {"save/save.sav.bak", FIFO, SAVE, "", "save/save.sav"},
      {"save/save.sav.bak", LINK_ELSEWHERE, SAVE, "", "save/save.sav"},
      {"save/save.sav.tmp", LINK_ELSEWHERE, SAVE, "", "save/save.sav save/save.sav.bak"},
      {"save/save.sav.tmp", DANGLING_LINK, SAVE, "", "save/save.sav save/save.sav.bak"},
      {"save/save.sav.tmp", FIFO, SAVE, "", "save/save.sav save/save.sav.bak"},
      {"save/save.sav.tmp", FOLDER, SAVE, "The game could not be saved: ", ""},
      {"save/save.sav.bak.tmp", LINK_ELSEWHERE, SAVE, "", "save/save.sav save/save.sav.bak"},
      {"save/save.sav.bak.tmp", EMPTY, SAVE, "", "save/save.sav save/save.sav.bak"},
      {"save/save.sav.bak.tmp", FOLDER, SAVE, "Your save was not replaced: the backup ", "save/save.sav"},
  });
}

// With the save gone, Continue falls back on the backup: a backup that is
// there but wrong is named, and nothing is continued or written.
TEST_F(HostileFiles, ContinueFromABackupThatIsThereButWrong) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  std::vector<Row> rows;
  const std::pair<Kind, const char*> kinds[] = {
      {UNREADABLE, "save.sav.bak cannot be read: permission denied."},
      {FOLDER, "save.sav.bak is a folder, not a file."},
      {FIFO, "save.sav.bak is not a regular file (a pipe, socket or device)."},
      {ENDLESS, "save.sav.bak is not a regular file"},
      {DANGLING_LINK, "There is no saved game to continue yet."},
      {EMPTY, "save.sav.bak is damaged too"},
      {TRUNCATED, "save.sav.bak is damaged too"},
      {RANDOM, "save.sav.bak is damaged too"},
  };
  for (const auto& [kind, told] : kinds) rows.push_back({"save/save.sav.bak", kind, CONTINUE, told, "", "save/save.sav"});
  rows.push_back({"save/save.sav.bak", LINK_ELSEWHERE, CONTINUE, "The save is missing. Continue from the backup? [Yes/No]",
                  "", "save/save.sav"});
  playRows(rows);
}

// The key file: one that cannot be read, or would leave the menus without a
// way to decide or go back, gives way to the default keys, and says so.
TEST_F(HostileFiles, TheKeyFile) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  const char* defaults = ". The default keys are used.";
  playRows({
      {"save/KEY.sav", UNREADABLE, START, "KEY.sav cannot be read: permission denied. The default keys are used.", ""},
      {"save/KEY.sav", FOLDER, START, "KEY.sav is a folder, not a file. The default keys are used.", ""},
      {"save/KEY.sav", FIFO, START, "KEY.sav is not a regular file (a pipe, socket or device). The default keys", ""},
      {"save/KEY.sav", ENDLESS, START, "KEY.sav is not a regular file", ""},
      {"save/KEY.sav", LINK_ELSEWHERE, START, "", ""},
      {"save/KEY.sav", DANGLING_LINK, START, "", ""},
      {"save/KEY.sav", EMPTY, START, "", ""},
      {"save/KEY.sav", TRUNCATED, START, "", ""},
      {"save/KEY.sav", RANDOM, START, defaults, ""},
  });
}

// settings.ini: what cannot be read is reported and never written over; the
// first start's file goes through a link's place, never through the link.
TEST_F(HostileFiles, TheSettingsFile) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  playRows({
      {"save/settings.ini", UNREADABLE, START, "settings.ini cannot be read: permission denied; the default settings are used.", ""},
      {"save/settings.ini", FOLDER, START, "settings.ini is a folder, not a file; the default settings are used.", ""},
      {"save/settings.ini", FIFO, START, "settings.ini is not a regular file (a pipe, socket or device); the default", ""},
      {"save/settings.ini", ENDLESS, START, "settings.ini is not a regular file", ""},
      {"save/settings.ini", LINK_ELSEWHERE, START, "", ""},
      {"save/settings.ini", DANGLING_LINK, START, "", ""},
      {"save/settings.ini", EMPTY, START, "", ""},
      {"save/settings.ini", TRUNCATED, START, "settings.ini: line 3: \"m\" is not key=value; ignored", ""},
      {"save/settings.ini", RANDOM, START, "settings.ini: line 1: ", ""},
      {"save/settings.ini.tmp", LINK_ELSEWHERE, START, "", "save/settings.ini", "save/settings.ini"},
      {"save/settings.ini.tmp", FOLDER, START, "The settings cannot be kept: could not write", "", "save/settings.ini"},
  });
}

// The content: the land tables and the resource archive are checked at
// start, a floor when the expedition loads it. Each refusal names the file
// and stops before anything is lost (the departure save is already written);
// a link to a good copy plays on.
TEST_F(HostileFiles, TheContentFiles) {
  if (!fs::exists(CONTENT / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  std::vector<Row> rows;
  const Kind kinds[] = {UNREADABLE, FOLDER, FIFO, LINK_ELSEWHERE, DANGLING_LINK, ENDLESS, EMPTY, TRUNCATED, RANDOM};
  const char* const denied = "cannot be read: permission denied";
  const char* const folder = "is a folder, not a file";
  const char* const pipe = "is not a regular file (a pipe, socket or device)";
  const std::pair<const char*, const char*> lands[] = {{"data/map/result.csv", "result.csv"},
                                                       {"data/map/result2.csv", "result2.csv"}};
  for (const auto& [file, land] : lands) {
    const std::string name = std::string("map//") + land, at = name + " ";
    for (Kind k : kinds) {
      std::string told;
      switch (k) {
      case UNREADABLE: told = at + denied; break;
      case FOLDER: told = at + folder; break;
      case FIFO: case ENDLESS: told = at + pipe; break;
      // The first land table is what marks a content root.
      case DANGLING_LINK: told = std::string(land) == "result.csv" ? "no game content there" : at + "does not exist"; break;
      case EMPTY: told = at + "is empty; the land needs 11 rows"; break;
      case TRUNCATED: case RANDOM: told = name + ":"; break;
      case LINK_ELSEWHERE: break;
      }
      rows.push_back({file, k, START, told, ""});
    }
  }
  const char* const archive = "The game's pictures and sounds cannot be read: ";
  const Row more[] = {
      {"data/resource.qpk", UNREADABLE, START, "cannot be read: resource.qpk cannot be read: permission denied", ""},
      {"data/resource.qpk", FOLDER, START, "cannot be read: resource.qpk is a folder, not a file", ""},
      {"data/resource.qpk", FIFO, START, "cannot be read: resource.qpk is not a regular file", ""},
      {"data/resource.qpk", ENDLESS, START, "cannot be read: resource.qpk is not a regular file", ""},
      {"data/resource.qpk", DANGLING_LINK, START, "no game content there (map/result.csv with resource.qpk or resource/)", ""},
      {"data/resource.qpk", LINK_ELSEWHERE, START, "", ""},
      {"data/resource.qpk", EMPTY, START, archive, ""},
      {"data/resource.qpk", TRUNCATED, START, archive, ""},
      {"data/resource.qpk", RANDOM, START, archive, ""},
      {"data/map/map0-0.csv", UNREADABLE, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", FOLDER, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", FIFO, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", ENDLESS, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", DANGLING_LINK, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", LINK_ELSEWHERE, DUNGEON, "", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", EMPTY, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", TRUNCATED, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/map0-0.csv", RANDOM, DUNGEON, "map//map0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/backmap0-0.csv", FOLDER, DUNGEON, "map//backmap0-0.csv", "save/save.sav save/save.sav.bak"},
      {"data/map/backmap0-0.csv", EMPTY, DUNGEON, "map//backmap0-0.csv", "save/save.sav save/save.sav.bak"},
  };
  rows.insert(rows.end(), std::begin(more), std::end(more));
  playRows(rows);
}
