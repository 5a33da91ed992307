// The story scripts: the sources build into files the game's loader reads
// back as written, and the check finds each fault a script can carry (a file
// the game would ask for and not find, a character without five talks, a line,
// row or page over its limit, a portrait the game lacks, a file that is not
// what its source says), and a talk shows only companions its unlock
// guarantees are in the roster.
#include "story.h"

#include "common/line_break.h"
#include "platform/platform.h"

#include "save/save_data.h"
#include "script/page_text.h"
#include "script/script_writer.h"
#include "town/progress_rules.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string PLAIN = FENNROW_PLAIN_CONTENT_DIR;

std::string joined(const std::vector<std::string>& problems) {
  std::string s;
  for (auto& p : problems) s += p + "\n";
  return s;
}

bool mentions(const std::vector<std::string>& problems, const std::string& what) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

// The compiled lines of the source that builds file.
std::vector<std::string> sourceLines(const std::string& file) {
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    StoryScript s;
    std::vector<std::string> problems;
    compileStory(STORY_SOURCES[i], &s, problems);
    if (s.file == file) return s.lines;
  }
  ADD_FAILURE() << "no source builds " << file;
  return {};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

void writeScript(const fs::path& path, const std::vector<std::string>& lines) {
  std::vector<ScriptIssue> ignored;
  writeBytes(path, scrambleScript(lines, &ignored));
}

// Puts value in the first cell of a copied front map.
void putOnMap(const fs::path& map, int value) {
  std::ifstream in(map);
  std::stringstream s;
  s << in.rdbuf();
  in.close();
  std::string text = s.str();
  text.replace(0, text.find(','), std::to_string(value));
  writeBytes(map, text);
}

// A private copy of the generated scripts and maps.
struct ScratchScripts {
  fs::path dir;
  explicit ScratchScripts(const std::string& name) {
    dir = fs::temp_directory_path() / ("fennrow-story-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* sub : {"conv", "danjonConv", "map"})
      fs::copy(fs::path(PLAIN) / sub, dir / sub, fs::copy_options::recursive);
  }
  ~ScratchScripts() { fs::remove_all(dir); }
  fs::path file(const std::string& rel) const { return dir / rel; }
};

} // namespace

TEST(Story, PagesFillRowsAtSpaces) {
  struct Case {
    std::string text, filled;
  };
  const std::string sixty(60, 'a');
  const Case cases[] = {
      {"Short page.", "Short page."},
      // The word that would cross byte 60 starts the next row.
      {"The old signpost is carved with letters too worn for the eye, but a finger can read them.",
       "The old signpost is carved with letters too worn for the%eye, but a finger can read them."},
      {sixty + " b", sixty + "%b"},
      // A writer's own breaks are kept.
      {"One row.%Another row.", "One row.%Another row."},
  };
  for (const Case& c : cases) EXPECT_EQ(fillPage(c.text), c.filled) << c.text;
}

TEST(Story, StraightQuotesBecomeOpeningAndClosingOnes) {
  // In Shift-JIS the opening quote is 81 67, the closing one 81 68.
  const std::string open = "\x81\x67", close = "\x81\x68";
  const struct {
    std::string page, compiled;
  } cases[] = {
      {"\"Mind the way back up.\"", open + "Mind the way back up." + close},
      {"It said \"no\" twice.", "It said " + open + "no" + close + " twice."},
      {"(\"Hm.\")", "(" + open + "Hm." + close + ")"},
  };
  for (const auto& c : cases) {
    StoryScript s;
    std::vector<std::string> problems;
    const std::string text = "$Sign\n" + c.page + "\n";
    ASSERT_TRUE(compileStory(StorySource{"danjonConv/telop/telop01.txt", text.c_str()}, &s, problems)) << c.page;
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[1], c.compiled) << c.page;
  }
}

