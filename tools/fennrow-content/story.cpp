// The story scripts: compiled from their sources into the content root, and
// checked there through the game's own loader.
#include "story.h"

#include "common/line_break.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/tile_kinds.h"
#include "script/page_text.h"
#include "script/script_file.h"
#include "platform/platform.h"
#include "script/script_writer.h"
#include "words.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

// Telop 0 greets the first dungeon; after it, five to a dungeon, from the
// first floors to the last.
const InscriptionPlace INSCRIPTION_PLACES[31] = {
    {0, 0},                                           // telop 0 (code 25)
    {0, 1},  {0, 3},  {0, 6},  {0, 9},  {0, 12},      // telops 1-5, Fennrow Caves
    {1, 0},  {1, 2},  {1, 5},  {1, 9},  {1, 12},      // 6-10, Lanternless Mine
    {2, 0},  {2, 2},  {2, 5},  {2, 9},  {2, 12},      // 11-15, Sandwind Ruins
    {3, 0},  {3, 2},  {3, 5},  {3, 9},  {3, 12},      // 16-20, Ember Depths
    {4, 0},  {4, 2},  {4, 5},  {4, 9},  {4, 12},      // 21-25, Thunder Works
    {5, 0},  {5, 2},  {5, 5},  {5, 9},  {5, 12},      // 26-30, The Deep Heart
};

namespace {

constexpr int CHARACTER_BLOCKS = 5;

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string gameFileOf(const std::string& sourcePath) {
  std::string f = sourcePath;
  const std::string language = storyLanguage(sourcePath);
  if (!language.empty()) f.erase(0, language.size() + 1);
  if (f.size() > 4 && f.compare(f.size() - 4, 4, ".txt") == 0) f.replace(f.size() - 4, 4, ".qpk");
  return f;
}

bool isPortrait(char c) { return c == '&' || c == '!' || c == '#'; }

// Problems the game would show wrongly; the same rules for the sources and
// for the files read back. where names the script and line.
void checkCommand(const std::string& where, const std::string& line, std::vector<std::string>& problems) {
  std::vector<ScriptIssue> issues;
  checkScriptLine(0, line, true, &issues);
  for (const ScriptIssue& i : issues) problems.push_back(where + ": " + i.message);
  if (isPortrait(line[0]) && line.compare(1, 3, "del") != 0 && issues.empty()) {
    // The loader reads the expression from the fifth byte: "&05 03" only.
    if (line.size() > 6 || line[3] != ' ') problems.push_back(where + ": portrait command should read like \"&05 03\"");
  }
  if (!isPortrait(line[0]) && line[0] != '$') {
    // Each row between "%" marks must fit by itself, or the game breaks it
    // inside a word.
    size_t start = 0;
    while (start <= line.size()) {
      size_t end = line.find('%', start);
      if (end == std::string::npos) end = line.size();
      if (end - start > static_cast<size_t>(PAGE_ROW_BYTES))
        problems.push_back(where + ": row of " + std::to_string(end - start) + " bytes; a row holds " +
                           std::to_string(PAGE_ROW_BYTES));
      start = end + 1;
    }
  }
}

// Checks the block structure of a script's lines (each block closed by an
// empty line): the count, and a speaker before the first page of each block,
// since the name of the previous conversation would show otherwise.
void checkBlocks(const std::string& file, const std::vector<std::string>& lines, int wanted,
                 std::vector<std::string>& problems) {
  int blocks = 0;
  bool speaker = false, page = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) {
      if (!page) problems.push_back(file + ": block " + std::to_string(blocks) + " has no page");
      ++blocks;
      speaker = page = false;
      continue;
    }
    if (l[0] == '$') speaker = true;
    if (!isPortrait(l[0]) && l[0] != '$') {
      if (!speaker && !page) problems.push_back(file + ": block " + std::to_string(blocks) + " shows a page before its speaker");
      page = true;
    }
  }
  if (!lines.empty() && !lines.back().empty()) problems.push_back(file + ": the last block is not closed by an empty line");
  if (blocks != wanted)
    problems.push_back(file + ": " + std::to_string(blocks) + " block(s); it needs " + std::to_string(wanted));
}

