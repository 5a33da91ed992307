/*
 * Runs the built fennrow-script program through the shell and judges it by exit status, error text
 * and the files it leaves. Inputs and outputs live in a directory named by process id, wiped
 * before and after a test. Expected script bytes come from scrambledText, a second implementation
 * of the scrambling.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "script_fixture.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string err;
};

// args enters the command as it is, so callers quote their paths with at().
ToolRun runTool(const std::string& args) {
  fs::path err = fs::temp_directory_path() / ("fennrow-script-err-" + std::to_string(::getpid()));
  std::string cmd = std::string("'") + FENNROW_BINARY_DIR + "/fennrow-script' " + args + " 2> '" + err.string() + "'";
  int rc = std::system(cmd.c_str());
  std::ifstream f(err);
  std::stringstream s;
  s << f.rdbuf();
  fs::remove(err);
  // system() returns a wait status, not the exit code; -1 stands for a command that did not exit
  // normally.
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, s.str()};
}

// A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ScriptToolTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fennrow-script-tool-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string at(const char* name) { return "'" + (dir / name).string() + "'"; }
  fs::path dir;
};

TEST_F(ScriptToolTest, Utf8TextBecomesTheScrambledShiftJisTheGameReads) {
  // "あい" in UTF-8 is 82 A0 82 A2 in Shift-JIS; Windows line ends are dropped.
  writeRaw((dir / "plain.txt").string(), "$\xE3\x81\x82\xE3\x81\x84\r\n&05 03\npage%two\n\nnext block");
  ToolRun r = runTool("--utf8 " + at("plain.txt") + " " + at("talk.qpk"));
  ASSERT_EQ(r.status, 0) << r.err;
  // The input's last line has no newline, and the output gains one.
  EXPECT_EQ(readBytes(dir / "talk.qpk"), scrambledText("$\x82\xa0\x82\xa2\n&05 03\npage%two\n\nnext block\n"));
  ASSERT_EQ(runTool("--decode " + at("talk.qpk") + " " + at("back.txt")).status, 0);
  // Decoding undoes only the scrambling: the text stays Shift-JIS.
  EXPECT_EQ(readBytes(dir / "back.txt"), "$\x82\xa0\x82\xa2\n&05 03\npage%two\n\nnext block\n");
}

TEST_F(ScriptToolTest, ProblemsAreNamedByLine) {
  writeRaw((dir / "long.txt").string(), "fine\n" + std::string(179, 'x') + "\n");
  ToolRun longLine = runTool(at("long.txt") + " " + at("long.qpk"));
  EXPECT_EQ(longLine.status, 1);
  EXPECT_NE(longLine.err.find("long.txt:2: error"), std::string::npos) << longLine.err;
  EXPECT_FALSE(fs::exists(dir / "long.qpk"));

  writeRaw((dir / "odd.txt").string(), "&14 01\n#02\na%b%c%hidden\n");
  ToolRun odd = runTool(at("odd.txt") + " " + at("odd.qpk"));
  EXPECT_EQ(odd.status, 0); // warnings only
  for (const char* where : {"odd.txt:1: warning", "odd.txt:2: warning", "odd.txt:3: warning"})
    EXPECT_NE(odd.err.find(where), std::string::npos) << where << "\n" << odd.err;

  EXPECT_EQ(runTool(at("missing.txt") + " " + at("x.qpk")).status, 1);
  // An unknown option gives 2, apart from the 1 for input that cannot be converted.
  EXPECT_EQ(runTool("--bogus a b").status, 2);
}

} // namespace
