// The font file is read through the file door: whatever FENNROW_FONT names,
// creating a font answers at once, and a name that is no font file is told.
#include "support/kit_fixture.h"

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

} // namespace
