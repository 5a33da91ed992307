// The packed resource archive format: scrambling, the name search form, the
// table block, the compressed-entry codec and an in-memory archive builder.
// Works on plain files or memory and needs no kit, so the reader, the packer,
// the tests and the fuzz target all share it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr int ARCHIVE_KEY_SIZE = 12;
constexpr int ARCHIVE_NEWEST_VERSION = 4;
constexpr uint32_t ARCHIVE_STORED_PLAIN = 0xFFFFFFFFu; // stored size of an uncompressed entry
constexpr uint32_t ARCHIVE_NO_PARENT = 0xFFFFFFFFu;
constexpr uint32_t ARCHIVE_ATTR_DIRECTORY = 0x10;
constexpr int ARCHIVE_BLOCK_HEADER = 9;     // compressed block: size, total, escape
constexpr int ARCHIVE_MIN_MATCH = 4;
constexpr int ARCHIVE_MAX_MATCH = 4 + 31 + (255 << 5);
constexpr uint32_t ARCHIVE_MAX_DISTANCE = 1u << 24;
// No entry may claim more than this once decoded; the decoder refuses it
// before allocating.
constexpr uint32_t ARCHIVE_MAX_ENTRY_SIZE = 512u << 20;
// The reason openArchiveIndex gives for a file that is simply no archive.
constexpr const char* ARCHIVE_NOT_AN_ARCHIVE = "not an archive for this key";

struct ArchiveKey {
  uint8_t b[ARCHIVE_KEY_SIZE];
};

// The key for a key string (first 12 characters, repeated end to end, then
// the fixed per-position transform). Null or empty gives the default key.
ArchiveKey archiveKeyFromString(const char* key);
// The fixed alternative key tried when the first one does not give the magic.
ArchiveKey archiveAlternativeKey();
// Exclusive-ors n bytes that sit at file offset `offset` with the key.
void scrambleArchiveBytes(uint8_t* p, size_t n, uint64_t offset, const ArchiveKey& key);

// Double-byte lead-byte rules apply only to these code pages (version 4).
bool archiveCodePageIsDoubleByte(uint32_t codePage);
bool archiveIsLeadByte(uint8_t c, uint32_t codePage);
// The search form of a name: ASCII a..z raised, double-byte characters kept,
// zero-padded to 4 * L bytes with L = n / 4 + 1; sum is the 16-bit byte sum.
void archiveSearchForm(const char* name, size_t n, uint32_t codePage, std::vector<uint8_t>& form,
                       uint16_t& sum);

// Where an archive's bytes come from: an open file or a memory image.
struct ArchiveSource {
  FILE* file = nullptr;
  const uint8_t* mem = nullptr;
  uint64_t size = 0;
};
ArchiveSource archiveSourceFromFile(FILE* f); // size from the file itself
ArchiveSource archiveSourceFromMemory(const uint8_t* p, size_t n);
// Reads and descrambles bytes [offset, offset + n); false if outside the source.
bool readArchiveBytes(const ArchiveSource& src, const ArchiveKey& key, uint64_t offset, uint8_t* out,
                      size_t n);

// An opened archive: header fields and the descrambled table block.
struct ArchiveIndex {
  ArchiveSource src;
  ArchiveKey key{};
  int version = 0;
  uint32_t codePage = 0;
  uint64_t dataStart = 0;
  uint32_t fileTable = 0;  // within the table block
  uint32_t dirTable = 0;   // within the table block
  uint32_t entrySize = 0;  // 40 or 44
  std::vector<uint8_t> table;
};

// One file or directory entry as found in the table block.
struct ArchiveEntry {
  uint32_t entryOffset = 0; // within the file table
  bool directory = false;
  uint32_t attributes = 0;
  uint64_t writeTime = 0;
  uint32_t dataOffset = 0;  // file: relative to the data start; directory: its record
  uint32_t size = 0;
  uint32_t storedSize = ARCHIVE_STORED_PLAIN;
  std::string name;         // as written
};

// Opens the archive with key, then the alternative key. False (with err) when
// the magic does not match under either, the version is unknown or the table
// block does not lie within the source.
bool openArchiveIndex(const ArchiveSource& src, const ArchiveKey& key, ArchiveIndex& out,
                      std::string& err);
// Looks a path up inside the archive ("\\" and "/" separate; "." and ".."
// work; names compare by search form). The last component must be a file.
bool findArchiveEntry(const ArchiveIndex& a, const char* innerPath, ArchiveEntry& out,
                      std::string& err);
// Reads a whole file entry: compressed entries are decoded, plain ones read
// and descrambled. False with err for any damage.
bool readArchiveEntry(const ArchiveIndex& a, const ArchiveEntry& e, std::vector<uint8_t>& out,
                      std::string& err);
// Checks that a plain (uncompressed) entry lies within the source.
bool archivePlainEntryInBounds(const ArchiveIndex& a, const ArchiveEntry& e);

struct ArchiveListing {
  std::string path; // "/"-separated, names as written
  ArchiveEntry entry;
};
// Every entry below the root, parents before children. Directory cycles,
// shared directories and records outside the block end the walk with err;
// what was listed until then stays in out.
bool listArchive(const ArchiveIndex& a, std::vector<ArchiveListing>& out, std::string& err);

// The codec of compressed entries. decode takes a whole descrambled block
// (9-byte header, then the coded stream) and refuses anything that does not
// produce exactly the declared size.
bool decodeArchiveBlock(const uint8_t* block, size_t n, std::vector<uint8_t>& out, std::string& err);
// Builds a block (header and coded stream) for data.
void encodeArchiveBlock(const uint8_t* data, size_t n, std::vector<uint8_t>& block);

// Building archives in memory.
struct ArchiveBuildItem {
  std::string path;       // "/"-separated, relative to the archive root
  bool directory = false;
  std::vector<uint8_t> data;
  uint64_t time = 0;      // 100 ns since 1601-01-01, used for all three times
};
struct ArchiveBuildOptions {
  int version = ARCHIVE_NEWEST_VERSION; // 0..4; below 2 nothing is compressed
  uint32_t codePage = 65001;
  ArchiveKey key{};
  bool compress = true;   // compress entries where it pays
  bool scramble = true;   // false leaves the image plain (for inspection)
};
// Items may come in any order; missing parent directories are added. False
// with err on a duplicate name or an archive past 4 GiB.
bool buildArchive(const std::vector<ArchiveBuildItem>& items, const ArchiveBuildOptions& opt,
                  std::vector<uint8_t>& out, std::string& err);
// The block the builder stores for data, or an empty vector when storing it
// plain is as good.
bool archiveCompressionPays(size_t plainSize, size_t blockSize);
