/*
 * Sets the start-up values: the title scene runs first, the progress reset is due and lives are
 * three.
 */
#include "common/game_state.h"

int32_t scene = SCENE_TITLE;
int32_t inputBits = 0;
int32_t inputPressed = 0;
int32_t inputBitsBefore = 0;
LandLoad landLoadPending = LAND_LOAD_NONE;
uint8_t endingRequested = 0;
GameInit gameInitState = GAME_INIT_DUE;
int32_t life = 3;
int32_t lifeMax = 3;
int32_t defaultFont = 0;
int32_t selectedDungeon = 0;
uint8_t escapeQuitsWindow = 0;
