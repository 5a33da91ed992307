// A dungeon fuzz input plays the same whatever ran before it in the process,
// so that a crash found deep in a long fuzzing run replays alone.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

// The bytes before the held keys: the dungeon byte and the party, skills and
// save of the input's header.
constexpr size_t HEADER = 1 + 3 + 12 * 5 + 10;

// What the target says it played for each input, one line an input.
std::vector<std::string> played(const std::vector<fs::path>& inputs, const fs::path& dir) {
  std::string cmd = "FENNROW_FUZZ_VERBOSE=1 '" + std::string(FENNROW_BINARY_DIR) + "/replay_dungeon_play'";
  for (const fs::path& p : inputs) cmd += " '" + p.string() + "'";
  fs::path err = dir / "err.txt";
  cmd += " > /dev/null 2> '" + err.string() + "'";
  int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << fixtures::readFile(err);
  std::vector<std::string> lines;
  std::string text = fixtures::readFile(err);
  std::regex line(R"(dungeon_play: dungeon .*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    lines.push_back(it->str());
  return lines;
}

TEST(DungeonFuzzReplay, AnInputEndsTheSameAfterAnyIdleRunBeforeIt) {
  fs::path dir = fixtures::tempDir("dungeon_fuzz_replay");
  // Random floors that come out differently when the wipe into the dungeon,
  // the spike clocks or the expedition carry over from a run before.
  fs::path input = fs::path(FENNROW_SOURCE_DIR) / "fuzz/corpus/dungeon_play/random_floors_after_idle.bin";
  std::string bytes = fixtures::readFile(input);
  ASSERT_GT(bytes.size(), HEADER + 100);

  std::vector<std::string> alone = played({input}, dir);
  ASSERT_EQ(alone.size(), 1u);
  for (size_t idle : {100, 300, 600}) {
    SCOPED_TRACE(idle);
    // The same dungeon and party, then nothing held for a while: the clocks
    // of the game and the kit run on in the first run.
    fs::path before = dir / ("idle" + std::to_string(idle));
    std::string idleInput = bytes.substr(0, HEADER) + std::string(idle, '\0');
    std::ofstream(before, std::ios::binary) << idleInput;
    std::vector<std::string> lines = played({before, input}, dir);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], alone[0]);
  }
  fs::remove_all(dir);
}

} // namespace
