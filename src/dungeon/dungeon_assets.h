// The dungeon's image set: handle tables on the heap (allocated by the
// loaders, freed by releaseDungeonTables) and fixed tables or single handles.
// A missing file leaves -1 in its slot; drawing -1 does nothing.
#pragma once

#include <cstdint>

// Heap tables, null outside an expedition.
extern int32_t* playerFrames;      // 24: "resource//d_chara_01.png", 36 x 48
extern int32_t* hitEffectFrames;   // 6: "resource//d_hit_effects.png", 110 x 110
extern int32_t* playerSkillFrames; // 16: "resource//d_chara_02.png", 36 x 48
extern int32_t* darknessOverlays;  // 3: d_gra_01_, d_gra_03_, d_gra_02_
extern int32_t* lifeIcons;         // 2: "resource//d_life.png", 23 x 19
extern int32_t* endingTexts;       // 5: "resource//ed_text_01.png" .. _05
constexpr int DIGIT_STRIPS = 5;
// 10 digits each: c_num_03 16 x 19, c_num_04 10 x 18, c_num_05 32 x 32,
// c_num_06 6 x 9, c_num_07 21 x 26.
extern int32_t* digitStrips[DIGIT_STRIPS];
extern int32_t* infoImages;        // 3: d_info_floor, d_info_money, d_info_skill
extern int32_t* skillIcons;        // 30: "resource//c_skill.png", 24 x 24
extern int32_t* skillMenuCursor;   // 1: "resource//d_menu_cursor.png"
extern int32_t* itemIcons;         // 40: "resource//c_item.png", 24 x 24
constexpr int ITEM_WINDOW_SLOTS = 40;
constexpr int ITEM_WINDOWS_LOADED = 36;
extern int32_t* itemWindows;       // 40, the first 36 loaded: d_item_window_00, 251 x 78
extern int32_t* itemNames;         // 36: "resource//t_item_name＿ｎ.png", 165 x 27
extern int32_t* skillWindows;      // 29: "resource//c_skill_window_00.png", 251 x 70
extern int32_t* menuCursorImages;        // 1: "resource//d_menu_cursor.png"
extern int32_t* menuWindow;        // 1: "resource//d_menu_window.png"
extern int32_t* menuBanners;       // 11: "resource//c_cha_banner_00.png", 108 x 46
extern int32_t* menuNames;         // 11: "resource//c_cha_name_00.png", 137 x 20

// Floor tiles and gimmicks (loadDungeonTiles).
extern int32_t trappedPlayerFrames[3]; // "resource//d_toraPlay.png", 48 x 48
extern int32_t lightSwitchFrames[2];   // "resource//d_gim_swith_02.png"
extern int32_t speedPanelFrames[3];    // "resource//d_gim_speed.png"
extern int32_t switchFrames[3];        // "resource//d_gim_switch_01.png"
extern int32_t jumpPadFrames[5];       // "resource//d_gim_jump.png"
extern int32_t scissorsFrames[4];      // "resource//d_gim_hasami.png"
extern int32_t gearFrames[4];          // "resource//d_gim_gear.png"
extern int32_t catapultFrames[16];     // "resource//d_gim_cata.png"
extern int32_t blockTilesA[100];       // "resource//d_blo_01.png"
extern int32_t blockTilesB[48];        // "resource//d_blo_02.png"
extern int32_t blockTilesC[48];        // "resource//d_blo_03.png"
extern int32_t switchDoorFrames[4];    // "resource//d_gim_switch_door.png"
extern int32_t scissorsTrapImage;      // "resource//torabasami.png"
extern int32_t treasureFrames[2];      // "resource//d_gim_treasure.png", 32 x 64
extern int32_t damageFrames[4];        // "resource//d_damage.png"
extern int32_t aubeFrames[2];          // "resource//d_aube.png"
extern int32_t breakableWallFrames[2]; // "resource//d_skill_aiji_01.png"
extern int32_t electricDoorFrames[4];  // "resource//d_electric_door.png"

