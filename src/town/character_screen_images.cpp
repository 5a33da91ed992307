// Loading the character screen's images.
#include "town/character_screen_images.h"

#include "platform/platform.h"
#include "resources/asset_list.h"

int32_t rosterPanelImage = -1;
int32_t rosterNameImages[13];
int32_t rosterCursorImage = -1;
int32_t topBeltImage = -1;
int32_t nameBeltImages[12];
int32_t characterWindowImages[12];
int32_t detailFrameImage = -1;
int32_t detailImages[12];
int32_t screenSkillNameImages[29];
int32_t screenSkillIconImages[30];
int32_t levelDigitImages[10];
int32_t screenSkillWindowImages[29];
int32_t talkMenuImages[11];
int32_t episodeCoverImages[2];
int32_t newEpisodeImage = -1;

void loadCharacterScreenImages() {
  rosterPanelImage = loadImage("resource\\t_cha_command.png");
  loadAssetStrip("resource\\t_par_name.png", rosterNameImages);
  rosterCursorImage = loadImage("resource\\c_cursol.png");
  topBeltImage = loadImage("resource\\t_cha_belt_main.png");
  loadAssetStrip("resource\\t_cha_belt_sub_00.png", nameBeltImages);
  loadAssetStrip("resource\\t_cha_window_01.png", characterWindowImages);
  detailFrameImage = loadImage("resource\\t_cha_window_02.png");
  loadAssetStrip("resource\\t_cha_detail2_00.png", detailImages);
  loadAssetStrip("resource\\t_cha_skill_00.png", screenSkillNameImages);
  loadAssetStrip("resource\\c_skill.png", screenSkillIconImages);
  loadAssetStrip("resource\\c_num_03.png", levelDigitImages);
  loadAssetStrip("resource\\c_skill_window_00.png", screenSkillWindowImages);
  loadAssetStrip("resource\\t_cha_talk_window_01.png", talkMenuImages);
  loadAssetStrip("resource\\t_cha_talk_belt_01.png", episodeCoverImages);
  newEpisodeImage = loadImage("resource\\c_new_01.png");
}
