// Any bytes as the key file: loading must either take masks that every
// action can be raised by, or keep the masks it had and say why; what it takes
// must be saved and read back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "save/key_bindings.h"
#include "save/save_folder.h"

namespace {

std::string folder;

void removeFolder() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void writeKeyFile(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(keyFilePath(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (folder.empty()) {
    char templ[] = "/tmp/fennrow-fuzz-keys-XXXXXX";
    if (!mkdtemp(templ)) std::abort();
    folder = templ;
    setSaveFolder(folder.c_str());
    std::atexit(removeFolder);
  }
  setDefaultKeyBindings();
  int32_t before[6];
  std::memcpy(before, keyBindings, sizeof before);
  writeKeyFile(data, size);

  std::string why;
  if (!loadKeyBindings(&why)) {
    // Refused: the masks stay as they were and the reason names the file.
    if (std::memcmp(before, keyBindings, sizeof before) != 0) std::abort();
    if (why.find(keyFilePath()) == std::string::npos) std::abort();
    return 0;
  }
  for (int32_t m : keyBindings)
    if (m == 0 || (static_cast<uint32_t>(m) & ~0xFFFu) != 0) std::abort();

  // What was taken survives a save and a fresh load from the defaults.
  int32_t taken[6];
  std::memcpy(taken, keyBindings, sizeof taken);
  saveKeyBindings();
  setDefaultKeyBindings();
  if (!loadKeyBindings(nullptr)) std::abort();
  if (std::memcmp(taken, keyBindings, sizeof taken) != 0) std::abort();
  return 0;
}
