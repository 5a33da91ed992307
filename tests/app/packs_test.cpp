// Packs over the default content: the example pack's floor and sign are the
// ones the game loads and shows with it on, the base's with it off; a pack
// the game cannot play is refused, named with its file and the reason, on
// screen and on stderr, and the game plays on without it; the save says which
// packs it was made with.
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include "app/launch.h"
#include "app/packs.h"
#include "archive/archive.h"
#include "archive/pack_archive.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "run_program.h"
#include "save/save_packs.h"
#include "script/conversation.h"
#include "script/script_file.h"
#include "support/fixtures.h"
#include "support/pictures.h"
#include "support/story_runner.h"
#include "ui/player_settings.h"

namespace fs = std::filesystem;

namespace {

// The message window's night-blue panel, where a window stands at (64, 240).
constexpr uint32_t MESSAGE_PANEL = 0x161E3E;

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path EXAMPLE = CONTENT / "packs/challenge-floor";
const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "packs-shots";
const fs::path FENNROW = fs::path(FENNROW_BINARY_DIR) / "fennrow";

// Where the example pack differs from the base on the first floor: needles
// in the first hall; the sign stays where it was.
constexpr int NEEDLE_ROW = 50, NEEDLE_COL = 17, SIGN_ROW = 55, SIGN_COL = 24;

void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

const char* const GOOD_INI = "id=%s\nname=Pack %s\nversion=1.0\ngame=1.0\n";
std::string iniFor(const std::string& id) {
  char text[256];
  std::snprintf(text, sizeof text, GOOD_INI, id.c_str(), id.c_str());
  return text;
}

// The first script line that holds text, read through the loader the game uses.
std::string scriptHolding(int kind, const std::string& text) {
  if (!loadScript(kind)) return "(no script)";
  for (int i = 0; i < scriptBuffer.lineCount; ++i)
    if (std::strstr(scriptLine(i), text.c_str())) return scriptLine(i);
  return "";
}

// A content root of links to the default content, with a packs/ folder of
// its own; the test runs inside it as the game does.
class PacksTest : public testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(EXAMPLE / "pack.ini")) GTEST_SKIP() << "the default content and its example pack are not built";
    root = fixtures::tempDir(std::string("packs-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fixtures::linkContentRoot(CONTENT, data);
    fs::remove(data / "packs");
    fs::create_directories(data / "packs");
    fs::create_symlink(EXAMPLE, data / "packs/challenge-floor");
    previous = fs::current_path();
    fs::current_path(data);
    setArchiveExtension("qpk");
    setArchiveKey(archiveKeySetting());
    installPackArchiveReader();
    startupNotices.clear();
    packFolders = {"packs"};
  }
  void TearDown() override {
    if (root.empty()) return;
    fs::current_path(previous);
    setContentStack({});
    packsAsked.clear();
    packFolders = {"packs"};
    foundPacks.clear();
    startupNotices.clear();
    packsInPlay.clear();
    packChoices = PackChoices{};
    closeUnusedArchives();
    fs::remove_all(root);
  }
  void turnOn(const std::vector<std::string>& ids) {
    packsAsked = ids;
    findPacks();
    turnOnPacks();
  }
  fs::path root, data, previous;
};

std::string allNotices() {
  std::string all;
  for (const std::string& n : startupNotices) all += n + "\n---\n";
  return all;
}

} // namespace

TEST_F(PacksTest, TheExamplePackOnGivesItsFloorAndSignAndOffTheBases) {
  struct Case {
    bool on;
    int32_t needleCell;  // the code the first floor holds where the pack put needles
    const char* sign;    // the sign's heading
    const char* inPlay;  // save.packs' record
  } cases[] = {
      {true, TILE_NEEDLES, "Fresh paint", "challenge-floor 1.0\n"},
      {false, TILE_FLOOR, "Old signpost", ""},
  };
  FloorGrid secondFloor[2];
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.on ? "on" : "off");
    turnOn(c.on ? std::vector<std::string>{"challenge-floor"} : std::vector<std::string>{});
    EXPECT_TRUE(startupNotices.empty()) << allNotices();
    EXPECT_EQ(contentStack().size(), c.on ? 1u : 0u);
    ASSERT_EQ(packChoices.rows.size(), 1u) << "the list shows the pack either way";
    EXPECT_EQ(packChoices.rows[0].on, c.on ? 1 : 0);
    EXPECT_EQ(packChoices.rows[0].name, "A challenge floor");
    EXPECT_EQ(packsInPlay, c.inPlay);

    loadMaps(0);
    loadBackMaps(0);
    EXPECT_EQ(dungeonMap.floors[0][NEEDLE_ROW][NEEDLE_COL].code, c.needleCell);
    EXPECT_EQ(dungeonMap.floors[0][SIGN_ROW][SIGN_COL].code, TILE_INSCRIPTION);
    std::memcpy(secondFloor[i], dungeonMap.floors[1], sizeof(FloorGrid));
    EXPECT_EQ(contentFileShownAs("map//map0-0.csv"),
              c.on ? "packs/challenge-floor/map/map0-0.csv" : "map//map0-0.csv");

    // The first floor's sign reads telop 0.
    telopNumber = 0;
    EXPECT_NE(scriptHolding(SCRIPT_TELOP, c.sign), "") << "the sign is " << scriptLine(0);
    releaseScript();
  }
  EXPECT_EQ(std::memcmp(secondFloor[0], secondFloor[1], sizeof(FloorGrid)), 0)
      << "the floors the pack does not hold are the base's";
}

