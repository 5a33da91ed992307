// Opening an archive and finding and reading its entries. Every offset and
// size in an archive is checked before use: archives are outside input.
#include "archive/archive_format.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Reads archives: the header and table block are checked and loaded once when an archive is
// opened, after which searches and listings work on that copy in memory and only entry data goes
// back to the source. A path is resolved one component at a time through directory records, which
// point to runs of file entries, which in turn point to name records. Entry and directory offsets
// are relative to their own table, so the helpers add the table start in 64 bits and check the
// result before reading. The entry a search returns is what the reading functions take.
constexpr int ARCHIVE_MAGIC = 0x5844; // "DX"
constexpr size_t DIR_RECORD_SIZE = 16;
constexpr int MAX_LIST_DEPTH = 64;

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t get64(const uint8_t* p) { return uint64_t(get32(p)) | uint64_t(get32(p + 4)) << 32; }

bool fail(std::string& err, const std::string& why) {
  err = why;
  return false;
}

// selfEntry and first are byte offsets in the file table, parent is one in the directory table,
// and count is in entries.
struct DirRecord {
  uint32_t selfEntry, parent, count, first;
};

bool dirRecordAt(const ArchiveIndex& a, uint32_t off, DirRecord& d, std::string& err) {
  uint64_t pos = uint64_t(a.dirTable) + off;
  if (pos + DIR_RECORD_SIZE > a.table.size()) return fail(err, "directory record outside the table block");
  const uint8_t* p = a.table.data() + pos;
  d = {get32(p), get32(p + 4), get32(p + 8), get32(p + 12)};
  // Checking the whole run of entries here lets scanDirectory read each one without a test of its
  // own and keeps its 32-bit offsets from wrapping.
  uint64_t end = uint64_t(a.fileTable) + d.first + uint64_t(d.count) * a.entrySize;
  if (end > a.table.size()) return fail(err, "directory entries outside the table block");
  return true;
}

// A name record: L words of search form, then L words of the name as written.
bool nameRecordAt(const ArchiveIndex& a, uint32_t off, const uint8_t*& rec, size_t& words,
                  std::string& err) {
  if (uint64_t(off) + 4 > a.table.size()) return fail(err, "name record outside the table block");
  rec = a.table.data() + off;
  words = get16(rec);
  if (uint64_t(off) + 4 + 8 * uint64_t(words) > a.table.size())
    return fail(err, "name record longer than the table block");
  return true;
}

bool entryAt(const ArchiveIndex& a, uint32_t off, ArchiveEntry& e, std::string& err) {
  uint64_t pos = uint64_t(a.fileTable) + off;
  if (pos + a.entrySize > a.table.size()) return fail(err, "file entry outside the table block");
  const uint8_t* p = a.table.data() + pos;
  const uint8_t* rec;
  size_t words;
  if (!nameRecordAt(a, get32(p), rec, words, err)) return false;
  const char* written = reinterpret_cast<const char*>(rec + 4 + 4 * words);
  e.entryOffset = off;
  e.name.assign(written, strnlen(written, 4 * words));
  e.attributes = get32(p + 4);
  e.directory = (e.attributes & ARCHIVE_ATTR_DIRECTORY) != 0;
  e.writeTime = get64(p + 24);
  e.dataOffset = get32(p + 32);
  e.size = get32(p + 36);
  e.storedSize = a.entrySize >= 44 ? get32(p + 40) : ARCHIVE_STORED_PLAIN;
  return true;
}

// Scans a directory for an entry whose name record matches the search form.
bool scanDirectory(const ArchiveIndex& a, uint32_t dirOff, const std::vector<uint8_t>& form,
                   uint16_t sum, bool wantDirectory, ArchiveEntry& out, std::string& err) {
  DirRecord d;
  if (!dirRecordAt(a, dirOff, d, err)) return false;
  size_t words = form.size() / 4;
  for (uint32_t k = 0; k < d.count; ++k) {
    uint32_t off = d.first + k * a.entrySize;
    const uint8_t* p = a.table.data() + a.fileTable + off;
    const uint8_t* rec;
    size_t recWords;
    if (!nameRecordAt(a, get32(p), rec, recWords, err)) return false;
    // Cheap tests come first; the equal word count also makes sure the record holds as many bytes
    // as memcmp reads.
    if (recWords != words || get16(rec + 2) != sum) continue;
    if (std::memcmp(rec + 4, form.data(), form.size()) != 0) continue;
    bool isDir = (get32(p + 4) & ARCHIVE_ATTR_DIRECTORY) != 0;
    // A file and a directory of one name do not hide each other: the scan goes on until the kind
    // fits too.
    if (isDir != wantDirectory) continue;
    return entryAt(a, off, out, err);
  }
  return fail(err, "not in the archive");
}

