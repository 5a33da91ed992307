#include "app/language.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/launch.h"
#include "common/translation.h"
#include "files/content_stack.h"
#include "files/file_read.h"
#include "files/pack_ini.h"
#include "platform/platform.h"
#include "ui/language_choice.h"

std::string languageAsked;

namespace {

constexpr const char* LANGUAGE_KEY = "language";
constexpr const char* CATALOG_NAME = "lang//fennrow.mo";
constexpr const char* PACK_PREFIX = "lang-";
constexpr size_t SETTINGS_CAP = 64 * 1024;

// The packs of the languages found, by index into languageChoices.offered
// (English, index 0, has none).
std::vector<ContentPack> languagePacks;

bool goodCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The text's lines, whatever their ends.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool isLanguageLine(const std::string& raw) {
  const std::string line = trimmed(raw);
  if (line.empty() || line[0] == '#' || line[0] == ';') return false;
  const size_t eq = line.find('=');
  return eq != std::string::npos && trimmed(line.substr(0, eq)) == LANGUAGE_KEY;
}

void findLanguagePacks() {
  LanguageChoices& l = languageChoices;
  l.offered = {LanguageChoice{"en", "English"}};
  languagePacks = {ContentPack{}};
  std::error_code ec;
  std::vector<std::string> codes;
  for (auto it = std::filesystem::directory_iterator("lang", ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec)) codes.push_back(it->path().filename().string());
  std::sort(codes.begin(), codes.end());
  for (const std::string& code : codes) {
    if (!goodCode(code) || code == "en") continue;
    const std::string folder = std::filesystem::absolute("lang/" + code).string();
    ContentPack pack;
    pack.kind = PACK_FOLDER;
    pack.path = folder;
    std::vector<std::string> problems;
    if (readPackIni((folder + "/pack.ini").c_str(), pack.info, problems) && pack.info.id != PACK_PREFIX + code)
      problems.push_back(folder + "/pack.ini: id=" + pack.info.id + ", but a language pack in lang/" + code +
                         "/ is named " + PACK_PREFIX + code);
    listFolderPack(folder, pack.files, problems);
    if (problems.empty() && !pack.files.count("lang/fennrow.mo"))
      problems.push_back(folder + " holds no lang/fennrow.mo");
    if (!problems.empty()) {
      for (const std::string& p : problems)
        std::fprintf(stderr, "fennrow: the language pack %s is refused: %s\n", code.c_str(), p.c_str());
      continue;
    }
    l.offered.push_back(LanguageChoice{code, pack.info.name});
    languagePacks.push_back(pack);
  }
}

int indexOf(const std::string& code) {
  for (size_t i = 0; i < languageChoices.offered.size(); ++i)
    if (languageChoices.offered[i].code == code) return static_cast<int>(i);
  return -1;
}

// The stack with this language's pack at its bottom, the player's packs
// above it as they were, and its catalog read through it.
void putOn(int index) {
  std::vector<ContentPack> stack;
  for (const ContentPack& p : contentStack())
    if (p.info.id.rfind(PACK_PREFIX, 0) != 0) stack.push_back(p);
  if (index > 0) {
    // (In the browser the pack's files come now, on its first use.)
    const ContentPack& pack = languagePacks[index];
    for (const auto& [key, name] : pack.files)
      if (key != "pack.ini") {
        awaitContentFile((pack.path + "/" + name).c_str());
        break;
      }
    stack.insert(stack.begin(), pack);
  }
  setContentStack(stack);
  languageChoices.current = index;
  std::string why;
  if (index > 0 && !loadTranslationCatalog(CATALOG_NAME, &why)) {
    // Pictures and story stay in the language; the run-time texts fall back.
    std::fprintf(stderr, "fennrow: %s; the game's own texts are shown in English\n", why.c_str());
  }
  if (index == 0) loadTranslationCatalog("", &why);
}

} // namespace

std::string readLanguageSetting(const char* path) {
  std::string text;
  if (!readWholeText(path, SETTINGS_CAP, text, nullptr)) return "";
  std::string code;
  const std::vector<std::string> lines = linesOf(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isLanguageLine(lines[i])) continue;
    const std::string value = trimmed(lines[i].substr(lines[i].find('=') + 1));
    // The last good line counts, as for the other keys.
    if (goodCode(value)) code = value;
    else
      std::fprintf(stderr, "fennrow: %s: line %d: language: \"%s\" is not a language code (like en or ja); ignored\n",
                   path, static_cast<int>(i + 1), value.c_str());
  }
  return code;
}

int writeLanguageSetting(const char* path, const std::string& code, std::string* why) {
  std::string previous;
  FileReadError e;
  if (!readWholeText(path, SETTINGS_CAP, previous, &e) && e.failure != FILE_READ_MISSING) {
    if (why) *why = std::string(path) + " " + describeFileReadError(e);
    return -1;
  }
  const std::string wanted = std::string(LANGUAGE_KEY) + "=" + code;
  std::string out;
  bool written = false;
  for (const std::string& raw : linesOf(previous)) {
    if (!isLanguageLine(raw)) {
      out += raw + "\n";
      continue;
    }
    if (!written) out += wanted + "\n";
    written = true;
  }
  if (!written) out += wanted + "\n";
  std::string failed;
  if (writeFileAtomic(path, out.data(), out.size(), false, &failed) != 0) {
    if (why) *why = "could not write " + std::string(path) + " (" + failed + ")";
    return -1;
  }
  return 0;
}

void putLanguageOnAtStart() {
  findLanguagePacks();
  std::string code = languageAsked;
  if (code.empty() && !settingsFile().empty()) code = readLanguageSetting(settingsFile().c_str());
  if (code.empty() && !settingsFile().empty()) {
    // The first start: the system's language when there is a pack for it.
    // Nothing is written: until the player picks one in Settings, each start
    // goes by the system, so a pack installed later is taken up.
    code = indexOf(systemLanguage()) >= 0 ? systemLanguage() : "en";
  }
  // A run that keeps no settings (the replay runner, the tests) speaks
  // English unless told otherwise, whatever the machine's language.
  if (code.empty()) code = "en";
  int index = indexOf(code);
  if (index < 0) {
    std::fprintf(stderr, "fennrow: there is no language pack %s in lang/; the game speaks English\n", code.c_str());
    index = 0;
  }
  putOn(index);
  // For the record, as the packs on are told.
  if (index > 0) std::fprintf(stderr, "fennrow: language %s, from %s\n", code.c_str(), languagePacks[index].path.c_str());
  languageChoices.changed = 0;
  languageChoices.requested = 0;
}

void switchRequestedLanguage() {
  LanguageChoices& l = languageChoices;
  if (!l.requested) return;
  l.requested = 0;
  showLoadingScreen();
  putOn(l.current);
  reopenFonts();
  reloadFrontEndImages();
  if (l.changed && !settingsFile().empty()) {
    l.changed = 0;
    std::string why;
    if (writeLanguageSetting(settingsFile().c_str(), currentLanguage(), &why) != 0)
      std::fprintf(stderr, "fennrow: %s; the language chosen is not kept for the next start\n", why.c_str());
  }
}