std::string readBytes(const std::string& path, bool* ok) {
  std::ifstream f(path, std::ios::binary);
  *ok = static_cast<bool>(f);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A page of Japanese text has no spaces to break at: its rows are filled by
// character under the line-break rules, in UTF-8 before the text becomes
// Shift-JIS, and joined by "%" as if marked by hand.
std::string fillWidePages(const std::string& utf8) {
  std::string out;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t nl = utf8.find('\n', start);
    if (nl == std::string::npos) nl = utf8.size();
    std::string line = utf8.substr(start, nl - start);
    bool wide = false;
    for (size_t at = 0; at < line.size() && !wide;) wide = isWideScript(nextCodePoint(line, &at));
    const bool page = !line.empty() && !isPortrait(line[0]) && line[0] != '$' && !startsWith(line, "//") &&
                      line.find('%') == std::string::npos;
    if (page && wide) {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
      std::string rows;
      for (const std::string& row : breakIntoLines(line, PAGE_ROW_BYTES, shiftJisBytes))
        rows += (rows.empty() ? "" : "%") + row;
      line = rows;
    }
    out += line;
    if (nl < utf8.size()) out += '\n';
    start = nl + 1;
  }
  return out;
}

} // namespace

std::string storyLanguage(const std::string& sourcePath) {
  const size_t slash = sourcePath.find('/');
  if (slash == std::string::npos) return "";
  const std::string first = sourcePath.substr(0, slash);
  return first == "conv" || first == "danjonConv" ? "" : first;
}

int blocksWanted(const std::string& file) {
  return startsWith(file, "conv/") ? CHARACTER_BLOCKS : 1;
}

std::string fillPage(const std::string& text) {
  if (text.find('%') != std::string::npos) return text;
  std::string out, row;
  std::istringstream words(text);
  std::string w;
  while (words >> w) {
    if (row.empty())
      row = w;
    else if (row.size() + 1 + w.size() <= static_cast<size_t>(PAGE_ROW_BYTES))
      row += " " + w;
    else {
      out += (out.empty() ? "" : "%") + row;
      row = w;
    }
  }
  if (!row.empty()) out += (out.empty() ? "" : "%") + row;
  return out;
}

namespace {

// The game's font draws a straight double quote as a closing one, so every
// quote becomes a curly one: opening at the start of a line or after a space
// or a bracket, closing elsewhere.
std::string curlQuotes(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '"') {
      out += utf8[i];
      continue;
    }
    const char before = i == 0 ? '\n' : utf8[i - 1];
    const bool opening = before == '\n' || before == ' ' || before == '(' || before == '[' || before == '%';
    out += opening ? "\xe2\x80\x9c" : "\xe2\x80\x9d";
  }
  return out;
}

} // namespace

namespace {

// The character a speaker's name (Shift-JIS) belongs to, -1 for a voice
// without a portrait ("Scratched on the wall"). The names are compared as
// the words hold them, which is the translated name once a language's words
// are in place.
int characterNamed(const std::string& name) {
  auto is = [&](const char* utf8) {
    std::string sjis;
    return convertText("CP932", "UTF-8", utf8, &sjis) && sjis == name;
  };
  for (int c = 0; c < 12; ++c)
    if (is(CHARACTERS[c].name)) return c;
  return is(STRANGER_NAME) ? 12 : -1;
}

// A speaker line is written as "$>Name" when that speaker is the character on
// the right and not also the one on the left, so the name plate stands over
// whoever talks. The sources say only "$Name", before or after the portrait
// it goes with: a page whose speaker has changed sides since its line gets
// the line again just before it.
// english gives the English name of a translated speaker (Shift-JIS keys).
std::vector<std::string> placeSpeakers(const std::vector<std::string>& lines,
                                       const std::map<std::string, std::string>& english) {
  std::vector<std::string> out;
  int slot[2] = {-1, -1}; // left, right
  std::string name, written;
  bool byHand = false; // "$>Name" in the source: the writer chose the side
  auto lineFor = [&] {
    int who = characterNamed(name);
    if (const auto e = english.find(name); who < 0 && e != english.end()) who = characterNamed(e->second);
    return (byHand || (who >= 0 && slot[1] == who && slot[0] != who) ? "$>" : "$") + name;
  };
  for (const std::string& l : lines) {
    if (l.empty()) {
      slot[0] = slot[1] = -1;
      name.clear();
      written.clear();
    } else if (l[0] == '&' || l[0] == '!') {
      slot[l[0] == '!' ? 1 : 0] = l.compare(1, 3, "del") == 0 ? -1 : std::atoi(l.c_str() + 1);
    } else if (l[0] == '$') {
      byHand = l[1] == '>';
      name = l.substr(byHand ? 2 : 1);
      written = lineFor();
      out.push_back(written);
      continue;
    } else if (l[0] != '#' && !name.empty() && lineFor() != written) {
      written = lineFor();
      out.push_back(written);
    }
    out.push_back(l);
  }
  return out;
}

// The speakers' names of a source, in order, without the side mark.
std::vector<std::string> speakerNames(const std::string& utf8) {
  std::vector<std::string> names;
  std::istringstream in(utf8);
  std::string l;
  while (std::getline(in, l)) {
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r')) l.pop_back();
    if (l.size() > 1 && l[0] == '$') names.push_back(l.substr(l[1] == '>' ? 2 : 1));
  }
  return names;
}

// A translation keeps the English script's structure, so its k-th speaker
// line names the same person as the English k-th one: that pairing tells the
// English name (and so the character) behind each translated name. A
// translated script whose speaker lines do not pair up keeps every tag left.
std::map<std::string, std::string> englishSpeakerNames(const StorySource& source, const std::string& language) {
  std::map<std::string, std::string> english;
  if (language.empty()) return english;
  const std::string englishPath = std::string(source.path).substr(language.size() + 1);
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    if (englishPath != STORY_SOURCES[i].path) continue;
    const std::vector<std::string> ours = speakerNames(source.text), theirs = speakerNames(STORY_SOURCES[i].text);
    if (ours.size() != theirs.size()) break;
    for (size_t k = 0; k < ours.size(); ++k) {
      std::string sjis;
      if (convertText("CP932", "UTF-8", ours[k], &sjis)) english.emplace(sjis, theirs[k]);
    }
    break;
  }
  return english;
}

} // namespace

