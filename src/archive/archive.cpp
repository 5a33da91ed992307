// The resource reader behind every kit load: maps a path to an archive that
// stands in for one of its directories, or to the plain file.
#include "archive/archive.h"

#include "archive/archive_format.h"
#include "archive/pack_archive.h"
#include "files/content_stack.h"
#include "files/file_read.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The key string the game and the packer agree on unless
// FENNROW_ARCHIVE_KEY overrides it.
constexpr const char* BUILT_IN_ARCHIVE_KEY = "vesqor";
constexpr const char* DEFAULT_EXTENSION = "DXA";
constexpr size_t MAX_EXTENSION = 64;

// One archive file, shared by the resources being read from it. uses counts those resources; at 0
// the archive stays open for the next load until its slot is needed or closeUnusedArchives runs.
struct SharedArchive {
  bool open = false;
  bool stale = false;  // the file changed on disk; serves only what it has open
  std::string path;    // the archive file as found on disk
  FILE* file = nullptr;
  ArchiveIndex index;
  int uses = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime {};
};

// An open file of one of three kinds: plain reads from its own FILE, inMemory from data, and
// otherwise the bytes come straight from the archive at base + pos. pos never passes size.
struct OpenResource {
  bool open = false;
  int archive = -1;           // -1: a plain file
  FILE* plain = nullptr;
  bool inMemory = false;      // a decoded compressed entry
  std::vector<uint8_t> data;
  uint64_t base = 0;          // plain entry: its offset in the archive file
  uint64_t size = 0;
  uint64_t pos = 0;
};

struct ArchiveSettings {
  std::string extension = DEFAULT_EXTENSION;
  ArchiveKey key = archiveKeyFromString(nullptr);
  int remembered = -1;        // the archive the previous mapping used
  std::string rememberedPrefix;
};

ArchiveSettings settings;
SharedArchive archives[MAX_OPEN_ARCHIVES];
OpenResource resources[MAX_OPEN_RESOURCES];

// The '/' test keeps "/game/resource2/a" from matching the prefix "/game/resource". The size test
// comes first so that the index is valid.
bool startsWithDirCaseless(const std::string& path, const std::string& prefix) {
  return path.size() > prefix.size() && path[prefix.size()] == '/' &&
         strncasecmp(path.data(), prefix.data(), prefix.size()) == 0;
}

bool isRegularFile(const std::string& path, struct stat& st) {
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Directory listings kept for case-insensitive look-ups, so that a path with
// no archive does not read every directory on its way for every load. A
// listing is used again only while its directory is unchanged.
struct DirListing {
  std::string path;
  struct timespec mtime {};
  std::vector<std::string> names;
};
constexpr size_t MAX_DIR_LISTINGS = 64;
std::vector<DirListing> dirListings;
// Counts up without end; taken modulo MAX_DIR_LISTINGS it replaces the listings in turn once the
// table is full.
size_t nextListingSlot = 0;

// The pointer is good only until the next call, which may replace the listing or move the whole
// vector.
const DirListing* listingOf(const std::string& dir) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  for (const DirListing& l : dirListings)
    if (l.path == dir && l.mtime.tv_sec == st.st_mtim.tv_sec && l.mtime.tv_nsec == st.st_mtim.tv_nsec) return &l;
  DIR* d = opendir(dir.c_str());
  if (!d) return nullptr;
  DirListing fresh;
  fresh.path = dir;
  // This time was taken before the directory is read. If a file is added during the reading, the
  // stored time is the older one and the next call reads again.
  fresh.mtime = st.st_mtim;
  while (dirent* e = readdir(d)) fresh.names.push_back(e->d_name);
  closedir(d);
  // An outdated listing of the same directory is replaced in place, so each directory has at most
  // one entry.
  for (DirListing& l : dirListings) {
    if (l.path == dir) {
      l = std::move(fresh);
      return &l;
    }
  }
  if (dirListings.size() < MAX_DIR_LISTINGS) {
    dirListings.push_back(std::move(fresh));
    return &dirListings.back();
  }
  DirListing& slot = dirListings[nextListingSlot++ % MAX_DIR_LISTINGS];
  slot = std::move(fresh);
  return &slot;
}

