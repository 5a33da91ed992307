/*
 * Maps image and sound ids to resource paths, along with the tile layout of each picture and an
 * effect-or-music flag for each sound, and loads assets from those records. Two tables are built
 * on first use and never change afterwards, so pointers into them stay good while the tables live.
 * Images are stored at the index of their id, while sounds depend on the order in which they are
 * appended. The loaders check an id, fetch its record and hand the path as written to the platform
 * layer. Lookup by path goes the other way, comparing normalised spellings so that separator
 * differences don't matter.
 */
#include "resources/asset_list.h"

#include <cstdio>

#include "platform/platform.h"

// Rewrites a game path with forward slashes and squeezes each run of separators into one, so
// "resource///dangeon_04_01.mp3" becomes "resource/dangeon_04_01.mp3". Letter case is left alone,
// a leading run is squeezed too, and an empty path stays empty.
std::string resourceFile(const std::string& gamePath) {
  std::string p = gamePath;
  // Backslashes are converted before the squeezing pass, because that pass compares with '/' only;
  // a mixed pair such as "\/" would otherwise survive as two separators.
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  std::string out;
  for (size_t i = 0; i < p.size(); ++i) {
    // The test looks at the last character written, not the last one read, so a run of any length
    // leaves exactly one slash.
    if (p[i] == '/' && !out.empty() && out.back() == '/') continue;
    out += p[i];
  }
  return out;
}

