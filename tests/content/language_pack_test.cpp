// A language's pack content from the generator: its pictures drawn with the
// catalog's words, only those that differ from the English base, and the
// failures that stop a build: a character the font lacks, a text too long
// for its box at the readable size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string PLAIN = FENNROW_PLAIN_CONTENT_DIR;
const std::string FIXTURES = std::string(FENNROW_SOURCE_DIR) + "/tests/content/lang";

struct GeneratorRun {
  int status = -1;
  std::string errors;
  fs::path pack;
};

// The generator in language mode on a fixture translation, compiled by msgfmt.
GeneratorRun generate(const std::string& po) {
  GeneratorRun r;
  const fs::path dir = fs::temp_directory_path() / ("fennrow-lang-" + po + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  r.pack = dir / "ja";
  const std::string mo = (dir / "fennrow.mo").string();
  const std::string log = (dir / "stderr.txt").string();
  if (std::system(("msgfmt -o '" + mo + "' '" + FIXTURES + "/" + po + ".po'").c_str()) != 0) return r;
  const std::string command = std::string("'") + FENNROW_CONTENT_TOOL + "' '" + r.pack.string() +
                              "' --language ja --catalog '" + mo + "' --base '" + PLAIN + "' 2>'" + log + "' >/dev/null";
  r.status = std::system(command.c_str());
  std::ifstream f(log);
  std::stringstream s;
  s << f.rdbuf();
  r.errors = s.str();
  return r;
}

TEST(LanguagePack, HoldsThePicturesWithWordsAndNoOthers) {
  GeneratorRun r = generate("pack");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The title menu and the skill windows carry translated words...
  EXPECT_TRUE(fs::exists(r.pack / "resource/t_title_menu.png"));
  EXPECT_TRUE(fs::exists(r.pack / "resource/c_skill_window_00.png"));
  // ...a floor's tiles and the digits carry none, so the base serves them.
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(r.pack))
    if (e.is_regular_file()) ++files;
  int base = 0;
  for (const auto& e : fs::directory_iterator(PLAIN + "/resource"))
    if (e.is_regular_file()) ++base;
  EXPECT_GT(files, 0);
  EXPECT_LT(files, base / 4) << "a pack of " << files << " pictures for a translation of a few words";
  for (const auto& e : fs::recursive_directory_iterator(r.pack)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.rfind("d_blo", 0), std::string::npos) << name;
  }
  fs::remove_all(r.pack.parent_path());
}

TEST(LanguagePack, AFaultInATranslationStopsTheBuildNamingIt) {
  struct Case {
    const char* po;
    const char* says;
  } cases[] = {
      {"no-glyph", "has no glyph for '\xF0\x9F\x90\xB8' (U+1F438) in \"\xE3\x81\xAF\xE3\x81\x98\xE3\x82\x81\xE3\x81\x8B\xE3\x82\x89\xF0\x9F\x90\xB8\""},
      {"too-long", "runs past the bottom of its box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.po);
    GeneratorRun r = generate(c.po);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
    fs::remove_all(r.pack.parent_path());
  }
}

} // namespace
