/*
 * Turns a pack's key=value text into a PackInfo and judges whether a game version suits it.
 * readPackIni loads the text and hands it to parsePackIni, which matches each line against the
 * FIELDS table and checks the required fields, the id's letters and the game version once the
 * lines are through. Problems are gathered, not stopped at, so one pass reports faults on several
 * lines. parseVersion serves both the parser and packFitsGame.
 */
#include "files/pack_ini.h"

#include "files/file_read.h"

#include <cstdio>

namespace {

constexpr size_t PACK_INI_CAP = 64 * 1024;

// The member pointer lets one loop fill whichever string a key names; longest counts bytes, not
// characters.
struct Field {
  const char* key;
  std::string PackInfo::*value;
  size_t longest;
  bool required;
};

// The id must stay first: parsePackIni looks it up as seen[0].
const Field FIELDS[] = {
    {"id", &PackInfo::id, 32, true},
    {"name", &PackInfo::name, 64, true},
    {"version", &PackInfo::version, 32, true},
    {"author", &PackInfo::author, 64, false},
    {"description", &PackInfo::description, 1000, false},
    {"game", &PackInfo::game, 32, true},
};

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool idChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

// Well-formed UTF-8 without control characters: what a window can show.
bool showable(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) return false;
    // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte such as 0x80 gives 0 and is refused.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; k++)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

// "1.0" or "1.0.0": up to three numbers of at most four digits.
bool parseVersion(const std::string& s, int parts[3]) {
  parts[0] = parts[1] = parts[2] = 0;
  int n = 0, digits = 0;
  // Runs one step past the end so that the last number is closed as one before a dot is. "1.0"
  // gives 1, 0, 0 with n at 2; "1" stops at n 1 and "1." has no digits after its dot, so both
  // fail.
  for (size_t i = 0; i <= s.size(); i++) {
    if (i == s.size() || s[i] == '.') {
      if (digits == 0 || n == 3) return false;
      n++;
      digits = 0;
    } else if (s[i] >= '0' && s[i] <= '9' && digits < 4 && n < 3) {
      parts[n] = parts[n] * 10 + (s[i] - '0');
      digits++;
    } else {
      return false;
    }
  }
  return n >= 2;
}

} // namespace

bool parsePackIni(const std::string& text, PackInfo& out, std::vector<std::string>& problems) {
  PackInfo info;
  bool seen[sizeof FIELDS / sizeof FIELDS[0]] = {};
  bool taken[sizeof FIELDS / sizeof FIELDS[0]] = {}; // seen, and its value kept
  const size_t before = problems.size();
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  for (int line = 1; at < text.size(); line++) {
    size_t end = text.find('\n', at);
    std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const std::string where = "line " + std::to_string(line) + ": ";
    const std::string t = trimmed(l);
    if (t.empty() || t[0] == '#' || t[0] == ';') continue;
    const size_t eq = t.find('=');
    if (eq == std::string::npos) {
      problems.push_back(where + "not a \"key=value\" line");
      continue;
    }
    // Only the first '=' splits the line, so "name=a=b" keeps "a=b" as its value.
    const std::string key = trimmed(t.substr(0, eq)), value = trimmed(t.substr(eq + 1));
    size_t k = 0;
    while (k < sizeof FIELDS / sizeof FIELDS[0] && key != FIELDS[k].key) k++;
    if (k == sizeof FIELDS / sizeof FIELDS[0]) {
      problems.push_back(where + "unknown key \"" + key + "\"");
      continue;
    }
    if (seen[k]) {
      problems.push_back(where + FIELDS[k].key + " is given twice");
      continue;
    }
    // Marked before the value is checked, so a refused value is not reported again as a missing
    // line.
    seen[k] = true;
    if (value.size() > FIELDS[k].longest) {
      problems.push_back(where + FIELDS[k].key + " is longer than " + std::to_string(FIELDS[k].longest) + " bytes");
      continue;
    }
    if (!showable(value)) {
      problems.push_back(where + FIELDS[k].key + " is not UTF-8 text");
      continue;
    }
    info.*FIELDS[k].value = value;
    taken[k] = true;
  }
  // A required field whose value was refused above gets no second problem here: it is seen but not
  // taken.
  for (size_t k = 0; k < sizeof FIELDS / sizeof FIELDS[0]; k++)
    if (FIELDS[k].required && taken[k] && (info.*FIELDS[k].value).empty())
      problems.push_back(std::string(FIELDS[k].key) + " is empty");
    else if (FIELDS[k].required && !seen[k])
      problems.push_back(std::string("no ") + FIELDS[k].key + "= line");
  if (seen[0] && !info.id.empty()) {
    bool ok = true;
    for (char c : info.id) ok = ok && idChar(c);
    if (!ok) problems.push_back("id \"" + info.id + "\" may hold only a-z, 0-9, '-' and '_'");
  }
  int parts[3];
  if (!info.game.empty() && !parseVersion(info.game, parts))
    problems.push_back("game \"" + info.game + "\" is not a version like 1.0 or 1.0.0");
  // Compared with the count on entry, so problems the caller had already gathered do not fail this
  // pack.
  if (problems.size() != before) return false;
  out = info;
  return true;
}

bool readPackIni(const char* path, PackInfo& out, std::vector<std::string>& problems) {
  std::string text;
  FileReadError e;
  if (!readWholeText(path, PACK_INI_CAP, text, &e)) {
    problems.push_back(describeFileReadError(e));
    return false;
  }
  return parsePackIni(text, out, problems);
}

bool packFitsGame(const std::string& needed, const std::string& game, std::string& why) {
  int want[3], have[3];
  if (!parseVersion(needed, want) || !parseVersion(game, have)) {
    why = "the version \"" + needed + "\" cannot be compared with the game's " + game;
    return false;
  }
  // Parts are compared as numbers, each deciding only when those before it are equal: a pack
  // needing "1.2" fits game "1.10.0", since 10 is not below 2.
  const bool older = have[0] < want[0] || (have[0] == want[0] && (have[1] < want[1] || (have[1] == want[1] && have[2] < want[2])));
  if (have[0] != want[0] || older) {
    // "or later" is left out when the major versions differ, because a later major version does
    // not fit either.
    why = "it needs game version " + needed + (have[0] != want[0] ? "" : " or later") + "; this is " + game;
    return false;
  }
  return true;
}
