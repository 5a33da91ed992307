// The dungeon's image set: handle tables on the heap (allocated by the
// loaders in dungeon/dungeon_assets.h, freed by releaseDungeonTables) and
// fixed tables or single handles.
// A missing file leaves -1 in its slot; drawing -1 does nothing.
#pragma once

#include <cstdint>

// Heap tables, null outside an expedition.
extern int32_t* playerFrames;      // 24: IMG_PLAYER, 36 x 48
extern int32_t* hitEffectFrames;   // 6: IMG_HIT_EFFECTS, 110 x 110
extern int32_t* playerSkillFrames; // 16: IMG_PLAYER_SKILL, 36 x 48
extern int32_t* darknessOverlays;  // 3: d_gra_01_, d_gra_03_, d_gra_02_
extern int32_t* lifeIcons;         // 2: IMG_LIFE_ICONS, 23 x 19
extern int32_t* endingTexts;       // 5: IMG_ENDING_TEXTS
constexpr int DIGIT_STRIPS = 5;
// 10 digits each: c_num_03 16 x 19, c_num_04 10 x 18, c_num_05 32 x 32,
// c_num_06 6 x 9, c_num_07 21 x 26.
extern int32_t* digitStrips[DIGIT_STRIPS];
extern int32_t* infoImages;        // 3: d_info_floor, d_info_money, d_info_skill
extern int32_t* skillIcons;        // 30: IMG_SKILL_ICONS, 24 x 24
extern int32_t* skillBarCursor;    // 1: IMG_MENU_CURSOR, over the selected skill
extern int32_t* itemIcons;         // 40: IMG_ITEM_ICONS, 24 x 24
constexpr int ITEM_WINDOW_SLOTS = 40;
constexpr int ITEM_WINDOWS_LOADED = 36;
extern int32_t* itemWindows;       // 40, the first 36 loaded: d_item_window_00, 251 x 78
extern int32_t* itemNames;         // 36: IMG_ITEM_NAMES, 165 x 27
extern int32_t* skillWindows;      // 29: IMG_SKILL_WINDOWS, 251 x 70
extern int32_t* dungeonMenuCursor; // 1: IMG_MENU_CURSOR, in the dungeon menu
extern int32_t* menuWindow;        // 1: IMG_MENU_WINDOW
extern int32_t* menuBanners;       // 11: IMG_CHARACTER_BANNERS, 108 x 46
extern int32_t* menuNames;         // 11: IMG_MENU_NAMES, 137 x 20

// Floor tiles and gimmicks (loadDungeonTiles).
extern int32_t trappedPlayerFrames[3]; // IMG_TRAPPED_PLAYER, 48 x 48
extern int32_t lightSwitchFrames[2];   // IMG_LIGHT_SWITCH
extern int32_t speedPanelFrames[3];    // IMG_SPEED_PANELS
extern int32_t switchFrames[3];        // IMG_SWITCHES
extern int32_t jumpPadFrames[5];       // IMG_JUMP_PADS
extern int32_t scissorsFrames[4];      // IMG_SCISSORS
extern int32_t gearFrames[4];          // IMG_GEARS
extern int32_t catapultFrames[16];     // IMG_CATAPULTS
extern int32_t blockTilesA[100];       // IMG_BLOCK_TILES_A
extern int32_t blockTilesB[48];        // IMG_BLOCK_TILES_B
extern int32_t blockTilesC[48];        // IMG_BLOCK_TILES_C
extern int32_t switchDoorFrames[4];    // IMG_SWITCH_DOORS
extern int32_t scissorsTrapImage;      // IMG_SCISSORS_TRAP
extern int32_t treasureFrames[2];      // IMG_TREASURE, 32 x 64
extern int32_t damageFrames[4];        // IMG_DAMAGE
extern int32_t lampFrames[2];          // IMG_LAMPS: out, lit
extern int32_t breakableWallFrames[2]; // IMG_BREAKABLE_WALL
extern int32_t electricDoorFrames[4];  // IMG_ELECTRIC_DOORS

