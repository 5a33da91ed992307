// The Language row of Settings, played through the real game: switched on
// the title and in the town, the next screen is in the new language, the
// very picture a start in that language shows; and back in English, the
// English one. The pack is the fixture translation's (tests/content/lang).
#include "support/fixtures.h"
#include "support/pictures.h"
#include "support/story_runner.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path PACK = FENNROW_LANG_FIXTURE_PACK;

// The built content with lang/ holding the fixture pack alone.
fs::path rootWithFixtureLanguage(const std::string& name) {
  fs::path data = fixtures::tempDir("language-" + name) / "data";
  fixtures::linkContent(CONTENT, data);
  fs::remove(data / "lang");
  fs::create_directories(data / "lang");
  fs::create_symlink(PACK, data / "lang/ja");
  return data;
}

// From the Settings screen's first row to the Language row, one step right
// (to the next language), and the frames the switch takes.
const std::string LANGUAGE_RIGHT = "1 down\n1\n1 down\n1\n1 down\n1\n1 down\n1\n1 down\n1\n1 down\n1\n1 down\n1\n"
                                   "1 right\n20\n";
const std::string TITLE_TO_SETTINGS = story::TO_TITLE_MENU + "1 down\n1\n1 down\n1\n1 down\n1\n1 z\n20\n";
const std::string TOWN_TO_SETTINGS = "1 down\n1\n1 down\n1\n1 down\n1\n1 z\n30\n1 down\n1\n1 down\n1\n1 z\n20\n";

struct Shots {
  pictures::Picture settings, after;
  std::string errors;
};

Shots play(const fs::path& data, const std::string& toSettings, const std::string& afterSettings,
           const std::string& options) {
  const fs::path shots = data.parent_path();
  const std::string script = toSettings + "shot " + (shots / "settings.png").string() + "\n1 x\n30\n" + afterSettings +
                             "shot " + (shots / "after.png").string() + "\n";
  fixtures::ReplayResult r = fixtures::runReplay(data, script, 1, options);
  EXPECT_EQ(r.status, 0) << r.errors;
  return Shots{pictures::readPng(shots / "settings.png"), pictures::readPng(shots / "after.png"), r.errors};
}

bool same(const pictures::Picture& a, const pictures::Picture& b) { return a.w > 0 && a.w == b.w && a.h == b.h && a.argb == b.argb; }

} // namespace

TEST(LanguageReplay, SwitchedInSettingsTheNextScreenIsInTheNewLanguage) {
  ASSERT_TRUE(fs::exists(PACK / "lang/fennrow.mo"));
  struct Place {
    const char* name;
    std::string toSettings, after;
  } places[] = {
      {"title", TITLE_TO_SETTINGS, "10\n"},
      {"town", story::NEW_GAME_TO_TOWN + TOWN_TO_SETTINGS, "1 x\n30\n"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    // English all along, Japanese all along, and English switched to Japanese.
    const Shots english = play(rootWithFixtureLanguage(std::string(p.name) + "-en"), p.toSettings, p.after, "");
    const Shots japanese =
        play(rootWithFixtureLanguage(std::string(p.name) + "-ja"), p.toSettings, p.after, "--language ja");
    const Shots switched =
        play(rootWithFixtureLanguage(std::string(p.name) + "-switch"), p.toSettings + LANGUAGE_RIGHT, p.after, "");
    ASSERT_GT(english.after.w, 0);
    EXPECT_FALSE(same(english.after, japanese.after)) << "the fixture translates the screen after Settings";
    EXPECT_TRUE(same(switched.after, japanese.after)) << "the screen after the switch is the Japanese one";
    EXPECT_FALSE(same(switched.settings, english.settings)) << "Settings itself is redrawn in Japanese";
    // And back: a step right from Japanese, the last language, goes round to English.
    const Shots back = play(rootWithFixtureLanguage(std::string(p.name) + "-back"), p.toSettings + LANGUAGE_RIGHT,
                            p.after, "--language ja");
    EXPECT_TRUE(same(back.after, english.after)) << "switched back, the screen is the English one";
  }
}

// A window the player reads speaks their language; stderr keeps the English
// text (the quit question over the title, Escape pressed twice).
TEST(LanguageReplay, TheQuitQuestionIsShownInJapaneseAndWrittenInEnglish) {
  pictures::Picture shots[2];
  for (int ja = 0; ja < 2; ++ja) {
    const fs::path data = rootWithFixtureLanguage(ja ? "quit-ja" : "quit-en");
    const fs::path shot = data.parent_path() / "quit.png";
    const std::string script = story::TO_TITLE_MENU + "5\n1 esc\n3\nshot " + shot.string() + "\n1\n1 esc\n500\n";
    fixtures::ReplayResult r = fixtures::runReplay(data, script, 1, ja ? "--language ja" : "");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.errors.find("fennrow: Quit Fennrow? [Yes/No]"), std::string::npos) << r.errors;
    EXPECT_EQ(r.errors.find("\xE7\xB5\x82\xE4\xBA\x86"), std::string::npos) << "no Japanese on stderr";
    shots[ja] = pictures::readPng(shot);
  }
  ASSERT_GT(shots[0].w, 0);
  ASSERT_EQ(shots[1].w, shots[0].w);
  // The window's panel (the middle of the screen) differs: its words do.
  int differing = 0;
  for (int y = 180; y < 300; ++y)
    for (int x = 80; x < 560; ++x) differing += shots[0].at(x, y) != shots[1].at(x, y);
  EXPECT_GT(differing, 200) << "the question reads the same in both languages";
}