// Resolves an absolute, normalised path component by component, taking the
// exact name where it exists and otherwise one that differs only in ASCII case.
bool findIgnoringCase(const std::string& path, std::string& found) {
  std::string cur;
  size_t i = 1;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string comp = path.substr(i, j - i);
    i = j + 1;
    if (comp.empty()) continue;
    std::string exact = cur + "/" + comp;
    struct stat st;
    // lstat does not follow the last link, so a symbolic link counts as an exact match even when
    // its target is gone.
    if (lstat(exact.c_str(), &st) == 0) {
      cur = exact;
      continue;
    }
    // Directories are listed only when the exact name is missing; a correctly spelled path costs
    // one lstat per component.
    const DirListing* l = listingOf(cur.empty() ? "/" : cur);
    if (!l) return false;
    const std::string* match = nullptr;
    for (const std::string& name : l->names) {
      if (strcasecmp(name.c_str(), comp.c_str()) == 0) {
        match = &name;
        break;
      }
    }
    if (!match) return false;
    cur += "/" + *match;
  }
  found = cur.empty() ? "/" : cur;
  return true;
}

void closeArchive(int a) {
  SharedArchive& s = archives[a];
  if (s.file) std::fclose(s.file);
  s = SharedArchive{};
  // The slot may soon hold another archive, so a remembered mapping to it has to go too.
  if (settings.remembered == a) {
    settings.remembered = -1;
    settings.rememberedPrefix.clear();
  }
}

int freeArchiveSlot() {
  // The second pass finds a slot only if the first one could close something; -1 means that every
  // archive is in use.
  for (int pass = 0; pass < 2; ++pass) {
    for (int a = 0; a < MAX_OPEN_ARCHIVES; ++a)
      if (!archives[a].open) return a;
    // Full: close every archive that nothing reads from, then look again.
    for (int a = 0; a < MAX_OPEN_ARCHIVES; ++a)
      if (archives[a].uses == 0) closeArchive(a);
  }
  return -1;
}

// Takes a use of the archive standing in for directory `prefix`, opening it
// or sharing the one already open. -1 when there is none; a damaged archive
// leaves a line in note.
int acquireArchiveFile(const std::string& path, const struct stat& st, std::string& note);

int acquireArchive(const std::string& prefix, std::string& note) {
  std::string candidate = prefix + "." + settings.extension;
  std::string path = candidate;
  struct stat st;
  if (!isRegularFile(path, st) && !(findIgnoringCase(candidate, path) && isRegularFile(path, st)))
    return -1;
  return acquireArchiveFile(path, st, note);
}

// The same for the archive file at path (found, and a regular file).
int acquireArchiveFile(const std::string& path, const struct stat& st, std::string& note) {
  for (int a = 0; a < MAX_OPEN_ARCHIVES; ++a) {
    SharedArchive& s = archives[a];
    if (!s.open || s.stale || s.dev != st.st_dev || s.ino != st.st_ino) continue;
    if (s.size == st.st_size && s.mtime.tv_sec == st.st_mtim.tv_sec &&
        s.mtime.tv_nsec == st.st_mtim.tv_nsec) {
      ++s.uses;
      return a;
    }
    if (s.uses == 0) closeArchive(a);
    else s.stale = true;
  }
  int a = freeArchiveSlot();
  if (a < 0) {
    note = path + ": too many archives open";
    return -1;
  }
  FileReadError error;
  FILE* f = openFileForReading(path.c_str(), &error);
  if (!f) {
    note = path + " " + describeFileReadError(error);
    return -1;
  }
  SharedArchive& s = archives[a];
  std::string why;
  if (!openArchiveIndex(archiveSourceFromFile(f), settings.key, s.index, why)) {
    std::fclose(f);
    s = SharedArchive{};
    if (why != ARCHIVE_NOT_AN_ARCHIVE) note = path + ": " + why;
    return -1;
  }
  s.open = true;
  s.path = path;
  s.file = f;
  s.uses = 1;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  return a;
}

// Accepts the -1 of a plain file. Dropping the last use does not close the archive, so a run of
// loads does not parse its index again each time.
void releaseArchive(int a) {
  if (a >= 0 && archives[a].uses > 0) --archives[a].uses;
}