TEST_F(PacksTest, APackTheGameCannotPlayIsRefusedNamingItsFileAndTheRestPlay) {
  const fs::path packs = data / "packs";
  const fs::path player = root / "player-packs"; // the player's data folder's packs/
  put(packs / "no-ini/map/map0-0.csv", "0\n");
  put(packs / "garbage/pack.ini", "\x01\x02\x03 this is no pack.ini\n");
  put(packs / "future/pack.ini", "id=future\nname=From the future\nversion=1.0\ngame=2.0\n");
  put(packs / "broken-floor/pack.ini", iniFor("broken-floor"));
  put(packs / "broken-floor/map/map0-0.csv", "1,2,3\n");
  put(packs / "link-out/pack.ini", iniFor("link-out"));
  put(root / "secret.csv", "not the pack's\n");
  fs::create_directories(packs / "link-out/map");
  fs::create_symlink(root / "secret.csv", packs / "link-out/map/map0-0.csv");
  put(packs / "renamed/pack.ini", iniFor("something-else"));
  std::ofstream(packs / "damaged.qpk", std::ios::binary) << std::string(3000, 'x');
  fs::create_directories(player);
  fs::create_symlink(EXAMPLE, player / "challenge-floor");
  packFolders = {"packs", player.string()};

  struct Case {
    const char* id;      // as asked for
    std::string file;    // the file the notice names
    const char* reason;  // what it says of it
  } cases[] = {
      {"no-ini", "packs/no-ini/pack.ini", "does not exist"},
      {"garbage", "packs/garbage/pack.ini", "line 1"},
      {"future", "packs/future/pack.ini", "needs game version 2.0"},
      {"broken-floor", "packs/broken-floor/map/map0-0.csv", "3 of 3,600 values"},
      {"link-out", "packs/link-out/map/map0-0.csv", "leads out of the pack"},
      {"renamed", "packs/renamed/pack.ini", "the pack is named renamed"},
      {"damaged", "packs/damaged.qpk", "not an archive"},
      {"challenge-floor", player.string() + "/challenge-floor", "is taken by packs/challenge-floor"},
  };
  std::vector<std::string> asked = {"challenge-floor"};
  for (const Case& c : cases) asked.push_back(c.id);
  turnOn(asked);

  const std::string notices = allNotices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    bool told = false;
    for (const std::string& n : startupNotices)
      told = told || (n.find(c.file) != std::string::npos && n.find(c.reason) != std::string::npos &&
                      n.find("refused") != std::string::npos);
    EXPECT_TRUE(told) << notices;
  }
  EXPECT_EQ(startupNotices.size(), std::size(cases)) << notices;
  // The good pack plays, and nothing of the refused ones is read.
  ASSERT_EQ(contentStack().size(), 1u);
  EXPECT_EQ(contentStack()[0].info.id, "challenge-floor");
  EXPECT_EQ(resolveContentName("map//map0-0.csv").path, "packs/challenge-floor/map/map0-0.csv");
  int refusedRows = 0;
  for (const PackRow& r : packChoices.rows) refusedRows += !r.refusal.empty();
  EXPECT_EQ(refusedRows, int(std::size(cases))) << "the Packs list shows each refused pack with its reason";
}

