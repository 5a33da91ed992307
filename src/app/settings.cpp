/*
 * Reads and writes the settings text, driven by one table that ties each key name to a Settings
 * field and its allowed range. Reading goes line by line over an existing Settings, so whatever a
 * line does not validly set keeps its earlier value. Writing starts from the old file's text and
 * swaps in the current values, which keeps the player's comments and unknown lines. The file
 * functions wrap these two text functions and report trouble on stderr.
 */
#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/platform.h"

Settings runSettings;

namespace {

// The pointer to member lets parsing and formatting reach a field through its table row, so a new
// int setting needs only a field and a row in KEYS.
struct Key {
  const char* name;
  int Settings::*field;
  int lo, hi;
};

// The file's keys in the order a new file lists them.
const Key KEYS[] = {
    {"fullscreen", &Settings::fullscreen, 0, 1},
    {"scale", &Settings::scale, 1, MAX_SCALE},
    {"music_volume", &Settings::musicVolume, 0, 100},
    {"effect_volume", &Settings::effectVolume, 0, 100},
    {"mute", &Settings::mute, 0, 1},
};

// Removing '\r' lets a file with CRLF line ends parse like any other.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

const Key* findKey(const std::string& name) {
  for (const Key& k : KEYS)
    if (name == k.name) return &k;
  return nullptr;
}

// Digits only, so signs and inner spaces are refused, and at most four of them, which keeps atoi
// far from overflow. "080" gives 80. out is written only on success.
bool wholeNumber(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 4) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  int v = std::atoi(s.c_str());
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// Expects a trimmed line, since only the first character is tested.
bool ignored(const std::string& line) { return line.empty() || line[0] == '#' || line[0] == ';'; }

// The key of a "key=value" line, "" for any other line.
std::string keyOf(const std::string& line) {
  size_t eq = line.find('=');
  return eq == std::string::npos ? "" : trim(line.substr(0, eq));
}

} // namespace

void parseSettings(const std::string& text, Settings& out, std::vector<std::string>& problems) {
  std::istringstream in(text);
  std::string raw;
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    const std::string line = trim(raw);
    if (ignored(line)) continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      problems.push_back(where + "\"" + line + "\" is not key=value; ignored");
      continue;
    }
    const std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    const Key* k = findKey(name);
    if (!k) {
      problems.push_back(where + "unknown key \"" + name + "\"; ignored");
      continue;
    }
    // A good value goes straight into the field through the reference, so when a key is given
    // twice the later valid line wins.
    if (!wholeNumber(value, k->lo, k->hi, out.*(k->field)))
      problems.push_back(where + name + "=\"" + value + "\" is not a whole number from " + std::to_string(k->lo) +
                         " to " + std::to_string(k->hi) + "; ignored");
  }
}

std::string formatSettings(const Settings& s, const std::string& previous) {
  std::string out;
  bool written[std::size(KEYS)] = {};
  if (previous.empty()) out = "# Fennrow's settings; the command line overrides them for one run.\n";
  std::istringstream in(previous);
  std::string raw;
  while (std::getline(in, raw)) {
    const std::string line = trim(raw);
    const Key* k = ignored(line) ? nullptr : findKey(keyOf(line));
    // Comments, blank lines, unknown keys and lines without '=' are copied from raw, untrimmed. A
    // last line without a newline gains one.
    if (!k) {
      out += raw + "\n";
      continue;
    }
    // The row's position in KEYS doubles as its index in written.
    size_t i = static_cast<size_t>(k - KEYS);
    // A key given twice is written once, where it first stood.
    if (!written[i]) out += std::string(k->name) + "=" + std::to_string(s.*(k->field)) + "\n";
    written[i] = true;
  }
  // Keys the old text did not have go at the end, in table order; for an empty previous that is
  // all of them.
  for (size_t i = 0; i < std::size(KEYS); ++i)
    if (!written[i]) out += std::string(KEYS[i].name) + "=" + std::to_string(s.*(KEYS[i].field)) + "\n";
  return out;
}

int readSettingsFile(const char* path, Settings& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return 0;
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::string> problems;
  parseSettings(text, out, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "fennrow: %s: %s\n", path, p.c_str());
  return 1;
}

int writeSettingsFile(const char* path, const Settings& s) {
  // Stays empty when there is no file yet, which gives the heading comment in formatSettings and
  // asks for no backup.
  std::string previous;
  if (std::ifstream f{path, std::ios::binary})
    previous.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  const std::string text = formatSettings(s, previous);
  std::string failed;
  // The old file, whatever it held, stays beside it as settings.ini.bak.
  if (writeFileAtomic(path, text.data(), text.size(), !previous.empty(), &failed) != 0) {
    std::fprintf(stderr, "fennrow: could not write %s (%s: %s); the settings stay as they were\n", path,
                 failed.c_str(), std::strerror(errno));
    return -1;
  }
  return 0;
}
