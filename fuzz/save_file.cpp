// Any bytes as a save file: decoding must accept or refuse without touching
// memory it does not own, and what it accepts must encode back unchanged
// apart from the reserved and padding bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "save/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveData d;
  std::string why;
  if (!decodeSave(data, size, d, why)) return 0;
  uint8_t again[1580];
  encodeSave(d, again);
  SaveData d2;
  if (!decodeSave(again, sizeof again, d2, why)) std::abort();
  uint8_t third[1580];
  encodeSave(d2, third);
  if (std::memcmp(again, third, sizeof again) != 0) std::abort();
  return 0;
}