namespace {

// A single picture is recorded as a sheet of one tile in one row, which lets loadAssetStrip handle
// it by the same arithmetic as a real strip.
ImageAsset one(const char* path, int32_t w, int32_t h) { return ImageAsset{path, 1, 1, 1, w, h}; }

// The width and height are those of one tile, not of the whole sheet. The skill icons, for
// instance, are 30 tiles, 10 to a row in 3 rows of 24 by 24, which covers 240 by 72 pixels.
ImageAsset strip(const char* path, int32_t n, int32_t perRow, int32_t rows, int32_t w, int32_t h) {
  return ImageAsset{path, n, perRow, rows, w, h};
}

// Each entry goes in its name's place; a place left empty is caught by the
// asset list test.
void put(std::vector<ImageAsset>& t, int32_t id, ImageAsset a) { t[static_cast<size_t>(id)] = std::move(a); }

// Fills the image table by id, so the order of the calls below is free. Two calls with the same id
// would leave only the later entry.
std::vector<ImageAsset> buildImages() {
  // The vector gets its full size up front because put assigns to an existing place and never
  // grows the table.
  std::vector<ImageAsset> t(IMAGE_COUNT);
  // Front-end set.
  put(t, IMG_HELP_STRIP, strip("resource//c_help.png", 30, 1, 30, 640, 30));
  put(t, IMG_TITLE_LOGO, one("resource/t_title_logo.png", 640, 480));
  put(t, IMG_TITLE_MENU, one("resource/t_title_menu.png", 640, 480));
  put(t, IMG_BACKGROUND, one("resource/t_bg_00.png", 640, 480));
  put(t, IMG_PROLOGUE_LOGO, one("resource/titleprologo.png", 640, 480));
  put(t, IMG_LOADING, one("resource//load.png", 640, 480));
  put(t, IMG_CURSOR, one("resource/c_cursol.png", 20, 20));
  put(t, IMG_CHECK_WINDOWS, strip("resource/c_check_window.png", 5, 1, 5, 384, 102));
  put(t, IMG_CHECK_RESULT, one("resource/t_check_res_01.png", 384, 102));
  put(t, IMG_TITLE_CHECK, strip("resource//c_check_title.png", 2, 1, 2, 384, 102));
  put(t, IMG_EVENT_WINDOWS, strip("resource/t_event_window.png", 13, 1, 13, 384, 102));
  put(t, IMG_HELP_LINE, one("resource/c_help_02.png", 640, 30));
  put(t, IMG_VERSION, one("resource//t_version.png", 140, 14));
  put(t, IMG_STAFF_BACKGROUND, one("resource/t_staff_bg_01.png", 640, 480));
  put(t, IMG_STAFF_SCROLL, one("resource/t_staff_bg_02.png", 640, 8500));
  put(t, IMG_STAFF_CREDITS, one("resource/t_staff_bg_03.png", 640, 8500));

  // Shared strips.
  put(t, IMG_SKILL_ICONS, strip("resource/c_skill.png", 30, 10, 3, 24, 24));
  put(t, IMG_SKILL_WINDOWS, strip("resource//c_skill_window_00.png", 29, 1, 29, 251, 70));
  put(t, IMG_SKILL_NAMES, strip("resource//t_cha_skill_00.png", 29, 1, 29, 126, 24));
  put(t, IMG_CHARACTER_BANNERS, strip("resource/c_cha_banner_00.png", 12, 1, 12, 108, 46));
  put(t, IMG_PARTY_NAMES, strip("resource/t_par_name.png", 13, 1, 13, 148, 24));
  put(t, IMG_PARTY_LIST_NAMES, strip("resource/t_par_chara_name_00.png", 14, 1, 14, 133, 24));
  put(t, IMG_MENU_NAMES, strip("resource//c_cha_name_00.png", 11, 1, 11, 137, 20));
  put(t, IMG_LIFE_ICONS, strip("resource/d_life.png", 2, 2, 1, 23, 19));
  put(t, IMG_DIGITS_03, strip("resource//c_num_03.png", 10, 10, 1, 16, 19));
  put(t, IMG_DIGITS_04, strip("resource//c_num_04.png", 10, 10, 1, 10, 18));
  put(t, IMG_KEY_DIGITS, strip("resource//t_opt_key_num_01.png", 10, 10, 1, 12, 12));

  // Town, progress map, party column, dungeon list, options.
  put(t, IMG_TOWN_COMMAND, one("resource/t_tow_command.png", 150, 166));
  put(t, IMG_DUNGEON_LIST, one("resource//t_dan_window_01.png", 340, 196));
  put(t, IMG_DUNGEON_ROW_COVERS, strip("resource//t_dan_window_02.png", 2, 1, 2, 327, 24));
  put(t, IMG_DUNGEON_CLEARED, one("resource//t_dan_window_03.png", 34, 20));
  put(t, IMG_PROGRESS_MAP, one("resource/t_qua_base.png", 640, 480));
  // Nine places with two pictures each fill 18 consecutive ids. The loop counts places from 0 but
  // the file names count from 1: p = 8, s = 2 gives "t_qua_piece_09_02.png" at offset 2 * 8 + 2 -
  // 1 = 17, the last one. The size listed in FAMILIES has to match.
  for (int p = 0; p < 9; ++p)
    for (int s = 1; s <= 2; ++s) {
      char path[64];
      std::snprintf(path, sizeof path, "resource/t_qua_piece_%02d_%02d.png", p + 1, s);
      put(t, IMG_PLACE_PIECES + 2 * p + s - 1, one(path, 84, 60));
    }
  put(t, IMG_MY_PARTY, one("resource/t_tow_myparty.png", 112, 221));
  put(t, IMG_TOWN_MONEY, one("resource/t_tow_money.png", 150, 30));
  put(t, IMG_PARTY_FULL_LINE, one("resource/t_par_full.png", 640, 30));
  put(t, IMG_OPTION_WINDOW, one("resource/t_tow_option.png", 210, 96));
  put(t, IMG_TUTORIAL_LIST, one("resource/t_tow_tutorial.png", 242, 250));
  put(t, IMG_TUTORIAL_COVERS, strip("resource/t_tow_tutorial_cover.png", 2, 1, 2, 228, 24));
  for (int n = 0; n < 12; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "resource/t_tow_tutorial_win_%02d.png", n + 1);
    // n is one less than the number in the file name. Files 11 and 12 are 262 by 102, files 04 to
    // 08 are 544 by 262, and the rest are 544 by 334.
    int w = (n == 10 || n == 11) ? 262 : 544;
    int h = (n == 10 || n == 11) ? 102 : (n >= 3 && n <= 7) ? 262 : 334;
    put(t, IMG_TUTORIAL_WINDOWS + n, one(path, w, h));
  }
  put(t, IMG_KEY_WINDOW, one("resource//t_tow_key.png", 372, 190));
  put(t, IMG_PARTY_CHECK, one("resource/t_par_check.png", 16, 16));
  put(t, IMG_PARTY_COMMAND, one("resource/t_par_command.png", 150, 360));
  // The number in a file name doesn't follow the order of the ids: this window uses 02, the
  // companion panel 01 and the leader panel 03.
  put(t, IMG_PARTY_WINDOW, one("resource/t_par_win_02.png", 460, 190));
  put(t, IMG_PARTY_COMPANION_PANEL, one("resource/t_par_win_01.png", 180, 222));
  put(t, IMG_PARTY_LEADER_PANEL, one("resource/t_par_win_03.png", 180, 222));

