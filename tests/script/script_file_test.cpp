/*
 * Loads small script files written on the spot and compares the lines and block starts that come
 * out. A test writes its file into the temporary working directory, sets the global number that
 * goes into the file name, and calls loadScript, which fills scriptBuffer. The number must be set
 * before the load. writeScript scrambles plain text line by line, while writeRaw is used where
 * exact bytes count.
 */
#include "support/kit_fixture.h"

#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "script/conversation.h"
#include "script/script_file.h"
#include "script_fixture.h"

namespace {

class ScriptFileTest : public KitTest {
protected:
  void TearDown() override {
    releaseScript();
    KitTest::TearDown();
  }
};

std::string lineAt(int i) { return scriptLine(i); }

// Copies as many rows as lineCount tells, so comparing the result with a whole vector checks the
// number of lines and their text at once.
std::vector<std::string> loadedLines() {
  std::vector<std::string> v;
  for (int i = 0; i < scriptBuffer.lineCount; ++i) v.push_back(lineAt(i));
  return v;
}

TEST_F(ScriptFileTest, EachKindOpensItsOwnFile) {
  struct Case {
    int kind, number;
    const char* path;
  } cases[] = {
      {SCRIPT_CHARACTER, 7, "conv//Chara07.qpk"},
      {SCRIPT_TELOP, 12, "danjonConv//telop//telop12.qpk"},
      {SCRIPT_LITHOGRAPH, 0, "danjonConv//Lithography//gra00.qpk"},
      {SCRIPT_ENDING, 3, "danjonConv//danjonEnd//danjonEnd.qpk"},
  };
  for (const Case& c : cases) {
    // All three numbers are set because a kind reads just its own; the ending's path holds no
    // number, so its 3 appears nowhere.
    talkCharacter = telopNumber = lithographNumber = c.number;
    // The text names its path, so opening a file left by an earlier case would fail the
    // comparison.
    std::string text = std::string("line of ") + c.path + "\n";
    writeScript(c.path, text);
    loadScript(c.kind);
    EXPECT_EQ(loadedLines(), std::vector<std::string>{text}) << c.path;
  }
  talkCharacter = telopNumber = lithographNumber = 0;
}

TEST_F(ScriptFileTest, UnscramblesGroupsUntilAControlByte) {
  // Each plain line is written scrambled and must come back as it was.
  const std::string sjis = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6"; // four double-byte characters
  const std::vector<std::string> plain = {
      "abcdefghi\n",              // every group unscrambled, the newline group stays
      "abcde fghijk\n",           // stops at the group holding the space
      " leading space\n",         // nothing unscrambled
      "a\tbcdef\n",               // control byte in the first group
      "$" + sjis + "\n",          // bytes above 127 count as plain
      "ab\n",                     // shorter than a group
      "%%%&&&!!!###\n",
  };
  std::string text;
  for (const std::string& l : plain) text += l;
  writeScript("conv//Chara01.qpk", text);
  talkCharacter = 1;
  loadScript(SCRIPT_CHARACTER);
  // This alone would also pass if neither side scrambled anything, hence the direct checks below:
  // "abc" turns into "cba", then "de " holds a space and ends the swapping.
  EXPECT_EQ(loadedLines(), plain);
  // And the file really was scrambled where the rules say so.
  EXPECT_EQ(scrambledPiece("abcde fghijk\n"), "cbade fghijk\n");
  EXPECT_EQ(scrambledPiece(" leading space\n"), " leading space\n");
}

TEST_F(ScriptFileTest, LinesAreReadInPiecesOf179Bytes) {
  std::string b178(178, 'x'), b179(179, 'y'), b200(200, 'z');
  // Written raw because scrambling restarts at each 179-byte piece, not at each line. "dos" and
  // "last" are left unscrambled on purpose, so loading swaps them to "sod" and "salt"; the
  // carriage return is dropped.
  writeRaw("danjonConv/telop/telop00.qpk", scrambledPiece(b178 + "\n") + scrambledPiece(b179) + "\n" +
                                               scrambledPiece(b200.substr(0, 179)) +
                                               scrambledPiece(b200.substr(179) + "\n") + "dos\r\nlast");
  telopNumber = 0;
  loadScript(SCRIPT_TELOP);
  EXPECT_EQ(loadedLines(), (std::vector<std::string>{b178 + "\n", b179, "\n", b200.substr(0, 179),
                                                      b200.substr(179) + "\n", "sod\n", "salt"}));
  // The 179-byte line's leftover newline is an empty line: it ends block 0.
  EXPECT_EQ(blockStartLine(1), 3);
}

TEST_F(ScriptFileTest, BlocksStartAfterEmptyLinesCountedFromTheSecondLine) {
  struct Case {
    const char* text;
    std::vector<int> starts; // blocks 0, 1, 2, ... ; -1 past the last
  } cases[] = {
      {"a\nb\n\nc\n\nd\n", {0, 3, 5, -1}},
      {"\nfirst\n\nsecond\n", {0, 3, -1}},   // an empty first line is no separator
      {"a\n\n", {0, 2, -1}},                 // block 1 exists but is empty
      {"", {0, -1}},
  };
  for (const Case& c : cases) {
    writeScript("danjonConv/danjonEnd/danjonEnd.qpk", c.text);
    loadScript(SCRIPT_ENDING);
    for (size_t k = 0; k < c.starts.size(); ++k) EXPECT_EQ(blockStartLine(static_cast<int>(k)), c.starts[k]) << c.text << k;
    EXPECT_EQ(blockStartLine(-1), -1);
  }
}

TEST_F(ScriptFileTest, ASecondLoadReplacesTheFirst) {
  writeScript("conv/Chara02.qpk", "one\ntwo\n\nthree\n\nfour\n");
  writeScript("conv/Chara03.qpk", "solo\n");
  talkCharacter = 2;
  loadScript(SCRIPT_CHARACTER);
  EXPECT_EQ(blockStartLine(2), 5);
  talkCharacter = 3;
  loadScript(SCRIPT_CHARACTER);
  talkCharacter = 0;
  EXPECT_EQ(loadedLines(), std::vector<std::string>{"solo\n"});
  EXPECT_EQ(blockStartLine(1), -1);
  // Row 1 held "two" after the first load, so a stale row would show here, as a stale block start
  // of 3 would above.
  EXPECT_EQ(lineAt(1), "");
}

TEST_F(ScriptFileTest, DamagedFilesStayInsideTheirRows) {
  std::string bytes;
  // 7919 is odd, so every run of 256 steps yields each byte value once, newlines and zeros
  // included. The zeros and the q's that follow are runs longer than one piece with no newline.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 256);
  bytes += std::string(400, '\0') + std::string(1000, 'q');
  writeRaw("danjonConv/Lithography/gra05.qpk", bytes);
  lithographNumber = 5;
  loadScript(SCRIPT_LITHOGRAPH);
  lithographNumber = 0;
  // With no lines the loop below would check nothing and pass.
  ASSERT_GT(scriptBuffer.lineCount, 0);
  for (int i = 0; i < scriptBuffer.lineCount; ++i) {
    EXPECT_LE(std::strlen(lineAt(i).c_str()), 179u);
    EXPECT_EQ(scriptBuffer.lines[i][SCRIPT_ROW_SIZE - 1], '\0');
  }
}

TEST_F(ScriptFileTest, AHugeFileIsCutOffWithAWarning) {
  // Each newline is a line of its own, so the file is ten lines over the limit.
  writeRaw("conv/Chara04.qpk", std::string(SCRIPT_MAX_LINES + 10, '\n'));
  talkCharacter = 4;
  testing::internal::CaptureStderr();
  loadScript(SCRIPT_CHARACTER);
  std::string err = testing::internal::GetCapturedStderr();
  talkCharacter = 0;
  EXPECT_EQ(scriptBuffer.lineCount, SCRIPT_MAX_LINES);
  EXPECT_NE(err.find("conv//Chara04.qpk"), std::string::npos) << err;
}

// A script file the game cannot read is named with what is true of it; the
// game goes on with no script loaded, so nothing of the one before plays.
TEST_F(ScriptFileTest, AnUnreadableFileIsToldAndSkipped) {
  struct Case {
    const char* name;
    // An ASSERT that fails in here leaves only the lambda, not the test.
    void (*make)(const std::string& path);
    const char* why;
  } cases[] = {
      {"missing", [](const std::string&) {}, "does not exist"},
      {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }, "is a folder, not a file"},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "is not a regular file (a pipe, socket or device)"},
      {"a dangling link", [](const std::string& p) { ASSERT_EQ(symlink("gone.qpk", p.c_str()), 0); },
       "does not exist"},
  };
  // A pipe without a writer blocks a plain open for reading, so the loader has to find out the
  // kind of file first or this test hangs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The good script gives the failed load something to clear, and writing it creates the folder
    // in which make puts its entry.
    writeScript("danjonConv//telop//telop01.qpk", "the greeting\n");
    telopNumber = 1;
    ASSERT_TRUE(loadScript(SCRIPT_TELOP));
    ASSERT_EQ(scriptBuffer.lineCount, 1);
    std::remove("danjonConv/telop/telop09.qpk");
    c.make("danjonConv/telop/telop09.qpk");
    telopNumber = 9;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadScript(SCRIPT_TELOP));
    std::string err = testing::internal::GetCapturedStderr();
    // The whole error output is compared, so an extra message fails too.
    EXPECT_EQ(err, std::string("ファイル読み込みエラー\n") +
                       "fennrow: ファイル読み込みエラー: the conversation danjonConv//telop//telop09.qpk cannot be read "
                       "(it " + c.why + ") and is skipped.\n");
    EXPECT_EQ(scriptBuffer.lineCount, 0);
    EXPECT_EQ(blockStartLine(1), -1);
    std::remove("danjonConv/telop/telop09.qpk");
    rmdir("danjonConv/telop/telop09.qpk");
  }
  telopNumber = 0;
}

} // namespace
