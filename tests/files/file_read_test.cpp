// The door every reader goes through: each kind of thing that can stand at a
// name gives its own failure, without blocking and without reading past the cap.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/file_read.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

class FileRead : public testing::Test {
protected:
  void SetUp() override { dir = fixtures::tempDir("file-read"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

} // namespace

TEST_F(FileRead, EachKindOfNameGivesItsOwnAnswer) {
  std::ofstream(dir / "plain") << "twelve bytes";
  std::ofstream(dir / "big") << std::string(5000, 'x');
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_symlink(dir / "plain", dir / "link");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  fs::create_symlink("/dev/zero", dir / "endless");
  std::ofstream(dir / "empty");
  struct Case {
    const char* name;
    FileReadFailure failure;
    const char* says;
    size_t size;
  } cases[] = {
      {"plain", FILE_READ_OK, "was read", 12},
      {"link", FILE_READ_OK, "was read", 12},
      {"empty", FILE_READ_OK, "was read", 0},
      {"missing", FILE_READ_MISSING, "does not exist", 0},
      {"dangling", FILE_READ_MISSING, "does not exist", 0},
      {"folder", FILE_READ_NOT_A_FILE, "is a folder, not a file", 0},
      {"fifo", FILE_READ_NOT_A_FILE, "is not a regular file (a pipe, socket or device)", 0},
      {"endless", FILE_READ_NOT_A_FILE, "is not a regular file (a pipe, socket or device)", 0},
      {"big", FILE_READ_TOO_LARGE, "is larger than 4 KiB, more than it can hold", 0},
      {"plain/below", FILE_READ_UNREADABLE, "cannot be read: a folder on its path is a file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = {1, 2, 3};
    FileReadError e;
    EXPECT_EQ(readWholeFile((dir / c.name).c_str(), 4096, bytes, &e), c.failure == FILE_READ_OK);
    EXPECT_EQ(e.failure, c.failure);
    EXPECT_EQ(describeFileReadError(e), c.says);
    EXPECT_EQ(bytes.size(), c.size) << "a failure leaves nothing read";
    std::FILE* f = openFileForReading((dir / c.name).c_str(), &e);
    // The open alone knows nothing of a cap.
    EXPECT_EQ(f != nullptr, c.failure == FILE_READ_OK || c.failure == FILE_READ_TOO_LARGE);
    if (f) std::fclose(f);
  }
}

// A file of exactly the cap is taken; one byte more is refused.
TEST_F(FileRead, TheCapIsExact) {
  std::ofstream(dir / "at") << std::string(100, 'a');
  std::ofstream(dir / "over") << std::string(101, 'a');
  std::string text;
  FileReadError e;
  EXPECT_TRUE(readWholeText((dir / "at").c_str(), 100, text, &e));
  EXPECT_EQ(text.size(), 100u);
  EXPECT_FALSE(readWholeText((dir / "over").c_str(), 100, text, &e));
  EXPECT_EQ(e.failure, FILE_READ_TOO_LARGE);
  EXPECT_EQ(describeFileReadError(e), "is larger than 100 bytes, more than it can hold");
}

// Another user's file: the test runs as root, where no mode stops a read,
// so it is checked only where the mode can bite.
TEST_F(FileRead, AFileThePlayerMayNotReadSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: a file's mode does not stop root reading it "
                                        "(the hostile-files table runs this case as another user)";
  std::ofstream(dir / "closed") << "secret";
  ::chmod((dir / "closed").c_str(), 0);
  std::vector<uint8_t> bytes;
  FileReadError e;
  EXPECT_FALSE(readWholeFile((dir / "closed").c_str(), 100, bytes, &e));
  EXPECT_EQ(describeFileReadError(e), "cannot be read: permission denied");
}