  // Character screen and conversations.
  put(t, IMG_ROSTER_PANEL, one("resource\\t_cha_command.png", 160, 272));
  put(t, IMG_TOP_BELT, one("resource\\t_cha_belt_main.png", 484, 28));
  put(t, IMG_NAME_BELTS, strip("resource\\t_cha_belt_sub_00.png", 12, 1, 12, 383, 28));
  put(t, IMG_CHARACTER_WINDOWS, strip("resource\\t_cha_window_01.png", 12, 1, 12, 190, 206));
  put(t, IMG_DETAIL_FRAME, one("resource\\t_cha_window_02.png", 320, 128));
  put(t, IMG_DETAILS, strip("resource\\t_cha_detail2_00.png", 12, 1, 12, 320, 128));
  put(t, IMG_TALK_MENU, strip("resource\\t_cha_talk_window_01.png", 11, 1, 11, 240, 124));
  put(t, IMG_EPISODE_COVERS, strip("resource\\t_cha_talk_belt_01.png", 2, 1, 2, 170, 24));
  put(t, IMG_NEW_MARK, one("resource\\c_new_01.png", 40, 18));
  put(t, IMG_HELP_BELT, one("resource\\c_hel_belt_01.png", 640, 30));
  put(t, IMG_TALK_WINDOW, one("resource\\t_tal_window_01.png", 640, 119));
  put(t, IMG_TALK_NAME, one("resource\\t_tal_window_02.png", 640, 119));
  // Thirteen values of c, counting from 0, have 25 pictures each, with e counting from 1. For c =
  // 2, e = 3 the offset is 2 * 25 + 3 - 1 = 52, and the last, c = 12, e = 25, is 324. Changing
  // either bound shifts or extends the ids, so the enum and the 13 * 25 in FAMILIES must change
  // with it.
  for (int c = 0; c <= 12; ++c)
    for (int e = 1; e <= 25; ++e) {
      char path[64];
      std::snprintf(path, sizeof path, "resource\\t_cha_bustup_%02d_%02d.png", c, e);
      put(t, IMG_BUSTUPS + c * 25 + e - 1, one(path, 288, 480));
    }

