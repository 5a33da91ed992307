// Placeholder until the land screen is built: a new game owns no land.
#include "land/land_tables.h"

#include <cstring>

void copyDefaultLandTable(int32_t out[LAND_ROWS][LAND_COLS]) {
  std::memset(out, 0, sizeof(int32_t) * LAND_ROWS * LAND_COLS);
}
void clearLandFirstFrame() {}
