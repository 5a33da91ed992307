// The installed game: `cmake --install` into a temporary prefix, then the
// installed program started from elsewhere, as a player starts it.
#include <gtest/gtest.h>

#include <cstdint>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

// One install serves the whole suite, while each test gets its own home, data and working folders
// under root. A test must leave prefix as it found it, since the tests after it start from the
// same tree.
class Installed : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // Set before the early return, because TearDownTestSuite removes the parent folder whether or
    // not the install ran. The log sits beside the prefix, so it goes with that folder yet stays
    // out of the installed tree.
    prefix = fixtures::tempDir("installed") / "prefix";
    if (!fs::exists(fs::path(FENNROW_BINARY_DIR) / "content/map/result.csv")) return;
    const std::string cmd = "cmake --install " + launch::quoted(FENNROW_BINARY_DIR) + " --prefix " +
                            launch::quoted(prefix.string()) + " >" + launch::quoted(prefix.string() + ".log") + " 2>&1";
    installStatus = std::system(cmd.c_str());
  }
  static void TearDownTestSuite() { fs::remove_all(prefix.parent_path()); }
  void SetUp() override {
    // The starting value -1 remains when SetUpTestSuite returned before installing, and the test
    // is skipped. A failed install leaves another non-zero status and fails the test with the log.
    if (installStatus == -1) GTEST_SKIP() << "the default content is not built";
    ASSERT_EQ(installStatus, 0) << fixtures::readFile(prefix.string() + ".log");
    root = fixtures::tempDir(std::string("installed-run-") +
                             testing::UnitTest::GetInstance()->current_test_info()->name());
    home = root / "home";
    xdg = root / "xdg";
    cwd = root / "somewhere";
    for (const fs::path& p : {home, xdg, cwd}) fs::create_directories(p);
  }
  void TearDown() override { fs::remove_all(root); }
  // Of HOME and XDG_DATA_HOME the program sees only what env gives; one left out is unset, not
  // inherited. Its output is kept beside cwd, not inside, so a test can require cwd to stay empty.
  launch::Run fennrow(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    return launch::run(prefix / "bin/fennrow", args, cwd, env);
  }
  std::string script(const std::string& text) {
    fs::path p = root / "script.txt";
    std::ofstream(p) << text;
    return p.string();
  }
  static fs::path prefix;
  static int installStatus;
  fs::path root, home, xdg, cwd;
};

fs::path Installed::prefix;
int Installed::installStatus = -1;

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& p) {
  std::string b = fixtures::readFile(p);
  // The first signature byte is not a letter, so the match begins at byte 1. Width and height end
  // at byte 24; a shorter file or another format gives 0 by 0, which equals no icon size.
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  // PNG stores numbers highest byte first: 00 00 01 00 gives 256. The uint8_t cast keeps a byte
  // above 0x7F from being sign-extended where char is signed.
  auto be = [&](size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
  };
  return {be(16), be(20)};
}

} // namespace