// Finds the archive for an absolute path: the remembered one when the path
// lies under its prefix, otherwise the shortest directory prefix that has one.
int mapToArchive(const std::string& abs, std::string& inner, std::string& note) {
  if (settings.remembered >= 0 && startsWithDirCaseless(abs, settings.rememberedPrefix)) {
    // A copy, because acquireArchive may close the remembered archive and clear rememberedPrefix
    // while prefix is still needed.
    std::string prefix = settings.rememberedPrefix;
    int a = acquireArchive(prefix, note);
    if (a >= 0) {
      settings.remembered = a;
      inner = abs.substr(prefix.size() + 1);
      return a;
    }
  }
  // Tries each directory from the root down. "/game/resource/img/a.png" tries "/game", then
  // "/game/resource"; if resource.qpk is there, inner becomes "img/a.png". The last component is
  // not followed by a slash and so is not tried as a directory.
  for (size_t slash = abs.find('/', 1); slash != std::string::npos; slash = abs.find('/', slash + 1)) {
    std::string prefix = abs.substr(0, slash);
    int a = acquireArchive(prefix, note);
    if (a < 0) continue;
    settings.remembered = a;
    settings.rememberedPrefix = prefix;
    inner = abs.substr(slash + 1);
    return a;
  }
  // Only the mapping just before may hand its archive on.
  settings.remembered = -1;
  settings.rememberedPrefix.clear();
  return -1;
}

// Takes over the use that mapToArchive acquired: on success closeResource gives it back later, on
// failure it is released here.
int openFromArchive(int slot, int a, const std::string& inner, std::string& err) {
  SharedArchive& s = archives[a];
  OpenResource& r = resources[slot];
  ArchiveEntry e;
  std::string why;
  bool ok = findArchiveEntry(s.index, inner.c_str(), e, why);
  // A compressed entry is decoded whole at opening, so later reads are plain memory copies. An
  // uncompressed one is only checked against the archive's bounds and read piece by piece.
  if (ok && e.storedSize != ARCHIVE_STORED_PLAIN) {
    ok = readArchiveEntry(s.index, e, r.data, why);
    r.inMemory = true;
    r.size = r.data.size();
  } else if (ok) {
    ok = archivePlainEntryInBounds(s.index, e);
    if (!ok) why = "entry data outside the archive";
    r.base = s.index.dataStart + e.dataOffset;
    r.size = e.size;
  }
  if (!ok) {
    err = s.path + ": " + inner + ": " + why;
    // Clears what the steps above may already have filled in, so the slot is free again.
    r = OpenResource{};
    releaseArchive(a);
    return -1;
  }
  r.open = true;
  r.archive = a;
  r.pos = 0;
  return slot;
}

int openPlain(int slot, const char* path, const std::string& abs, const std::string& note,
              std::string& err) {
  std::string found = abs;
  struct stat st;
  int why = ENOENT;
  if (!isRegularFile(found, st)) {
    why = errno;
    if (stat(found.c_str(), &st) == 0) why = EISDIR;
    if (!(findIgnoringCase(abs, found) && isRegularFile(found, st))) found.clear();
  }
  FILE* f = found.empty() ? nullptr : openFileForReading(found.c_str(), nullptr);
  if (!f) {
    if (!found.empty()) why = errno;
    err = std::string(path) + ": " + std::strerror(why);
    if (!note.empty()) err += " (" + note + ")";
    return -1;
  }
  OpenResource& r = resources[slot];
  r = OpenResource{};
  r.open = true;
  r.plain = f;
  r.size = uint64_t(st.st_size);
  return slot;
}

bool validHandle(int h) { return h >= 0 && h < MAX_OPEN_RESOURCES && resources[h].open; }

} // namespace

const char* archiveKeySetting() {
  const char* env = std::getenv("FENNROW_ARCHIVE_KEY");
  // A variable that is set but empty counts as not set.
  return env && *env ? env : BUILT_IN_ARCHIVE_KEY;
}

void setArchiveExtension(const char* ext) {
  size_t n = ext ? std::strlen(ext) : 0;
  // A null or empty extension, or one of 64 characters or more, falls back to the default.
  settings.extension = n > 0 && n < MAX_EXTENSION ? ext : DEFAULT_EXTENSION;
  // Also drops the remembered mapping, which was found under the old extension.
  closeUnusedArchives();
}

void setArchiveKey(const char* key) {
  settings.key = archiveKeyFromString(key);
  closeUnusedArchives();
}

void closeUnusedArchives() {
  for (int a = 0; a < MAX_OPEN_ARCHIVES; ++a)
    if (archives[a].open && archives[a].uses == 0) closeArchive(a);
  settings.remembered = -1;
  settings.rememberedPrefix.clear();
}

// Includes archives with no uses left and stale ones, as both still hold their file open.
int openArchiveCount() {
  int n = 0;
  for (const SharedArchive& s : archives) n += s.open;
  return n;
}

