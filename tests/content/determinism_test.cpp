// The generator gives the same bytes on every run: pictures, WAV effects,
// the MP3s made by the encoder, the dungeon floors and the story scripts alike.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
extern char** environ;

namespace {

int runGenerator(const std::string& out, const std::string& only) {
  std::string exe = std::string(FENNROW_BINARY_DIR) + "/fennrow-content";
  std::vector<std::string> args = {exe, out, "--only", only};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ContentGenerator, SameBytesOnEveryRun) {
  // One picture family, one effect, one tune, the MP3 effect, the floors and the scripts.
  const char* families[] = {"d_chara_01", "bustup_07", "money.wav", "dangeon_02", "tresure_get", "map", "story"};
  fs::path base = fs::temp_directory_path() / ("fennrow-determinism-" + std::to_string(::getpid()));
  for (const char* only : families) {
    SCOPED_TRACE(only);
    fs::path a = base / "a", b = base / "b";
    fs::remove_all(base);
    ASSERT_EQ(runGenerator(a.string(), only), 0);
    ASSERT_EQ(runGenerator(b.string(), only), 0);
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(a)) {
      if (!e.is_regular_file()) continue;
      ++files;
      fs::path other = b / fs::relative(e.path(), a);
      ASSERT_TRUE(fs::exists(other)) << other;
      EXPECT_TRUE(bytes(e.path()) == bytes(other)) << e.path().filename();
    }
    EXPECT_GT(files, 0);
  }
  fs::remove_all(base);
}
