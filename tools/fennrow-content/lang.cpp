#include "lang.h"
#include "draw.h"
#include "story.h"
#include "words.h"

#include "common/translation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n\"\n\"";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  out += '"';
  // A text ending in a line break leaves an empty last piece.
  const std::string empty = "\n\"\"";
  if (out.size() > empty.size() && out.compare(out.size() - empty.size(), empty.size(), empty) == 0)
    out.resize(out.size() - empty.size());
  return s.find('\n') == std::string::npos ? out : "\"\"\n" + out;
}

struct TemplateEntry {
  std::string context, english;
  std::vector<std::string> comments;
};

} // namespace

bool writeWordsTemplate(const std::string& file, std::string& err) {
  std::vector<TemplateEntry> entries;
  std::map<std::pair<std::string, std::string>, size_t> index;
  for (const WordEntry& w : wordEntries()) {
    auto key = std::make_pair(std::string(w.context ? w.context : ""), std::string(*w.text));
    auto it = index.find(key);
    if (it == index.end()) {
      it = index.emplace(key, entries.size()).first;
      entries.push_back(TemplateEntry{key.first, key.second, {}});
    }
    std::string comment = w.where + (w.note ? std::string(": ") + w.note : "");
    entries[it->second].comments.push_back(comment);
  }
  std::string out =
      "# The texts of Fennrow, for translators.\n"
      "# Made by the build from tools/fennrow-content/words.cpp and the game's sources; do not edit.\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: Fennrow\\n\"\n"
      "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
      "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
      "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
      "\"Language: \\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const TemplateEntry& e : entries) {
    out += "\n";
    for (const std::string& c : e.comments) out += "#. " + c + "\n";
    out += "#: tools/fennrow-content/words.cpp\n";
    if (e.english.find('%') != std::string::npos) out += "#, no-c-format\n";
    if (!e.context.empty()) out += "msgctxt " + quoted(e.context) + "\n";
    out += "msgid " + quoted(e.english) + "\nmsgstr \"\"\n";
  }
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    err = "cannot write " + file;
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) err = "cannot write " + file;
  return ok;
}

std::vector<std::string> translateWords() {
  std::vector<std::string> missing;
  for (const WordEntry& w : wordEntries()) {
    const char* english = *w.text;
    const char* shown = w.context ? trc(w.context, english) : tr(english);
    if (shown == english) missing.push_back(w.where);
    *w.text = shown;
  }
  return missing;
}

std::string runtimeFontPath() {
  if (const char* env = std::getenv("FENNROW_FONT"); env && *env && std::filesystem::exists(env)) return env;
  for (const char* known : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                            "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"})
    if (std::filesystem::exists(known)) return known;
  return pictureFontPath();
}

void checkRuntimeGlyphs(const std::string& language, std::vector<std::string>& problems) {
  const std::string font = runtimeFontPath();
  auto check = [&](const std::string& where, const std::string& text) {
    std::vector<std::string> missing = missingGlyphs(font, text);
    if (missing.empty()) return;
    std::string list;
    for (const std::string& m : missing)
      if (list.find(m) == std::string::npos) list += (list.empty() ? "" : ", ") + m;
    problems.push_back(where + ": the font " + font + " has no glyph for " + list + " in \"" + text + "\"");
  };
  for (const std::string& t : translatedTexts()) check("the " + language + " catalog", t);
  for (int i = 0; i < STORY_SOURCE_COUNT; ++i) {
    if (storyLanguage(STORY_SOURCES[i].path) != language) continue;
    std::istringstream lines(STORY_SOURCES[i].text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n)
      if (line.rfind("//", 0) != 0) check(std::string("story/") + STORY_SOURCES[i].path + ":" + std::to_string(n), line);
  }
}
