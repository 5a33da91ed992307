#include <gtest/gtest.h>

#include <regex>

#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

struct Report {
  // The fields start at -1 so that a missing report line is not taken for a clean exit with 0.
  int frames = -1, reads = -1, scene = -1, exit = -1;
};

Report parseReport(const std::string& out) {
  std::smatch m;
  Report r;
  static const std::regex line(R"(replay: frames=(\d+) reads=(\d+) scene=(-?\d+) exit=(-?\d+))");
  // When the line is not found the report keeps its -1 values. That would satisfy an upper limit
  // on reads, so the tests check the exit value too.
  if (std::regex_search(out, m, line)) {
    r.frames = std::stoi(m[1]);
    r.reads = std::stoi(m[2]);
    r.scene = std::stoi(m[3]);
    r.exit = std::stoi(m[4]);
  }
  return r;
}

} // namespace

TEST(Replay, RunsTheGameToTheEndOfItsScript) {
  fs::path root = fixtures::tempDir("replay-run");
  fs::path data = root / "data";
  fixtures::writeLandTables(data);
  fs::path shot = root / "first.png";
  auto r = fixtures::runReplay(data, "# wait, look, quit\n30\nshot " + shot.string() + "\n10 z\n");
  EXPECT_EQ(r.status, 0);
  Report rep = parseReport(r.output);
  EXPECT_EQ(rep.exit, 0);
  // The script asks for 30 idle reads and 10 with a key held, 40 in all.
  EXPECT_GE(rep.reads, 40);
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_TRUE(fs::is_directory(data / "savedata")) << "the save folder is created at start-up";
}

TEST(Replay, CloseAndEscapeEndTheGame) {
  fs::path data = fixtures::tempDir("replay-close") / "data";
  fixtures::writeLandTables(data);
  Report closed = parseReport(fixtures::runReplay(data, "5\nclose\n500\n").output);
  EXPECT_LE(closed.reads, 7) << "nothing after close is read";
  EXPECT_EQ(closed.exit, 0);
  // The prologue fades in for 20 reads and a key ends it two reads later,
  // after 22 presented frames; then three title frames and Escape, which
  // asks: one frame of the question, and Escape again ends the game.
  Report escaped = parseReport(fixtures::runReplay(data, "20\n2 z\n3\n1 esc\n1\n1 esc\n500\n").output);
  EXPECT_EQ(escaped.reads, 28);
  EXPECT_EQ(escaped.frames, 26) << "the question is shown until Escape answers it";
  EXPECT_EQ(escaped.exit, 0);
}

TEST(Replay, SameScriptSameScreenshots) {
  fs::path root = fixtures::tempDir("replay-same");
  std::string a[2];
  for (int run = 0; run < 2; ++run) {
    // A folder for each run keeps the second from finding a save made by the first.
    fs::path data = root / ("data" + std::to_string(run));
    fixtures::writePng(data / "resource/load.png", 640, 480, [](int x, int y) { return 0xFF000000u | (x * y); });
    fixtures::writeLandTables(data);
    fs::path shot = root / ("shot" + std::to_string(run) + ".png");
    fixtures::runReplay(data, "20 down\nshot " + shot.string() + "\n", 5);
    a[run] = fixtures::readFile(shot);
  }
  // Two screenshots that were never written would also compare equal, so the first must have
  // content.
  EXPECT_FALSE(a[0].empty());
  EXPECT_EQ(a[0], a[1]);
}

// Skipping the drawing between shots changes neither the game nor its shots:
// the default content from the title into the town, shots along the way.
TEST(Replay, SkippedDrawingGivesTheSameShots) {
  fs::path content = fs::path(FENNROW_BINARY_DIR) / "content-plain";
  if (!fs::is_directory(content / "resource")) GTEST_SKIP() << "no generated content";
  fs::path root = fixtures::tempDir("replay-skip");
  // The content linked in, so that the save folder the game makes is ours.
  fs::path data = root / "data";
  fixtures::linkContent(content, data);
  std::string script;
  for (int i = 0; i < 4; ++i)
    script += "45\nshot " + (root / ("%s" + std::to_string(i) + ".png")).string() + "\n3 z\n";
  std::string reports[2];
  for (int run = 0; run < 2; ++run) {
    std::string mine = script;
    for (size_t at; (at = mine.find("%s")) != std::string::npos;) mine.replace(at, 2, run ? "skip" : "full");
    fs::remove_all(data / "savedata");
    auto r = fixtures::runReplay(data, mine, 3, run ? "--skip-drawing" : "");
    EXPECT_EQ(r.status, 0) << r.output << r.errors;
    reports[run] = r.output;
  }
  EXPECT_EQ(reports[0], reports[1]);
  for (int i = 0; i < 4; ++i) {
    std::string full = fixtures::readFile(root / ("full" + std::to_string(i) + ".png"));
    EXPECT_FALSE(full.empty()) << i;
    EXPECT_EQ(full, fixtures::readFile(root / ("skip" + std::to_string(i) + ".png"))) << "shot " << i;
  }
}

TEST(Replay, BadScriptsAreRefused) {
  fs::path data = fixtures::tempDir("replay-bad") / "data";
  fs::create_directories(data);
  // In order: a count of zero, an unknown key, two commands without their path, and a line that
  // does not start with a count. Status 2 sets a refused script apart from the 0 of a normal end.
  for (const char* script : {"0\n", "3 jump\n", "shot\n", "sounds\n", "x\n"}) {
    auto r = fixtures::runReplay(data, script);
    EXPECT_EQ(r.status, 2) << script;
  }
}
