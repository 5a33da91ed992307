// Loading the character screen's images.
#include "town/character_screen_images.h"

#include "platform/platform.h"
#include "resources/asset_list.h"

// The single handles start at -1, while the arrays, having no initialiser, start at zero;
// loadCharacterScreenImages fills them all.
int32_t rosterPanelImage = -1;
int32_t rosterNameImages[13];
int32_t rosterCursorImage = -1;
int32_t topBeltImage = -1;
int32_t nameBeltImages[12];
int32_t characterWindowImages[12];
int32_t detailFrameImage = -1;
int32_t detailImages[12];
int32_t screenSkillNameImages[29];
// One frame more than there are skills: skill s uses frame s + 1, so skill 28 reads the last one,
// 29.
int32_t screenSkillIconImages[30];
int32_t levelDigitImages[10];
int32_t screenSkillWindowImages[29];
int32_t talkMenuImages[11];
int32_t episodeCoverImages[2];
int32_t newEpisodeImage = -1;

// Has to run before the screen or its talk menu is drawn, since the drawing code reads these
// handles without checking them.
void loadCharacterScreenImages() {
  rosterPanelImage = loadAssetImage(IMG_ROSTER_PANEL);
  loadAssetStrip(IMG_PARTY_NAMES, rosterNameImages);
  rosterCursorImage = loadAssetImage(IMG_CURSOR);
  topBeltImage = loadAssetImage(IMG_TOP_BELT);
  loadAssetStrip(IMG_NAME_BELTS, nameBeltImages);
  loadAssetStrip(IMG_CHARACTER_WINDOWS, characterWindowImages);
  detailFrameImage = loadAssetImage(IMG_DETAIL_FRAME);
  loadAssetStrip(IMG_DETAILS, detailImages);
  loadAssetStrip(IMG_SKILL_NAMES, screenSkillNameImages);
  loadAssetStrip(IMG_SKILL_ICONS, screenSkillIconImages);
  loadAssetStrip(IMG_DIGITS_03, levelDigitImages);
  loadAssetStrip(IMG_SKILL_WINDOWS, screenSkillWindowImages);
  loadAssetStrip(IMG_TALK_MENU, talkMenuImages);
  loadAssetStrip(IMG_EPISODE_COVERS, episodeCoverImages);
  newEpisodeImage = loadAssetImage(IMG_NEW_MARK);
}
