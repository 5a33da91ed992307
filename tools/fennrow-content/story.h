// The story: conversation scripts written as plain UTF-8 text under story/,
// built into the scrambled Shift-JIS files the game reads. The sources are
// compiled into the generator, so the generator and the check agree on them.
#pragma once

#include <string>
#include <vector>

// One source file: its path under story/ ("conv/Chara01.txt" becomes
// "conv/Chara01.qpk" in the content root) and its text. A language other
// than English has a folder of its own with the same files
// ("ja/conv/Chara01.txt" becomes "conv/Chara01.qpk" of the ja pack).
struct StorySource {
  const char* path;
  const char* text;
};
extern const StorySource STORY_SOURCES[];
extern const int STORY_SOURCE_COUNT;

// A source made ready for the game: Shift-JIS lines without newlines, each
// block followed by one empty line.
struct StoryScript {
  std::string file;     // under the content root (or the language pack)
  std::string language; // "" for English, else the folder it came from ("ja")
  std::vector<std::string> lines;
  int blocks = 0;
};

// Blocks a script of that file name must hold: five for a character's talks,
// one for everything else.
int blocksWanted(const std::string& file);

// The language of a source by its path: "" for English, "ja" for "ja/...".
std::string storyLanguage(const std::string& sourcePath);

// Reads a source: "//" lines are writers' notes and dropped; a run of empty
// lines ends a block; a text page without "%" is filled into rows of at most
// 60 bytes, broken at spaces, or, in Japanese, between characters by the
// line-break rules. Appends one line per problem (a line, row or
// page over its limit, a bad portrait, a block whose pages have no speaker,
// the wrong number of blocks); false when there is any.
bool compileStory(const StorySource& source, StoryScript* out, std::vector<std::string>& problems);

// Text pages in block `block` of the compiled script of that file (the lines
// that are not commands), for scripts that play them page by page; -1 when no
// source makes that file.
// language "" is English; another language counts its own script's pages
// (its story/<lang>/ source), or the English one's where it has none.
int storyTextPages(const std::string& file, int block = 0, const std::string& language = "");

// Fills one page's words into rows joined by "%"; a page that already has "%"
// is kept as written.
std::string fillPage(const std::string& text);

// Writes every script of the language ("" English) into root; false with err
// on the first problem.
// With skipped given, a source with problems is left out (the English script
// plays in its place) and its problems go there instead.
bool writeStory(const std::string& root, std::string& err, const std::string& language = "",
                std::vector<std::string>* skipped = nullptr);
// The English scripts a language has no source for (its pack leaves them to
// the base, in English).
std::vector<std::string> storyFilesMissing(const std::string& language);

// The scripts of a content root, read by the game's own loader: every script
// a map, a character or the ending can start is there, has its blocks, keeps
// within the line, row and page limits, names portraits that exist, and reads
// back to its source. Appends one line per problem.
// For a language ("" English), its own scripts in its pack's root.
void checkStory(const std::string& root, std::vector<std::string>& problems, const std::string& language = "");

// Where each inscription (telop n) is meant to stand: its dungeon and floor.
// The check refuses an inscription placed in another dungeon.
struct InscriptionPlace {
  int dungeon, floor;
};
extern const InscriptionPlace INSCRIPTION_PLACES[31];
