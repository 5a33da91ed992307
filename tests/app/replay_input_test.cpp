// What the replay runner (fennrow-replay --input) and the game (fennrow
// --replay) take as a script and a seed: a script that is no file, one that
// never ends, a count of reads that does not fit and a seed that is no
// number are refused before the game starts, with one line that says why.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/replay.h"
#include "app/replay_script.h"
#include "platform/platform.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path FENNROW = fs::path(FENNROW_BINARY_DIR) / "fennrow";
const fs::path REPLAY = fs::path(FENNROW_BINARY_DIR) / "fennrow-replay";

class ReplayInput : public testing::Test {
protected:
  void SetUp() override {
    root = fixtures::tempDir(std::string("replay-input-") +
                             testing::UnitTest::GetInstance()->current_test_info()->name());
    data = root / "data";
    fixtures::writeLandTables(data);
    for (const char* d : {"cwd", "home", "xdg"}) fs::create_directories(root / d);
  }
  void TearDown() override { fs::remove_all(root); }
  // Under `timeout`: a reader that waits on a pipe or reads for ever fails
  // the case instead of holding the test.
  launch::Run runner(const std::vector<std::string>& args) {
    std::vector<std::string> all{"20", REPLAY.string(), "--data", data.string()};
    all.insert(all.end(), args.begin(), args.end());
    return launch::run("timeout", all, root / "cwd", {});
  }
  launch::Run game(const std::vector<std::string>& args) {
    std::vector<std::string> all{"20", FENNROW.string(), "--data", data.string()};
    all.insert(all.end(), args.begin(), args.end());
    return launch::run("timeout", all, root / "cwd",
                       {"HOME=" + (root / "home").string(), "XDG_DATA_HOME=" + (root / "xdg").string()});
  }
  std::string script(const std::string& text) {
    const fs::path p = root / "script.txt";
    std::ofstream(p) << text;
    return p.string();
  }
  fs::path root, data;
};

} // namespace

// A folder, a pipe nobody writes to, a device that never ends, nothing at
// all, and a file past the cap: both programs name the script and what it
// is, on one line, with status 2, and the game does not start.
TEST_F(ReplayInput, AScriptThatIsNoFileIsRefusedWithOneLine) {
  const fs::path folder = root / "a-folder", fifo = root / "a-pipe", big = root / "big.txt";
  fs::create_directories(folder);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(big) << "1\n";
  fs::resize_file(big, (64u << 20) + 1);
  struct Case {
    std::string path, reason;
  } cases[] = {
      {folder.string(), "is a folder, not a file"},
      {fifo.string(), "is not a regular file (a pipe, socket or device)"},
      {"/dev/zero", "is not a regular file (a pipe, socket or device)"},
      {(root / "none.txt").string(), "does not exist"},
      {big.string(), "is larger than 64 MiB, more than it can hold"},
  };
  for (const Case& c : cases) {
    launch::Run r = runner({"--input", c.path});
    EXPECT_EQ(r.status, 2) << c.path << r.err;
    EXPECT_EQ(r.err, "replay: --input " + c.path + ": " + c.reason + "\n");
    EXPECT_EQ(r.out, "") << c.path;
    EXPECT_FALSE(fs::exists(data / "savedata")) << c.path << ": the game started";

    r = game({"--replay", c.path});
    EXPECT_EQ(r.status, 2) << c.path << r.err;
    EXPECT_EQ(r.err, "fennrow: --replay " + c.path + ": " + c.reason + " (see fennrow --help)\n");
    EXPECT_EQ(r.out, "") << c.path;
    EXPECT_TRUE(fs::is_empty(root / "xdg")) << c.path << ": the game started";
  }
}

// A count of reads past what a line may hold is refused, naming the line.
TEST_F(ReplayInput, ACountOfReadsThatDoesNotFitIsRefusedNamingItsLine) {
  const std::string most = std::to_string(REPLAY_MAX_COUNT);
  for (const std::string& count : {std::to_string(REPLAY_MAX_COUNT + 1), std::string("99999999999999999999999")}) {
    const std::string path = script("# first\n" + most + " z\n" + count + " down\n");
    launch::Run r = runner({"--input", path});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "replay: --input " + path + ": line 3: a count of " + count + " reads does not fit: from 1 to " +
                         most + " on a line\n");
  }
}

