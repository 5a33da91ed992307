/*
 * Reads and writes one key=value text file for two separate users: the numeric settings, driven by
 * the KEYS table, and the packs= list of ids. Both go through the same line helpers, so they agree
 * on what a line, a comment and a key are. Parsing is tolerant: a bad line adds a message and the
 * rest still counts. Each writer reads the present file first, edits its text in memory and hands
 * the result to writeFileAtomic, so the other's lines and the player's comments survive. The parse
 * and format functions work on text alone; the file functions wrap them.
 */
#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/file_read.h"
#include "platform/platform.h"

Settings runSettings;

namespace {

// Ties a key's text to a Settings member through a member pointer, so parsing and formatting share
// one table and a new numeric setting needs just a row in KEYS. Both bounds are allowed values.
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
    {"integer_scale", &Settings::integerScale, 0, 1},
    {"text_speed", &Settings::textSpeed, 0, 3},
    {"pause_on_focus_loss", &Settings::pauseOnFocusLoss, 0, 1},
};

// Line feeds are not in the set because splitLines has already taken them out. Text of blanks
// alone gives "".
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Matches the exact spelling, case included. The result points into KEYS, which lets
// formatSettings turn it into an index by subtraction.
const Key* findKey(const std::string& name) {
  for (const Key& k : KEYS)
    if (name == k.name) return &k;
  return nullptr;
}

bool wholeNumber(const std::string& s, int lo, int hi, int& out) {
  // Four characters at most keeps atoi far from overflow: "0100" reads as 100, while "00100" is
  // refused for its length. A sign fails the digit test below, and out is written only on success.
  if (s.empty() || s.size() > 4) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  int v = std::atoi(s.c_str());
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

const char* const PACKS_KEY = "packs";

// A settings file is a few lines; anything much larger is not one.
constexpr size_t SETTINGS_CAP = 64 * 1024;
// How much of a line a message quotes.
constexpr size_t QUOTE_MAX = 40;

std::string quoted(const std::string& s) {
  if (s.size() <= QUOTE_MAX) return "\"" + s + "\"";
  // The string is longer than the cut here, so s[cut] exists. With 14 three-byte characters (42
  // bytes), byte 40 is a continuation byte; the cut steps back to 39 and 13 whole characters
  // remain.
  size_t cut = QUOTE_MAX;
  // Not in the middle of a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + s.substr(0, cut) + "...\" (" + std::to_string(s.size()) + " bytes)";
}

// The text's lines, whichever line ends an editor wrote (LF, CRLF or CR
// alone), a UTF-8 byte order mark before the first taken off.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::string line;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CRLF is taken as one line end; otherwise a CRLF file would gain an empty line after each
      // real one and the line numbers in messages would be off.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A last line without a line end still counts, while a text that ends in one gains no extra
  // empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool ignored(const std::string& line) { return line.empty() || line[0] == '#' || line[0] == ';'; }

// The key of a "key=value" line, "" for any other line.
std::string keyOf(const std::string& line) {
  size_t eq = line.find('=');
  return eq == std::string::npos ? "" : trim(line.substr(0, eq));
}

} // namespace

void parseSettings(const std::string& text, Settings& out, std::vector<std::string>& problems) {
  const std::vector<std::string> lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    const std::string line = trim(lines[i]);
    if (ignored(line)) continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      problems.push_back(where + quoted(line) + " is not key=value; ignored");
      continue;
    }
    // Only the first '=' splits, so "a=b=c" has the value "b=c". An empty value, as in "scale=",
    // is refused by wholeNumber and reported.
    const std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    const Key* k = findKey(name);
    // Must come before the unknown-key test: packs is not in KEYS, so a valid packs= line would
    // otherwise be reported.
    if (name == PACKS_KEY) continue; // parsePacksSetting's
    if (!k) {
      problems.push_back(where + "unknown key " + quoted(name) + "; ignored");
      continue;
    }
    if (!wholeNumber(value, k->lo, k->hi, out.*(k->field)))
      problems.push_back(where + name + "=" + quoted(value) + " is not a whole number from " + std::to_string(k->lo) +
                         " to " + std::to_string(k->hi) + "; ignored");
  }
}

std::string formatSettings(const Settings& s, const std::string& previous) {
  std::string out;
  bool written[std::size(KEYS)] = {};
  if (previous.empty()) out = "# Fennrow's settings; the command line overrides them for one run.\n";
  // The player's own lines are kept; the line ends become plain ones.
  for (const std::string& raw : splitLines(previous)) {
    const std::string line = trim(raw);
    // A null k marks a line to copy as it is: comments, blank lines, unknown keys and the packs=
    // line.
    const Key* k = ignored(line) ? nullptr : findKey(keyOf(line));
    if (!k) {
      out += raw + "\n";
      continue;
    }
    // The position in KEYS is also the index into written, which the last loop uses to add the
    // keys the old text lacked.
    size_t i = static_cast<size_t>(k - KEYS);
    // A key given twice is written once, where it first stood.
    if (!written[i]) out += std::string(k->name) + "=" + std::to_string(s.*(k->field)) + "\n";
    written[i] = true;
  }
  for (size_t i = 0; i < std::size(KEYS); ++i)
    if (!written[i]) out += std::string(KEYS[i].name) + "=" + std::to_string(s.*(KEYS[i].field)) + "\n";
  return out;
}

