// The dungeon's image tables and their release; the loaders fill them.
#include "dungeon/records/dungeon_images.h"

#include "resources/image_tables.h"

// Heap tables start null and hold nothing until a loader allocates them; releaseDungeonTables has
// to know each one.
int32_t* playerFrames = nullptr;
int32_t* hitEffectFrames = nullptr;
int32_t* playerSkillFrames = nullptr;
int32_t* darknessOverlays = nullptr;
int32_t* lifeIcons = nullptr;
int32_t* endingTexts = nullptr;
// The empty braces null every entry. Each entry is a separate heap table, so digit 7 of strip 2 is
// digitStrips[2][7].
int32_t* digitStrips[DIGIT_STRIPS] = {};
int32_t* infoImages = nullptr;
int32_t* skillIcons = nullptr;
int32_t* skillBarCursor = nullptr;
int32_t* itemIcons = nullptr;
int32_t* itemWindows = nullptr;
int32_t* itemNames = nullptr;
int32_t* skillWindows = nullptr;
int32_t* dungeonMenuCursor = nullptr;
int32_t* menuWindow = nullptr;
int32_t* menuBanners = nullptr;
int32_t* menuNames = nullptr;

int32_t finaleEventImage = -1;
int32_t finaleWhiteImage = -1;
// Every slot needs its own -1: a shorter list would fill the remaining slots with 0, which is not
// the no-image value.
int32_t symbolImages[2] = {-1, -1};
int32_t resultLabelImages[2] = {-1, -1};
int32_t resultWindowImage = -1;
int32_t gaugeImages[5] = {-1, -1, -1, -1, -1};
int32_t gaugeValueImage = -1;
int32_t whiteFlashImage = -1;
int32_t fadeImage = -1;
int32_t exitNoticeImage = -1;
// Points at frames this set does not own, hence the const; releaseDungeonTables neither frees nor
// clears it.
const int32_t* summaryHelpFrames = nullptr;
int32_t dungeonNameCards[6] = {-1, -1, -1, -1, -1, -1};

int32_t trappedPlayerFrames[3] = {-1, -1, -1};
int32_t lightSwitchFrames[2] = {-1, -1};
int32_t speedPanelFrames[3] = {-1, -1, -1};
int32_t switchFrames[3] = {-1, -1, -1};
int32_t jumpPadFrames[5] = {-1, -1, -1, -1, -1};
int32_t scissorsFrames[4] = {-1, -1, -1, -1};
int32_t gearFrames[4] = {-1, -1, -1, -1};
int32_t catapultFrames[16];
int32_t blockTilesA[100];
int32_t blockTilesB[48];
int32_t blockTilesC[48];
int32_t switchDoorFrames[4] = {-1, -1, -1, -1};
int32_t scissorsTrapImage = -1;
int32_t treasureFrames[2] = {-1, -1};
int32_t damageFrames[4] = {-1, -1, -1, -1};
int32_t lampFrames[2] = {-1, -1};
int32_t breakableWallFrames[2] = {-1, -1};
int32_t electricDoorFrames[4] = {-1, -1, -1, -1};

int32_t perversenessFrames[6];
int32_t roseFrames[4];
int32_t fireBulletFrames[4][4];
int32_t iceBulletFrames[4][4];
int32_t compassFrames[4];
// Valid indexes are 0 to 28 (SKILL_WALL_BREAKER). NO_SKILL is 99, past the end, so an empty list
// entry must be ruled out before indexing.
int32_t skillNameFrames[29];
int32_t chainLinkImage = -1;
int32_t chainHeadFrames[8];
int32_t timeBombFrames[8];
int32_t statusIcons[5];
int32_t strongBladeFrames[4];
int32_t fireBulletHitFrames[4][6];
int32_t iceBulletHitFrames[4][6];
int32_t blockBreakBlockFrames[20];
int32_t treasureSearchFrames[10];
int32_t lifeHealMaxFrames[12];
int32_t healEffectFrames[8];
int32_t superArmorFrames[12];
int32_t dashFrames[28];
int32_t blockBreakFrames[20];
int32_t secretFrames[8];
int32_t shineFrames[3];
int32_t needleReleaseFrames[20];
int32_t floatEvasionFrames[7];
int32_t timeBombSetFrames[5];
int32_t lifeHealFrames[18];
int32_t timeMagicFrames[21];
int32_t timeMagicEffectFrames[9];
int32_t speedUpFrames[18];
int32_t markFrames[2][15];
int32_t throwFrames[28];
int32_t characterFireBulletFrames[40];

// Gathers the addresses of the pointers, not their values, so that freeing can also null the
// globals. A new heap table must be added to this list, or it stays allocated; the fixed arrays
// and single handles need no entry.
void releaseDungeonTables() {
  int32_t** tables[] = {&playerFrames, &hitEffectFrames, &playerSkillFrames, &darknessOverlays, &lifeIcons,
                        &endingTexts,  &infoImages,      &skillIcons,        &skillBarCursor,  &itemIcons,
                        &itemWindows,  &itemNames,       &skillWindows,      &dungeonMenuCursor,       &menuWindow,
                        &menuBanners,  &menuNames};
  for (int32_t** t : tables) freeHandleTable(t);
  // The reference is essential: with a plain copy, &d would be the address of the loop variable,
  // and digitStrips would keep pointing at freed memory.
  for (int32_t*& d : digitStrips) freeHandleTable(&d);
}