// A language's folder builds the same script of the base's name; its pages
// of Japanese fill rows of at most 60 bytes by character, none starting with
// 。、」ー or a small kana and none ending with 「（.
TEST(Story, AJapanesePageFillsItsRowsByCharacter) {
  const std::string page =
      "ひびの入った壁なんて、あたしにまだ会ってない扉みたいなもんだ。ひと振りで瓦礫さ。"
      "「あんたの洞窟には、ひびの入った壁があるって聞いたよ」";
  StoryScript s;
  std::vector<std::string> problems;
  const std::string text = "$ブリジッド\n&00 01\n" + page + "\n";
  ASSERT_TRUE(compileStory(StorySource{"ja/danjonConv/telop/telop01.txt", text.c_str()}, &s, problems))
      << joined(problems);
  EXPECT_EQ(s.file, "danjonConv/telop/telop01.qpk");
  EXPECT_EQ(s.language, "ja");
  ASSERT_EQ(s.lines.size(), 4u);
  std::string utf8;
  ASSERT_TRUE(convertText("UTF-8", "CP932", s.lines[2], &utf8));
  std::vector<std::string> rows;
  for (size_t from = 0;;) {
    size_t to = utf8.find('%', from);
    rows.push_back(utf8.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  ASSERT_EQ(rows.size(), 3u) << utf8; // 66 characters, 132 bytes
  std::string joinedRows;
  for (const std::string& row : rows) {
    EXPECT_LE(shiftJisBytes(row), 60) << row;
    size_t at = 0;
    EXPECT_FALSE(mayNotStartLine(nextCodePoint(row, &at))) << row;
    joinedRows += row;
  }
  EXPECT_EQ(joinedRows, page);
  // The first row is full but for what the rules moved down: "だ" would
  // fill it, but "。" may not start the next, so both go there.
  EXPECT_EQ(rows[0], "ひびの入った壁なんて、あたしにまだ会ってない扉みたいなもん");
  EXPECT_EQ(rows[1].substr(0, 6), "だ。");
}

// Rows filled to the last byte: the game ends a full row by itself and takes
// the "%" after it as the same row's end, so two full rows of Japanese and a
// short one are three rows on screen, the last one not lost to a fourth.
TEST(Story, FullJapaneseRowsStayThreeRowsOnScreen) {
  std::string page;
  for (int i = 0; i < 65; ++i) page += "あ"; // no line-break rule moves any of them
  StoryScript s;
  std::vector<std::string> problems;
  const std::string text = "$ブリジッド\n" + page + "\n";
  ASSERT_TRUE(compileStory(StorySource{"ja/danjonConv/telop/telop01.txt", text.c_str()}, &s, problems))
      << joined(problems);
  ASSERT_EQ(s.lines.size(), 3u);
  PageRows rows;
  layOutPage(&rows, (s.lines[1] + "\n").c_str());
  std::string full, rest;
  for (int i = 0; i < 30; ++i) full += "\x82\xa0";
  for (int i = 0; i < 5; ++i) rest += "\x82\xa0";
  EXPECT_EQ((std::vector<std::string>{rows.rows[0], rows.rows[1], rows.rows[2]}),
            (std::vector<std::string>{full, full, rest}));
}

TEST(Story, SourcesWithFaultsDoNotBuild) {
  struct Case {
    const char* path;
    std::string text;
    const char* expected;
  };
  // Four words too long to share a row: four rows in 163 bytes.
  std::string fourRows;
  for (int i = 0; i < 4; ++i) fourRows += std::string(i ? " " : "") + std::string(40, 'w');
  const Case cases[] = {
      {"danjonConv/telop/telop01.txt", "$Sign\n" + fourRows + "\n", "beyond the third row"},
      {"danjonConv/telop/telop01.txt", "$Sign\n&00 26\nText.\n", "expression 26 does not exist"},
      {"danjonConv/telop/telop01.txt", "$Sign\n!13 01\nText.\n", "portrait 13"},
      {"danjonConv/telop/telop01.txt", "&00 01\nText before any name.\n", "before its speaker"},
      {"danjonConv/telop/telop01.txt", "$Sign\n" + std::string(70, 'x') + "%short\n", "row of 70 bytes"},
      {"conv/Chara01.txt", "$Brigid\nOne talk.\n\n$Brigid\nTwo talks.\n", "2 block(s); it needs 5"},
      {"danjonConv/telop/telop01.txt", "$Sign\nOne.\n\n$Sign\nTwo.\n", "2 block(s); it needs 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    StoryScript s;
    std::vector<std::string> problems;
    EXPECT_FALSE(compileStory(StorySource{c.path, c.text.c_str()}, &s, problems));
    EXPECT_TRUE(mentions(problems, c.expected)) << joined(problems);
  }
  // A good source: comments dropped, blank runs end one block, the last block closed.
  StoryScript s;
  std::vector<std::string> problems;
  EXPECT_TRUE(compileStory(StorySource{"danjonConv/telop/telop01.txt", "// note\n\n$Sign\n&00 01\nText.\n\n\n"}, &s,
                           problems))
      << joined(problems);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"$Sign", "&00 01", "Text.", ""}));
  EXPECT_EQ(s.file, "danjonConv/telop/telop01.qpk");
}