// The whole program: the refusal in a window at start and on stderr, then
// the game as it plays without the pack; with the example pack the first
// floor shows its needles and its sign reads the pack's text, and the save
// made on the way says so. The shots stay in the build folder's packs-shots/.
TEST_F(PacksTest, TheGameShowsTheRefusalAndPlaysTheExamplePackOnAndOff) {
  put(data / "packs/broken-floor/pack.ini", iniFor("broken-floor"));
  put(data / "packs/broken-floor/map/map0-0.csv", "1,2,3\n");
  fs::remove_all(SHOTS);
  fs::create_directories(SHOTS);
  const fs::path cwd = root / "cwd";
  fs::create_directories(cwd);
  const std::string refusalShot = (SHOTS / "refused.png").string();
  put(root / "refused.txt", "3\nshot " + refusalShot + "\n1 z\n1\n" + story::TO_TITLE_MENU);
  launch::Run r = launch::run(FENNROW, {"--data", data.string(), "--pack", "broken-floor", "--replay", (root / "refused.txt").string()},
                  cwd, {"XDG_DATA_HOME=" + (root / "xdg").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("the pack Pack broken-floor (" + (data / "packs/broken-floor").string() + ") is refused"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("packs/broken-floor/map/map0-0.csv:1:4: the file ends after 3 of 3,600 values"), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("scene=0"), std::string::npos) << "the title plays on: " << r.out;
  const pictures::Picture refused = pictures::readPng(refusalShot);
  ASSERT_FALSE(refused.argb.empty());
  EXPECT_EQ(refused.at(64, 240) & 0xffffff, MESSAGE_PANEL) << "the message window is on screen";

  // Into the first dungeon, to the sign, with the pack on and off.
  const std::string toSign = story::NEW_GAME_TO_TOWN + story::toDungeon() + story::ARRIVAL +
                             "shot " + (SHOTS / "%s-arrival.png").string() + "\n16 down\n40 right\n2 z\n300\nshot " +
                             (SHOTS / "%s-sign.png").string() + "\n60 x\n30\n";
  auto script = [&toSign](const std::string& name) {
    std::string s = toSign;
    for (size_t at; (at = s.find("%s")) != std::string::npos;) s.replace(at, 2, name);
    return s;
  };
  fs::remove_all(data / "packs/broken-floor");
  fixtures::ReplayResult on = fixtures::runReplay(data, script("on"), 1, "--pack challenge-floor");
  ASSERT_EQ(on.status, 0) << on.errors;
  EXPECT_EQ(fixtures::readFile(data / "savedata/save.packs"), "challenge-floor 1.0\n");
  // Continue on that save with the pack off: the question is on screen.
  const fs::path question = SHOTS / "continue-question.png";
  fixtures::ReplayResult asked =
      fixtures::runReplay(data, story::TO_TITLE_MENU + "1 z\n5\nshot " + question.string() + "\n");
  const pictures::Picture q = pictures::readPng(question);
  ASSERT_FALSE(q.argb.empty()) << asked.errors;
  EXPECT_EQ(q.at(64, 240) & 0xffffff, MESSAGE_PANEL) << "the question's window is on screen";
  fs::remove_all(data / "savedata");
  fixtures::ReplayResult off = fixtures::runReplay(data, script("off"), 1);
  ASSERT_EQ(off.status, 0) << off.errors;
  EXPECT_FALSE(fs::exists(data / "savedata/save.packs")) << "no pack on, no save.packs";
  fs::remove_all(data / "savedata");
  // A root with no packs/ at all plays exactly as one whose packs are off.
  fs::remove_all(data / "packs");
  fixtures::ReplayResult none = fixtures::runReplay(data, script("none"), 1);
  ASSERT_EQ(none.status, 0) << none.errors;

  for (const char* shot : {"arrival", "sign"}) {
    SCOPED_TRACE(shot);
    const std::string a = fixtures::readFile(SHOTS / ("on-" + std::string(shot) + ".png"));
    const std::string b = fixtures::readFile(SHOTS / ("off-" + std::string(shot) + ".png"));
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b) << "the pack's floor and sign are not the base's";
    EXPECT_EQ(b, fixtures::readFile(SHOTS / ("none-" + std::string(shot) + ".png")));
  }
  // The sign's window: the same place, other words.
  const pictures::Picture onSign = pictures::readPng(SHOTS / "on-sign.png");
  const pictures::Picture offSign = pictures::readPng(SHOTS / "off-sign.png");
  int textDiffers = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (onSign.at(x, y) == offSign.at(x, y)) continue;
      if (y >= 345 && y < 440 && x >= 60) ++textDiffers;
    }
  EXPECT_GT(textDiffers, 500) << "the pack's words in the sign's window";
}
