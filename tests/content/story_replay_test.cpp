// A companion's talk played on the default content through the real game:
// continue a saved game in which the mason has joined, open her talk menu on
// the character screen, read the first episode page by page to its end, and
// save; the episode counts as seen and raised her level. Screenshots of the
// pages are kept in the build folder for a look at their legibility.
#include "story.h"

#include <unistd.h>

#include "support/fixtures.h"
#include "support/story_runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "story-shots";

using story::CONTINUE_TO_TOWN;
using story::NEW_GAME_TO_TOWN;
using story::SAVE_AND_QUIT;

// Save file: the character records, 48 bytes each: joined, bonus points,
// level, three skills, the slot bytes, then the five episode flags.
constexpr size_t CHARACTERS = 996, RECORD = 48, LEVEL = 8, EPISODES = 28;

int32_t int32At(const std::string& b, size_t at) {
  int32_t v = 0;
  if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
  return v;
}

void putInt32(std::string& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

} // namespace

TEST(StoryReplay, AFirstTalkPlaysToItsEndOnTheCharacterScreen) {
  ASSERT_TRUE(fs::exists(CONTENT / "conv/Chara01.qpk"));
  fs::path root = fixtures::tempDir("story-replay");
  fs::path data = root / "data";
  fixtures::linkContent(CONTENT, data);

  // A new game saved at once, then the mason joined at level 0.
  ASSERT_EQ(fixtures::runReplay(data, NEW_GAME_TO_TOWN + SAVE_AND_QUIT).status, 0);
  std::string save = fixtures::readFile(data / "savedata/save.sav");
  ASSERT_EQ(save.size(), 1580u);
  putInt32(save, CHARACTERS + RECORD, 1);
  { std::ofstream(data / "savedata/save.sav", std::ios::binary) << save; }

  // Characters, down to the mason, open her talks, play the first episode.
  int pages = storyTextPages("conv/Chara01.qpk", 0);
  ASSERT_GE(pages, 8);
  fs::create_directories(SHOTS);
  std::string script = CONTINUE_TO_TOWN + "1 z\n40\n1 down\n40\n1 z\n40\n";
  script += "1 z\n" + story::readPages(SHOTS, "brigid-1-page", pages);
  // The talk closes; cancel closes the talk menu and then the screen.
  script += "60\nshot " + (SHOTS / "brigid-1-after.png").string() + "\n1 x\n40\n1 x\n60\n" + SAVE_AND_QUIT;
  fixtures::ReplayResult run = fixtures::runReplay(data, script);
  EXPECT_EQ(run.status, 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(scene=(-?\d+))"))) << run.output;
  EXPECT_EQ(m[1], "0") << "back at the title after saving";

  save = fixtures::readFile(data / "savedata/save.sav");
  ASSERT_EQ(save.size(), 1580u);
  const size_t brigid = CHARACTERS + RECORD;
  EXPECT_EQ(int32At(save, brigid + LEVEL), 5) << "seeing an episode the first time gives five levels";
  EXPECT_EQ(int32At(save, brigid + EPISODES), 2) << "the first episode was seen";
  EXPECT_EQ(int32At(save, brigid + EPISODES + 4), 1) << "level 5 opened the second";
  for (int p = 1; p <= pages; ++p)
    EXPECT_TRUE(fs::exists(SHOTS / ("brigid-1-page-" + std::to_string(p) + ".png"))) << p;
  fs::remove_all(root);
}