  // Dungeon tiles and gimmicks.
  put(t, IMG_BLOCK_TILES_A, strip("resource//d_blo_01.png", 100, 10, 10, 32, 32));
  put(t, IMG_BLOCK_TILES_B, strip("resource//d_blo_02.png", 48, 8, 6, 32, 32));
  put(t, IMG_BLOCK_TILES_C, strip("resource//d_blo_03.png", 48, 8, 6, 32, 32));
  put(t, IMG_TRAPPED_PLAYER, strip("resource//d_toraPlay.png", 3, 3, 1, 48, 48));
  put(t, IMG_LIGHT_SWITCH, strip("resource//d_gim_swith_02.png", 2, 2, 1, 32, 32));
  put(t, IMG_SPEED_PANELS, strip("resource//d_gim_speed.png", 3, 3, 1, 32, 32));
  put(t, IMG_SWITCHES, strip("resource//d_gim_switch_01.png", 3, 3, 1, 32, 32));
  put(t, IMG_JUMP_PADS, strip("resource//d_gim_jump.png", 5, 5, 1, 32, 32));
  put(t, IMG_SCISSORS, strip("resource//d_gim_hasami.png", 4, 4, 1, 32, 32));
  put(t, IMG_GEARS, strip("resource//d_gim_gear.png", 4, 4, 1, 32, 32));
  put(t, IMG_CATAPULTS, strip("resource//d_gim_cata.png", 16, 4, 4, 32, 32));
  put(t, IMG_SWITCH_DOORS, strip("resource//d_gim_switch_door.png", 4, 4, 1, 32, 32));
  put(t, IMG_SCISSORS_TRAP, one("resource//torabasami.png", 32, 32));
  put(t, IMG_TREASURE, strip("resource//d_gim_treasure.png", 2, 2, 1, 32, 64));
  put(t, IMG_DAMAGE, strip("resource//d_damage.png", 4, 4, 1, 32, 32));
  put(t, IMG_LAMPS, strip("resource//d_aube.png", 2, 2, 1, 32, 32));
  put(t, IMG_BREAKABLE_WALL, strip("resource//d_skill_aiji_01.png", 2, 2, 1, 32, 32));
  put(t, IMG_ELECTRIC_DOORS, strip("resource//d_electric_door.png", 4, 4, 1, 32, 32));
  put(t, IMG_ENEMY, strip("resource//d_chara_03.png", 16, 4, 4, 32, 32));
  put(t, IMG_BLOCK_CRUMBLE, strip("resource//d_blockbreak_block.png", 20, 4, 5, 96, 96));

  // Player and skill poses.
  put(t, IMG_PLAYER, strip("resource//d_chara_01.png", 24, 4, 6, 36, 48));
  put(t, IMG_PLAYER_SKILL, strip("resource//d_chara_02.png", 16, 4, 4, 36, 48));
  put(t, IMG_POSE_BLOCK_BREAK, strip("resource//d_blockBreak.png", 20, 5, 4, 36, 48));
  put(t, IMG_POSE_NEEDLE_RELEASE, strip("resource//d_hariRelease.png", 20, 5, 4, 36, 48));
  put(t, IMG_POSE_THROW, strip("resource//d_throws.png", 28, 7, 4, 45, 48));
  put(t, IMG_POSE_DASH, strip("resource//d_dash.png", 28, 7, 4, 36, 48));
  put(t, IMG_POSE_FIRE_BULLET, strip("resource//d_charFireBulett.png", 40, 10, 4, 45, 42));
  put(t, IMG_POSE_LIFE_HEAL, strip("resource//d_lifeHeal.png", 18, 6, 3, 36, 48));
  put(t, IMG_POSE_LIFE_HEAL_MAX, strip("resource//d_lifeHealMax.png", 12, 4, 3, 36, 48));
  put(t, IMG_POSE_SUPER_ARMOR, strip("resource//d_superArmor.png", 12, 4, 3, 36, 48));
  put(t, IMG_POSE_FLOAT_EVASION, strip("resource//d_floatEvasion.png", 7, 7, 1, 36, 48));
  put(t, IMG_POSE_TIME_BOMB_SET, strip("resource//d_timeBombSet.png", 5, 5, 1, 36, 48));
  put(t, IMG_POSE_TIME_MAGIC, strip("resource//d_timeMagic.png", 21, 7, 3, 40, 48));
  put(t, IMG_POSE_SPEED_UP, strip("resource//d_speedUp.png", 18, 6, 3, 48, 70));
  put(t, IMG_POSE_MARK_1, strip("resource//d_mark_1.png", 15, 5, 3, 36, 48));
  put(t, IMG_POSE_MARK_2, strip("resource//d_mark_2.png", 15, 5, 3, 36, 48));

