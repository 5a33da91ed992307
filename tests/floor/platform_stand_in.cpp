// Weak stand-ins for the two kit operations the floor model calls, so these
// tests link before the platform layer is merged; the real ones win once it is.
#include <cstdlib>

#include "platform/platform.h"

__attribute__((weak)) int loadImageStrip(const char*, int n, int, int, int, int, int* out) {
  static int next = 1000;
  for (int i = 0; i < n; i++)
    out[i] = next++;
  return 0;
}

__attribute__((weak)) void endProcess(int status) { std::exit(status); }