// The build marks a speaker who is the right-hand character ("$>Name"), again
// before a page when that speaker has changed sides; a voice without a
// portrait stays left unless the writer marked it.
TEST(Story, SpeakersOnTheRightAreMarked) {
  StoryScript s;
  std::vector<std::string> problems;
  ASSERT_TRUE(compileStory(StorySource{"danjonConv/telop/telop01.txt",
                                       "&01 01\n$Brigid\nOne.\n&00 01\n!01 01\nTwo.\n$Rowan\nThree.\n"
                                       "$Sign\nFour.\n$>Voice\nFive.\n"},
                           &s, problems))
      << joined(problems);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"&01 01", "$Brigid", "One.", "&00 01", "!01 01", "$>Brigid", "Two.",
                                               "$Rowan", "Three.", "$Sign", "Four.", "$>Voice", "Five.", ""}));
}

// A translated script's speakers stand on the same side as the English
// ones: the build knows its names through the English script's speaker
// lines, so a Japanese name plate moves right with the character.
TEST(Story, TranslatedSpeakersStandWhereTheEnglishOnesDo) {
  auto sides = [](const StoryScript& s) {
    std::string out;
    for (const std::string& l : s.lines)
      if (!l.empty() && l[0] == '$') out += l.size() > 1 && l[1] == '>' ? 'R' : 'L';
    return out;
  };
  std::map<std::string, std::string> english;
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    StoryScript s;
    std::vector<std::string> problems;
    if (storyLanguage(STORY_SOURCES[i].path).empty() && compileStory(STORY_SOURCES[i], &s, problems))
      english[s.file] = sides(s);
  }
  int translated = 0, right = 0;
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    if (storyLanguage(STORY_SOURCES[i].path) != "ja") continue;
    StoryScript s;
    std::vector<std::string> problems;
    ASSERT_TRUE(compileStory(STORY_SOURCES[i], &s, problems)) << joined(problems);
    const std::string ours = sides(s);
    EXPECT_EQ(ours, english[s.file]) << STORY_SOURCES[i].path;
    ++translated;
    right += static_cast<int>(std::count(ours.begin(), ours.end(), 'R'));
  }
  EXPECT_GT(translated, 0);
  EXPECT_GT(right, 0); // the talks do put speakers on the right
}

TEST(Story, EveryScriptIsBuiltAndReadsBack) {
  std::vector<std::string> problems;
  checkStory(PLAIN, problems);
  EXPECT_TRUE(problems.empty()) << joined(problems);
  // Eleven companions with five talks each, 31 inscriptions, six tablets, the ending.
  int characters = 0, telops = 0, tablets = 0, endings = 0;
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    std::string p = STORY_SOURCES[i].path;
    characters += p.rfind("conv/Chara", 0) == 0;
    telops += p.rfind("danjonConv/telop/", 0) == 0;
    tablets += p.rfind("danjonConv/Lithography/", 0) == 0;
    endings += p == "danjonConv/danjonEnd/danjonEnd.txt";
  }
  EXPECT_EQ(characters, 11);
  EXPECT_EQ(telops, 31);
  EXPECT_EQ(tablets, 6);
  EXPECT_EQ(endings, 1);
}