  // Skill effects.
  put(t, IMG_HIT_EFFECTS, strip("resource//d_hit_effects.png", 6, 6, 1, 110, 110));
  put(t, IMG_DARK_FLOOR, one("resource//d_gra_01_.png", 1316, 1008));
  // The lamp-out picture is file 03 and the lamp-lit one is file 02, so the numbers run against
  // the order of the entries.
  put(t, IMG_DARK_LAMP_OUT, one("resource//d_gra_03_.png", 1316, 1008));
  put(t, IMG_DARK_LAMP_LIT, one("resource//d_gra_02_.png", 1316, 1008));
  put(t, IMG_PERVERSENESS, strip("resource//d_perverseness.png", 6, 6, 1, 91, 91));
  put(t, IMG_ROSE, strip("resource//Rose.png", 4, 4, 1, 19, 19));
  // The position of a letter here is the direction offset within a bullet family: u is 0, r is 1,
  // d is 2 and l is 3. Reordering the string would change which picture each id gets.
  const char* dirs = "urdl";
  // Fire takes offsets 0 to 3 and ice 4 to 7, through (1 - fire) * 4 + d. The left-flying ice
  // bullet is thus 4 + 3 = 7, the last of the eight.
  for (int fire = 1; fire >= 0; --fire)
    for (int d = 0; d < 4; ++d) {
      char path[64];
      std::snprintf(path, sizeof path, "resource//d_%sBulett_%c.png", fire ? "Fire" : "Ice", dirs[d]);
      put(t, IMG_BULLETS + (1 - fire) * 4 + d, strip(path, 4, 4, 1, 48, 48));
    }
  for (int fire = 1; fire >= 0; --fire)
    for (int d = 0; d < 4; ++d) {
      char path[64];
      std::snprintf(path, sizeof path, "resource//d_%sBulettEffect_%c.png", fire ? "Fire" : "Ice", dirs[d]);
      // Up and down are the even offsets. Their hit tiles are 48 by 75, while the sideways ones
      // are 76 by 48, so the two shapes aren't exact rotations of each other.
      bool vertical = d == 0 || d == 2;
      put(t, IMG_BULLET_HITS + (1 - fire) * 4 + d, strip(path, 6, 6, 1, vertical ? 48 : 76, vertical ? 75 : 48));
    }
  put(t, IMG_COMPASS, strip("resource//compass.png", 4, 4, 1, 64, 64));
  put(t, IMG_CHAIN_LINK, one("resource//fuck.png", 10, 10));
  put(t, IMG_CHAIN_HEAD, strip("resource//fuckAhead.png", 8, 4, 2, 25, 25));
  put(t, IMG_TIME_BOMB, strip("resource//g_timeBomb.png", 8, 4, 2, 96, 96));
  put(t, IMG_STATUS_ICONS, strip("resource//d_status_icon.png", 5, 5, 1, 16, 16));
  put(t, IMG_STRONG_BLADE, strip("resource//d_strBlade.png", 4, 4, 1, 50, 50));
  put(t, IMG_TREASURE_SEARCH, strip("resource//d_treasureSearch.png", 10, 1, 10, 58, 51));
  put(t, IMG_HEAL_EFFECT, strip("resource//d_HealEfect.png", 8, 4, 2, 36, 48));
  put(t, IMG_SECRET, strip("resource//d_secret.png", 8, 8, 1, 48, 41));
  put(t, IMG_SHINE, strip("resource//d_shine.png", 3, 3, 1, 53, 44));
  put(t, IMG_TIME_MAGIC_EFFECT, strip("resource//d_timeMagicEffect.png", 9, 9, 1, 53, 85));

