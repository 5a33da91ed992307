// pack.ini as a pack's author writes it, in any editor's line ends, and
// every way it can be wrong named by line; whether a pack fits the game's
// version.
#include "files/pack_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(PackIni, ReadsWhatAnAuthorWritesInAnyLineEnds) {
  const std::string lines[] = {"# A floor to try", "id = challenge-floor", "name=A challenge floor", "version=1.2",
                               "; who made it", "author=Fennrow's own", "description=One floor of the first dungeon, harder.",
                               "", "game=1.0"};
  // Four passes over the same lines: two line ends, each with and without a UTF-8 byte order mark.
  // The mark lands right before the "#" of the first line, so unless the parser skips it that line
  // no longer starts as a comment and is reported as a fault.
  for (const char* end : {"\n", "\r\n"}) {
    for (const char* start : {"", "\xEF\xBB\xBF"}) {
      std::string text = start;
      // The empty entry in the list becomes a line holding only "\r" when the end is "\r\n"; it
      // still has to count as blank.
      for (const std::string& l : lines) text += l + end;
      // Both are new in each pass, so a value read in one pass cannot make the next one succeed.
      PackInfo info;
      std::vector<std::string> problems;
      ASSERT_TRUE(parsePackIni(text, info, problems)) << problems[0];
      // The line was written "id = challenge-floor": the spaces around the equals sign belong to
      // neither key nor value, while those inside the name below are kept.
      EXPECT_EQ(info.id, "challenge-floor");
      EXPECT_EQ(info.name, "A challenge floor");
      EXPECT_EQ(info.version, "1.2");
      EXPECT_EQ(info.author, "Fennrow's own");
      EXPECT_EQ(info.description, "One floor of the first dungeon, harder.");
      EXPECT_EQ(info.game, "1.0");
    }
  }
  PackInfo info;
  std::vector<std::string> problems;
  // The last line has no line end here and must still be read, or game would be missing.
  EXPECT_TRUE(parsePackIni("id=x\nname=X\nversion=1\ngame=1.0.0", info, problems)) << "author and description may be left out";
}

TEST(PackIni, NamesEveryFaultAndFillsNothing) {
  const std::string good = "id=p\nname=P\nversion=1\ngame=1.0\n";
  // A fault found on a line names that line; a missing key, an empty value or a malformed id or
  // game is told without one. The garbage case shows the order: its bytes split into two lines,
  // both reported first, then the four missing keys. The length cases are one byte over: 65 for a
  // name of at most 64, 33 for an id of at most 32.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> says;
  } cases[] = {
      {"empty", "", {"no id= line", "no name= line", "no version= line", "no game= line"}},
      {"garbage", "\x89PNG\r\n\x1a\n", {"line 1: not a \"key=value\" line", "line 2: not a \"key=value\" line", "no id= line",
                                         "no name= line", "no version= line", "no game= line"}},
      {"unknown key", good + "nmae=P\n", {"line 5: unknown key \"nmae\""}},
      {"twice", good + "id=q\n", {"line 5: id is given twice"}},
      {"empty name", "id=p\nname=\nversion=1\ngame=1.0\n", {"name is empty"}},
      {"path in the id", "id=../up\nname=P\nversion=1\ngame=1.0\n", {"id \"../up\" may hold only a-z, 0-9, '-' and '_'"}},
      {"capitals in the id", "id=Pack\nname=P\nversion=1\ngame=1.0\n", {"id \"Pack\" may hold only a-z, 0-9, '-' and '_'"}},
      {"long name", "id=p\nname=" + std::string(65, 'n') + "\nversion=1\ngame=1.0\n", {"line 2: name is longer than 64 bytes"}},
      {"long id", "id=" + std::string(33, 'p') + "\nname=P\nversion=1\ngame=1.0\n", {"line 1: id is longer than 32 bytes"}},
      {"control character", good + "author=a\x01z\n", {"line 5: author is not UTF-8 text"}},
      {"broken UTF-8", good + "description=caf\xC3\n", {"line 5: description is not UTF-8 text"}},
      {"game no version", "id=p\nname=P\nversion=1\ngame=one\n", {"game \"one\" is not a version like 1.0 or 1.0.0"}},
      {"game one number", "id=p\nname=P\nversion=1\ngame=1\n", {"game \"1\" is not a version like 1.0 or 1.0.0"}},
      {"game four numbers", "id=p\nname=P\nversion=1\ngame=1.0.0.0\n", {"game \"1.0.0.0\" is not a version like 1.0 or 1.0.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PackInfo info;
    // Most cases hold a good id before the fault, so this marker shows that values reach info only
    // once the whole text has passed.
    info.id = "untouched";
    std::vector<std::string> problems;
    EXPECT_FALSE(parsePackIni(c.text, info, problems));
    // The whole list is compared, so an extra message fails as well: an id that is too long must
    // not also be reported as missing.
    EXPECT_EQ(problems, c.says);
    EXPECT_EQ(info.id, "untouched");
  }
}

TEST(PackIni, AFileThatCannotBeReadSaysWhy) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("fennrow-pack-ini-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(dir / "pack.ini") << "id=p\nname=P\nversion=1\ngame=1.0\n";
  // 71,680 bytes against a cap of 65,536. Every byte is "#", so the text would be one comment
  // line, and the size alone must give the answer.
  std::ofstream(dir / "big.ini") << std::string(70 * 1024, '#');
  PackInfo info;
  std::vector<std::string> problems;
  EXPECT_TRUE(readPackIni((dir / "pack.ini").c_str(), info, problems));
  EXPECT_EQ(info.id, "p");
  const struct {
    const char* file;
    const char* says;
  } bad[] = {{"missing.ini", "does not exist"}, {"folder", "is a folder, not a file"}, {"big.ini", "is larger than 64 KiB, more than it can hold"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.file);
    problems.clear();
    EXPECT_FALSE(readPackIni((dir / b.file).c_str(), info, problems));
    // Stops here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], b.says);
  }
  fs::remove_all(dir);
}

TEST(PackIni, APackFitsAGameOfItsMajorVersionNotOlderThanItNeeds) {
  const struct {
    const char* needed;
    const char* game;
    const char* why; // nullptr: fits
  } cases[] = {
      {"1.0", "1.0.0", nullptr},
      {"1.0.0", "1.0.0", nullptr},
      {"1.0", "1.2.3", nullptr},
      {"1.2.3", "1.2.3", nullptr},
      {"1.2.4", "1.2.3", "it needs game version 1.2.4 or later; this is 1.2.3"},
      {"1.1", "1.0.0", "it needs game version 1.1 or later; this is 1.0.0"},
      {"2.0", "1.0.0", "it needs game version 2.0; this is 1.0.0"},
      {"0.9", "1.0.0", "it needs game version 0.9; this is 1.0.0"},
      {"x", "1.0.0", "the version \"x\" cannot be compared with the game's 1.0.0"},
  };
  // A third number left out counts as 0, so 1.0 fits 1.0.0. With equal first numbers the rest
  // decide: 1.2.4 is refused on 1.2.3 and told "or later". A different first number is refused in
  // both directions, 2.0 and 0.9 alike, and without "or later".
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.needed) + " on " + c.game);
    std::string why;
    EXPECT_EQ(packFitsGame(c.needed, c.game, why), c.why == nullptr);
    EXPECT_EQ(why, c.why ? c.why : "");
  }
}
