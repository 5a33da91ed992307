/*
 * Allocates and frees the heap handle tables, replacing a table in place so that a loader can run
 * again.
 */
#include "resources/image_tables.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

int32_t* newHandleTable(int32_t** table, int n) {
  freeHandleTable(table);
  auto* t = static_cast<int32_t*>(allocateOrExit(static_cast<size_t>(n), sizeof(int32_t)));
  for (int i = 0; i < n; ++i) t[i] = -1;
  *table = t;
  return t;
}

void freeHandleTable(int32_t** table) {
  std::free(*table);
  *table = nullptr;
}