  // HUD, dungeon menu, summary, finale.
  put(t, IMG_DIGITS_05, strip("resource//c_num_05.png", 10, 10, 1, 32, 32));
  put(t, IMG_DIGITS_06, strip("resource//c_num_06.png", 10, 10, 1, 6, 9));
  put(t, IMG_DIGITS_07, strip("resource//c_num_07.png", 10, 10, 1, 21, 26));
  put(t, IMG_INFO_FLOOR, one("resource//d_info_floor.png", 640, 64));
  put(t, IMG_INFO_MONEY, one("resource//d_info_money.png", 132, 69)); // wide enough for six digits
  put(t, IMG_INFO_SKILL, one("resource//d_info_skill.png", 640, 64));
  put(t, IMG_MENU_CURSOR, one("resource//d_menu_cursor.png", 30, 30));
  put(t, IMG_ITEM_ICONS, strip("resource//c_item.png", 40, 10, 4, 24, 24));
  put(t, IMG_ITEM_WINDOWS, strip("resource//d_item_window_00.png", 36, 1, 36, 251, 78));
  // The underscore before the last letter and the letter itself are full-width characters, not
  // ASCII. Retyping them on a plain keyboard would name a different file.
  put(t, IMG_ITEM_NAMES, strip("resource//t_item_name＿ｎ.png", 36, 1, 36, 165, 27));
  put(t, IMG_MENU_WINDOW, one("resource//d_menu_window.png", 454, 364));
  put(t, IMG_SYMBOLS, strip("resource//c_symbol_01.png", 2, 2, 1, 19, 18));
  put(t, IMG_RESULT_LABELS, strip("resource//t_res_parts_01.png", 2, 1, 2, 117, 20));
  put(t, IMG_RESULT_WINDOW, one("resource//t_res_window.png", 508, 320));
  put(t, IMG_GAUGE_1, one("resource//d_gauge_01.png", 20, 124));
  put(t, IMG_GAUGE_2, one("resource//d_gauge_02.png", 20, 124));
  put(t, IMG_GAUGE_3, one("resource//d_gauge_03.png", 20, 124));
  put(t, IMG_GAUGE_4, one("resource//d_gauge_04.png", 20, 124));
  put(t, IMG_GAUGE_VALUE, one("resource//d_gaugeValue.png", 8, 100));
  put(t, IMG_SHINE_WINDOW, one("resource//d_shineWindow.png", 640, 480));
  put(t, IMG_FADE, one("resource//d_fade.png", 640, 480));
  put(t, IMG_EXIT_NOTICE, one("resource//d_exit_notice.png", 382, 102));
  put(t, IMG_DUNGEON_CARDS, strip("resource/d_danjonWondow.png", 6, 1, 6, 453, 232));
  put(t, IMG_FINALE_EVENT, one("resource//ed_event_01.png", 640, 480));
  put(t, IMG_FINALE_WHITE, one("resource//ed_white.png", 640, 960));
  // File numbers start at 1, so n - 1 gives offsets 0 to 4 from the first ending text.
  for (int n = 1; n <= 5; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "resource//ed_text_%02d.png", n);
    put(t, IMG_ENDING_TEXTS + n - 1, one(path, 640, 480));
  }

  // Land development.
  put(t, IMG_LAND_BLOCKS, strip("resource//t_res_land_block.png", 8, 4, 2, 24, 24));
  put(t, IMG_LAND_CURSOR, one("resource//t_res_cursor.png", 24, 24));
  put(t, IMG_LAND_GUIDE, one("resource//t_res_chara_01.png", 236, 266));
  put(t, IMG_LAND_BALLOONS, strip("resource//t_res_balloon.png", 24, 6, 4, 211, 211));
  put(t, IMG_LAND_MONEY, one("resource//t_res_money.png", 380, 60));
  put(t, IMG_LAND_KIND_ICONS, strip("resource//t_res_window_01.png", 10, 1, 10, 251, 78));
  put(t, IMG_BUY_CONFIRMATION, one("resource//confirmation.png", 384, 102));
  return t;
}

