// The game run from a packed resource archive shows the same frames as from
// the plain resource directory.
#include "archive_fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Returns the tool's text instead of its exit code. A bad exit is marked by putting "failed: " in
// front, so callers test for that word at position 0 and ignore it elsewhere in the output.
std::string runTool(const std::string& cmd) {
  std::string full = cmd + " 2>&1";
  FILE* p = popen(full.c_str(), "r");
  if (!p) return "cannot run";
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) out = "failed: " + out;
  return out;
}

std::string replay(const fs::path& data, const fs::path& shots, const std::string& script) {
  fs::path file = data.parent_path() / (data.filename().string() + ".script");
  std::string text = script;
  // Each search starts again from the beginning, so the shots path must not itself contain
  // "SHOTS/" or the loop would never end. The match is case-sensitive, so the ".shots" folders
  // used below are fine.
  for (size_t at; (at = text.find("SHOTS/")) != std::string::npos;) text.replace(at, 6, shots.string() + "/");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the replay tool opens it.
  std::ofstream(file) << text;
  // Both runs get the same fixed seed, so differences in the frames cannot come from differently
  // seeded random numbers.
  return runTool("'" + std::string(FENNROW_BINARY_DIR) + "/fennrow-replay' --data '" + data.string() + "' --input '" +
                 file.string() + "' --seed 3");
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool uniform(const std::vector<uint8_t>& png) {
  // Frames are written as PNGs of the whole screen; a blank one packs tiny.
  return png.size() < 4000;
}

TEST(ReplayFromArchive, SameFramesAsThePlainDirectory) {
  // The build keeps the unpacked content beside the packed root.
  fs::path content = fs::path(FENNROW_BINARY_DIR) / "content-plain";
  // Falls back to the ordinary content root when there is no separate plain tree. The next check
  // skips the test if that has no resource directory either.
  if (!fs::is_directory(content / "resource")) content = fs::path(FENNROW_BINARY_DIR) / "content";
  fs::path packer = fs::path(FENNROW_BINARY_DIR) / "tools/fennrow-pack/fennrow-pack";
  if (!fs::is_directory(content / "resource")) GTEST_SKIP() << "no built content in " << content;
  if (!fs::exists(fs::path(FENNROW_BINARY_DIR) / "fennrow-replay") || !fs::exists(packer))
    GTEST_SKIP() << "fennrow-replay or fennrow-pack is not built";
  unsetenv("FENNROW_ARCHIVE_KEY");
  TempDir tmp;
  fs::path plain = fs::path(tmp.path) / "plain", packed = fs::path(tmp.path) / "packed";
  fs::copy(content, plain, fs::copy_options::recursive);
  fs::copy(content, packed, fs::copy_options::recursive);
  std::string out = runTool("'" + packer.string() + "' pack '" + (packed / "resource").string() + "' '" +
                            (packed / "resource.qpk").string() + "'");
  ASSERT_EQ(out.rfind("failed", 0), std::string::npos) << out;
  // Only the packed copy loses its directory; the plain copy stays whole as the reference.
  fs::remove_all(packed / "resource");

  // Through the prologue and title into the game, with a frame kept at each stop.
  const std::string script = "120\nshot SHOTS/1.png\n20 z\n90\nshot SHOTS/2.png\n20 z\n90\nshot SHOTS/3.png\n"
                             "20 x\n60\nshot SHOTS/4.png\n20 down\n40\nshot SHOTS/5.png\n";
  // The shots go beside the data roots, as in plain.shots, so taking them adds nothing to the
  // trees being compared.
  fs::create_directories(plain.string() + ".shots");
  fs::create_directories(packed.string() + ".shots");
  std::string a = replay(plain, plain.string() + ".shots", script);
  std::string b = replay(packed, packed.string() + ".shots", script);
  EXPECT_EQ(a.rfind("failed", 0), std::string::npos) << a;
  // These two must stop the test on failure, because reportLine would pass npos to substr and
  // throw.
  ASSERT_NE(a.find("replay: frames="), std::string::npos) << a;
  ASSERT_NE(b.find("replay: frames="), std::string::npos) << b;
  // The report line; the real time taken follows it and differs run to run.
  auto reportLine = [](const std::string& out) {
    const size_t at = out.find("replay: frames=");
    // If the report is the last line and has no newline, the length becomes huge and substr cuts
    // it at the end of the text.
    return out.substr(at, out.find('\n', at) - at);
  };
  EXPECT_EQ(reportLine(a), reportLine(b)) << "plain: " << a << "\npacked: " << b;
  // The counts are compared with each other and not with zero, so content that fails to load in
  // both runs is accepted.
  EXPECT_EQ(count(a, "cannot load"), count(b, "cannot load")) << "plain: " << a << "\npacked: " << b;
  bool anyDrawn = false;
  for (int i = 1; i <= 5; ++i) {
    std::vector<uint8_t> fa = readFileBytes(plain.string() + ".shots/" + std::to_string(i) + ".png");
    std::vector<uint8_t> fb = readFileBytes(packed.string() + ".shots/" + std::to_string(i) + ".png");
    // Without this, two missing shots could pass as equal. The packed frame needs no such check,
    // since an empty one would differ from fa.
    ASSERT_FALSE(fa.empty()) << i;
    EXPECT_TRUE(fa == fb) << "frame " << i << " differs";
    anyDrawn = anyDrawn || !uniform(fa);
  }
  // One drawn frame out of the five is enough to count. A mismatch already recorded above still
  // fails the test, because a failure outranks a skip.
  if (!anyDrawn) GTEST_SKIP() << "the frames show nothing yet, so their sameness proves little";
}

} // namespace
