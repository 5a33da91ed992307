// fennrow-pack: builds, lists and extracts the game's resource archives.
//
//   fennrow-pack pack [options] DIR OUT      pack DIR (files and sub-directories)
//   fennrow-pack list [options] ARCHIVE      one line per entry
//   fennrow-pack extract [options] ARCHIVE DIR
//
// Options:
//   --key STRING     archive key string (default: FENNROW_ARCHIVE_KEY or the
//                    game's built-in key); --key "" selects the keyless default
//   --version N      archive version to write, 0..4 (default 4)
//   --codepage N     code page of the names (version 4; default 65001; 932,
//                    936, 949 and 950 use double-byte name rules)
//   --store          write every entry uncompressed
//   --raw            write or read the image without scrambling
#include "archive/archive.h"
#include "archive/archive_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Turns a command line into one of three archive jobs. The options are parsed into a PackOptions,
// which the jobs only read. Packing walks the directory tree into a flat list of items, has the
// archive library build the whole image in memory and puts it in place through a temporary file.
// Listing and extracting share one opening step and keep its FILE open until they are done with
// the index. The exit status is 0 for success, 1 for a failed job and 2 for a usage error.
struct PackOptions {
  std::string key;
  int version = ARCHIVE_NEWEST_VERSION;
  uint32_t codePage = 65001;
  bool store = false;
  bool raw = false;
  std::vector<std::string> args;
};

int usage() {
  std::fprintf(stderr,
               "usage: fennrow-pack pack [options] DIR OUT\n"
               "       fennrow-pack list [options] ARCHIVE\n"
               "       fennrow-pack extract [options] ARCHIVE DIR\n"
               "options: --key STRING  --version N  --codepage N  --store  --raw\n");
  return 2;
}

bool parseNumber(const char* s, long lo, long hi, long& out) {
  char* end;
  // strtol sets errno on overflow but never clears it, so an old value would look like a failure.
  errno = 0;
  out = std::strtol(s, &end, 10);
  // Wants a non-empty string used up to its end: "4" passes, "4x" leaves end at the x and fails,
  // and "" is caught by *s, as end would already be at the terminator.
  return *s && !*end && errno == 0 && out >= lo && out <= hi;
}

bool parseOptions(int argc, char** argv, PackOptions& o) {
  // Set before the loop so that a --key option, even an empty one, replaces it.
  o.key = archiveKeySetting();
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    long v;
    if (a == "--key" && i + 1 < argc) {
      o.key = argv[++i];
    } else if (a == "--version" && i + 1 < argc && parseNumber(argv[i + 1], 0, ARCHIVE_NEWEST_VERSION, v)) {
      // Reached only when the value parsed and is in range. Otherwise the option falls through the
      // chain and is reported as a bad option, as is one with its value missing.
      o.version = int(v);
      ++i;
    } else if (a == "--codepage" && i + 1 < argc && parseNumber(argv[i + 1], 0, 0xFFFFFFFFL, v)) {
      o.codePage = uint32_t(v);
      ++i;
    } else if (a == "--store") {
      o.store = true;
    } else if (a == "--raw") {
      o.raw = true;
    } else if (a.size() > 1 && a[0] == '-' && a != "--") {
      std::fprintf(stderr, "fennrow-pack: bad option %s\n", a.c_str());
      return false;
    } else {
      o.args.push_back(a);
    }
  }
  return true;
}

ArchiveKey keyOf(const PackOptions& o) {
  // --raw wins over --key: the key string is then not converted at all.
  if (o.raw) return ArchiveKey{};
  return archiveKeyFromString(o.key.c_str());
}