// Works on the text alone, without looking at the disk. From "/game", "resource\img\..\a.png"
// becomes "/game/resource/a.png"; a ".." at the root is dropped. path must not be null.
std::string normaliseResourcePath(const char* path) {
  std::string in;
  if (path[0] != '/' && path[0] != '\\') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) in = cwd;
    in += '/';
  }
  in += path;
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= in.size()) {
    size_t j = in.find_first_of("/\\", i);
    if (j == std::string::npos) j = in.size();
    std::string comp = in.substr(i, j - i);
    i = j + 1;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(comp));
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

int openResource(const char* path, std::string& err) {
  int slot = -1;
  for (int i = 0; i < MAX_OPEN_RESOURCES && slot < 0; ++i)
    if (!resources[i].open) slot = i;
  if (slot < 0) {
    err = std::string(path) + ": too many files open";
    return -1;
  }
  // A pack that is on serves the name before the content root is looked at.
  const ContentSource source = resolveContentName(path);
  if (source.pack >= 0 && source.entry.empty())
    return openPlain(slot, source.path.c_str(), normaliseResourcePath(source.path.c_str()), "", err);
  if (source.pack >= 0) {
    std::string note;
    struct stat st;
    int a = isRegularFile(source.path, st) ? acquireArchiveFile(source.path, st, note) : -1;
    if (a < 0) {
      err = describeContentSource(source) + ": " + (note.empty() ? "the pack's archive cannot be opened" : note);
      return -1;
    }
    return openFromArchive(slot, a, source.entry, err);
  }
  std::string abs = normaliseResourcePath(path);
  std::string inner, note;
  int a = mapToArchive(abs, inner, note);
  if (a >= 0) return openFromArchive(slot, a, inner, err);
  return openPlain(slot, path, abs, note, err);
}

int64_t resourceSize(int h) { return validHandle(h) ? int64_t(resources[h].size) : -1; }

// Returns the bytes read, 0 at the end, or -1 for a bad handle or a failed read. A short count is
// not an error, so callers that need everything must loop.
int64_t readResource(int h, void* buf, size_t n) {
  if (!validHandle(h)) return -1;
  OpenResource& r = resources[h];
  // With size 100 and pos 90, a request for 64 bytes is cut to 10. Comparing with the remainder
  // avoids adding n to pos, which could overflow.
  if (n > r.size - r.pos) n = size_t(r.size - r.pos);
  if (n == 0) return 0;
  if (r.plain) {
    size_t got = std::fread(buf, 1, n, r.plain);
    r.pos += got;
    return got == 0 && std::ferror(r.plain) ? -1 : int64_t(got);
  }
  if (r.inMemory) {
    std::memcpy(buf, r.data.data() + r.pos, n);
  } else {
    const ArchiveIndex& idx = archives[r.archive].index;
    // pos moves on only after a successful read, so a failure leaves the position where it was.
    if (!readArchiveBytes(idx.src, idx.key, r.base + r.pos, static_cast<uint8_t*>(buf), n)) return -1;
  }
  r.pos += n;
  return int64_t(n);
}

void closeResource(int h) {
  if (!validHandle(h)) return;
  OpenResource& r = resources[h];
  if (r.plain) std::fclose(r.plain);
  // For a plain file the archive is -1 and this does nothing.
  releaseArchive(r.archive);
  r = OpenResource{};
}

