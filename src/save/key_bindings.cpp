#include "save/key_bindings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_read.h"
#include "platform/platform.h"
#include "save/save_folder.h"

int32_t keyBindings[6] = {16, 32, 256, 128, 1024, 2048};
std::string keyWriteFailure;

namespace {

constexpr int KEY_FILE_SIZE = 24;
// Every bit a key or button can raise: the four directions and eight buttons.
constexpr uint32_t INPUT_BITS_ANY = 0xFFF;

// The masks of the last write that failed: the key configuration screen saves
// every frame, and a failing folder is tried again only for new masks.
uint8_t failedBytes[KEY_FILE_SIZE];
bool lastWriteFailed = false;

// The key configuration screen saves every frame; a whole-file write with its
// flush to disk is only worth it when the file holds something else.
bool fileHolds(const uint8_t* bytes) {
  FILE* f = openFileForReading(keyFilePath(), nullptr);
  if (!f) return false;
  uint8_t now[KEY_FILE_SIZE + 1];
  size_t n = std::fread(now, 1, sizeof now, f);
  std::fclose(f);
  return n == KEY_FILE_SIZE && std::memcmp(now, bytes, KEY_FILE_SIZE) == 0;
}

// Lowest byte first, whatever the machine's byte order: 256 becomes 0, 1, 0, 0, the layout
// loadKeyBindings puts back together.
void encodeBindings(const int32_t* masks, uint8_t* bytes) {
  for (int i = 0; i < 6; ++i) {
    uint32_t u = static_cast<uint32_t>(masks[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = (u >> (8 * b)) & 0xff;
  }
}

} // namespace

bool saveKeyBindings() {
  uint8_t bytes[KEY_FILE_SIZE];
  encodeBindings(keyBindings, bytes);
  if (lastWriteFailed && std::memcmp(bytes, failedBytes, KEY_FILE_SIZE) == 0) return false;
  if (fileHolds(bytes)) {
    lastWriteFailed = false;
    return true;
  }
  std::string failedPath;
  if (ensureDirectory(saveFolder()) != 0 || writeFileAtomic(keyFilePath(), bytes, sizeof bytes, false, &failedPath) != 0) {
    keyWriteFailure = (failedPath.empty() ? saveFolder() : failedPath) + ": " + std::strerror(errno);
    std::fprintf(stderr, "fennrow: could not save the keys (%s)\n", keyWriteFailure.c_str());
    std::memcpy(failedBytes, bytes, KEY_FILE_SIZE);
    lastWriteFailed = true;
    return false;
  }
  lastWriteFailed = false;
  return true;
}

void setDefaultKeyBindings() {
  const int32_t defaults[6] = {16, 32, 256, 128, 1024, 2048};
  std::memcpy(keyBindings, defaults, sizeof keyBindings);
}

bool loadKeyBindings(std::string* why) {
  FileReadError e;
  FILE* f = openFileForReading(keyFilePath(), &e);
  if (!f) {
    if (e.failure == FILE_READ_MISSING) return true;
    std::string reason = std::string(keyFilePath()) + " " + describeFileReadError(e);
    std::fprintf(stderr, "fennrow: %s; the default keys are used\n", reason.c_str());
    if (why) *why = reason;
    return false;
  }
  uint8_t bytes[KEY_FILE_SIZE];
  size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  int32_t masks[6];
  std::memcpy(masks, keyBindings, sizeof masks);
  for (size_t i = 0; i < n; ++i) {
    uint32_t u = static_cast<uint32_t>(masks[i / 4]);
    int shift = 8 * (i % 4);
    u = (u & ~(0xffu << shift)) | (static_cast<uint32_t>(bytes[i]) << shift);
    masks[i / 4] = static_cast<int32_t>(u);
  }
  static const char* const NAMES[6] = {"decide", "cancel", "use skill", "menu", "previous skill", "next skill"};
  for (int i = 0; i < 6; ++i) {
    uint32_t u = static_cast<uint32_t>(masks[i]);
    if (u == 0 || (u & ~INPUT_BITS_ANY) != 0) {
      std::string reason = std::string(keyFilePath()) + " leaves \"" + NAMES[i] + "\" without a key";
      std::fprintf(stderr, "fennrow: %s; the default keys are used\n", reason.c_str());
      if (why) *why = reason;
      return false;
    }
  }
  // One key that both decides and cancels would leave every menu unusable.
  if ((static_cast<uint32_t>(masks[KEY_DECIDE]) & static_cast<uint32_t>(masks[KEY_CANCEL])) != 0) {
    std::string reason = std::string(keyFilePath()) + " puts \"decide\" and \"cancel\" on the same key";
    std::fprintf(stderr, "fennrow: %s; the default keys are used\n", reason.c_str());
    if (why) *why = reason;
    return false;
  }
  std::memcpy(keyBindings, masks, sizeof keyBindings);
  return true;
}
