// Any text as the two land tables: reading must stay inside the tables and the
// line it was given, and every block gets a kind the land screen knows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "land/land_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is split into lines and fed row by row, as both files.
  std::string text(reinterpret_cast<const char*>(data), size);
  ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
  size_t start = 0;
  for (int row = 0; row < LAND_ROWS && start <= text.size(); row++) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start); // exactly the line, no slack after it
    parseLandKindLine(line.c_str(), row);
    parseLandPriceLine(line.c_str(), row);
    start = end + 1;
  }
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++)
      if (landKind[r][c] < LAND_LEVEL_UP || landKind[r][c] > LAND_GATE_FIRST + 3 || landKind[r][c] == LAND_PLACE_NINTH)
        std::abort();
  if (ninthPlaceRow != -1 && (ninthPlaceRow >= LAND_ROWS || ninthPlaceCol < 0 || ninthPlaceCol >= LAND_COLS)) std::abort();
  if (finalGateRow != -1 && (finalGateRow >= LAND_ROWS || finalGateCol < 0 || finalGateCol >= LAND_COLS)) std::abort();
  return 0;
}
