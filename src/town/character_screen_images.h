// Images of the character screen, loaded with the bust-ups by
// loadCharacterImages(0).
#pragma once

#include <cstdint>

extern int32_t rosterPanelImage;          // "resource\\t_cha_command.png"
extern int32_t rosterNameImages[13];      // "resource\\t_par_name.png", frame 12 = not joined
extern int32_t rosterCursorImage;         // "resource\\c_cursol.png"
extern int32_t topBeltImage;              // "resource\\t_cha_belt_main.png"
extern int32_t nameBeltImages[12];        // "resource\\t_cha_belt_sub_00.png"
extern int32_t characterWindowImages[12]; // "resource\\t_cha_window_01.png"
extern int32_t detailFrameImage;          // "resource\\t_cha_window_02.png"
extern int32_t detailImages[12];          // "resource\\t_cha_detail2_00.png"
extern int32_t screenSkillNameImages[29]; // "resource\\t_cha_skill_00.png"
extern int32_t screenSkillIconImages[30]; // "resource\\c_skill.png", frame s + 1 for skill s
extern int32_t levelDigitImages[10];      // "resource\\c_num_03.png"
extern int32_t screenSkillWindowImages[29]; // "resource\\c_skill_window_00.png"
extern int32_t talkMenuImages[11];        // "resource\\t_cha_talk_window_01.png", frame c - 1
extern int32_t episodeCoverImages[2];     // "resource\\t_cha_talk_belt_01.png"
extern int32_t newEpisodeImage;           // "resource\\c_new_01.png"

void loadCharacterScreenImages();