// The reads still to come before a shot add up past what an int holds; the
// runner's drawing ahead of a shot counts them whole.
TEST(ReplayScript, ReadsBeforeAShotAddUpPastWhatAnIntHolds) {
  std::string text;
  for (int i = 0; i < 30; i++) text += std::to_string(REPLAY_MAX_COUNT) + " right\n";
  text += "shot far.png\n";
  ReplayScript s;
  std::string err;
  ASSERT_TRUE(parseReplayScript(text, "/tmp", s, err)) << err;
  EXPECT_EQ(readsBeforeNextShot(s), 30 * int64_t(REPLAY_MAX_COUNT));
  int bits = 0;
  ASSERT_EQ(replayNextInput(s, &bits), 1);
  EXPECT_EQ(readsBeforeNextShot(s), 30 * int64_t(REPLAY_MAX_COUNT) - 1);
}

// A script names the pad's family for the shots of its buttons; a family it
// does not know is refused naming its line.
TEST(ReplayScript, PadKindShowsThePadAsThatFamily) {
  ReplayScript s;
  std::string err;
  ASSERT_TRUE(parseReplayScript("1 pad:a\npadkind nintendo\n2\npadkind playstation\n1\n", "/tmp", s, err)) << err;
  setLastInputDevice(1, PAD_KIND_XBOX);
  int bits = 0;
  ASSERT_EQ(replayNextInput(s, &bits), 1);
  EXPECT_EQ(lastPadKind(), PAD_KIND_XBOX) << "not before its line";
  ASSERT_EQ(replayNextInput(s, &bits), 1);
  EXPECT_EQ(lastPadKind(), PAD_KIND_NINTENDO);
  EXPECT_EQ(lastInputFromPad(), 1) << "the device stays the pad";
  replayNextInput(s, &bits);
  ASSERT_EQ(replayNextInput(s, &bits), 1);
  EXPECT_EQ(lastPadKind(), PAD_KIND_PLAYSTATION);
  setLastInputDevice(0, PAD_KIND_XBOX);
  EXPECT_FALSE(parseReplayScript("1\npadkind sega\n", "/tmp", s, err));
  EXPECT_EQ(err, "line 2: padkind needs xbox, playstation or nintendo, got 'sega'");
}

// The same script ends the same way with drawing skipped: the prologue, the
// title, Escape; the far shot is never reached.
TEST_F(ReplayInput, SkippedDrawingRunsAScriptOfMoreReadsThanAnIntHolds) {
  // Escape asks first; a second Escape answers the question and ends the game.
  std::string text = "20\n2 z\n3\n1 esc\n1\n1 esc\n";
  for (int i = 0; i < 30; i++) text += std::to_string(REPLAY_MAX_COUNT) + "\n";
  text += "shot " + (root / "far.png").string() + "\n";
  launch::Run r = runner({"--input", script(text), "--skip-drawing"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("replay: frames=26 reads=28 "), std::string::npos) << r.out;
}

// A seed is a whole number from 0 to 4294967295; anything else is refused
// with one line naming --seed, before the script is read.
TEST_F(ReplayInput, ASeedThatIsNotAWholeNumberInRangeIsRefused) {
  const std::string path = script("close\n");
  for (const char* seed : {"abc", "12x", "-1", "1.5", "", "4294967296", "99999999999"}) {
    launch::Run r = runner({"--input", path, "--seed", seed});
    EXPECT_EQ(r.status, 2) << seed << r.out;
    EXPECT_EQ(r.err, std::string("replay: --seed ") + seed + ": not a whole number from 0 to 4294967295\n") << seed;
    EXPECT_EQ(r.out, "") << seed;
  }
  for (const char* seed : {"0", "4294967295"}) {
    launch::Run r = runner({"--input", path, "--seed", seed});
    EXPECT_EQ(r.status, 0) << seed << r.err;
    EXPECT_NE(r.out.find("replay: frames="), std::string::npos) << seed;
  }
  uint32_t seed = 7;
  EXPECT_TRUE(parseSeed("4294967295", seed));
  EXPECT_EQ(seed, 4294967295u);
  EXPECT_FALSE(parseSeed("0x10", seed));
  EXPECT_EQ(seed, 4294967295u) << "a refused seed leaves the value as it was";
}