bool compileStory(const StorySource& source, StoryScript* out, std::vector<std::string>& problems) {
  size_t before = problems.size();
  out->file = gameFileOf(source.path);
  out->language = storyLanguage(source.path);
  out->lines.clear();
  std::string sjis;
  if (!convertText("CP932", "UTF-8", curlQuotes(fillWidePages(source.text)), &sjis)) {
    problems.push_back(std::string(source.path) + ": holds text that Shift-JIS cannot express");
    return false;
  }
  std::vector<std::string> raw = splitScriptLines(sjis);
  for (size_t i = 0; i < raw.size(); ++i) {
    std::string l = raw[i];
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.pop_back();
    if (startsWith(l, "//")) continue;
    std::string where = std::string(source.path) + ":" + std::to_string(i + 1);
    if (l.empty()) {
      if (!out->lines.empty() && !out->lines.back().empty()) out->lines.push_back("");
      continue;
    }
    if (!isPortrait(l[0]) && l[0] != '$') l = fillPage(l);
    checkCommand(where, l, problems);
    out->lines.push_back(l);
  }
  if (!out->lines.empty() && !out->lines.back().empty()) out->lines.push_back("");
  out->lines = placeSpeakers(out->lines, englishSpeakerNames(source, out->language));
  checkBlocks(source.path, out->lines, blocksWanted(out->file), problems);
  out->blocks = 0;
  for (const std::string& l : out->lines) out->blocks += l.empty();
  return problems.size() == before;
}

std::vector<std::string> storyFilesMissing(const std::string& language) {
  std::set<std::string> have;
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i)
    if (storyLanguage(STORY_SOURCES[i].path) == language) have.insert(gameFileOf(STORY_SOURCES[i].path));
  std::vector<std::string> missing;
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    const std::string file = gameFileOf(STORY_SOURCES[i].path);
    if (storyLanguage(STORY_SOURCES[i].path).empty() && !have.count(file)) missing.push_back(file);
  }
  return missing;
}

