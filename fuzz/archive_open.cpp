// Fuzzes opening an archive, listing it, looking names up and reading every
// entry. The input is the archive image before scrambling, so mutations act on
// the fields themselves; it is also decoded as a bare compressed block, and
// packed and unpacked again, which must give it back unchanged.
//
// Build (FENNROW_FUZZ also gives the library the coverage the fuzzer needs):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFENNROW_FUZZ=ON -DFENNROW_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_archive_open
//   build-fuzz/fuzz_archive_open NEW_CORPUS_DIR fuzz/corpus/archive_open -max_len=16384
#include "archive/archive_format.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void exercise(const ArchiveSource& src, const ArchiveKey& key) {
  ArchiveIndex idx;
  std::string err;
  if (!openArchiveIndex(src, key, idx, err)) return;
  std::vector<ArchiveListing> list;
  listArchive(idx, list, err);
  std::vector<uint8_t> out;
  for (const ArchiveListing& l : list) {
    ArchiveEntry e;
    if (findArchiveEntry(idx, l.path.c_str(), e, err) && !e.directory) readArchiveEntry(idx, e, out, err);
    if (!l.entry.directory) readArchiveEntry(idx, l.entry, out, err);
  }
  for (const char* p : {"a", "A.PNG", "../a", "./x/../y", "\\", "/a/b", "d//e", "\x83\x5C/\x83\x61"}) {
    ArchiveEntry e;
    if (findArchiveEntry(idx, p, e, err)) readArchiveEntry(idx, e, out, err);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ArchiveKey key = archiveKeyFromString("fuzzer");
  std::vector<uint8_t> img(data, data + size);
  scrambleArchiveBytes(img.data(), img.size(), 0, key);
  if (size % 2 == 0) {
    exercise(archiveSourceFromMemory(img.data(), img.size()), key);
  } else if (FILE* f = fmemopen(img.data(), img.size(), "rb")) {
    exercise(archiveSourceFromFile(f), key);
    std::fclose(f);
  }
  std::vector<uint8_t> out;
  std::string err;
  decodeArchiveBlock(data, size, out, err);

  std::vector<uint8_t> block;
  encodeArchiveBlock(data, size, block);
  if (!decodeArchiveBlock(block.data(), block.size(), out, err) || out != std::vector<uint8_t>(data, data + size)) {
    std::fprintf(stderr, "round trip failed: %s\n", err.c_str());
    std::abort();
  }
  return 0;
}
