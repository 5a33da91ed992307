/*
 * Finds which file answers a content name when packs are laid over the plain files, and reads it
 * from a folder or out of an archive. resolveContentName turns the name into a lower-case key and
 * searches the stack from its last pack to its first, falling back to the name as a plain path.
 * The read and open functions go through it and branch on whether it filled in an archive entry.
 * listFolderPack builds and checks the key table of a folder pack, and packsInFolder finds the
 * candidates. The stack and the archive reader are shared state, so both must be set before
 * archive entries can be read.
 */
#include "files/content_stack.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "files/file_read.h"

namespace {

// Later packs override earlier ones.
std::vector<ContentPack> stack;
PackEntryReader entryReader = nullptr;

// A pack is a few hundred files at most; a folder of many thousands (a home
// folder put there by mistake) is refused rather than walked for minutes.
constexpr size_t MAX_PACK_FILES = 20000;
// The pack folder is depth 0, so folders 16 levels below it are still listed. The limit also ends
// the walk when a link inside the pack points back to a parent folder.
constexpr int MAX_PACK_DEPTH = 16;

// An empty result means failure, with the cause left in errno for listFolderPack to report.
std::string realPathOf(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// A bare prefix match is not enough: "/a/pack2/x" starts with "/a/pack" but lies outside it, so
// the next character must be a slash. The root must not be empty, which listFolderPack checks
// before walking.
bool inside(const std::string& path, const std::string& root) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          (root.back() == '/' || path[root.size()] == '/'));
}

// Shared by the whole recursion. The two pointers belong to the caller of listFolderPack, and `ok`
// goes from true to false but not back.
struct Walk {
  std::string root;     // the pack folder as given
  std::string realRoot; // with its links resolved
  std::map<std::string, std::string>* files;
  std::vector<std::string>* problems;
  bool ok = true;
};

// Records the problem without stopping, so one pass can report several faults of a pack.
void refuse(Walk& w, const std::string& rel, const std::string& why) {
  w.problems->push_back(w.root + "/" + rel + ": " + why);
  w.ok = false;
}

void walk(Walk& w, const std::string& rel, int depth) {
  const std::string dir = rel.empty() ? w.root : w.root + "/" + rel;
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    refuse(w, rel, std::string("cannot be listed: ") + std::strerror(errno));
    return;
  }
  // The names are collected and the folder closed before descending, so deep packs do not hold a
  // handle open per level.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  ::closedir(d);
  for (const std::string& name : names) {
    const std::string sub = rel.empty() ? name : rel + "/" + name;
    const std::string full = w.root + "/" + sub;
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0) continue; // gone while listed
    if (S_ISLNK(st.st_mode)) {
      const std::string target = realPathOf(full);
      if (target.empty()) {
        refuse(w, sub, "is a link to nothing");
        continue;
      }
      if (!inside(target, w.realRoot)) {
        refuse(w, sub, "is a link that leads out of the pack (to " + target + ")");
        continue;
      }
      // Replaces the link's own details with its target's, so the checks below judge what the link
      // leads to.
      if (::stat(full.c_str(), &st) != 0) continue;
    }
    if (S_ISDIR(st.st_mode)) {
      if (depth >= MAX_PACK_DEPTH) refuse(w, sub, "lies deeper than any content folder");
      else walk(w, sub, depth + 1);
      continue;
    }
    // Opening a pipe, for instance, could block the game.
    if (!S_ISREG(st.st_mode)) {
      refuse(w, sub, "is not a regular file (a pipe, socket or device)");
      continue;
    }
    std::string key;
    if (!contentNameKey(sub.c_str(), key)) {
      refuse(w, sub, "has a name the game cannot look up");
      continue;
    }
    // The key maps to the spelling on disk, which is needed to open the file where case matters:
    // "Img/A.PNG" is stored under "img/a.png". Of two clashing names, the one listed first stays.
    auto [at, fresh] = w.files->emplace(key, sub);
    if (!fresh) {
      refuse(w, sub, "names the same file as " + at->second + " (names differing only in case are one)");
      continue;
    }
    if (w.files->size() > MAX_PACK_FILES) {
      refuse(w, "", "holds more than " + std::to_string(MAX_PACK_FILES) + " files");
      return;
    }
  }
}

// Returns false so that callers can fail in one statement; `error` may be null, while errno is set
// either way.
bool failWith(FileReadError* error, FileReadFailure failure, int err) {
  if (error) *error = FileReadError{failure, err, 0};
  errno = err;
  return false;
}

// An archive pack's entry, read whole.
bool readEntry(const ContentSource& s, size_t cap, std::vector<uint8_t>& out, FileReadError* error) {
  out.clear();
  std::string why;
  if (!entryReader) return failWith(error, FILE_READ_UNREADABLE, ENOSYS);
  if (!entryReader(s.path, s.entry, cap, out, why)) {
    out.clear();
    // The reader's message is what tells the two failures apart, so a reader must use exactly this
    // text for an oversized entry.
    return failWith(error, why == "too large" ? FILE_READ_TOO_LARGE : FILE_READ_DAMAGED, EIO);
  }
  // Enforces the cap even if the reader reports success with more bytes than allowed.
  if (out.size() > cap) {
    out.clear();
    if (error) *error = FileReadError{FILE_READ_TOO_LARGE, EFBIG, cap};
    return false;
  }
  if (error) *error = FileReadError{};
  return true;
}

} // namespace