// Builds the sound table by appending, so a sound's index is its position in the two lists,
// effects first. The 41 effects take indexes 0 to 40 and the 17 music tracks 41 to 57. Since
// lookups index by SoundId, inserting or removing a name moves everything after it and needs the
// same change in the enum.
std::vector<SoundAsset> buildSounds() {
  std::vector<SoundAsset> s;
  const char* effects[] = {
      "resource//miss.wav",        "resource//skill_select2.wav", "resource//shoes_02.wav",
      "resource//step_up_01.wav",  "resource//step_down_01.wav",  "resource//hit.wav",
      "resource//money.wav",       "resource//break.wav",         "resource//tresure.wav",
      "resource//tresure_get.mp3", "resource//torabasami.wav",    "resource//menu_open.wav",
      "resource//jumped_01.wav",   "resource//fall_01.wav",       "resource//switch_01.wav",
      "resource//speedup_01.wav",  "resource//speeddown_01.wav",  "resource//catapult_01.wav",
      "resource//warp_01.wav",     "resource//chain01.wav",       "resource//musele.wav",
      "resource//flash.wav",       "resource//onmitsu.wav",       "resource//omake_06.wav",
      "resource//heal3.wav",       "resource//bomb_01.wav",       "resource//timestop.wav",
      "resource//ice_attack.wav",  "resource//fire(8bit)13.wav",  "resource//ice_crash.wav",
      "resource//heal.wav",        "resource//strBlade.wav",      "resource//fire(8bit)09.wav",
      "resource//rose_shot.wav",   "resource//mark.wav",          "resource//run.wav",
      "resource//heal_g.wav",      "resource/choice.wav",         "resource/ok.wav",
      "resource/cansel.wav",       "resource/failure.wav",
  };
  // The 0 marks an effect, and the flag rather than the extension picks the loader:
  // "tresure_get.mp3" is in this list and so goes to loadSound.
  for (const char* e : effects) s.push_back(SoundAsset{e, 0});
  // One name below begins with a full-width p, which has to be kept as it is for the path to match
  // its file.
  const char* music[] = {
      "resource//town.mp3",           "resource//dangeon_01_01.mp3", "resource//dangeon_01_02.mp3",
      "resource//dangeon_02.mp3",     "resource///dangeon_04_01.mp3", "resource//dangeon_04_02.mp3",
      "resource//dangeon_03.mp3",     "resource//dangeon_05.mp3",    "resource//heart_01.mp3",
      "resource//ｐanic.mp3",         "resource//result_01.mp3",     "resource//result_02.mp3",
      "resource//no_use_02.mp3",      "resource//gameover.mp3",      "resource//Fennrow(Loop1).mp3",
      "resource//Fennrow(Loop2).mp3", "resource//no_use_03.mp3",
  };
  for (const char* m : music) s.push_back(SoundAsset{m, 1});
  return s;
}

} // namespace

// The table is built on the first call and shared from then on. The language makes this first
// initialisation happen once even if several threads arrive together.
const std::vector<ImageAsset>& imageAssets() {
  static const std::vector<ImageAsset> t = buildImages();
  return t;
}

// Built on first use like the image table; the path pointers handed out by soundPath point into
// it.
const std::vector<SoundAsset>& soundAssets() {
  static const std::vector<SoundAsset> s = buildSounds();
  return s;
}

// Finds an image record by path whatever the separator style, scanning in id order and returning
// the first match, or null if there is none. The argument must not be null, since a std::string is
// made from it.
const ImageAsset* findImageAsset(const char* path) {
  // The normalised names are computed once and kept parallel to the image table: files[i] belongs
  // to imageAssets()[i]. Skipping an entry while filling this list would make later matches return
  // the wrong record.
  static const std::vector<std::string> files = [] {
    std::vector<std::string> f;
    for (const ImageAsset& a : imageAssets()) f.push_back(resourceFile(a.path));
    return f;
  }();
  std::string file = resourceFile(path);
  for (size_t i = 0; i < files.size(); ++i)
    if (files[i] == file) return &imageAssets()[i];
  return nullptr;
}