bool readResourceFile(const char* path, std::vector<uint8_t>& out, std::string& err) {
  out.clear();
  int h = openResource(path, err);
  if (h < 0) return false;
  OpenResource& r = resources[h];
  if (r.inMemory) {
    // The decoded bytes are handed over without a copy; the handle is closed at once, so its
    // emptied data is not read again.
    out.swap(r.data);
    closeResource(h);
    return true;
  }
  out.resize(r.size);
  size_t got = 0;
  // readResource may return less than asked for, so this repeats until the buffer is full, or
  // stops on an error or early end.
  while (got < out.size()) {
    int64_t n = readResource(h, out.data() + got, out.size() - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  closeResource(h);
  if (got != out.size()) {
    out.clear();
    err = std::string(path) + ": read failed";
    return false;
  }
  return true;
}

namespace {

// The file at dir's archive name, when something stands there (a dangling
// link, a folder or a pipe count): the plain folder is not used then.
bool archiveNameTaken(const char* dir, std::string& path) {
  std::string candidate = normaliseResourcePath(dir) + "." + settings.extension;
  struct stat st;
  path = candidate;
  return lstat(candidate.c_str(), &st) == 0 || findIgnoringCase(candidate, path);
}

bool plainFolderServes(const char* dir) {
  struct stat st;
  return stat(normaliseResourcePath(dir).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool archiveServes(const char* dir) {
  std::string path;
  struct stat st;
  return archiveNameTaken(dir, path) && isRegularFile(path, st);
}

bool checkArchiveFor(const char* dir, std::string& err) {
  const std::string named = std::string(dir) + "." + settings.extension;
  std::string path;
  if (!archiveNameTaken(dir, path)) return true;
  // A folder, a pipe or a dangling link under the archive's name is passed
  // over by the reader: unless the plain folder serves, nothing loads.
  FileReadError error;
  FILE* f = openFileForReading(path.c_str(), &error);
  if (!f) {
    if (plainFolderServes(dir)) return true;
    err = named + " " + describeFileReadError(error);
    return false;
  }
  ArchiveIndex index;
  std::string why;
  std::vector<ArchiveListing> listing;
  bool ok = openArchiveIndex(archiveSourceFromFile(f), settings.key, index, why) && listArchive(index, listing, why);
  for (size_t i = 0; ok && i < listing.size(); ++i) {
    const ArchiveEntry& e = listing[i].entry;
    if (e.directory) continue;
    uint64_t pos = index.dataStart + e.dataOffset;
    bool inside = e.storedSize == ARCHIVE_STORED_PLAIN
                      ? archivePlainEntryInBounds(index, e)
                      : pos <= index.src.size && e.storedSize <= index.src.size - pos;
    if (!inside) {
      ok = false;
      why = listing[i].path + " lies past the end of the file (cut short?)";
    }
  }
  std::fclose(f);
  if (ok) return true;
  // Something that is no archive at all is passed over by the reader, which
  // then serves the plain folder; it matters only when there is none.
  if (why == ARCHIVE_NOT_AN_ARCHIVE && plainFolderServes(dir)) return true;
  err = named + ": " + why;
  return false;
}

bool readPackArchiveEntry(const std::string& archive, const std::string& entry, size_t cap,
                          std::vector<uint8_t>& out, std::string& why) {
  out.clear();
  struct stat st;
  std::string note;
  int a = isRegularFile(archive, st) ? acquireArchiveFile(archive, st, note) : -1;
  if (a < 0) {
    why = note.empty() ? archive + ": cannot be opened" : note;
    return false;
  }
  ArchiveEntry e;
  bool ok = findArchiveEntry(archives[a].index, entry.c_str(), e, why);
  if (ok && e.size > cap) {
    why = "too large";
    ok = false;
  }
  ok = ok && readArchiveEntry(archives[a].index, e, out, why);
  releaseArchive(a);
  if (!ok) out.clear();
  return ok;
}

void installPackArchiveReader() { setPackEntryReader(readPackArchiveEntry); }

bool listPackArchive(const std::string& archive, std::map<std::string, std::string>& files,
                     std::vector<std::string>& problems) {
  files.clear();
  FileReadError error;
  FILE* f = openFileForReading(archive.c_str(), &error);
  if (!f) {
    problems.push_back(archive + " " + describeFileReadError(error));
    return false;
  }
  ArchiveIndex index;
  std::string why;
  std::vector<ArchiveListing> listing;
  bool ok = openArchiveIndex(archiveSourceFromFile(f), settings.key, index, why) && listArchive(index, listing, why);
  if (!ok) problems.push_back(archive + ": " + why);
  // Every entry is decoded once here, so that damage is told now, naming the
  // file, and not as a missing picture in the middle of a game.
  for (size_t i = 0; ok && i < listing.size(); ++i) {
    const ArchiveListing& l = listing[i];
    if (l.entry.directory) continue;
    const std::string where = archive + ":" + l.path;
    std::string key;
    if (!contentNameKey(l.path.c_str(), key)) {
      problems.push_back(where + ": the name climbs out of the pack");
      ok = false;
      continue;
    }
    std::vector<uint8_t> bytes;
    bool inside = l.entry.storedSize != ARCHIVE_STORED_PLAIN || archivePlainEntryInBounds(index, l.entry);
    if (!inside || !readArchiveEntry(index, l.entry, bytes, why)) {
      problems.push_back(where + ": " + (inside ? why : "lies past the end of the file (cut short?)"));
      ok = false;
      continue;
    }
    auto [at, fresh] = files.emplace(key, l.path);
    if (!fresh) {
      problems.push_back(where + ": names the same file as " + at->second);
      ok = false;
    }
  }
  std::fclose(f);
  if (!ok) files.clear();
  return ok;
}