// Folds spellings of one name together: "Img\\.//A.PNG" becomes "img/a.png". Empty and absolute
// names and ".." parts are refused, so a key cannot climb out of a pack. On failure `key` may hold
// a partial result.
bool contentNameKey(const char* name, std::string& key) {
  key.clear();
  if (!name || name[0] == '\0' || name[0] == '/' || name[0] == '\\') return false;
  std::string part;
  auto take = [&]() {
    if (part.empty() || part == ".") {
      part.clear();
      return true;
    }
    if (part == "..") return false;
    if (!key.empty()) key += '/';
    key += part;
    part.clear();
    return true;
  };
  for (const char* p = name; *p; ++p) {
    char c = *p;
    if (c == '/' || c == '\\') {
      if (!take()) return false;
      continue;
    }
    // Just the ASCII letters are folded; other bytes pass unchanged.
    part += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  if (!take()) return false;
  // A name such as "./" has no real part and leaves the key empty.
  return !key.empty();
}

ContentSource resolveContentName(const char* name) {
  ContentSource s;
  s.path = name ? name : "";
  if (stack.empty()) return s;
  std::string key;
  // A name that cannot be a key is not an error here; it is used as a plain path.
  if (!contentNameKey(name, key)) return s;
  // Testing before decrementing lets the unsigned index reach 0 without wrapping: three packs are
  // visited as 2, 1, 0.
  for (size_t i = stack.size(); i-- > 0;) {
    const ContentPack& p = stack[i];
    auto at = p.files.find(key);
    if (at == p.files.end()) continue;
    s.pack = int(i);
    if (p.kind == PACK_FOLDER) {
      s.path = p.path + "/" + at->second;
    } else {
      s.path = p.path;
      // A non-empty entry is the mark by which the readers know to use the archive reader.
      s.entry = at->second;
    }
    return s;
  }
  return s;
}

// Replaces the whole stack, so pack indexes in sources resolved earlier may no longer match.
void setContentStack(std::vector<ContentPack> packs) { stack = std::move(packs); }

const std::vector<ContentPack>& contentStack() { return stack; }

std::string describeContentSource(const ContentSource& s) {
  return s.entry.empty() ? s.path : s.path + ":" + s.entry;
}

void setPackEntryReader(PackEntryReader reader) { entryReader = reader; }

bool listFolderPack(const std::string& folder, std::map<std::string, std::string>& files,
                    std::vector<std::string>& problems) {
  // The table starts afresh, but problems are appended to what the caller already has.
  files.clear();
  Walk w;
  w.root = folder;
  while (w.root.size() > 1 && w.root.back() == '/') w.root.pop_back();
  w.realRoot = realPathOf(w.root);
  w.files = &files;
  w.problems = &problems;
  if (w.realRoot.empty()) {
    problems.push_back(w.root + ": " + std::strerror(errno));
    return false;
  }
  walk(w, "", 0);
  // On false, `files` may still hold the entries accepted before or after the fault.
  return w.ok;
}

bool readContentFile(const char* name, size_t cap, std::vector<uint8_t>& out, FileReadError* error) {
  const ContentSource s = resolveContentName(name);
  if (s.entry.empty()) return readWholeFile(s.path.c_str(), cap, out, error);
  return readEntry(s, cap, out, error);
}

bool readContentText(const char* name, size_t cap, std::string& out, FileReadError* error) {
  std::vector<uint8_t> bytes;
  bool ok = readContentFile(name, cap, bytes, error);
  // The text is replaced even when the read fails, so callers must go by the result.
  out.assign(bytes.begin(), bytes.end());
  return ok;
}

std::FILE* openContentForReading(const char* name, FileReadError* error) {
  const ContentSource s = resolveContentName(name);
  if (s.entry.empty()) return openFileForReading(s.path.c_str(), error);
  // A script is a few hundred KiB at most; the stream must rewind, so the
  // entry is put in a temporary file of its own.
  constexpr size_t STREAM_CAP = 16u << 20;
  std::vector<uint8_t> bytes;
  if (!readEntry(s, STREAM_CAP, bytes, error)) return nullptr;
  std::FILE* f = std::tmpfile();
  if (!f || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())) {
    // Saved first, because fclose may change errno.
    int e = errno;
    if (f) std::fclose(f);
    failWith(error, FILE_READ_UNREADABLE, e);
    return nullptr;
  }
  // Writing left the position at the end, where a reader would find nothing.
  std::rewind(f);
  return f;
}

std::string contentFileShownAs(const char* name) { return describeContentSource(resolveContentName(name)); }

bool contentPackOn(const char* id) {
  for (const ContentPack& p : stack)
    if (id && p.info.id == id) return true;
  return false;
}

std::vector<PackPlace> packsInFolder(const std::string& folder) {
  std::vector<PackPlace> out;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return out;
  std::vector<std::string> names;
  // Skips "." and ".." along with hidden names.
  while (dirent* e = ::readdir(d))
    if (e->d_name[0] != '.') names.push_back(e->d_name);
  ::closedir(d);
  // readdir promises no order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
      // A dangling link where a pack would be is a pack that cannot be read.
      if (::lstat(path.c_str(), &st) == 0) out.push_back(PackPlace{path, name, PACK_FOLDER});
      continue;
    }
    // The ending is matched in either case and cut from the name, so "Extra.QPK" is listed as
    // "Extra". A folder with that ending keeps its full name.
    const bool qpk = name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".qpk") == 0;
    if (S_ISDIR(st.st_mode)) out.push_back(PackPlace{path, name, PACK_FOLDER});
    else if (qpk) out.push_back(PackPlace{path, name.substr(0, name.size() - 4), PACK_ARCHIVE});
  }
  return out;
}