// 100 ns units since 1601-01-01.
uint64_t fileTime(const struct stat& st) {
  // 11644473600 is the number of seconds from 1601 to 1970, where st_mtim starts. A time of 1 s
  // and 250 ns after 1970 gives 116444736010000000 + 2.
  return (uint64_t(st.st_mtim.tv_sec) + 11644473600ull) * 10000000ull + uint64_t(st.st_mtim.tv_nsec) / 100;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  uint8_t buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and must
  // be asked before fclose.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty vector may have a null data pointer, so fwrite is skipped and the file is just
  // created empty.
  bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Buffered bytes may reach the disk only in fclose, so its result counts too. It stands first in
  // the && so that the file is closed even after a failed write.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

// Identifies a directory whatever path or link led to it. Both fields are needed, as inode numbers
// are unique only within one device.
struct DirId {
  dev_t dev;
  ino_t ino;
};

// Collects every file and directory under root; skips the archive being
// written when it lies inside. Symbolic links are followed, but a directory
// that contains itself is refused.
bool collect(const std::string& root, const std::string& rel, const struct stat* skip,
             std::vector<DirId>& path, std::vector<ArchiveBuildItem>& items) {
  // rel is empty only for the root itself. Item paths stay relative to root: with root "data" and
  // rel "img", data/img is opened and its files are stored as img/NAME.
  std::string dirPath = rel.empty() ? root : root + "/" + rel;
  DIR* d = opendir(dirPath.c_str());
  if (!d) {
    std::fprintf(stderr, "fennrow-pack: %s: %s\n", dirPath.c_str(), std::strerror(errno));
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
  closedir(d);
  // readdir promises no order; sorting gives the same item order for the same tree. The handle is
  // already closed, so deep trees do not pile up open directories.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string r = rel.empty() ? name : rel + "/" + name;
    std::string full = root + "/" + r;
    struct stat st;
    if (stat(full.c_str(), &st) != 0) {
      std::fprintf(stderr, "fennrow-pack: %s: %s\n", full.c_str(), std::strerror(errno));
      return false;
    }
    // Compares identity, not names, so the old archive is recognised however its path was spelled.
    // skip is null when the output does not exist yet.
    if (skip && st.st_dev == skip->st_dev && st.st_ino == skip->st_ino) continue;
    ArchiveBuildItem it;
    it.path = r;
    it.time = fileTime(st);
    if (S_ISDIR(st.st_mode)) {
      // path holds only the directories from the root down to this one. Two sibling links to one
      // directory are therefore both packed, while a link to a parent is refused before the
      // recursion could run forever.
      for (const DirId& d : path) {
        if (d.dev == st.st_dev && d.ino == st.st_ino) {
          std::fprintf(stderr, "fennrow-pack: %s: directory contains itself\n", full.c_str());
          return false;
        }
      }
      it.directory = true;
      // Pushed before the recursion, so a directory precedes its contents in items.
      items.push_back(std::move(it));
      path.push_back({st.st_dev, st.st_ino});
      bool ok = collect(root, r, skip, path, items);
      path.pop_back();
      if (!ok) return false;
    } else if (S_ISREG(st.st_mode)) {
      if (!readFile(full, it.data)) {
        std::fprintf(stderr, "fennrow-pack: %s: cannot read\n", full.c_str());
        return false;
      }
      items.push_back(std::move(it));
    }
  }
  return true;
}

int pack(const PackOptions& o) {
  if (o.args.size() != 2) return usage();
  const std::string& dir = o.args[0];
  const std::string& out = o.args[1];
  struct stat outSt;
  bool outExists = stat(out.c_str(), &outSt) == 0;
  std::vector<ArchiveBuildItem> items;
  std::vector<DirId> path;
  struct stat rootSt;
  if (stat(dir.c_str(), &rootSt) != 0 || !S_ISDIR(rootSt.st_mode)) {
    std::fprintf(stderr, "fennrow-pack: %s: not a directory\n", dir.c_str());
    return 1;
  }
  // The root gets no item of its own, but must be on the path so that a link back to it is caught.
  path.push_back({rootSt.st_dev, rootSt.st_ino});
  if (!collect(dir, "", outExists ? &outSt : nullptr, path, items)) return 1;
  ArchiveBuildOptions b;
  b.version = o.version;
  b.codePage = o.codePage;
  b.key = keyOf(o);
  b.compress = !o.store;
  b.scramble = !o.raw;
  std::vector<uint8_t> image;
  std::string err;
  if (!buildArchive(items, b, image, err)) {
    std::fprintf(stderr, "fennrow-pack: %s: %s\n", dir.c_str(), err.c_str());
    return 1;
  }
  // The temporary file sits beside the target, so the rename stays within one directory. An
  // existing archive is replaced only once the new one is fully written.
  std::string tmp = out + ".tmp";
  if (!writeFile(tmp, image) || std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "fennrow-pack: %s: %s\n", out.c_str(), std::strerror(errno));
    std::remove(tmp.c_str());
    return 1;
  }
  size_t files = 0, bytes = 0;
  for (const ArchiveBuildItem& it : items) {
    files += !it.directory;
    bytes += it.data.size();
  }
  std::printf("%s: %zu files, %zu bytes packed into %zu bytes\n", out.c_str(), files, bytes, image.size());
  return 0;
}

