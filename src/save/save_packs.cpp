/*
 * Keeps the list of packs in play beside the save and compares it with the stored list, both split
 * by packLines, to build the question put to the player when the two differ.
 */
#include "save/save_packs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/file_read.h"
#include "platform/platform.h"
#include "save/save_folder.h"

std::string packsInPlay;

namespace {

constexpr size_t SAVE_PACKS_CAP = 16 * 1024;

// The file's lines without their line ends or blank lines, so that an
// editor's CRLF does not count as another pack.
std::vector<std::string> packLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i <= text.size(); ++i) {
    // One step past the end acts as a line end, so a last line without one is still pushed: "a
    // 1\r\nb 2" gives "a 1" and "b 2".
    const char c = i < text.size() ? text[i] : '\n';
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
  }
  return lines;
}

std::string listed(const std::vector<std::string>& lines) {
  if (lines.empty()) return "none";
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : ", ") + l;
  return out;
}

} // namespace

std::string savePacksPath() { return std::string(saveFolder()) + "/save.packs"; }

void writeSavePacks() {
  const std::string path = savePacksPath();
  // With no packs on, an existing file is still overwritten with nothing; otherwise its old list
  // would raise a false question later.
  if (packsInPlay.empty() && !fileExists(path.c_str())) return;
  std::string failed;
  if (writeFileAtomic(path.c_str(), packsInPlay.data(), packsInPlay.size(), false, &failed) != 0)
    std::fprintf(stderr, "fennrow: could not write %s (%s: %s); the save does not say which packs it was made with\n",
                 path.c_str(), failed.c_str(), std::strerror(errno));
}

std::string savePacksQuestion() {
  std::string text;
  FileReadError e;
  const std::string path = savePacksPath();
  if (!readWholeText(path.c_str(), SAVE_PACKS_CAP, text, &e) && e.failure != FILE_READ_MISSING)
    return "Which packs this game was saved with cannot be told (" + path + " " + describeFileReadError(e) +
           "). Continue anyway?";
  const std::vector<std::string> then = packLines(text), now = packLines(packsInPlay);
  // The comparison is exact and in order, so a changed version or the same packs in another order
  // also asks.
  if (then == now) return "";
  return "This game was saved with other packs on. Then: " + listed(then) + ". Now: " + listed(now) +
         ". Continue anyway?";
}