namespace {

// A run of consecutive image ids, given by its first id and its length, that callers may step
// through by number.
struct Family {
  ImageId first;
  int32_t size;
};

// The sizes repeat the loop bounds of buildImages, and nothing here ties the two together, so they
// have to be changed as a pair.
constexpr Family FAMILIES[] = {
    {IMG_PLACE_PIECES, 18}, {IMG_TUTORIAL_WINDOWS, 12}, {IMG_BUSTUPS, 13 * 25},
    {IMG_BULLETS, 8},       {IMG_BULLET_HITS, 8},       {IMG_ENDING_TEXTS, 5},
};

// Shared range check for the image functions: an id outside 0 to IMAGE_COUNT - 1 gives null. The
// check comes before the cast because a negative id would turn into a huge unsigned index.
const ImageAsset* imageEntry(ImageId id) {
  if (id < 0 || id >= IMAGE_COUNT) return nullptr;
  return &imageAssets()[static_cast<size_t>(id)];
}

} // namespace

// Turns a family and a zero-based index into one image id. Only the first id of a family is
// recognised; passing one from the middle gives IMAGE_NONE, as does an index out of range. With
// IMG_BULLETS, index 7 is the last accepted and 8 is refused, which keeps a caller from running
// into the next family's ids.
ImageId familyImage(ImageId family, int32_t index) {
  for (const Family& f : FAMILIES)
    if (f.first == family) return index >= 0 && index < f.size ? static_cast<ImageId>(family + index) : IMAGE_NONE;
  return IMAGE_NONE;
}

// Returns the path as listed, not normalised, or an empty string for an id out of range, so the
// result is never null. The text belongs to the table and must not be freed.
const char* imagePath(ImageId id) {
  const ImageAsset* a = imageEntry(id);
  return a ? a->path.c_str() : "";
}

const char* soundPath(SoundId id) {
  if (id < 0 || id >= SOUND_COUNT) return "";
  return soundAssets()[static_cast<size_t>(id)].path.c_str();
}

// Loads the whole picture by its path and ignores the tile layout; an id out of range gives -1
// without a message.
int32_t loadAssetImage(ImageId id) {
  const ImageAsset* a = imageEntry(id);
  return a ? loadImage(a->path.c_str()) : -1;
}

// Loads up to n tiles of a sheet into out. An n of zero or less, or above the listed count, means
// the whole sheet, so a caller passing 0 must still supply room for all the listed tiles.
int32_t loadAssetStrip(ImageId id, int32_t* out, int32_t n) {
  const ImageAsset* a = imageEntry(id);
  if (!a) {
    // Every requested slot gets -1 so the caller isn't left with uninitialised handles. Here n is
    // still the caller's own value, and zero or less writes nothing.
    for (int32_t i = 0; i < n; ++i) out[i] = -1;
    std::fprintf(stderr, "fennrow: no listed image %d\n", static_cast<int>(id));
    return -1;
  }
  // Clamping comes first because the row count depends on the final n. For the 100-tile block
  // sheet with 10 per row, asking for 25 gives (25 + 9) / 10 = 3 rows, the last one only partly
  // used.
  if (n <= 0 || n > a->tiles) n = a->tiles;
  // Cutting fewer tiles needs only the rows that hold them.
  int32_t rows = n == a->tiles ? a->rows : (n + a->perRow - 1) / a->perRow;
  return loadImageStrip(a->path.c_str(), n, a->perRow, rows, a->tw, a->th, out);
}

// Picks the music or effect loader by the flag stored in the table. An id out of range gives -1,
// the same value loadAssetImage uses for a bad id.
int32_t loadAssetSound(SoundId id) {
  if (id < 0 || id >= SOUND_COUNT) return -1;
  const SoundAsset& a = soundAssets()[static_cast<size_t>(id)];
  return a.music ? loadMusic(a.path.c_str()) : loadSound(a.path.c_str());
}