// The caller must have checked that args holds the archive path. On success the caller owns f and
// must close it; on failure nothing is left open.
bool openForReading(const PackOptions& o, FILE*& f, ArchiveIndex& idx) {
  const std::string& path = o.args[0];
  f = std::fopen(path.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "fennrow-pack: %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  std::string err;
  if (!openArchiveIndex(archiveSourceFromFile(f), keyOf(o), idx, err)) {
    std::fprintf(stderr, "fennrow-pack: %s: %s\n", path.c_str(), err.c_str());
    std::fclose(f);
    return false;
  }
  return true;
}

int list(const PackOptions& o) {
  if (o.args.size() != 1) return usage();
  FILE* f;
  ArchiveIndex idx;
  if (!openForReading(o, f, idx)) return 1;
  std::vector<ArchiveListing> entries;
  std::string err;
  // The result is looked at only after printing, so whatever entries were gathered are shown
  // before the error.
  bool ok = listArchive(idx, entries, err);
  std::printf("version %d, code page %u\n", idx.version, idx.codePage);
  for (const ArchiveListing& l : entries) {
    if (l.entry.directory)
      std::printf("%10s %10s  %s/\n", "-", "-", l.path.c_str());
    else if (l.entry.storedSize == ARCHIVE_STORED_PLAIN)
      std::printf("%10u %10s  %s\n", l.entry.size, "stored", l.path.c_str());
    else
      std::printf("%10u %10u  %s\n", l.entry.size, l.entry.storedSize, l.path.c_str());
  }
  std::fclose(f);
  if (!ok) std::fprintf(stderr, "fennrow-pack: %s: %s\n", o.args[0].c_str(), err.c_str());
  return ok ? 0 : 1;
}

// An entry name that could step outside the target directory is refused.
bool safeName(const std::string& name) {
  // Accepts a single path component only, so it is given the entry's own name and not its full
  // path.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

int extract(const PackOptions& o) {
  if (o.args.size() != 2) return usage();
  FILE* f;
  ArchiveIndex idx;
  if (!openForReading(o, f, idx)) return 1;
  std::vector<ArchiveListing> entries;
  std::string err;
  int status = 0;
  if (!listArchive(idx, entries, err)) {
    std::fprintf(stderr, "fennrow-pack: %s: %s\n", o.args[0].c_str(), err.c_str());
    status = 1;
  }
  const std::string& root = o.args[1];
  mkdir(root.c_str(), 0777);
  std::vector<std::string> badDirs;
  for (const ArchiveListing& l : entries) {
    bool under = false;
    // The stored prefixes end in '/', so a refused directory "a" would cover "a/x" but not "ab".
    // Entries below a refused directory are skipped without a further message.
    for (const std::string& b : badDirs) under = under || l.path.compare(0, b.size(), b) == 0;
    if (under) continue;
    std::string target = root + "/" + l.path;
    if (!safeName(l.entry.name)) {
      std::fprintf(stderr, "fennrow-pack: %s: unsafe entry name, skipped\n", l.path.c_str());
      if (l.entry.directory) badDirs.push_back(l.path + "/");
      status = 1;
      continue;
    }
    if (l.entry.directory) {
      // An existing directory is fine, which lets an archive be extracted over an earlier
      // extraction.
      if (mkdir(target.c_str(), 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "fennrow-pack: %s: %s\n", target.c_str(), std::strerror(errno));
        status = 1;
      }
      continue;
    }
    std::vector<uint8_t> data;
    // A failed entry is reported and sets the status, but the remaining entries are still
    // extracted.
    if (!readArchiveEntry(idx, l.entry, data, err)) {
      std::fprintf(stderr, "fennrow-pack: %s: %s: %s\n", o.args[0].c_str(), l.path.c_str(), err.c_str());
      status = 1;
      continue;
    }
    if (!writeFile(target, data)) {
      std::fprintf(stderr, "fennrow-pack: %s: %s\n", target.c_str(), std::strerror(errno));
      status = 1;
    }
  }
  std::fclose(f);
  return status;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  PackOptions o;
  if (!parseOptions(argc, argv, o)) return usage();
  // The command is looked at after the options, so a bad option is reported first even when the
  // command is unknown.
  std::string cmd = argv[1];
  if (cmd == "pack") return pack(o);
  if (cmd == "list") return list(o);
  if (cmd == "extract") return extract(o);
  return usage();
}