// Splits at both separators; with a double-byte code page a trail byte that
// happens to equal "\\" stays part of its character.
std::vector<std::string> splitInnerPath(const char* path, uint32_t codePage) {
  // Starts with one empty part, so the result is never empty. gfx/a.png gives gfx and a.png, while
  // /a.png gives an empty part first, which findArchiveEntry takes as the root.
  std::vector<std::string> parts(1);
  for (const char* q = path; *q; ++q) {
    uint8_t c = uint8_t(*q);
    // Without the test of q[1], a lead byte at the very end would step over the terminating zero.
    // In code page 932 the pair 0x83 0x5C passes whole, though 0x5C alone is a backslash.
    if (archiveIsLeadByte(c, codePage) && q[1]) {
      parts.back() += char(c);
      parts.back() += *++q;
    } else if (c == '/' || c == '\\') {
      parts.emplace_back();
    } else {
      parts.back() += char(c);
    }
  }
  return parts;
}

struct ListWalk {
  const ArchiveIndex* a;
  std::vector<ArchiveListing>* out;
  // Offsets of the directory records already entered, which catches loops as well as a directory
  // reached by two ways.
  std::set<uint32_t> visited;
  // Entries that may still be listed. Different records can claim the same run of entries, which
  // visited does not notice.
  size_t budget;
};

bool listDirectory(ListWalk& w, uint32_t dirOff, const std::string& prefix, int depth,
                   std::string& err) {
  if (depth > MAX_LIST_DEPTH) return fail(err, "directories nested too deeply");
  if (!w.visited.insert(dirOff).second) return fail(err, "directory tree loops back on itself");
  DirRecord d;
  if (!dirRecordAt(*w.a, dirOff, d, err)) return false;
  for (uint32_t k = 0; k < d.count; ++k) {
    if (w.budget == 0) return fail(err, "more entries than the file table holds");
    --w.budget;
    ArchiveListing item;
    if (!entryAt(*w.a, d.first + k * w.a->entrySize, item.entry, err)) return false;
    item.path = prefix + item.entry.name;
    bool isDir = item.entry.directory;
    uint32_t sub = item.entry.dataOffset;
    std::string childPrefix = item.path + "/";
    w.out->push_back(std::move(item));
    if (isDir && !listDirectory(w, sub, childPrefix, depth + 1, err)) return false;
  }
  return true;
}

} // namespace

bool openArchiveIndex(const ArchiveSource& src, const ArchiveKey& key, ArchiveIndex& out,
                      std::string& err) {
  uint8_t h[28];
  if (src.size < 24) return fail(err, "too short to be an archive");
  ArchiveKey k = key;
  // Eight bytes hold the magic and version, and the version decides how long the header is; the
  // full header is then read again from offset 0 with the key that matched.
  if (!readArchiveBytes(src, k, 0, h, 8)) return fail(err, "cannot be read");
  if (get16(h) != ARCHIVE_MAGIC) {
    k = archiveAlternativeKey();
    if (!readArchiveBytes(src, k, 0, h, 8)) return fail(err, "cannot be read");
    if (get16(h) != ARCHIVE_MAGIC) return fail(err, ARCHIVE_NOT_AN_ARCHIVE);
  }
  int version = get16(h + 2);
  if (version > ARCHIVE_NEWEST_VERSION)
    return fail(err, "archive version " + std::to_string(version) + " is not supported");
  size_t headerSize = version >= 4 ? 28 : 24;
  if (!readArchiveBytes(src, k, 0, h, headerSize)) return fail(err, "archive header cut short");
  uint32_t tableSize = get32(h + 4);
  uint64_t dataStart = get32(h + 8);
  uint64_t tableStart = get32(h + 12);
  uint32_t fileTable = get32(h + 16);
  uint32_t dirTable = get32(h + 20);
  if (tableStart + tableSize > src.size) return fail(err, "table block outside the archive");
  if (dataStart > src.size) return fail(err, "data area outside the archive");
  // At least one directory record must fit, since searches and listings start at the root record
  // at offset 0.
  if (fileTable > tableSize || uint64_t(dirTable) + DIR_RECORD_SIZE > tableSize)
    return fail(err, "file or directory table outside the table block");
  // src is copied as a plain handle, so the file or memory behind it must stay usable as long as
  // the index is.
  out.src = src;
  out.key = k;
  out.version = version;
  out.codePage = version >= 4 ? get32(h + 24) : 0;
  out.dataStart = dataStart;
  out.fileTable = fileTable;
  out.dirTable = dirTable;
  out.entrySize = version >= 2 ? 44 : 40;
  out.table.resize(tableSize);
  if (!readArchiveBytes(src, k, tableStart, out.table.data(), tableSize))
    return fail(err, "table block cannot be read");
  return true;
}

