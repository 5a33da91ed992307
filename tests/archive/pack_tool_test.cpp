// The fennrow-pack tool end to end: pack a directory, list it, extract it,
// and serve the game's reads from the archive once the directory is gone.
#include "archive_fixtures.h"
#include "archive/archive.h"
#include "archive/archive_format.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// The binary sits in the build tree, so the tests use the packer just built and not one installed
// on the system.
const std::string PACKER = std::string(FENNROW_BINARY_DIR) + "/tools/fennrow-pack/fennrow-pack";

// Runs the packer through the shell and returns its exit code, or -1 when it cannot be started or
// is ended by a signal. Error output is merged into the captured text, so messages can be searched
// there. The arguments reach the shell unquoted, so a path with a space would need its own quotes.
int run(const std::string& args, std::string* output = nullptr) {
  std::string cmd = "'" + PACKER + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::string out;
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True for directories as well as files, which the check for the extracted empty folder relies on.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

struct PackTool : ::testing::Test {
  TempDir dir;
  // Declared after dir because members are built in order and this one needs dir.path. It is also
  // destroyed first, before the temporary directory.
  ChangeDir cd{dir.path};
  void SetUp() override {
    // The packer started by run inherits this environment, so clearing the variable affects the
    // tool as well as the reads made in this process.
    unsetenv("FENNROW_ARCHIVE_KEY");
    if (!exists(PACKER)) GTEST_SKIP() << "fennrow-pack is not built";
    setArchiveExtension("qpk");
    setArchiveKey(archiveKeySetting());
  }
  void TearDown() override { closeUnusedArchives(); }
};

TEST_F(PackTool, PacksListsExtractsAndServesTheGame) {
  std::vector<Sample> samples = archiveSamples();
  makeDirs("resource/Sub Dir/Deeper");
  makeDirs("resource/empty");
  std::vector<std::string> paths;
  for (size_t i = 0; i < samples.size(); ++i) {
    std::string name = samples[i].name;
    // Odd samples get upper-case names while the later reads ask in lower case, so lookup has to
    // ignore case. Sample 1 goes upper-cased into Sub Dir, sample 2 unchanged into Sub Dir/Deeper,
    // and sample 3 upper-cased into the root.
    if (i % 2) for (char& c : name) c = char(toupper(c));
    std::string p = (i % 3 == 0 ? "" : i % 3 == 1 ? "Sub Dir/" : "Sub Dir/Deeper/") + name;
    writeFile("resource/" + p, samples[i].data);
    paths.push_back(p);
  }
  std::string out;
  ASSERT_EQ(run("pack resource resource.qpk", &out), 0) << out;
  ASSERT_EQ(run("list resource.qpk", &out), 0) << out;
  EXPECT_NE(out.find("version 4"), std::string::npos) << out;
  EXPECT_NE(out.find("empty/"), std::string::npos) << out;
  for (const std::string& p : paths) EXPECT_NE(out.find(p), std::string::npos) << p;

  ASSERT_EQ(run("extract resource.qpk copy", &out), 0) << out;
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_TRUE(readFileBytes("copy/" + paths[i]) == samples[i].data) << paths[i];
  EXPECT_TRUE(exists("copy/empty"));

  // Compressible samples shrank: the archive is far smaller than its input.
  size_t total = 0;
  for (const Sample& s : samples) total += s.data.size();
  EXPECT_LT(readFileBytes("resource.qpk").size(), total * 3 / 4);

  // With the loose files gone, a successful read can only have come from resource.qpk.
  ASSERT_EQ(std::system("rm -rf resource"), 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    std::string game = "resource//" + paths[i];
    for (char& c : game) c = char(tolower(c));
    std::vector<uint8_t> data;
    std::string err;
    ASSERT_TRUE(readResourceFile(game.c_str(), data, err)) << err;
    EXPECT_TRUE(data == samples[i].data) << game;
  }

  // Another key: the default one no longer opens it.
  ASSERT_EQ(run("pack --key qwerty copy other.qpk", &out), 0) << out;
  EXPECT_NE(run("list other.qpk", &out), 0);
  EXPECT_EQ(run("list --key qwerty other.qpk", &out), 0) << out;
  EXPECT_NE(run("pack --version 9 copy bad.qpk", &out), 0);
}

TEST_F(PackTool, ExtractKeepsCraftedNamesInsideTheTarget) {
  std::vector<ArchiveBuildItem> items = {{"abcdefg", false, {'x'}, 0}, {"fine.txt", false, {'y'}, 0}};
  ArchiveBuildOptions opt;
  // The image stays plain so that its offsets can be read and the name patched below. It is
  // scrambled by hand afterwards with the default key, since the packer is run without one.
  opt.scramble = false;
  std::vector<uint8_t> img;
  std::string err;
  ASSERT_TRUE(buildArchive(items, opt, img, err));
  // The written name of the first entry becomes "../evil" (same length).
  size_t table = get32(img, 12);
  size_t first = table + get32(img, 16) + 44;
  // Offsets read from the image count from the start of the table, so table is added back to get a
  // position in img.
  size_t name = table + get32(img, first);
  std::string evil = "../evil";
  std::copy(evil.begin(), evil.end(), img.begin() + long(name + 4 + 8));
  scrambleArchiveBytes(img.data(), img.size(), 0, archiveKeyFromString(archiveKeySetting()));
  makeDirs("out");
  writeFile("out/crafted.qpk", img);
  std::string out;
  // Seen from out/x, the crafted name points at out/evil. The bad entry must make the whole run
  // fail, yet fine.txt after it is still extracted.
  EXPECT_NE(run("extract out/crafted.qpk out/x", &out), 0);
  EXPECT_NE(out.find("unsafe"), std::string::npos) << out;
  EXPECT_FALSE(exists("out/evil"));
  EXPECT_FALSE(exists("evil"));
  EXPECT_TRUE(readFileBytes("out/x/fine.txt") == std::vector<uint8_t>{'y'});
}

} // namespace
