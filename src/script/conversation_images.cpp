// Loading the conversation player's images.
#include "script/conversation_images.h"

#include <cstdio>

#include "platform/platform.h"
#include "resources/asset_list.h"

// Holds the image handles the conversation player draws with, each -1 until loadCharacterImages
// fills it. Portraits are looked up through bustUpImage, which checks the range first.
int32_t bustUpImages[BUSTUP_CHARACTERS][BUSTUP_EXPRESSIONS];
int32_t talkWindowImages[2] = {-1, -1};
int32_t helpBeltImage = -1;
int32_t talkHelpStrip[30];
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
  // Expressions count from 1 but columns from 0. An empty slot's NO_CHARACTER (13) fails this
  // check, and drawPortrait skips the -1.
  if (character < 0 || character >= BUSTUP_CHARACTERS || expression < 1 || expression > BUSTUP_EXPRESSIONS) return -1;
  return bustUpImages[character][expression - 1];
}

void loadCharacterImages(int withScreenImages) {
  // The family is one flat run, 25 images per character: character 2, expression 3 has e = 2, so
  // index 52.
  for (int c = 0; c < BUSTUP_CHARACTERS; ++c)
    for (int e = 0; e < BUSTUP_EXPRESSIONS; ++e)
      bustUpImages[c][e] = loadAssetImage(familyImage(IMG_BUSTUPS, c * BUSTUP_EXPRESSIONS + e));
  // Any nonzero argument leaves the backdrop handle as it was.
  if (withScreenImages == 0) townBackdropImage = loadAssetImage(IMG_BACKGROUND);
  talkWindowImages[0] = loadAssetImage(IMG_TALK_WINDOW);
  talkWindowImages[1] = loadAssetImage(IMG_TALK_NAME);
  helpBeltImage = loadAssetImage(IMG_HELP_BELT);
  loadAssetStrip(IMG_HELP_STRIP, talkHelpStrip);
}
