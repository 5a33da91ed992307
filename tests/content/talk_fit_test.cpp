// Every line of the story fits where the conversation player draws it, in
// the font the game draws it with: each speaker's name on its name plate,
// each row of a page inside the text window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "story.h"
#include "support/headless_kit.h"
#include "support/pictures.h"

namespace fs = std::filesystem;

namespace {

// Where the conversation player draws: the name from x 110, the rows from x 76.
constexpr int NAME_X = 110, ROW_X = 76;
// The text window's inner edge (its picture's frame is 5 pixels wide at x 635).
constexpr int WINDOW_INNER_RIGHT = 630;

} // namespace

TEST(TalkFit, EverySpeakerFitsItsPlateAndEveryRowTheWindow) {
  const fs::path plate = fs::path(FENNROW_PLAIN_CONTENT_DIR) / "resource" / "t_tal_window_02.png";
  if (!fs::exists(plate)) GTEST_SKIP() << "the default content is not built";
  startHeadlessKit();
  const int font = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_NE(font, -1);
  // The plate's right end on the name's row, less its rim.
  const pictures::Picture p = pictures::readPng(plate);
  int plateRight = -1;
  for (int x = 0; x < p.w; x++)
    if ((p.at(x, 17) >> 24) >= 128) plateRight = x;
  ASSERT_GT(plateRight, NAME_X);
  int names = 0, rows = 0;
  for (int i = 0; i < STORY_SOURCE_COUNT; i++) {
    StoryScript script;
    std::vector<std::string> problems;
    ASSERT_TRUE(compileStory(STORY_SOURCES[i], &script, problems)) << STORY_SOURCES[i].path;
    for (const std::string& line : script.lines) {
      if (line.empty() || line[0] == '&' || line[0] == '!' || line[0] == '#') continue;
      if (line[0] == '$') {
        // "$>Name" is the same plate mirrored: the same room for the name.
        const std::string name = line.substr(line[1] == '>' ? 2 : 1);
        EXPECT_LE(NAME_X + textWidth(font, name.c_str()), plateRight - 6) << STORY_SOURCES[i].path << ": " << name;
        names++;
        continue;
      }
      size_t from = 0;
      while (from <= line.size()) {
        size_t to = line.find('%', from);
        if (to == std::string::npos) to = line.size();
        const std::string row = line.substr(from, to - from);
        EXPECT_LE(ROW_X + textWidth(font, row.c_str()), WINDOW_INNER_RIGHT) << STORY_SOURCES[i].path << ": " << row;
        rows++;
        from = to + 1;
      }
    }
  }
  EXPECT_GT(names, 50);
  EXPECT_GT(rows, 500);
}
