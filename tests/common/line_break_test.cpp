// Line breaking for English and Japanese: spaces, and between Japanese
// characters except before 。、）」ー and their kin or after 「（.
#include "common/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Widths in Shift-JIS bytes, as the conversation rows count them: a kana or
// kanji is 2, a Latin letter 1.
int bytesWide(const std::string& s) { return shiftJisBytes(s); }

using Lines = std::vector<std::string>;

// A forbidden start pulls the character before it down too. At width 10, あいうえお fills the line and
// 。 may not open the next, so お moves with it and the first line ends at 8 bytes.
TEST(LineBreak, BreaksWhereTheRulesAllow) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    Lines lines;
  } cases[] = {
      {"English at spaces", "Z decides, X goes back.", 10, {"Z decides,", "X goes", "back."}},
      {"Japanese between characters", "あいうえおかきく", 10, {"あいうえお", "かきく"}},
      {"no line starts with 。", "あいうえお。かきく", 10, {"あいうえ", "お。かきく"}},
      {"no line starts with 、", "あいうえお、かき", 10, {"あいうえ", "お、かき"}},
      {"no line starts with 」", "「あいうえ」です", 10, {"「あいう", "え」です"}},
      {"no line starts with ー", "アイスコーヒー", 8, {"アイス", "コーヒー"}},
      {"no line starts with a small kana", "あいうえっと", 8, {"あいう", "えっと"}},
      {"no line ends with 「", "あいう「えお」", 8, {"あいう", "「えお」"}},
      {"no line ends with （", "あいう（えお）", 8, {"あいう", "（えお）"}},
      {"Latin within Japanese stays whole", "Zキーで決定します", 8, {"Zキーで", "決定しま", "す"}},
      {"a line break always breaks", "はい\nいいえ", 20, {"はい", "いいえ"}},
      {"a path too long for a line", "/a/long/path", 5, {"/a/lo", "ng/pa", "th"}},
      {"a piece that fits stays on one line", "Fennrow", 7, {"Fennrow"}},
      {"nothing", "", 10, {""}},
  };
  // Text without a break point is cut by width, as /a/lo, ng/pa, th at 5. Empty text gives one
  // empty line, not an empty list.
  for (const Case& c : cases) EXPECT_EQ(breakIntoLines(c.text, c.width, bytesWide), c.lines) << c.name;
}

TEST(LineBreak, EveryLineFitsAndNoneStartsOrEndsAgainstTheRules) {
  // It has no spaces or line breaks, so breaking drops nothing and the joined lines must equal it.
  const std::string text =
      "ブリジッドだ。石工で、石切りの親方で、壁壊しさ。山からこっちで一番のノミの腕だよ。ハッ！"
      "「ひびの入った壁」なんて、あたしにまだ会ってない扉（とびら）みたいなもんだ……ひと振りで瓦礫さ。";
  for (int width = 6; width <= 60; width += 2) {
    std::string joined;
    for (const std::string& line : breakIntoLines(text, width, bytesWide)) {
      EXPECT_LE(bytesWide(line), width) << line;
      // Stops the test here because line.size() - 1 below would wrap around on an empty line.
      ASSERT_FALSE(line.empty());
      size_t at = 0;
      EXPECT_FALSE(mayNotStartLine(nextCodePoint(line, &at))) << width << ": " << line;
      // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte of the last
      // character: 。 is E3 80 82, so it passes 82 and 80 and stops at E3.
      size_t last = line.size() - 1;
      while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
      EXPECT_FALSE(mayNotEndLine(nextCodePoint(line, &last))) << width << ": " << line;
      joined += line;
    }
    EXPECT_EQ(joined, text) << "width " << width;
  }
}

TEST(LineBreak, CountsShiftJisBytes) {
  EXPECT_EQ(shiftJisBytes("Abc"), 3);
  // In UTF-8 these three kana take nine bytes, so the string's size would be the wrong measure.
  EXPECT_EQ(shiftJisBytes("あいう"), 6);
  EXPECT_EQ(shiftJisBytes("ｱｲｳ"), 3); // half-width kana
  EXPECT_EQ(shiftJisBytes("Zキー"), 5);
}

} // namespace