// Summary, finale, gauges and flashes (loadDungeonImages).
extern int32_t finaleEventImage;       // IMG_FINALE_EVENT
extern int32_t finaleWhiteImage;       // IMG_FINALE_WHITE
extern int32_t symbolImages[2];        // IMG_SYMBOLS, 19 x 18
extern int32_t resultLabelImages[2];   // IMG_RESULT_LABELS, 117 x 20
extern int32_t resultWindowImage;      // IMG_RESULT_WINDOW
extern int32_t gaugeImages[5];         // d_gauge_03, _01, _02, _03, _04
extern int32_t gaugeValueImage;        // IMG_GAUGE_VALUE
extern int32_t whiteFlashImage;        // IMG_SHINE_WINDOW: the white of a flash and the way out
extern int32_t fadeImage;              // IMG_FADE, floor-change fades
// The help strip of the land set (22 frames of 640 x 30), which the load
// step loads right after the dungeon set; null outside an expedition.
extern const int32_t* summaryHelpFrames;
extern int32_t exitNoticeImage;        // IMG_EXIT_NOTICE, the way out is too early
extern int32_t dungeonNameCards[6];    // IMG_DUNGEON_CARDS, 453 x 232

// Running skills (loadSkillImages).
extern int32_t perversenessFrames[6];  // IMG_PERVERSENESS, 91 x 91
extern int32_t roseFrames[4];          // IMG_ROSE, 19 x 19
extern int32_t fireBulletFrames[4][4]; // IMG_BULLETS 0..3, 48 x 48
extern int32_t iceBulletFrames[4][4];  // IMG_BULLETS 4..7
extern int32_t compassFrames[4];       // IMG_COMPASS, 64 x 64
extern int32_t skillNameFrames[29];    // IMG_SKILL_NAMES, 126 x 24, by skill id
extern int32_t chainLinkImage;         // IMG_CHAIN_LINK, one link of the chain hook
extern int32_t chainHeadFrames[8];     // IMG_CHAIN_HEAD, 25 x 25, the hook
extern int32_t timeBombFrames[8];      // IMG_TIME_BOMB, 96 x 96
extern int32_t statusIcons[5];         // IMG_STATUS_ICONS, 16 x 16
extern int32_t strongBladeFrames[4];   // IMG_STRONG_BLADE, 50 x 50
// Bullet hits by direction (0 up, 1 right, 2 down, 3 left): up and down
// 48 x 75, right and left 76 x 48.
extern int32_t fireBulletHitFrames[4][6];
extern int32_t iceBulletHitFrames[4][6];
extern int32_t blockBreakBlockFrames[20];  // IMG_BLOCK_CRUMBLE, 96 x 96
extern int32_t treasureSearchFrames[10];   // IMG_TREASURE_SEARCH, 58 x 51
extern int32_t lifeHealMaxFrames[12];      // IMG_POSE_LIFE_HEAL_MAX
extern int32_t healEffectFrames[8];        // IMG_HEAL_EFFECT
extern int32_t superArmorFrames[12];       // IMG_POSE_SUPER_ARMOR
extern int32_t dashFrames[28];             // IMG_POSE_DASH
extern int32_t blockBreakFrames[20];       // IMG_POSE_BLOCK_BREAK
extern int32_t secretFrames[8];            // IMG_SECRET, 48 x 41
extern int32_t shineFrames[3];             // IMG_SHINE, 53 x 44
extern int32_t needleReleaseFrames[20];    // IMG_POSE_NEEDLE_RELEASE
extern int32_t floatEvasionFrames[7];      // IMG_POSE_FLOAT_EVASION
extern int32_t timeBombSetFrames[5];       // IMG_POSE_TIME_BOMB_SET
extern int32_t lifeHealFrames[18];         // IMG_POSE_LIFE_HEAL
extern int32_t timeMagicFrames[21];        // IMG_POSE_TIME_MAGIC, 40 x 48
extern int32_t timeMagicEffectFrames[9];   // IMG_TIME_MAGIC_EFFECT, 53 x 85
extern int32_t speedUpFrames[18];          // IMG_POSE_SPEED_UP, 48 x 70
extern int32_t markFrames[2][15];          // IMG_POSE_MARK_1, IMG_POSE_MARK_2
extern int32_t throwFrames[28];            // IMG_POSE_THROW, 45 x 48
extern int32_t characterFireBulletFrames[40]; // IMG_POSE_FIRE_BULLET, 45 x 42

// Frees every heap table and leaves its pointer null; the images themselves
// go with deleteAllImages.
void releaseDungeonTables();
