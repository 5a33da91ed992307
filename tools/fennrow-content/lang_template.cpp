#include "lang.h"
#include "words.h"

#include <cstdio>
#include <map>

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