bool findArchiveEntry(const ArchiveIndex& a, const char* innerPath, ArchiveEntry& out,
                      std::string& err) {
  std::vector<std::string> parts = splitInnerPath(innerPath, a.codePage);
  uint32_t dir = 0;
  std::vector<uint8_t> form;
  uint16_t sum;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& c = parts[i];
    if (c.empty()) {
      dir = 0;
    } else if (c == ".") {
    } else if (c == "..") {
      // The way up comes from the record itself, not from the components walked so far;
      // ARCHIVE_NO_PARENT, which the builder gives the root, ends the climb.
      DirRecord d;
      if (!dirRecordAt(a, dir, d, err)) return false;
      if (d.parent == ARCHIVE_NO_PARENT) return fail(err, "path leaves the archive root");
      dir = d.parent;
    } else {
      archiveSearchForm(c.data(), c.size(), a.codePage, form, sum);
      ArchiveEntry sub;
      if (!scanDirectory(a, dir, form, sum, true, sub, err)) return false;
      dir = sub.dataOffset;
    }
  }
  const std::string& last = parts.back();
  if (last.empty() || last == "." || last == "..") return fail(err, "names a directory");
  archiveSearchForm(last.data(), last.size(), a.codePage, form, sum);
  return scanDirectory(a, dir, form, sum, false, out, err);
}

bool archivePlainEntryInBounds(const ArchiveIndex& a, const ArchiveEntry& e) {
  uint64_t pos = a.dataStart + e.dataOffset;
  // The first comparison keeps the subtraction from going below zero. With 1000 bytes of source
  // and pos 900, a size of 100 passes and 101 does not.
  return pos <= a.src.size && e.size <= a.src.size - pos;
}

bool readArchiveEntry(const ArchiveIndex& a, const ArchiveEntry& e, std::vector<uint8_t>& out,
                      std::string& err) {
  out.clear();
  if (e.directory) return fail(err, "is a directory");
  uint64_t pos = a.dataStart + e.dataOffset;
  if (e.storedSize == ARCHIVE_STORED_PLAIN) {
    if (!archivePlainEntryInBounds(a, e)) return fail(err, "entry data outside the archive");
    out.resize(e.size);
    if (!readArchiveBytes(a.src, a.key, pos, out.data(), e.size)) {
      out.clear();
      return fail(err, "entry data cannot be read");
    }
    return true;
  }
  // The block must hold at least its 9-byte header, as the size comparison below reads its first
  // four bytes.
  if (e.storedSize < uint32_t(ARCHIVE_BLOCK_HEADER) || pos > a.src.size ||
      e.storedSize > a.src.size - pos)
    return fail(err, "compressed data outside the archive");
  std::vector<uint8_t> block(e.storedSize);
  if (!readArchiveBytes(a.src, a.key, pos, block.data(), block.size()))
    return fail(err, "compressed data cannot be read");
  if (get32(block.data()) != e.size) return fail(err, "compressed size disagrees with its entry");
  return decodeArchiveBlock(block.data(), block.size(), out, err);
}

bool listArchive(const ArchiveIndex& a, std::vector<ArchiveListing>& out, std::string& err) {
  // The budget is the number of entries that could fit in the block, plus one. An index that was
  // never opened has entrySize 0, which would otherwise divide by zero.
  ListWalk w{&a, &out, {}, a.entrySize ? a.table.size() / a.entrySize + 1 : 0};
  return listDirectory(w, 0, "", 0, err);
}
