// save.packs: the packs a game was saved with, written beside the save with
// every save, and the question Continue asks when other packs are on now.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "save/save_fixture.h"
#include "save/save_folder.h"
#include "save/save_game.h"
#include "save/save_packs.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

namespace {

class SavePacksTest : public SaveDirTest {
protected:
  void TearDown() override {
    packsInPlay.clear();
    SaveDirTest::TearDown();
  }
  static bool exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
  }
  static std::string text(const std::string& p) {
    std::vector<uint8_t> b = readBytes(p);
    return std::string(b.begin(), b.end());
  }
};

} // namespace

TEST_F(SavePacksTest, EverySaveSaysItsPacksAndASaveWithoutPacksWritesNoFile) {
  resetProgress();
  ASSERT_TRUE(writeSaveGame(SAVE_KEEPING_BACKUP));
  EXPECT_FALSE(exists(savePacksPath())) << "with no pack on, the save folder holds what it always did";

  packsInPlay = "challenge-floor 1.0\nja 1.0\n";
  ASSERT_TRUE(writeSaveGame(SAVE_KEEPING_BACKUP));
  EXPECT_EQ(text(savePacksPath()), packsInPlay);
  EXPECT_EQ(readBytes(savePath()).size(), 1580u) << "the save itself keeps its layout";

  // The packs turned off: the file now says none, so Continue can tell.
  packsInPlay.clear();
  ASSERT_TRUE(writeSaveGame(SAVE_KEEPING_BACKUP));
  EXPECT_TRUE(exists(savePacksPath()));
  EXPECT_EQ(text(savePacksPath()), "");
}

TEST_F(SavePacksTest, ContinueAsksOnlyWhenThePacksOnDifferFromTheSaves) {
  ASSERT_EQ(ensureDirectory(saveFolder()), 0);
  struct Case {
    const char* file;   // save.packs, nullptr for none
    const char* inPlay; // the packs on now
    const char* says;   // "" for no question, else a part of it
  } cases[] = {
      {nullptr, "", ""},
      {"", "", ""},
      {"challenge-floor 1.0\n", "challenge-floor 1.0\n", ""},
      {"challenge-floor 1.0\r\n\n", "challenge-floor 1.0\n", ""},
      {nullptr, "challenge-floor 1.0\n", "Then: none. Now: challenge-floor 1.0."},
      {"challenge-floor 1.0\n", "", "Then: challenge-floor 1.0. Now: none."},
      {"challenge-floor 1.0\n", "challenge-floor 1.1\n", "Now: challenge-floor 1.1."},
      {"a 1.0\nb 1.0\n", "b 1.0\na 1.0\n", "Then: a 1.0, b 1.0. Now: b 1.0, a 1.0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file ? c.file : "(no file)") + " / " + c.inPlay);
    std::remove(savePacksPath().c_str());
    if (c.file) writeBytes(savePacksPath(), std::vector<uint8_t>(c.file, c.file + std::strlen(c.file)));
    packsInPlay = c.inPlay;
    const std::string q = savePacksQuestion();
    if (!*c.says) {
      EXPECT_EQ(q, "");
    } else {
      EXPECT_NE(q.find(c.says), std::string::npos) << q;
      EXPECT_NE(q.find("Continue anyway?"), std::string::npos) << q;
    }
  }
}
