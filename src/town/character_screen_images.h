// Images of the character screen, loaded with the bust-ups by
// loadCharacterImages(0).
#pragma once

#include <cstdint>

extern int32_t rosterPanelImage;          // IMG_ROSTER_PANEL
extern int32_t rosterNameImages[13];      // IMG_PARTY_NAMES, frame 12 = not joined
extern int32_t rosterCursorImage;         // IMG_CURSOR
extern int32_t topBeltImage;              // IMG_TOP_BELT
extern int32_t nameBeltImages[12];        // IMG_NAME_BELTS
extern int32_t characterWindowImages[12]; // IMG_CHARACTER_WINDOWS
extern int32_t detailFrameImage;          // IMG_DETAIL_FRAME
extern int32_t detailImages[12];          // IMG_DETAILS
extern int32_t screenSkillNameImages[29]; // IMG_SKILL_NAMES
extern int32_t screenSkillIconImages[30]; // IMG_SKILL_ICONS, frame s + 1 for skill s
extern int32_t levelDigitImages[10];      // IMG_DIGITS_03
extern int32_t screenSkillWindowImages[29]; // IMG_SKILL_WINDOWS
extern int32_t talkMenuImages[11];        // IMG_TALK_MENU, frame c - 1
extern int32_t episodeCoverImages[2];     // IMG_EPISODE_COVERS
extern int32_t newEpisodeImage;           // IMG_NEW_MARK

void loadCharacterScreenImages();