TEST(Story, CheckReportsEachKindOfFault) {
  struct Case {
    const char* name;
    std::function<void(const ScratchScripts&)> damage;
    const char* expected;
  };
  const Case cases[] = {
      {"missing-tablet", [](const ScratchScripts& r) { fs::remove(r.file("danjonConv/Lithography/gra03.qpk")); },
       "gra03.qpk: missing"},
      {"missing-ending", [](const ScratchScripts& r) { fs::remove(r.file("danjonConv/danjonEnd/danjonEnd.qpk")); },
       "danjonEnd.qpk: missing"},
      {"inscription-without-script",
       [](const ScratchScripts& r) {
         // An inscription (code 101, telop 2) on the first floor, its script gone.
         putOnMap(r.file("map/map0-0.csv"), 101);
         fs::remove(r.file("danjonConv/telop/telop02.qpk"));
       },
       "telop02.qpk: missing"},
      {"inscription-in-another-dungeon",
       [](const ScratchScripts& r) {
         // Telop 7 tells of the mine's lamps; it does not belong in the caves.
         putOnMap(r.file("map/map0-2.csv"), 106);
       },
       "inscription 7 (code 106) was written for dungeon 1"},
      {"four-talks",
       [](const ScratchScripts& r) {
         std::vector<std::string> l = sourceLines("conv/Chara05.qpk");
         // Drop the last block: everything after the fourth empty line.
         int empties = 0;
         size_t cut = 0;
         while (cut < l.size() && empties < 4) empties += l[cut++].empty();
         l.resize(cut);
         writeScript(r.file("conv/Chara05.qpk"), l);
       },
       "4 block(s); it needs 5"},
      {"long-line",
       [](const ScratchScripts& r) {
         std::vector<std::string> l = sourceLines("danjonConv/telop/telop04.qpk");
         l.insert(l.end() - 1, std::string(190, 'x'));
         // Written whole, as a careless tool would; the loader splits it.
         std::string bytes;
         for (const std::string& line : l) bytes += line + "\n";
         writeBytes(r.file("danjonConv/telop/telop04.qpk"), bytes);
       },
       "line over 178 bytes"},
      {"long-row",
       [](const ScratchScripts& r) {
         std::vector<std::string> l = sourceLines("danjonConv/telop/telop05.qpk");
         l.insert(l.end() - 1, std::string(61, 'y') + "%z");
         writeScript(r.file("danjonConv/telop/telop05.qpk"), l);
       },
       "row of 61 bytes"},
      {"long-page",
       [](const ScratchScripts& r) {
         std::vector<std::string> l = sourceLines("danjonConv/telop/telop06.qpk");
         l.insert(l.end() - 1, "one%two%three%four");
         writeScript(r.file("danjonConv/telop/telop06.qpk"), l);
       },
       "beyond the third row"},
      {"bad-portrait",
       [](const ScratchScripts& r) {
         std::vector<std::string> l = sourceLines("danjonConv/Lithography/gra01.qpk");
         l.insert(l.begin(), "#14 02");
         writeScript(r.file("danjonConv/Lithography/gra01.qpk"), l);
       },
       "portrait 14, expression 2 does not exist"},
      {"bad-expression",
       [](const ScratchScripts& r) {
         std::vector<std::string> l = sourceLines("conv/Chara02.qpk");
         l.insert(l.begin(), "!02 00");
         writeScript(r.file("conv/Chara02.qpk"), l);
       },
       "expression 0 does not exist"},
      {"not-its-source",
       [](const ScratchScripts& r) {
         std::vector<std::string> l = sourceLines("conv/Chara07.qpk");
         std::swap(l[2], l[4]);
         writeScript(r.file("conv/Chara07.qpk"), l);
       },
       "Chara07.qpk: does not read back to its source"},
      {"unscrambled",
       [](const ScratchScripts& r) {
         std::string bytes;
         for (const std::string& line : sourceLines("conv/Chara09.qpk")) bytes += line + "\n";
         writeBytes(r.file("conv/Chara09.qpk"), bytes);
       },
       "Chara09.qpk: does not read back to its source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchScripts root(c.name);
    c.damage(root);
    std::vector<std::string> problems;
    checkStory(root.dir.string(), problems);
    EXPECT_TRUE(mentions(problems, c.expected)) << joined(problems);
  }
}

TEST(Story, TalksShowOnlyCompanionsTheirUnlockGuarantees) {
  // A companion's portrait in a talk must belong to someone the episode's
  // unlock needs in the roster: with everything else done and that one
  // companion missing, the episode must stay locked. Block 0 opens on joining
  // alone, so it shows only the founder and its owner. Nessa (11) joins only
  // after everyone else, so all of them may appear in her talks.
  const SaveData saved = saveData;
  for (int c = 1; c <= 10; ++c) {
    char file[32];
    std::snprintf(file, sizeof file, "conv/Chara%02d.qpk", c);
    std::vector<std::string> lines = sourceLines(file);
    int block = 0;
    for (const std::string& l : lines) {
      if (l.empty()) {
        ++block;
        continue;
      }
      if ((l[0] != '&' && l[0] != '!' && l[0] != '#') || l.compare(1, 3, "del") == 0) continue;
      int p = std::atoi(l.c_str() + 1);
      if (p == 0 || p == c || p == 12) continue;
      for (int i = 0; i < CHARACTER_COUNT; ++i) {
        CharacterRecord& r = saveData.characters[i];
        r.joined = i != p;
        r.level = 99;
        for (int e = 0; e < 5; ++e) r.episodeFlags[e] = 2;
      }
      for (uint8_t& t : saveData.treasurePaid) t = 1;
      saveData.characters[c].episodeFlags[block] = 0;
      unlockEpisodes();
      EXPECT_EQ(saveData.characters[c].episodeFlags[block], 0)
          << file << " episode " << block + 1 << " shows character " << p << ", who may not have joined";
    }
  }
  saveData = saved;
}
