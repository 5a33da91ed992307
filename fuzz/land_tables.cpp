// Any text as the two land tables, read by the game's own file reader and by
// the line parsers on their own: reading must stay inside the tables and the
// line it was given, and every block gets a kind the land screen knows. The
// reader takes a land the game can play or refuses it, saying why and
// leaving the tables as they were.
//
// The input is the kind file, a form feed, then the price file (no form feed:
// the whole input is the kind file and the price file is empty).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "land/land_tables.h"

namespace {

void checkKinds() {
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++)
      if (landKind[r][c] < LAND_LEVEL_UP || landKind[r][c] > LAND_GATE_FIRST + 3 || landKind[r][c] == LAND_PLACE_NINTH)
        std::abort();
  if (ninthPlaceRow != -1 && (ninthPlaceRow >= LAND_ROWS || ninthPlaceCol < 0 || ninthPlaceCol >= LAND_COLS)) std::abort();
  if (finalGateRow != -1 && (finalGateRow >= LAND_ROWS || finalGateCol < 0 || finalGateCol >= LAND_COLS)) std::abort();
}

// A file in memory with a path the reader can open.
struct MemFile {
  int fd = -1;
  std::string path;
};

MemFile memFile(const char* name, const std::string& text) {
  MemFile m;
  m.fd = memfd_create(name, 0);
  if (m.fd < 0 || write(m.fd, text.data(), text.size()) != ssize_t(text.size())) std::abort();
  m.path = "/proc/self/fd/" + std::to_string(m.fd);
  return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t split = text.find('\f');
  std::string kinds = text.substr(0, split);
  std::string prices = split == std::string::npos ? std::string() : text.substr(split + 1);

  MemFile k = memFile("result.csv", kinds), p = memFile("result2.csv", prices);
  // A land the reader refuses leaves the tables as they were, and says why.
  static int32_t before[LAND_ROWS][LAND_COLS], beforePrice[LAND_ROWS][LAND_COLS];
  std::memcpy(before, landKind, sizeof before);
  std::memcpy(beforePrice, landPrice, sizeof beforePrice);
  std::string why;
  bool taken = readLandTables(k.path.c_str(), p.path.c_str(), &why);
  close(k.fd);
  close(p.fd);
  if (!taken) {
    if (why.empty() || std::memcmp(before, landKind, sizeof before) != 0 ||
        std::memcmp(beforePrice, landPrice, sizeof beforePrice) != 0)
      std::abort();
  } else {
    checkKinds();
    // A taken land has a start block and no block below 0 G; a new game owns
    // exactly the start blocks.
    int starts = 0;
    for (int r = 0; r < LAND_ROWS; r++)
      for (int c = 0; c < LAND_COLS; c++) {
        if (landOwned[r][c] != (landKind[r][c] == LAND_START ? 1 : 0)) std::abort();
        if (landPrice[r][c] < 0) std::abort();
        starts += landKind[r][c] == LAND_START;
      }
    if (starts == 0) std::abort();
  }

  // Each line on its own, with no slack after it, as both files.
  ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
  size_t start = 0;
  for (int row = 0; row < LAND_ROWS && start <= text.size(); row++) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    parseLandKindLine(line.c_str(), row);
    parseLandPriceLine(line.c_str(), row);
    start = end + 1;
  }
  checkKinds();
  return 0;
}