int readSettingsFile(const char* path, Settings& out, std::string* why) {
  std::string text;
  FileReadError e;
  if (!readWholeText(path, SETTINGS_CAP, text, &e)) {
    // A missing file is normal on a first run, so it gives no message and leaves *why alone.
    if (e.failure == FILE_READ_MISSING) return 0;
    if (why) *why = std::string(path) + " " + describeFileReadError(e) + "; the default settings are used";
    std::fprintf(stderr, "fennrow: %s %s; the default settings are used\n", path, describeFileReadError(e).c_str());
    return -1;
  }
  std::vector<std::string> problems;
  parseSettings(text, out, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "fennrow: %s: %s\n", path, p.c_str());
  return 1;
}

int writeSettingsFile(const char* path, const Settings& s, std::string* why) {
  std::string previous;
  FileReadError e;
  if (!readWholeText(path, SETTINGS_CAP, previous, &e) && e.failure != FILE_READ_MISSING) {
    // Whatever is there is the player's and was not read: it is not replaced.
    const std::string reason = std::string(path) + " " + describeFileReadError(e);
    std::fprintf(stderr, "fennrow: %s; the settings are not kept\n", reason.c_str());
    if (why) *why = reason;
    return -1;
  }
  const std::string text = formatSettings(s, previous);
  std::string failed;
  // The old file, whatever it held, stays beside it as settings.ini.bak; when
  // that cannot be, the settings are still worth writing.
  int r = writeFileAtomic(path, text.data(), text.size(), !previous.empty(), &failed);
  if (r == WRITE_BACKUP_NOT_KEPT) {
    std::fprintf(stderr, "fennrow: %s could not keep its backup (%s: %s); written without one\n", path,
                 failed.c_str(), std::strerror(errno));
    // The second try asks for no backup. Its result replaces r, so the test below covers whichever
    // attempt came last.
    r = writeFileAtomic(path, text.data(), text.size(), false, &failed);
  }
  if (r != 0) {
    // Built before the fprintf below, since a library call may change errno.
    const std::string reason = failed + ": " + std::strerror(errno);
    std::fprintf(stderr, "fennrow: could not write %s (%s); the settings stay as they were\n", path, reason.c_str());
    if (why) *why = "could not write " + std::string(path) + " (" + reason + ")";
    return -1;
  }
  return 0;
}

std::vector<std::string> parsePacksSetting(const std::string& text, std::vector<std::string>& problems) {
  std::vector<std::string> ids;
  const std::vector<std::string> lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trim(lines[i]);
    if (ignored(line) || keyOf(line) != PACKS_KEY) continue;
    ids.clear(); // the last packs= line counts, as for the other keys
    const std::string value = trim(line.substr(line.find('=') + 1));
    size_t at = 0;
    // The bound is <= so that the empty piece after a trailing comma ends the loop cleanly. For
    // "challenge-floor, ja," (20 characters) at goes 0, 16, 20, 21, giving two ids and one empty
    // piece that is skipped. An empty value gives no ids.
    while (at <= value.size()) {
      size_t comma = value.find(',', at);
      if (comma == std::string::npos) comma = value.size();
      const std::string id = trim(value.substr(at, comma - at));
      at = comma + 1;
      if (id.empty()) continue;
      // An id is 1 to 32 characters of a-z, 0-9, '-' and '_', so "JA" is left out with a message.
      // Repeated ids are kept in the order given.
      bool ok = id.size() <= 32;
      for (char c : id) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
      if (ok) ids.push_back(id);
      else problems.push_back("line " + std::to_string(i + 1) + ": packs: " + quoted(id) + " is not a pack id; left out");
    }
  }
  return ids;
}

std::vector<std::string> readPacksSetting(const char* path) {
  std::string text;
  if (!readWholeText(path, SETTINGS_CAP, text, nullptr)) return {};
  std::vector<std::string> problems;
  std::vector<std::string> ids = parsePacksSetting(text, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "fennrow: %s: %s\n", path, p.c_str());
  return ids;
}

// The ids are joined as given, without the check that parsePacksSetting makes. An empty list still
// writes "packs=", which reads back as no packs.
std::string formatPacksSetting(const std::string& text, const std::vector<std::string>& ids) {
  std::string value;
  for (const std::string& id : ids) value += (value.empty() ? "" : ",") + id;
  const std::string wanted = std::string(PACKS_KEY) + "=" + value;
  std::string out;
  bool written = false;
  for (const std::string& raw : splitLines(text)) {
    const std::string line = trim(raw);
    if (ignored(line) || keyOf(line) != PACKS_KEY) {
      out += raw + "\n";
      continue;
    }
    // The new line takes the place of the first packs= line and later ones are dropped, so the
    // reader's rule that the last one counts cannot bring back an old list.
    if (!written) out += wanted + "\n";
    written = true;
  }
  if (!written) out += wanted + "\n";
  return out;
}

int writePacksSetting(const char* path, const std::vector<std::string>& ids, std::string* why) {
  std::string previous;
  FileReadError e;
  if (!readWholeText(path, SETTINGS_CAP, previous, &e) && e.failure != FILE_READ_MISSING) {
    const std::string reason = std::string(path) + " " + describeFileReadError(e);
    std::fprintf(stderr, "fennrow: %s; the packs chosen are not kept\n", reason.c_str());
    if (why) *why = reason;
    return -1;
  }
  const std::string text = formatPacksSetting(previous, ids);
  std::string failed;
  // Unlike writeSettingsFile this asks for no backup, so there is no second attempt to make.
  if (writeFileAtomic(path, text.data(), text.size(), false, &failed) != 0) {
    const std::string reason = failed + ": " + std::strerror(errno);
    std::fprintf(stderr, "fennrow: could not write %s (%s); the packs chosen are not kept\n", path, reason.c_str());
    if (why) *why = "could not write " + std::string(path) + " (" + reason + ")";
    return -1;
  }
  return 0;
}
