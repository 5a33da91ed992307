// The language of a run: settings.ini's language= line read and written
// beside the other settings, and the system's language as the environment
// says it.
#include "app/language.h"
#include "app/settings.h"
#include "platform/platform.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(LanguageSetting, ReadsTheLastGoodLineAndWritesItBesideTheOthers) {
  const fs::path dir = fixtures::tempDir("language-setting");
  const std::string path = (dir / "settings.ini").string();
  struct Case {
    const char* text;
    const char* code;
  } cases[] = {
      {"scale=2\nlanguage=ja\n", "ja"},
      {"\xEF\xBB\xBFlanguage = ja\r\nmute=1\r\n", "ja"},
      {"language=ja\nlanguage=en\n", "en"},
      {"language=ja\nlanguage=Japanese\n", "ja"}, // not a code: the line before holds
      {"# language=ja\n", ""},
      {"languages=ja\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(readLanguageSetting(path.c_str()), c.code) << c.text;
  }
  // No file: nothing asked.
  EXPECT_EQ(readLanguageSetting((dir / "none.ini").string().c_str()), "");

  // Written into a file of other settings: those stay, one language line.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "# mine\nscale=2\nlanguage=en\nmute=1\nlanguage=xx\n";
  std::string why;
  ASSERT_EQ(writeLanguageSetting(path.c_str(), "ja", &why), 0) << why;
  EXPECT_EQ(fixtures::readFile(path), "# mine\nscale=2\nlanguage=ja\nmute=1\n");
  EXPECT_EQ(readLanguageSetting(path.c_str()), "ja");
  // The other settings do not count the line as an unknown key.
  Settings s;
  std::vector<std::string> problems;
  parseSettings(fixtures::readFile(path), s, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.scale, 2);
  // Added to a file without one, and to no file at all.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "scale=3\n";
  ASSERT_EQ(writeLanguageSetting(path.c_str(), "en", &why), 0) << why;
  EXPECT_EQ(fixtures::readFile(path), "scale=3\nlanguage=en\n");
  const std::string fresh = (dir / "fresh.ini").string();
  ASSERT_EQ(writeLanguageSetting(fresh.c_str(), "ja", &why), 0) << why;
  EXPECT_EQ(fixtures::readFile(fresh), "language=ja\n");
  // A folder where the file should be: refused, saying so.
  fs::create_directories(dir / "folder.ini");
  EXPECT_EQ(writeLanguageSetting((dir / "folder.ini").string().c_str(), "ja", &why), -1);
  EXPECT_NE(why.find("folder.ini"), std::string::npos) << why;
}

TEST(SystemLanguage, TakesTheFirstOfLcAllLcMessagesAndLang) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* code;
  } cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
      {nullptr, "de_DE", "ja_JP.UTF-8", "de"},
      {"fr_FR.UTF-8", "de_DE", "ja_JP.UTF-8", "fr"},
      {"", "", "ja", "ja"}, // empty counts as not set
      {nullptr, nullptr, "C", ""},
      {nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, "en_GB@euro", "en"},
      {nullptr, nullptr, nullptr, ""},
  };
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string kept[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    kept[i] = v ? v : "";
  }
  for (const Case& c : cases) {
    const char* values[3] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    EXPECT_EQ(systemLanguage(), c.code) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
                                        << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i]) setenv(names[i], kept[i].c_str(), 1);
    else unsetenv(names[i]);
  }
}

} // namespace
