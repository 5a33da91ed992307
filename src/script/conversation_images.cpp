// Loading the conversation player's images.
#include "script/conversation_images.h"

#include <cstdio>

#include "platform/platform.h"
#include "resources/asset_list.h"

int32_t bustUpImages[BUSTUP_CHARACTERS][BUSTUP_EXPRESSIONS];
int32_t talkWindowImages[2] = {-1, -1};
int32_t helpBeltImage = -1;
int32_t talkHelpStrip[25];
int32_t townBackdropImage = -1;

namespace {

// Handles start out as failures, so nothing draws before the first load.
[[maybe_unused]] const bool handlesCleared = [] {
  for (auto& row : bustUpImages)
    for (int32_t& h : row) h = -1;
  for (int32_t& h : talkHelpStrip) h = -1;
  return true;
}();

} // namespace

int bustUpImage(int character, int expression) {
  if (character < 0 || character >= BUSTUP_CHARACTERS || expression < 1 || expression > BUSTUP_EXPRESSIONS) return -1;
  return bustUpImages[character][expression - 1];
}

void loadCharacterImages(int withScreenImages) {
  char path[64];
  for (int c = 0; c < BUSTUP_CHARACTERS; ++c)
    for (int e = 1; e <= BUSTUP_EXPRESSIONS; ++e) {
      std::snprintf(path, sizeof path, "resource\\t_cha_bustup_%02d_%02d.png", c, e);
      bustUpImages[c][e - 1] = loadImage(path);
    }
  if (withScreenImages == 0) townBackdropImage = loadImage("resource\\t_bg_00.png");
  talkWindowImages[0] = loadImage("resource\\t_tal_window_01.png");
  talkWindowImages[1] = loadImage("resource\\t_tal_window_02.png");
  helpBeltImage = loadImage("resource\\c_hel_belt_01.png");
  loadAssetStrip("resource\\c_help.png", talkHelpStrip);
}
