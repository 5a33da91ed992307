#include "resources/image_tables.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

int32_t* newHandleTable(int32_t** table, int n) {
  freeHandleTable(table);
  auto* t = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<size_t>(n)));
  if (t == nullptr) {
    std::printf("メモリが確保できません\n");
    std::fflush(stdout);
    endProcess(1);
  }
  for (int i = 0; i < n; ++i) t[i] = -1;
  *table = t;
  return t;
}

void freeHandleTable(int32_t** table) {
  std::free(*table);
  *table = nullptr;
}
