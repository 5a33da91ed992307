// The catalog the game reads a language's run-time texts from: gettext's
// .mo, compiled by msgfmt from the fixture translations in tests/content/lang.
#include "common/translation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string FIXTURES = FENNROW_LANG_FIXTURE_DIR;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> bytesOf(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of its statement, so the file is complete before the
// path is returned.
std::string writeTemp(const std::string& name, const std::vector<char>& bytes) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The loaded catalog is shared by the whole process; an empty path drops it, so the next test
// starts in English.
struct Catalog : testing::Test {
  void TearDown() override {
    std::string why;
    loadTranslationCatalog("", &why);
  }
};

TEST_F(Catalog, TranslatesByTextAndContextAndFallsBackToEnglish) {
  std::string why;
  ASSERT_TRUE(loadTranslationCatalog(FIXTURES + "/complete.mo", &why)) << why;
  EXPECT_EQ(translationCount(), 4);
  EXPECT_STREQ(tr("New game"), "はじめから");
  EXPECT_STREQ(trc("key", "Escape"), "Esc");
  // The same English without the context, or in another, is another text.
  EXPECT_STREQ(tr("Escape"), "Escape");
  EXPECT_STREQ(trc("skill", "Escape"), "Escape");
  EXPECT_STREQ(tr("Quit Fennrow?"), "Quit Fennrow?");
  // The arguments are filled into both the English text and its translation, so one call yields
  // the two.
  const Telling t = tell("The saves were not imported: %s.", {"no such file"});
  EXPECT_EQ(t.english, "The saves were not imported: no such file.");
  EXPECT_EQ(t.shown, "セーブを取り込めませんでした：no such file。");
  // Back to English.
  ASSERT_TRUE(loadTranslationCatalog("", &why));
  EXPECT_STREQ(tr("New game"), "New game");
  EXPECT_EQ(translationCount(), 0);
}

TEST_F(Catalog, AFuzzyTranslationIsNotUsed) {
  std::string why;
  ASSERT_TRUE(loadTranslationCatalog(FIXTURES + "/missing.mo", &why)) << why;
  EXPECT_STREQ(tr("New game"), "はじめから");
  // msgfmt leaves fuzzy entries out by default, so this text is not in the catalog and comes back
  // as it was asked for, with %s unfilled.
  EXPECT_STREQ(tr("The saves were not imported: %s."), "The saves were not imported: %s.");
}

TEST_F(Catalog, AFileThatIsNoCatalogIsRefusedAndTheGameSpeaksEnglish) {
  std::string why;
  ASSERT_TRUE(loadTranslationCatalog(FIXTURES + "/complete.mo", &why)) << why;
  const std::vector<char> good = bytesOf(FIXTURES + "/complete.mo");
  ASSERT_GT(good.size(), 28u);
  // Forty bytes keep the 28-byte header but not all of the tables it points to.
  std::vector<char> cut(good.begin(), good.begin() + 40);
  std::vector<char> farOffset = good;
  // The first original's offset (table at byte 12) pointed past the end.
  const uint32_t originals = static_cast<uint8_t>(good[12]) | static_cast<uint8_t>(good[13]) << 8;
  // A table entry is a length and then an offset, four bytes each, so the offset starts at
  // originals + 4. Three low bytes of 7F make it at least 0x7F7F7F, over eight million.
  farOffset[originals + 4] = farOffset[originals + 5] = farOffset[originals + 6] = '\x7f';
  struct Case {
    const char* name;
    std::string path;
    const char* says;
  } cases[] = {
      {"missing", testing::TempDir() + "no-such.mo", "does not exist"},
      {"text", writeTemp("text.mo", std::vector<char>(64, 'a')), "is not a gettext catalog"},
      {"short", writeTemp("short.mo", std::vector<char>(good.begin(), good.begin() + 10)), "too short"},
      {"cut", writeTemp("cut.mo", cut), "lies outside the file"},
      {"far offset", writeTemp("far.mo", farOffset), "lies outside the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good catalog is loaded before each case, so the English answer below proves that the
    // failed load dropped it.
    ASSERT_TRUE(loadTranslationCatalog(FIXTURES + "/complete.mo", &why));
    // Cleared so that the text checked below can only come from the load that fails.
    why.clear();
    EXPECT_FALSE(loadTranslationCatalog(c.path, &why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_NE(why.find(c.path), std::string::npos) << why;
    EXPECT_STREQ(tr("New game"), "New game");
  }
}

// A bare %s takes the next argument and %2$s the second, counting from 1. An argument too few
// becomes empty text, which is why the fourth result ends in a space, and one too many is ignored.
TEST(FormatText, FillsInOrderOrByNumber) {
  struct Case {
    const char* pattern;
    const char* out;
  } cases[] = {
      {"%s coins then, %s now", "10 coins then, 20 now"},
      {"%2$s now, %1$s then", "20 now, 10 then"},
      {"100%% and %s", "100% and 10"},
      {"%s %s %s", "10 20 "}, // a pattern asking for more than it is given
      {"50% off", "50% off"},
      {"", ""},
  };
  // A percent sign that begins no known placeholder stays as it is, so 50% off keeps its text,
  // though printf would read "% o" as a conversion.
  for (const Case& c : cases) EXPECT_EQ(formatText(c.pattern, {"10", "20"}), c.out) << c.pattern;
}

} // namespace
