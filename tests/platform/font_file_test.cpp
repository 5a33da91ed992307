// The font file is read through the file door: whatever FENNROW_FONT names,
// creating a font answers at once, and a name that is no font file is told.
// A pack on the stack may carry its own font, taken first.
#include "support/kit_fixture.h"

#include "files/content_stack.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

class FontFile : public KitTest {};

TEST_F(FontFile, ANameThatIsNoFontFileGivesNoFontAndSaysWhy) {
  const fs::path dir = fs::temp_directory_path() / ("fennrow-font-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string error; // after "fennrow: "
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "is not a regular file (a pipe, socket or device)"},
      {"a dangling link", [](const fs::path& p) { fs::create_symlink("gone.ttf", p); }, "does not exist"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path font = dir / ("font" + std::to_string(n++) + ".ttf");
    c.make(font);
    setenv("FENNROW_FONT", font.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "fennrow: the font FENNROW_FONT names, " + font.string() + ", " + c.error + "\n");
  }
  // Bytes that are no font: read, then refused by the font library.
  const fs::path junk = dir / "junk.ttf";
  std::ofstream(junk, std::ios::binary) << std::string(4096, '\x5a');
  setenv("FENNROW_FONT", junk.c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("fennrow: cannot open font " + junk.string() + ": ", 0), 0u);
  unsetenv("FENNROW_FONT");
  fs::remove_all(dir);
}

// A language pack's font/ipag.ttf draws the text while the pack is on: the
// open fonts change over when told and back when it goes; a pack font that
// does not open leaves the font as it was, and says so.
TEST_F(FontFile, APacksFontDrawsWhileThePackIsOn) {
  const char* other = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fs::exists(other)) GTEST_SKIP() << "no " << other << " to stand for a pack's font";
  unsetenv("FENNROW_FONT");
  const fs::path dir = fs::temp_directory_path() / ("fennrow-pack-font-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "good" / "font");
  fs::create_directories(dir / "junk" / "font");
  fs::copy_file(other, dir / "good" / "font" / "ipag.ttf");
  std::ofstream(dir / "junk" / "font" / "ipag.ttf", std::ios::binary) << std::string(4096, '\x5a');
  auto pack = [&](const char* name) {
    ContentPack p;
    p.kind = PACK_FOLDER;
    p.path = (dir / name).string();
    std::vector<std::string> problems;
    EXPECT_TRUE(listFolderPack(p.path, p.files, problems));
    return p;
  };
  // Kana: the usual font draws them at a full width each, DejaVu Sans has none.
  const char* kana = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6";
  const int font = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_GT(font, 0);
  const int usual = textWidth(font, kana);

  setContentStack({pack("good")});
  reopenFonts();
  const int packs = textWidth(font, kana);
  EXPECT_NE(packs, usual);
  const int created = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  EXPECT_EQ(textWidth(created, kana), packs);

  setContentStack({});
  reopenFonts();
  EXPECT_EQ(textWidth(font, kana), usual);

  setContentStack({pack("junk")});
  testing::internal::CaptureStderr();
  reopenFonts();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("fennrow: cannot open font " + (dir / "junk" / "font" / "ipag.ttf").string() + ": ", 0), 0u)
      << said;
  EXPECT_EQ(textWidth(font, kana), usual);
  setContentStack({});
  fs::remove_all(dir);
}

} // namespace