TEST_F(Installed, LaysOutProgramContentDesktopEntryIconsMetainfoManPageAndLicence) {
  EXPECT_TRUE(fs::exists(prefix / "bin/fennrow"));
  const fs::path share = prefix / "share";
  EXPECT_TRUE(fs::exists(share / "fennrow/map/result.csv"));
  EXPECT_TRUE(fs::exists(share / "fennrow/resource.qpk") || fs::is_directory(share / "fennrow/resource"));
  EXPECT_TRUE(fs::is_directory(share / "fennrow/conv"));
  EXPECT_FALSE(fs::exists(share / "fennrow/savedata")) << "no player's saves in the package";
  // Desktop entry, icons and metainfo are named after the app id.
  EXPECT_TRUE(fs::exists(share / "applications/org.fennrow.Fennrow.desktop"));
  EXPECT_NE(fixtures::readFile(share / "applications/org.fennrow.Fennrow.desktop").find("\nIcon=org.fennrow.Fennrow\n"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(share / "metainfo/org.fennrow.Fennrow.metainfo.xml"));
  for (uint32_t size : {16u, 32u, 48u, 64u, 128u, 256u}) {
    const fs::path icon = share / "icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                          "apps/org.fennrow.Fennrow.png";
    EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
  }
  const std::string svg = fixtures::readFile(share / "icons/hicolor/scalable/apps/org.fennrow.Fennrow.svg");
  EXPECT_NE(svg.find("<svg "), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos) << "the SVG is whole";
  EXPECT_NE(fixtures::readFile(share / "man/man6/fennrow.6").find(".TH FENNROW 6"), std::string::npos);
  EXPECT_NE(fixtures::readFile(share / "licenses/fennrow/LICENSE").find("CC BY 4.0"), std::string::npos);
}

// From another folder with the player's folders elsewhere: a new game up to
// its first save lands in $XDG_DATA_HOME/fennrow, and the installed content
// is left exactly as it was.
TEST_F(Installed, NewGameSavesInThePlayersFolderAndWritesNothingInTheContent) {
  // The listing holds sizes and modification times, so a file rewritten with the same bytes shows
  // as well.
  const std::string before = launch::treeListing(prefix);
  launch::Run r = fennrow({"--replay", script(launch::NEW_GAME_TO_FIRST_SAVE)},
                          {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene=5"), std::string::npos) << "in the dungeon after the save: " << r.out;
  const std::string save = fixtures::readFile(xdg / "fennrow/save.sav");
  ASSERT_EQ(save.size(), 1580u);
  EXPECT_EQ(save.substr(0, 4), std::string("\x15\xDB\x32\x01", 4));
  EXPECT_TRUE(fs::exists(xdg / "fennrow/settings.ini"));
  EXPECT_EQ(launch::treeListing(prefix), before) << "nothing written under the prefix";
  EXPECT_TRUE(fs::is_empty(cwd)) << "nothing written in the working directory";
  EXPECT_TRUE(fs::is_empty(home)) << "XDG_DATA_HOME is the player's data folder";
}

// Without XDG_DATA_HOME the player's folder is ~/.local/share/fennrow.
TEST_F(Installed, PlayersFolderDefaultsUnderHome) {
  // XDG_DATA_HOME is left out here, so it is unset even when the tests themselves run with it.
  launch::Run r = fennrow({"--replay", script("1\n")}, {"HOME=" + home.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(home / ".local/share/fennrow/settings.ini"));
}

// A content root of the program's own that holds savedata/ keeps its saves
// in itself, so a copied game folder plays on with its saves.
TEST_F(Installed, PortableContentRootKeepsItsSaves) {
  const fs::path portable = root / "portable";
  fs::copy(prefix, portable, fs::copy_options::recursive);
  // Made before the start and with XDG_DATA_HOME still set, so this folder alone decides where the
  // saves go.
  fs::create_directories(portable / "share/fennrow/savedata");
  launch::Run r = launch::run(portable / "bin/fennrow", {"--replay", script(launch::NEW_GAME_TO_FIRST_SAVE)}, cwd,
                              {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fixtures::readFile(portable / "share/fennrow/savedata/save.sav").size(), 1580u);
  EXPECT_TRUE(fs::exists(portable / "share/fennrow/savedata/settings.ini"));
  EXPECT_FALSE(fs::exists(xdg / "fennrow/save.sav"));
  // Taking over old saves is reported with "copied"; here they are used where they lie.
  EXPECT_EQ(r.err.find("copied"), std::string::npos) << r.err;
}

// Debian's places for a game: the program in games/, the content in
// share/games/fennrow. Started from elsewhere, the game finds it there.
TEST_F(Installed, ProgramInGamesFindsTheContentInShareGames) {
  const fs::path debian = root / "usr";
  fs::create_directories(debian / "games");
  fs::create_directories(debian / "share/games");
  fs::copy(prefix / "bin/fennrow", debian / "games/fennrow");
  fs::copy(prefix / "share/fennrow", debian / "share/games/fennrow", fs::copy_options::recursive);
  launch::Run r = launch::run(debian / "games/fennrow", {"--replay", script(launch::NEW_GAME_TO_FIRST_SAVE)}, cwd,
                              {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fixtures::readFile(xdg / "fennrow/save.sav").size(), 1580u);

  // Without the content, the game names both places it looked in.
  fs::remove_all(debian / "share/games/fennrow");
  r = launch::run(debian / "games/fennrow", {}, cwd, {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("share/fennrow or "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("share/games/fennrow"), std::string::npos) << r.err;
}
