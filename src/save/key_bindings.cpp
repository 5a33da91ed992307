#include "save/key_bindings.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "save/save_folder.h"

int32_t keyBindings[6] = {16, 32, 256, 128, 1024, 2048};

namespace {

constexpr int KEY_FILE_SIZE = 24;

} // namespace

void saveKeyBindings() {
  ensureDirectory(saveFolder());
  FILE* f = std::fopen(keyFilePath(), "wb");
  if (!f) return;
  uint8_t bytes[KEY_FILE_SIZE];
  for (int i = 0; i < 6; ++i) {
    uint32_t u = static_cast<uint32_t>(keyBindings[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = (u >> (8 * b)) & 0xff;
  }
  std::fwrite(bytes, 1, sizeof bytes, f);
  std::fclose(f);
}

void setDefaultKeyBindings() {
  const int32_t defaults[6] = {16, 32, 256, 128, 1024, 2048};
  std::memcpy(keyBindings, defaults, sizeof keyBindings);
}

// Whatever the file holds is taken as it is: a short file replaces only the
// bytes it has, and any mask is harmless because it is only ANDed with input.
void loadKeyBindings() {
  FILE* f = std::fopen(keyFilePath(), "rb");
  if (!f) return;
  uint8_t bytes[KEY_FILE_SIZE];
  size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  for (size_t i = 0; i < n; ++i) {
    uint32_t u = static_cast<uint32_t>(keyBindings[i / 4]);
    int shift = 8 * (i % 4);
    u = (u & ~(0xffu << shift)) | (static_cast<uint32_t>(bytes[i]) << shift);
    keyBindings[i / 4] = static_cast<int32_t>(u);
  }
}

