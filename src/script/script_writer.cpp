// Plain script text to the scrambled file form, and back.
#include "script/script_writer.h"

#include <cstdlib>
#include <cstring>

#include "script/page_text.h"
#include "script/script_file.h"

// Turns plain text into the scrambled bytes that readScriptPiece and unscrambleLine undo.
// splitScriptLines gives the lines without their endings; scrambleScript then checks each one with
// checkScriptLine, puts the newline back and scrambles it. Problems are gathered in the caller's
// list and the result is built to the end whatever was found, so the caller has to look for errors
// before using it.
std::vector<std::string> splitScriptLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

namespace {

bool digitsAt(const std::string& s, size_t at, size_t n) {
  if (s.size() < at + n) return false;
  for (size_t i = at; i < at + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

} // namespace

void checkScriptLine(int number, const std::string& line, bool inBlock, std::vector<ScriptIssue>* issues) {
  if (static_cast<int>(line.size()) > SCRIPT_LONGEST_LINE) {
    issues->push_back({number, true,
                       "line has " + std::to_string(line.size()) + " bytes; the game reads at most " +
                           std::to_string(SCRIPT_LONGEST_LINE) + " and would split it"});
    return;
  }
  if (line.empty() || !inBlock) return;
  char mark = line[0];
  if (mark == '&' || mark == '!' || mark == '#') {
    if (line.compare(1, 3, "del") == 0) return;
    // In "&05 03" the character digits sit at 1 and 2 and the expression starts at 4. "&05 3"
    // passes too, being five bytes long.
    if (!digitsAt(line, 1, 2) || line.size() < 5 || !digitsAt(line, 4, 1)) {
      issues->push_back({number, false, "portrait command should read like \"" + std::string(1, mark) + "05 03\""});
      return;
    }
    int c = std::atoi(line.substr(1, 2).c_str()), e = std::atoi(line.c_str() + 4);
    if (c > 12 || e < 1 || e > 25)
      issues->push_back({number, false,
                         "portrait " + std::to_string(c) + ", expression " + std::to_string(e) +
                             " does not exist (characters 00-12, expressions 1-25)"});
    return;
  }
  if (mark == '$') return;
  PageRows page;
  PageTyping t;
  clearPage(&page, &t);
  std::string text = line + "\n";
  // Types the line onto an empty page until the page is done; a stop before the newline means that
  // text was left over.
  while (typeNextByte(&page, &t, text.c_str()) != PAGE_DONE) {
  }
  if (text[t.pos] != '\n') issues->push_back({number, false, "text beyond the third row is not shown"});
}

std::string scrambleScript(const std::vector<std::string>& lines, std::vector<ScriptIssue>* issues) {
  std::string result;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only an empty line after the first one separates blocks, as in blockStartLine.
    bool inBlock = !(lines[i].empty() && i > 0);
    checkScriptLine(static_cast<int>(i + 1), lines[i], inBlock, issues);
    char piece[SCRIPT_ROW_SIZE] = {};
    // 178 bytes and the newline make 179, one full read of the loader, and leave the zero-filled
    // row its terminator.
    std::string l = lines[i].substr(0, SCRIPT_LONGEST_LINE) + "\n";
    std::memcpy(piece, l.data(), l.size());
    scrambleLine(piece);
    result += piece;
  }
  return result;
}
