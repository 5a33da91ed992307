/*
 * Keeps one catalog of translations in memory and answers tr and trc from it, giving back the
 * English text when there is no entry. loadTranslationCatalog reads a gettext .mo file into a
 * separate map and swaps it in only once every entry has been read, so a damaged file leaves the
 * game in English. tell runs one pattern through formatText twice, as written and as tr translates
 * it.
 */
#include "common/translation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "files/file_read.h"
#include "platform/platform.h"

namespace {

// The current catalog: "context\x04english" or "english" to the translation.
std::unordered_map<std::string, std::string> catalog;

// A catalog is small (a few hundred texts); anything far larger is not one.
constexpr size_t CATALOG_CAP = 4u << 20;
constexpr uint32_t MO_MAGIC = 0x950412deu;

// Puts four bytes together lowest first, whatever the machine's own order; swapped reverses them
// for a big-endian file. The caller makes sure at + 3 lies inside b.
uint32_t word(const std::vector<uint8_t>& b, size_t at, bool swapped) {
  uint32_t v = static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
               static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
  if (swapped) v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  return v;
}

// The n-th string of a string table (length, offset pairs) as far as its
// first NUL (a plural form's first part); false when it lies outside the file.
bool tableString(const std::vector<uint8_t>& b, uint32_t table, uint32_t n, bool swapped, std::string& out) {
  const uint64_t entry = static_cast<uint64_t>(table) + 8ull * n;
  if (entry + 8 > b.size()) return false;
  const uint32_t length = word(b, entry, swapped);
  const uint32_t offset = word(b, entry + 4, swapped);
  // The sum is 64-bit so that a huge offset cannot wrap round. A string may end exactly at the end
  // of the file, because strnlen stops at length and needs no NUL.
  if (static_cast<uint64_t>(offset) + length >= b.size() + 1ull) return false;
  const char* s = reinterpret_cast<const char*>(b.data() + offset);
  out.assign(s, strnlen(s, length));
  return true;
}

// A translation comes back as a pointer into the catalog, good only until the next
// loadTranslationCatalog clears it. An entry with an empty translation counts as missing.
const char* lookUp(const std::string& key, const char* english) {
  if (catalog.empty()) return english;
  auto it = catalog.find(key);
  return it == catalog.end() || it->second.empty() ? english : it->second.c_str();
}

} // namespace

const char* tr(const char* english) { return english ? lookUp(english, english) : ""; }

// context must not be null; a null english gives an empty text. A miss returns english alone,
// without the context that was put before it in the key.
const char* trc(const char* context, const char* english) {
  if (!english) return "";
  return lookUp(std::string(context) + '\x04' + english, english);
}

bool loadTranslationCatalog(const std::string& path, std::string* why) {
  // Cleared before anything can fail, so each false return below leaves English, not the previous
  // language.
  catalog.clear();
  if (path.empty()) return true;
  std::vector<uint8_t> b;
  FileReadError e;
  if (!readContentFile(path.c_str(), CATALOG_CAP, b, &e)) {
    *why = "the catalog " + path + " " + describeFileReadError(e);
    return false;
  }
  // The .mo header is seven 32-bit words; this keeps the fixed reads below in range.
  if (b.size() < 28) {
    *why = "the catalog " + path + " is too short to be one";
    return false;
  }
  bool swapped = false;
  if (word(b, 0, false) != MO_MAGIC) {
    swapped = true;
    if (word(b, 0, true) != MO_MAGIC) {
      *why = "the catalog " + path + " is not a gettext catalog (.mo)";
      return false;
    }
  }
  const uint32_t count = word(b, 8, swapped);
  const uint32_t originals = word(b, 12, swapped);
  const uint32_t translations = word(b, 16, swapped);
  std::unordered_map<std::string, std::string> loaded;
  for (uint32_t n = 0; n < count; ++n) {
    std::string key, text;
    if (!tableString(b, originals, n, swapped, key) || !tableString(b, translations, n, swapped, text)) {
      *why = "the catalog " + path + " is damaged: entry " + std::to_string(n) + " lies outside the file";
      return false;
    }
    // gettext stores the catalog's own details under the empty English text.
    if (key.empty()) continue; // the header
    loaded[key] = text;
  }
  catalog.swap(loaded);
  return true;
}

int translationCount() { return static_cast<int>(catalog.size()); }

std::vector<std::string> translatedTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : catalog) texts.push_back(entry.second);
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::string fontText(const std::string& utf8) {
  std::string out;
  return convertText("CP932", "UTF-8", utf8, &out) ? out : utf8;
}

std::string formatText(const char* pattern, std::initializer_list<std::string> args) {
  std::vector<const std::string*> list;
  for (const std::string& a : args) list.push_back(&a);
  std::string out;
  size_t next = 0;
  for (const char* p = pattern ? pattern : ""; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    if (p[1] == 's') {
      // A "%s" beyond the last argument vanishes from the output.
      if (next < list.size()) out += *list[next];
      ++next;
      ++p;
      continue;
    }
    // "%N$s": the N-th argument, counted from 1.
    if (p[1] >= '1' && p[1] <= '9' && p[2] == '$' && p[3] == 's') {
      // A numbered argument does not advance next: "%2$s %s" with a and b gives "b a".
      const size_t n = static_cast<size_t>(p[1] - '1');
      if (n < list.size()) out += *list[n];
      p += 3;
      continue;
    }
    out += *p;
  }
  return out;
}

Telling tell(const char* pattern, std::initializer_list<std::string> args) {
  return Telling{formatText(pattern, args), formatText(tr(pattern), args)};
}
