// What the generator draws for every image and sound the game loads. Paths
// and geometry come from the game's asset list; this table adds the drawing.
#include "art.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// The drawing of a listed image; a path the list lacks stops the generator.
ImageEntry art(const char* path, bool trans, Drawer d, const char* group, int arg = 0) {
  const ImageAsset* a = findImageAsset(path);
  if (!a) {
    std::fprintf(stderr, "fennrow-content: %s is not in the game's asset list\n", path);
    std::exit(1);
  }
  return ImageEntry{a->path, a->tiles, a->perRow, a->rows, a->tw, a->th, trans, d, arg, group};
}

// Every listed image is drawn exactly once.
void checkCoversAssetList(const std::vector<ImageEntry>& t) {
  std::set<std::string> drawn;
  for (const ImageEntry& e : t)
    if (!drawn.insert(resourceFile(e.path)).second) {
      std::fprintf(stderr, "fennrow-content: %s is drawn twice\n", e.path.c_str());
      std::exit(1);
    }
  for (const ImageAsset& a : imageAssets())
    if (!drawn.count(resourceFile(a.path))) {
      std::fprintf(stderr, "fennrow-content: nothing draws %s\n", a.path.c_str());
      std::exit(1);
    }
}

std::vector<ImageEntry> buildImages() {
  std::vector<ImageEntry> t;
  const char* FE = "Title and front end";
  const char* TOWN = "Town, party, options";
  const char* CHAR = "Character screen and conversations";
  const char* TILE = "Dungeon tiles and gimmicks";
  const char* PLAY = "Player and skill poses";
  const char* FX = "Skill effects";
  const char* HUD = "Dungeon HUD, menu, summary, finale";
  const char* LAND = "Land development";

  // Front-end set.
  t.push_back(art("resource//c_help.png", false, drawHelpStrip, FE));
  t.push_back(art("resource/t_title_logo.png", true, drawTitleLogo, FE));
  t.push_back(art("resource/t_title_menu.png", true, drawTitleMenu, FE));
  t.push_back(art("resource/t_bg_00.png", false, drawBackground, FE));
  t.push_back(art("resource/titleprologo.png", false, drawPrologue, FE));
  t.push_back(art("resource//load.png", false, drawLoading, FE));
  t.push_back(art("resource/c_cursol.png", true, drawCursor, FE));
  t.push_back(art("resource/c_check_window.png", true, drawMessageWindows, FE, MSG_CHECK));
  t.push_back(art("resource/t_check_res_01.png", true, drawMessageWindows, FE, MSG_BUILD_CHECK));
  t.push_back(art("resource//c_check_title.png", true, drawMessageWindows, FE, MSG_NEW_GAME_CHECK));
  t.push_back(art("resource/t_event_window.png", true, drawMessageWindows, FE, MSG_EVENTS));
  t.push_back(art("resource/c_help_02.png", false, drawHelpLine, FE));
  t.push_back(art("resource//t_version.png", true, drawVersion, FE));
  t.push_back(art("resource/t_staff_bg_01.png", true, drawStaffBackground, FE, STAFF_BG));
  t.push_back(art("resource/t_staff_bg_02.png", true, drawStaffRoll, FE, STAFF_ROLL));

  // Shared strips.
  t.push_back(art("resource/c_skill.png", true, drawSkillIcons, TOWN));
  t.push_back(art("resource//c_skill_window_00.png", true, drawSkillWindows, TOWN));
  t.push_back(art("resource//t_cha_skill_00.png", true, drawSkillNames, TOWN));
  t.push_back(art("resource/c_cha_banner_00.png", true, drawBanners, TOWN));
  t.push_back(art("resource/t_par_name.png", true, drawNames, TOWN, NAMES_PARTY));
  t.push_back(art("resource/t_par_chara_name_00.png", true, drawNames, TOWN, NAMES_LIST));
  t.push_back(art("resource//c_cha_name_00.png", true, drawNames, TOWN, NAMES_MENU));
  t.push_back(art("resource/d_life.png", true, drawLifeIcons, TOWN));
  t.push_back(art("resource//c_num_03.png", true, drawDigits, TOWN, DIGITS_03));
  t.push_back(art("resource//c_num_04.png", true, drawDigits, TOWN, DIGITS_04));
  t.push_back(art("resource//t_opt_key_num_01.png", true, drawDigits, TOWN, DIGITS_KEY));

  // Town, progress map, party column, dungeon list, options.
  t.push_back(art("resource/t_tow_command.png", true, drawTownCommand, TOWN));
  t.push_back(art("resource//t_dan_window_01.png", true, drawDungeonList, TOWN));
  t.push_back(art("resource//t_dan_window_02.png", true, drawRowCovers, TOWN));
  t.push_back(art("resource//t_dan_window_03.png", true, drawClearedMark, TOWN));
  t.push_back(art("resource/t_qua_base.png", true, drawTownMap, TOWN));
  for (int p = 0; p < 9; ++p)
    for (int s = 1; s <= 2; ++s) {
      char path[64];
      std::snprintf(path, sizeof path, "resource/t_qua_piece_%02d_%02d.png", p + 1, s);
      t.push_back(art(path, true, drawTownPiece, TOWN, p * 2 + (s - 1)));
    }
  t.push_back(art("resource/t_tow_myparty.png", true, drawPartyPanels, TOWN, PP_MYPARTY));
  t.push_back(art("resource/t_tow_option.png", true, drawOptionWindow, TOWN));
  t.push_back(art("resource/t_tow_tutorial.png", true, drawTutorialList, TOWN));
  t.push_back(art("resource/t_tow_tutorial_cover.png", true, drawRowCovers, TOWN, 1));
  for (int n = 0; n < 12; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "resource/t_tow_tutorial_win_%02d.png", n + 1);
    t.push_back(art(path, true, drawTutorialWindow, TOWN, n));
  }
  t.push_back(art("resource//t_tow_key.png", true, drawKeyWindow, TOWN));
  t.push_back(art("resource/t_par_check.png", true, drawPartyMark, TOWN));
  t.push_back(art("resource/t_par_command.png", true, drawPartyPanels, TOWN, PP_LIST));
  t.push_back(art("resource/t_par_win_02.png", true, drawPartyPanels, TOWN, PP_PARTY));
  t.push_back(art("resource/t_par_win_01.png", true, drawPartyPanels, TOWN, PP_COMPANION));
  t.push_back(art("resource/t_par_win_03.png", true, drawPartyPanels, TOWN, PP_LEADER));

  // Character screen and conversations.
  t.push_back(art("resource\\t_cha_command.png", true, drawCharacterPanels, CHAR, CP_ROSTER));
  t.push_back(art("resource\\t_cha_belt_main.png", true, drawCharacterPanels, CHAR, CP_MAIN_BELT));
  t.push_back(art("resource\\t_cha_belt_sub_00.png", true, drawCharacterPanels, CHAR, CP_SUB_BELT));
  t.push_back(art("resource\\t_cha_window_01.png", true, drawCharacterPanels, CHAR, CP_WINDOW));
  t.push_back(art("resource\\t_cha_window_02.png", true, drawCharacterPanels, CHAR, CP_DETAIL_FRAME));
  t.push_back(art("resource\\t_cha_detail2_00.png", true, drawCharacterPanels, CHAR, CP_DETAIL));
  t.push_back(art("resource\\t_cha_talk_window_01.png", true, drawTalkWindow, CHAR));
  t.push_back(art("resource\\t_cha_talk_belt_01.png", true, drawCharacterPanels, CHAR, CP_TALK_COVER));
  t.push_back(art("resource\\c_new_01.png", true, drawNewMark, CHAR));
  t.push_back(art("resource\\c_hel_belt_01.png", false, drawBelt, CHAR, BELT_PLAIN));
  t.push_back(art("resource\\t_tal_window_01.png", true, drawBelt, CHAR, TALK_WINDOW));
  t.push_back(art("resource\\t_tal_window_02.png", true, drawBelt, CHAR, TALK_NAME));
  for (int c = 0; c <= 12; ++c)
    for (int e = 1; e <= 25; ++e) {
      char path[64];
      std::snprintf(path, sizeof path, "resource\\t_cha_bustup_%02d_%02d.png", c, e);
      t.push_back(art(path, true, drawBustUp, "Bust-ups", c * 100 + e));
    }

  // Dungeon tiles and gimmicks.
  t.push_back(art("resource//d_blo_01.png", true, drawWallStrip, TILE));
  t.push_back(art("resource//d_blo_02.png", true, drawBlockStrip, TILE));
  t.push_back(art("resource//d_blo_03.png", false, drawBackStrip, TILE));
  t.push_back(art("resource//d_toraPlay.png", true, drawPlayerTrapped, TILE));
  t.push_back(art("resource//d_gim_swith_02.png", true, drawLightSwitch, TILE));
  t.push_back(art("resource//d_gim_speed.png", true, drawSpeedPanels, TILE));
  t.push_back(art("resource//d_gim_switch_01.png", true, drawSwitches, TILE));
  t.push_back(art("resource//d_gim_jump.png", true, drawJumpPads, TILE));
  t.push_back(art("resource//d_gim_hasami.png", true, drawScissors, TILE));
  t.push_back(art("resource//d_gim_gear.png", true, drawGears, TILE));
  t.push_back(art("resource//d_gim_cata.png", true, drawCatapults, TILE));
  t.push_back(art("resource//d_gim_switch_door.png", true, drawSwitchDoors, TILE));
  t.push_back(art("resource//torabasami.png", true, drawBearTrap, TILE));
  t.push_back(art("resource//d_gim_treasure.png", true, drawChests, TILE));
  t.push_back(art("resource//d_damage.png", true, drawSpikes, TILE));
  t.push_back(art("resource//d_aube.png", true, drawLamps, TILE));
  t.push_back(art("resource//d_skill_aiji_01.png", true, drawMarks, TILE));
  t.push_back(art("resource//d_electric_door.png", true, drawElectricDoors, TILE));
  t.push_back(art("resource//d_chara_03.png", true, drawEnemy, TILE));
  t.push_back(art("resource//d_blockbreak_block.png", true, drawBlockCrumble, TILE));

  // Player and skill poses.
  t.push_back(art("resource//d_chara_01.png", true, drawPlayerWalk, PLAY));
  t.push_back(art("resource//d_chara_02.png", true, drawPlayerStunned, PLAY));
  t.push_back(art("resource//d_blockBreak.png", true, drawPoseWallBreak, PLAY));
  t.push_back(art("resource//d_hariRelease.png", true, drawPoseNeedleRelease, PLAY));
  t.push_back(art("resource//d_throws.png", true, drawPoseThrow, PLAY));
  t.push_back(art("resource//d_dash.png", true, drawPoseDash, PLAY));
  t.push_back(art("resource//d_charFireBulett.png", true, drawPoseCast, PLAY));
  t.push_back(art("resource//d_lifeHeal.png", true, drawPoseHeal, PLAY));
  t.push_back(art("resource//d_lifeHealMax.png", true, drawPoseFullHeal, PLAY));
  t.push_back(art("resource//d_superArmor.png", true, drawPoseArmor, PLAY));
  t.push_back(art("resource//d_floatEvasion.png", true, drawPoseFloat, PLAY));
  t.push_back(art("resource//d_timeBombSet.png", true, drawPoseBombSet, PLAY));
  t.push_back(art("resource//d_timeMagic.png", true, drawPoseTimeMagic, PLAY));
  t.push_back(art("resource//d_speedUp.png", true, drawPoseSpeedUp, PLAY));
  t.push_back(art("resource//d_mark_1.png", true, drawPoseMark, PLAY, 0));
  t.push_back(art("resource//d_mark_2.png", true, drawPoseMark, PLAY, 1));

  // Skill effects.
  t.push_back(art("resource//d_hit_effects.png", true, drawHitSpark, FX));
  t.push_back(art("resource//d_gra_01_.png", true, drawDarkness, FX, DARK_FLOOR));
  t.push_back(art("resource//d_gra_03_.png", true, drawDarkness, FX, DARK_LAMP_OUT));
  t.push_back(art("resource//d_gra_02_.png", true, drawDarkness, FX, DARK_LAMP_LIT));
  t.push_back(art("resource//d_perverseness.png", true, drawFireRing, FX));
  t.push_back(art("resource//Rose.png", true, drawRose, FX));
  const char* dirs = "urdl";
  for (int fire = 1; fire >= 0; --fire)
    for (int d = 0; d < 4; ++d) {
      char path[64];
      std::snprintf(path, sizeof path, "resource//d_%sBulett_%c.png", fire ? "Fire" : "Ice", dirs[d]);
      t.push_back(art(path, true, drawShot, FX, fire * 4 + d));
    }
  for (int fire = 1; fire >= 0; --fire)
    for (int d = 0; d < 4; ++d) {
      char path[64];
      std::snprintf(path, sizeof path, "resource//d_%sBulettEffect_%c.png", fire ? "Fire" : "Ice", dirs[d]);
      t.push_back(art(path, true, drawMuzzle, FX, fire * 4 + d));
    }
  t.push_back(art("resource//compass.png", true, drawCompass, FX));
  t.push_back(art("resource//fuck.png", true, drawChainLink, FX));
  t.push_back(art("resource//fuckAhead.png", true, drawChainHead, FX));
  t.push_back(art("resource//g_timeBomb.png", true, drawTimeBomb, FX));
  t.push_back(art("resource//d_status_icon.png", true, drawStatusIcons, FX));
  t.push_back(art("resource//d_strBlade.png", true, drawBlade, FX));
  t.push_back(art("resource//d_treasureSearch.png", true, drawTreasureSearch, FX));
  t.push_back(art("resource//d_HealEfect.png", true, drawHealSparkles, FX));
  t.push_back(art("resource//d_secret.png", true, drawStealthSmoke, FX));
  t.push_back(art("resource//d_shine.png", true, drawShine, FX));
  t.push_back(art("resource//d_timeMagicEffect.png", true, drawTimeEffect, FX));

  // HUD, dungeon menu, summary, finale.
  t.push_back(art("resource//c_num_05.png", true, drawDigits, HUD, DIGITS_05));
  t.push_back(art("resource//c_num_06.png", true, drawDigits, HUD, DIGITS_06));
  t.push_back(art("resource//c_num_07.png", true, drawDigits, HUD, DIGITS_07));
  t.push_back(art("resource//d_info_floor.png", true, drawHudPanel, HUD, HUD_FLOOR));
  t.push_back(art("resource//d_info_money.png", true, drawHudPanel, HUD, HUD_MONEY));
  t.push_back(art("resource//d_info_skill.png", true, drawHudPanel, HUD, HUD_SKILL));
  t.push_back(art("resource//d_menu_cursor.png", true, drawIconCursor, HUD));
  t.push_back(art("resource//c_item.png", true, drawItemIcons, HUD));
  t.push_back(art("resource//d_item_window_00.png", true, drawItemWindows, HUD));
  t.push_back(art("resource//t_item_name＿ｎ.png", true, drawItemNames, HUD));
  t.push_back(art("resource//d_menu_window.png", true, drawMenuWindow, HUD));
  t.push_back(art("resource//c_symbol_01.png", true, drawSymbols, HUD));
  t.push_back(art("resource//t_res_parts_01.png", true, drawResultLabels, HUD));
  t.push_back(art("resource//t_res_window.png", true, drawResultWindow, HUD));
  t.push_back(art("resource//d_gauge_01.png", true, drawGaugeFrame, HUD, 1));
  t.push_back(art("resource//d_gauge_02.png", true, drawGaugeFrame, HUD, 2));
  t.push_back(art("resource//d_gauge_03.png", true, drawGaugeFrame, HUD, 3));
  t.push_back(art("resource//d_gauge_04.png", true, drawGaugeFrame, HUD, 4));
  t.push_back(art("resource//d_gaugeValue.png", false, drawGaugeBar, HUD));
  t.push_back(art("resource//d_shineWindow.png", true, drawFlat, HUD, FLAT_WHITE));
  t.push_back(art("resource//d_fade.png", true, drawFlat, HUD, FLAT_BLACK));
  t.push_back(art("resource//d_exit_notice.png", true, drawExitNotice, HUD));
  t.push_back(art("resource/d_danjonWondow.png", true, drawDungeonCards, HUD));
  t.push_back(art("resource//ed_event_01.png", false, drawFinaleBackground, HUD));
  t.push_back(art("resource//ed_white.png", true, drawEndWhite, HUD));
  for (int n = 1; n <= 5; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "resource//ed_text_%02d.png", n);
    t.push_back(art(path, true, drawEndingText, HUD, n));
  }

  // Land development.
  t.push_back(art("resource//t_res_land_block.png", true, drawLandBlocks, LAND));
  t.push_back(art("resource//t_res_cursor.png", true, drawLandCursor, LAND));
  t.push_back(art("resource//t_res_chara_01.png", true, drawGuide, LAND));
  t.push_back(art("resource//t_res_balloon.png", true, drawBalloons, LAND));
  t.push_back(art("resource//t_res_money.png", true, drawMoneyWindow, LAND));
  t.push_back(art("resource//t_res_window_01.png", true, drawKindIcons, LAND));
  t.push_back(art("resource//confirmation.png", false, drawMessageWindows, LAND, MSG_BUY_CHECK));
  checkCoversAssetList(t);
  return t;
}

std::vector<SoundEntry> buildSounds() {
  std::vector<SoundEntry> s;
  // The recipe number of an effect (sound.cpp) and the tune number of a tune
  // (music.cpp) are their places among the effects and among the tunes.
  int effects = 0, tunes = 0;
  for (const SoundAsset& a : soundAssets())
    s.push_back(a.music ? SoundEntry{a.path, SOUND_MUSIC, tunes++} : SoundEntry{a.path, SOUND_EFFECT, effects++});
  return s;
}

} // namespace

const std::vector<ImageEntry>& imageTable() {
  static const std::vector<ImageEntry> t = buildImages();
  return t;
}

const std::vector<SoundEntry>& soundTable() {
  static const std::vector<SoundEntry> s = buildSounds();
  return s;
}
