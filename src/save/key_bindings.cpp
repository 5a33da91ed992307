#include "save/key_bindings.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "app/globals.h"
#include "audio/sound_bank.h"
#include "platform/platform.h"
#include "ui/menu_images.h"
#include "ui/widgets.h"

int32_t keyBindings[6] = {16, 32, 256, 128, 1024, 2048};

namespace {

const char* const KEY_PATH = "savedata/KEY.sav";
constexpr int KEY_FILE_SIZE = 24;

// The assignable buttons in the order they are looked for: 256 before 128.
const int32_t SEARCH_ORDER[8] = {16, 32, 64, 256, 128, 512, 1024, 2048};

struct KeyConfigState {
  int32_t step;
  uint8_t pressLatch[8]; // indexed by button digit - 1
  uint8_t assigned[8];
};
KeyConfigState keyConfig;

// 1 for 16, 2 for 32 ... 8 for 2048; 0 for anything else.
int buttonDigit(int32_t mask) {
  for (int d = 1; d <= 8; ++d)
    if (mask == (16 << (d - 1))) return d;
  return 0;
}

void writeKeyFile() {
  ::mkdir("savedata", 0777);
  FILE* f = std::fopen(KEY_PATH, "wb");
  if (!f) return;
  uint8_t bytes[KEY_FILE_SIZE];
  for (int i = 0; i < 6; ++i) {
    uint32_t u = static_cast<uint32_t>(keyBindings[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = (u >> (8 * b)) & 0xff;
  }
  std::fwrite(bytes, 1, sizeof bytes, f);
  std::fclose(f);
}

} // namespace

void setDefaultKeyBindings() {
  const int32_t defaults[6] = {16, 32, 256, 128, 1024, 2048};
  std::memcpy(keyBindings, defaults, sizeof keyBindings);
}

// Whatever the file holds is taken as it is: a short file replaces only the
// bytes it has, and any mask is harmless because it is only ANDed with input.
void loadKeyBindings() {
  FILE* f = std::fopen(KEY_PATH, "rb");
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

int actionHeld(int action) {
  if (action < 0 || action > 5) return 0;
  return (keyBindings[action] & inputBits) != 0 ? 1 : 0;
}

void runKeyConfig() {
  KeyConfigState& k = keyConfig;
  int32_t held = 0;
  for (int32_t mask : SEARCH_ORDER) {
    if (inputBits & mask) {
      held = mask;
      break;
    }
  }
  if (held != 0) {
    int b = buttonDigit(held) - 1;
    if (k.pressLatch[b] == 0) {
      k.pressLatch[b] = 1;
      if (k.assigned[b]) {
        playUiSound(seFailure);
      } else {
        playUiSound(seDecide);
        keyBindings[k.step] = held;
        k.assigned[b] = 1;
        ++k.step;
      }
    }
  } else {
    std::memset(k.pressLatch, 0, sizeof k.pressLatch);
  }

  drawKeyConfig();

  if (k.step > 5) {
    k.step = 0;
    std::memset(k.assigned, 0, sizeof k.assigned);
    scene = SCENE_OPTIONS;
  }
  writeKeyFile();
}

void drawKeyConfig() {
  drawImage(0, 0, titleBackgroundImage, 0);
  drawTownProgressMap();
  drawImage(16, 42, townCommandImage, 1);
  drawImage(91, 123, optionWindowImage, 1);
  drawPartyColumn(0);
  drawImage(134, 153, keyConfigImage, 1);
  for (int i = 0; i < keyConfig.step && i < 6; ++i) {
    int d = buttonDigit(keyBindings[i]);
    if (d != 0) drawImage(254, 187 + 24 * i, keyNumImages[d], 1);
  }
  drawImage(0, 0, helpStripB[1], 0);
  drawImage(0, 450, helpStripB[10], 0);
}