// Summary, finale, gauges and flashes (loadDungeonImages).
extern int32_t finaleEventImage;       // "resource//ed_event_01.png"
extern int32_t finaleWhiteImage;       // "resource//ed_white.png"
extern int32_t symbolImages[2];        // "resource//c_symbol_01.png", 19 x 18
extern int32_t resultLabelImages[2];   // "resource//t_res_parts_01.png", 117 x 20
extern int32_t resultWindowImage;      // "resource//t_res_window.png"
extern int32_t gaugeImages[5];         // d_gauge_03, _01, _02, _03, _04
extern int32_t gaugeValueImage;        // "resource//d_gaugeValue.png"
extern int32_t shineWindowImage;       // "resource//d_shineWindow.png"
extern int32_t fadeImage;              // "resource//d_fade.png", floor-change fades
// The help strip of the land set (22 frames of 640 x 30), which the load
// step loads right after the dungeon set; null outside an expedition.
extern const int32_t* summaryHelpFrames;
extern int32_t exitNoticeImage;        // "resource//d_exit_notice.png", the way out is too early
extern int32_t dungeonNameCards[6];    // "resource/d_danjonWondow.png", 453 x 232

// Running skills (loadSkillImages).
extern int32_t perversenessFrames[6];  // "resource//d_perverseness.png", 91 x 91
extern int32_t roseFrames[4];          // "resource//Rose.png", 19 x 19
extern int32_t fireBulletFrames[4][4]; // "resource//d_FireBulett_u/_r/_d/_l.png", 48 x 48
extern int32_t iceBulletFrames[4][4];  // "resource//d_IceBulett_u/_r/_d/_l.png"
extern int32_t compassFrames[4];       // "resource//compass.png", 64 x 64
extern int32_t chainLinkImage;         // "resource//fuck.png", one link of the chain hook
extern int32_t chainHeadFrames[8];     // "resource//fuckAhead.png", 25 x 25, the hook
extern int32_t timeBombFrames[8];      // "resource//g_timeBomb.png", 96 x 96
extern int32_t statusIcons[5];         // "resource//d_status_icon.png", 16 x 16
extern int32_t strongBladeFrames[4];   // "resource//d_strBlade.png", 50 x 50
// Bullet hits by direction (0 up, 1 right, 2 down, 3 left): up and down
// 48 x 75, right and left 76 x 48.
extern int32_t fireBulletHitFrames[4][6];
extern int32_t iceBulletHitFrames[4][6];
extern int32_t blockBreakBlockFrames[20];  // "resource//d_blockbreak_block.png", 96 x 96
extern int32_t treasureSearchFrames[10];   // "resource//d_treasureSearch.png", 58 x 51
extern int32_t lifeHealMaxFrames[12];      // "resource//d_lifeHealMax.png"
extern int32_t healEffectFrames[8];        // "resource//d_HealEfect.png"
extern int32_t superArmorFrames[12];       // "resource//d_superArmor.png"
extern int32_t dashFrames[28];             // "resource//d_dash.png"
extern int32_t blockBreakFrames[20];       // "resource//d_blockBreak.png"
extern int32_t secretFrames[8];            // "resource//d_secret.png", 48 x 41
extern int32_t shineFrames[3];             // "resource//d_shine.png", 53 x 44
extern int32_t needleReleaseFrames[20];    // "resource//d_hariRelease.png"
extern int32_t floatEvasionFrames[7];      // "resource//d_floatEvasion.png"
extern int32_t timeBombSetFrames[5];       // "resource//d_timeBombSet.png"
extern int32_t lifeHealFrames[18];         // "resource//d_lifeHeal.png"
extern int32_t timeMagicFrames[21];        // "resource//d_timeMagic.png", 40 x 48
extern int32_t timeMagicEffectFrames[9];   // "resource//d_timeMagicEffect.png", 53 x 85
extern int32_t speedUpFrames[18];          // "resource//d_speedUp.png", 48 x 70
extern int32_t markFrames[2][15];          // "resource//d_mark_1.png", "resource//d_mark_2.png"
extern int32_t throwFrames[28];            // "resource//d_throws.png", 45 x 48
extern int32_t characterFireBulletFrames[40]; // "resource//d_charFireBulett.png", 45 x 42

// Loaders, in the order the dungeon load step runs them.
void loadDungeonTiles();
void loadDungeonImages(); // runs the three below
void loadPlayerImages();
void loadSkillImages();
void loadDungeonMenuImages();
// Frees every heap table and leaves its pointer null; the images themselves
// go with deleteAllImages.
void releaseDungeonTables();