bool writeStory(const std::string& root, std::string& err, const std::string& language,
                std::vector<std::string>* skipped) {
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    if (storyLanguage(STORY_SOURCES[i].path) != language) continue;
    StoryScript s;
    std::vector<std::string> problems;
    if (!compileStory(STORY_SOURCES[i], &s, problems) && skipped) {
      skipped->insert(skipped->end(), problems.begin(), problems.end());
      continue;
    }
    if (!problems.empty()) {
      err = problems.front() + (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
      return false;
    }
    std::vector<ScriptIssue> issues;
    std::string bytes = scrambleScript(s.lines, &issues);
    fs::path file = fs::path(root) / s.file;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << bytes;
    if (!f) {
      err = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

namespace {

// Scripts the maps can start: telop n for codes 25 and 100..129, a dungeon's
// tablet for its event tile (code 4). An inscription standing in another
// dungeon than the one it was written for is a problem too.
void scriptsOfMaps(const std::string& root, std::set<std::string>& wanted, std::vector<std::string>& problems) {
  for (int d = 0; d < 6; ++d)
    for (int f = 0; f < 14; ++f) {
      std::string path = mapFilePath(root.c_str(), MAP_FRONT, d, f);
      std::ifstream in(path);
      if (!in) continue; // the map check reports missing floors
      std::string cell;
      while (std::getline(in, cell, ',')) {
        int v = std::atoi(cell.c_str());
        char name[64];
        if (isInscription(v)) {
          int n = tileSlotOf(v);
          std::snprintf(name, sizeof name, "danjonConv/telop/telop%02d.qpk", n);
          wanted.insert(name);
          // An inscription speaks of its own dungeon's rule and story.
          if (INSCRIPTION_PLACES[n].dungeon != d)
            problems.push_back(path + ": inscription " + std::to_string(n) + " (code " + std::to_string(v) +
                               ") was written for dungeon " + std::to_string(INSCRIPTION_PLACES[n].dungeon));
        } else if (v == 4) {
          std::snprintf(name, sizeof name, "danjonConv/Lithography/gra%02d.qpk", d);
          wanted.insert(name);
        }
      }
    }
}

} // namespace

void checkStory(const std::string& root, std::vector<std::string>& problems, const std::string& language) {
  std::set<std::string> wanted;
  char name[64];
  // A language's pack holds the scripts it translates; the base serves the rest.
  if (language.empty()) {
    for (int c = 1; c <= 11; ++c) {
      std::snprintf(name, sizeof name, "conv/Chara%02d.qpk", c);
      wanted.insert(name);
    }
    wanted.insert("danjonConv/danjonEnd/danjonEnd.qpk");
    scriptsOfMaps(root, wanted, problems);
  }

  // Every file the game may read, as the loader reads it.
  std::set<std::string> files = wanted;
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i)
    if (storyLanguage(STORY_SOURCES[i].path) == language) {
      files.insert(gameFileOf(STORY_SOURCES[i].path));
      wanted.insert(gameFileOf(STORY_SOURCES[i].path));
    }
  for (const std::string& file : files) {
    std::string path = root + "/" + file;
    bool ok = false;
    readBytes(path, &ok);
    if (!ok || readScriptFile(path.c_str()) != 0) {
      if (wanted.count(file)) problems.push_back(file + ": missing");
      continue;
    }
    std::vector<std::string> lines;
    for (int i = 0; i < scriptBuffer.lineCount; ++i) {
      std::string l = scriptLine(i);
      std::string where = file + ":" + std::to_string(i + 1);
      if (l.empty() || l.back() != '\n') {
        problems.push_back(where + ": line over " + std::to_string(SCRIPT_LONGEST_LINE) +
                           " bytes or without its newline");
      } else {
        l.pop_back();
      }
      if (!l.empty()) checkCommand(where, l, problems);
      lines.push_back(l);
    }
    releaseScript();
    checkBlocks(file, lines, blocksWanted(file), problems);
    for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
      if (gameFileOf(STORY_SOURCES[i].path) != file || storyLanguage(STORY_SOURCES[i].path) != language) continue;
      StoryScript s;
      std::vector<std::string> ignored;
      compileStory(STORY_SOURCES[i], &s, ignored);
      if (s.lines != lines) {
        size_t at = 0;
        while (at < s.lines.size() && at < lines.size() && s.lines[at] == lines[at]) ++at;
        problems.push_back(file + ": does not read back to its source (first difference at line " +
                           std::to_string(at + 1) + ")");
      }
    }
  }
}

int storyTextPages(const std::string& file, int block, const std::string& language) {
  if (!language.empty()) {
    const std::vector<std::string> missing = storyFilesMissing(language);
    if (std::find(missing.begin(), missing.end(), file) != missing.end()) return storyTextPages(file, block);
  }
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    if (storyLanguage(STORY_SOURCES[i].path) != language) continue;
    StoryScript s;
    std::vector<std::string> problems;
    compileStory(STORY_SOURCES[i], &s, problems);
    if (s.file != file) continue;
    int b = 0, pages = 0;
    for (const std::string& l : s.lines) {
      if (l.empty()) ++b;
      else if (b == block && l[0] != '&' && l[0] != '!' && l[0] != '#' && l[0] != '$') ++pages;
    }
    return pages;
  }
  return -1;
}
