// Loading the character screen's images.
#include "town/character_screen_images.h"

#include "platform/platform.h"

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
  loadImageStrip("resource\\t_par_name.png", 13, 1, 13, 148, 24, rosterNameImages);
  rosterCursorImage = loadImage("resource\\c_cursol.png");
  topBeltImage = loadImage("resource\\t_cha_belt_main.png");
  loadImageStrip("resource\\t_cha_belt_sub_00.png", 12, 1, 12, 383, 28, nameBeltImages);
  loadImageStrip("resource\\t_cha_window_01.png", 12, 1, 12, 190, 124, characterWindowImages);
  detailFrameImage = loadImage("resource\\t_cha_window_02.png");
  loadImageStrip("resource\\t_cha_detail2_00.png", 12, 1, 12, 320, 128, detailImages);
  loadImageStrip("resource\\t_cha_skill_00.png", 29, 1, 29, 126, 24, screenSkillNameImages);
  loadImageStrip("resource\\c_skill.png", 30, 10, 3, 24, 24, screenSkillIconImages);
  loadImageStrip("resource\\c_num_03.png", 10, 10, 1, 16, 19, levelDigitImages);
  loadImageStrip("resource\\c_skill_window_00.png", 29, 1, 29, 251, 70, screenSkillWindowImages);
  loadImageStrip("resource\\t_cha_talk_window_01.png", 11, 1, 11, 240, 124, talkMenuImages);
  loadImageStrip("resource\\t_cha_talk_belt_01.png", 2, 1, 2, 170, 24, episodeCoverImages);
  newEpisodeImage = loadImage("resource\\c_new_01.png");
}
