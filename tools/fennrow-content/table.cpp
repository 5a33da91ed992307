// What the generator draws for every image and sound the game loads. Paths
// and geometry come from the game's asset list; this table adds the drawing.
#include "art.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// The drawing of a listed image; a bad name stops the generator.
ImageEntry art(ImageId id, bool trans, Drawer d, const char* group, int arg = 0) {
  // The id is used as an index further down, so it has to lie in 0..IMAGE_COUNT - 1; IMAGE_COUNT
  // itself is already refused. This matters most for ids worked out from a family and an offset,
  // where a wrong loop bound can yield a number that no enumerator names.
  if (id < 0 || id >= IMAGE_COUNT) {
    std::fprintf(stderr, "fennrow-content: image %d is not in the game's asset list\n", static_cast<int>(id));
    // Ending the process here means no caller ever sees a half-built table, and callers of
    // imageTable() have no error to handle.
    std::exit(1);
  }
  // An ImageId is also the image's position in the asset list. The two must keep the same order,
  // or an entry would silently take the path and tile geometry of another image.
  const ImageAsset* a = &imageAssets()[static_cast<size_t>(id)];
  // The initialiser is positional. The first six values are copied from the asset, so sizes are
  // never repeated in this table; the rest come from the call. Note that arg goes before group
  // here, while the parameters of art() have them the other way round.
  return ImageEntry{a->path, a->tiles, a->perRow, a->rows, a->tw, a->th, trans, d, arg, group};
}

// Every listed image is drawn exactly once.
void checkCoversAssetList(const std::vector<ImageEntry>& t) {
  // Entries are compared by what resourceFile() gives for their path, not by id, so two different
  // ids that lead to the same file also count as a duplicate.
  std::set<std::string> drawn;
  // insert() reports false in its second member when the file is already in the set. The first
  // duplicate stops the generator, so several mistakes show up one run at a time.
  for (const ImageEntry& e : t)
    if (!drawn.insert(resourceFile(e.path)).second) {
      std::fprintf(stderr, "fennrow-content: %s is drawn twice\n", e.path.c_str());
      std::exit(1);
    }
  // The first loop finds files drawn too often; this one goes through the game's list to find
  // those not drawn at all. Two assets sharing one file are both satisfied by a single entry, and
  // giving each its own entry would fail the loop above.
  for (const ImageAsset& a : imageAssets())
    if (!drawn.count(resourceFile(a.path))) {
      std::fprintf(stderr, "fennrow-content: nothing draws %s\n", a.path.c_str());
      std::exit(1);
    }
}

// Builds the whole table in the order written here, which need not follow the asset list because
// the closing check compares sets of files. Each call names the image, the transparency flag, the
// drawer, the group and, where one drawer serves several images, an argument telling them apart;
// left out, that argument is 0.
std::vector<ImageEntry> buildImages() {
  std::vector<ImageEntry> t;
  // Group labels are only passed through to the entries; nothing in this table chooses a drawer or
  // a size by them. Naming each once keeps the text identical throughout its group.
  const char* FE = "Title and front end";
  const char* TOWN = "Town, party, options";
  const char* CHAR = "Character screen and conversations";
  const char* TILE = "Dungeon tiles and gimmicks";
  const char* PLAY = "Player and skill poses";
  const char* FX = "Skill effects";
  const char* HUD = "Dungeon HUD, menu, summary, finale";
  const char* LAND = "Land development";

  // Front-end set.
  t.push_back(art(IMG_HELP_STRIP, false, drawHelpStrip, FE));
  t.push_back(art(IMG_TITLE_LOGO, true, drawTitleLogo, FE));
  t.push_back(art(IMG_TITLE_MENU, true, drawTitleMenu, FE));
  t.push_back(art(IMG_BACKGROUND, false, drawBackground, FE));
  t.push_back(art(IMG_PROLOGUE_LOGO, false, drawPrologue, FE));
  t.push_back(art(IMG_LOADING, false, drawLoading, FE));
  t.push_back(art(IMG_CURSOR, true, drawCursor, FE));
  // One drawer makes all these message images, and the MSG_ value decides which. Swapping two
  // values would pass the closing check, since that looks at files and not at arguments.
  t.push_back(art(IMG_CHECK_WINDOWS, true, drawMessageWindows, FE, MSG_CHECK));
  t.push_back(art(IMG_CHECK_RESULT, true, drawMessageWindows, FE, MSG_BUILD_CHECK));
  t.push_back(art(IMG_TITLE_CHECK, true, drawMessageWindows, FE, MSG_NEW_GAME_CHECK));
  t.push_back(art(IMG_EVENT_WINDOWS, true, drawMessageWindows, FE, MSG_EVENTS));
  t.push_back(art(IMG_HELP_LINE, false, drawHelpLine, FE));
  t.push_back(art(IMG_VERSION, true, drawVersion, FE));
  t.push_back(art(IMG_STAFF_BACKGROUND, true, drawStaffBackground, FE, STAFF_BG));
  t.push_back(art(IMG_STAFF_SCROLL, true, drawStaffRoll, FE, STAFF_ROLL));
  t.push_back(art(IMG_STAFF_CREDITS, true, drawStaffRoll, FE, STAFF_CREDITS));

  // Shared strips.
  t.push_back(art(IMG_SKILL_ICONS, true, drawSkillIcons, TOWN));
  t.push_back(art(IMG_SKILL_WINDOWS, true, drawSkillWindows, TOWN));
  t.push_back(art(IMG_SKILL_NAMES, true, drawSkillNames, TOWN));
  t.push_back(art(IMG_CHARACTER_BANNERS, true, drawBanners, TOWN));
  t.push_back(art(IMG_PARTY_NAMES, true, drawNames, TOWN, NAMES_PARTY));
  t.push_back(art(IMG_PARTY_LIST_NAMES, true, drawNames, TOWN, NAMES_LIST));
  t.push_back(art(IMG_MENU_NAMES, true, drawNames, TOWN, NAMES_MENU));
  t.push_back(art(IMG_LIFE_ICONS, true, drawLifeIcons, TOWN));
  t.push_back(art(IMG_DIGITS_03, true, drawDigits, TOWN, DIGITS_03));
  t.push_back(art(IMG_DIGITS_04, true, drawDigits, TOWN, DIGITS_04));
  t.push_back(art(IMG_KEY_DIGITS, true, drawDigits, TOWN, DIGITS_KEY));

  // Town, progress map, party column, dungeon list, options.
  t.push_back(art(IMG_TOWN_COMMAND, true, drawTownCommand, TOWN));
  t.push_back(art(IMG_DUNGEON_LIST, true, drawDungeonList, TOWN));
  t.push_back(art(IMG_DUNGEON_ROW_COVERS, true, drawRowCovers, TOWN));
  t.push_back(art(IMG_DUNGEON_CLEARED, true, drawClearedMark, TOWN));
  t.push_back(art(IMG_PROGRESS_MAP, true, drawTownMap, TOWN));
  // Here n is both the place within the family and the drawer's argument, 0..17. If the asset list
  // gains a piece, this bound has to grow with it, or the closing check stops with "nothing
  // draws".
  for (int n = 0; n < 18; ++n) t.push_back(art(familyImage(IMG_PLACE_PIECES, n), true, drawTownPiece, TOWN, n));
  t.push_back(art(IMG_MY_PARTY, true, drawPartyPanels, TOWN, PP_MYPARTY));
  t.push_back(art(IMG_TOWN_MONEY, true, drawTownMoney, TOWN));
  t.push_back(art(IMG_PARTY_FULL_LINE, false, drawPartyFullLine, TOWN));
  t.push_back(art(IMG_OPTION_WINDOW, true, drawOptionWindow, TOWN));
  t.push_back(art(IMG_TUTORIAL_LIST, true, drawTutorialList, TOWN));
  // The same drawer makes the covers of the dungeon list, where the omitted argument is 0; the 1
  // here selects the tutorial variant.
  t.push_back(art(IMG_TUTORIAL_COVERS, true, drawRowCovers, TOWN, 1));
  for (int n = 0; n < 12; ++n)
    t.push_back(art(familyImage(IMG_TUTORIAL_WINDOWS, n), true, drawTutorialWindow, TOWN, n));
  t.push_back(art(IMG_KEY_WINDOW, true, drawKeyWindow, TOWN));
  t.push_back(art(IMG_PARTY_CHECK, true, drawPartyMark, TOWN));
  t.push_back(art(IMG_PARTY_COMMAND, true, drawPartyPanels, TOWN, PP_LIST));
  t.push_back(art(IMG_PARTY_WINDOW, true, drawPartyPanels, TOWN, PP_PARTY));
  t.push_back(art(IMG_PARTY_COMPANION_PANEL, true, drawPartyPanels, TOWN, PP_COMPANION));
  t.push_back(art(IMG_PARTY_LEADER_PANEL, true, drawPartyPanels, TOWN, PP_LEADER));

  // Character screen and conversations.
  t.push_back(art(IMG_ROSTER_PANEL, true, drawCharacterPanels, CHAR, CP_ROSTER));
  t.push_back(art(IMG_TOP_BELT, true, drawCharacterPanels, CHAR, CP_MAIN_BELT));
  t.push_back(art(IMG_NAME_BELTS, true, drawCharacterPanels, CHAR, CP_SUB_BELT));
  t.push_back(art(IMG_CHARACTER_WINDOWS, true, drawCharacterPanels, CHAR, CP_WINDOW));
  t.push_back(art(IMG_DETAIL_FRAME, true, drawCharacterPanels, CHAR, CP_DETAIL_FRAME));
  t.push_back(art(IMG_DETAILS, true, drawCharacterPanels, CHAR, CP_DETAIL));
  t.push_back(art(IMG_TALK_MENU, true, drawTalkWindow, CHAR));
  t.push_back(art(IMG_EPISODE_COVERS, true, drawCharacterPanels, CHAR, CP_TALK_COVER));
  t.push_back(art(IMG_NEW_MARK, true, drawNewMark, CHAR));
  t.push_back(art(IMG_HELP_BELT, false, drawBelt, CHAR, BELT_PLAIN));
  t.push_back(art(IMG_TALK_WINDOW, true, drawBelt, CHAR, TALK_WINDOW));
  t.push_back(art(IMG_TALK_NAME, true, drawBelt, CHAR, TALK_NAME));
  // Thirteen sets of 25 images, 325 in all. The family counts from 0 without gaps, while the
  // argument keeps both numbers readable: c = 3, e = 7 is place 3 * 25 + 7 - 1 = 81 and argument
  // 307. As e stays below 100, the two parts cannot run into each other.
  for (int c = 0; c <= 12; ++c)
    for (int e = 1; e <= 25; ++e)
      t.push_back(art(familyImage(IMG_BUSTUPS, c * 25 + e - 1), true, drawBustUp, "Bust-ups", c * 100 + e));

  // Dungeon tiles and gimmicks.
  t.push_back(art(IMG_BLOCK_TILES_A, true, drawWallStrip, TILE));
  t.push_back(art(IMG_BLOCK_TILES_B, true, drawBlockStrip, TILE));
  t.push_back(art(IMG_BLOCK_TILES_C, false, drawBackStrip, TILE));
  t.push_back(art(IMG_TRAPPED_PLAYER, true, drawPlayerTrapped, TILE));
  t.push_back(art(IMG_LIGHT_SWITCH, true, drawLightSwitch, TILE));
  t.push_back(art(IMG_SPEED_PANELS, true, drawSpeedPanels, TILE));
  t.push_back(art(IMG_SWITCHES, true, drawSwitches, TILE));
  t.push_back(art(IMG_JUMP_PADS, true, drawJumpPads, TILE));
  t.push_back(art(IMG_SCISSORS, true, drawScissors, TILE));
  t.push_back(art(IMG_GEARS, true, drawGears, TILE));
  t.push_back(art(IMG_CATAPULTS, true, drawCatapults, TILE));
  t.push_back(art(IMG_SWITCH_DOORS, true, drawSwitchDoors, TILE));
  t.push_back(art(IMG_SCISSORS_TRAP, true, drawBearTrap, TILE));
  t.push_back(art(IMG_TREASURE, true, drawChests, TILE));
  t.push_back(art(IMG_DAMAGE, true, drawSpikes, TILE));
  t.push_back(art(IMG_LAMPS, true, drawLamps, TILE));
  t.push_back(art(IMG_BREAKABLE_WALL, true, drawMarks, TILE));
  t.push_back(art(IMG_ELECTRIC_DOORS, true, drawElectricDoors, TILE));
  t.push_back(art(IMG_ENEMY, true, drawEnemy, TILE));
  t.push_back(art(IMG_BLOCK_CRUMBLE, true, drawBlockCrumble, TILE));

  // Player and skill poses.
  t.push_back(art(IMG_PLAYER, true, drawPlayerWalk, PLAY));
  t.push_back(art(IMG_PLAYER_SKILL, true, drawPlayerStunned, PLAY));
  t.push_back(art(IMG_POSE_BLOCK_BREAK, true, drawPoseWallBreak, PLAY));
  t.push_back(art(IMG_POSE_NEEDLE_RELEASE, true, drawPoseNeedleRelease, PLAY));
  t.push_back(art(IMG_POSE_THROW, true, drawPoseThrow, PLAY));
  t.push_back(art(IMG_POSE_DASH, true, drawPoseDash, PLAY));
  t.push_back(art(IMG_POSE_FIRE_BULLET, true, drawPoseCast, PLAY));
  t.push_back(art(IMG_POSE_LIFE_HEAL, true, drawPoseHeal, PLAY));
  t.push_back(art(IMG_POSE_LIFE_HEAL_MAX, true, drawPoseFullHeal, PLAY));
  t.push_back(art(IMG_POSE_SUPER_ARMOR, true, drawPoseArmor, PLAY));
  t.push_back(art(IMG_POSE_FLOAT_EVASION, true, drawPoseFloat, PLAY));
  t.push_back(art(IMG_POSE_TIME_BOMB_SET, true, drawPoseBombSet, PLAY));
  t.push_back(art(IMG_POSE_TIME_MAGIC, true, drawPoseTimeMagic, PLAY));
  t.push_back(art(IMG_POSE_SPEED_UP, true, drawPoseSpeedUp, PLAY));
  // Both marks share a drawer and differ only in the argument, which counts from 0 although the
  // image names count from 1.
  t.push_back(art(IMG_POSE_MARK_1, true, drawPoseMark, PLAY, 0));
  t.push_back(art(IMG_POSE_MARK_2, true, drawPoseMark, PLAY, 1));

  // Skill effects.
  t.push_back(art(IMG_HIT_EFFECTS, true, drawHitSpark, FX));
  t.push_back(art(IMG_DARK_FLOOR, true, drawDarkness, FX, DARK_FLOOR));
  t.push_back(art(IMG_DARK_LAMP_OUT, true, drawDarkness, FX, DARK_LAMP_OUT));
  t.push_back(art(IMG_DARK_LAMP_LIT, true, drawDarkness, FX, DARK_LAMP_LIT));
  t.push_back(art(IMG_PERVERSENESS, true, drawFireRing, FX));
  t.push_back(art(IMG_ROSE, true, drawRose, FX));
  // The list holds fire before ice; the drawers number ice 0..3, fire 4..7.
  for (int fire = 1; fire >= 0; --fire)
    for (int d = 0; d < 4; ++d)
      t.push_back(art(familyImage(IMG_BULLETS, (1 - fire) * 4 + d), true, drawShot, FX, fire * 4 + d));
  // The hits need the same exchange of halves as the bullets: place 1 (fire) gets drawer number 5,
  // and place 5 (ice) gets drawer number 1. Change both loops together, or a shot and its hit
  // would show different elements.
  for (int fire = 1; fire >= 0; --fire)
    for (int d = 0; d < 4; ++d)
      t.push_back(art(familyImage(IMG_BULLET_HITS, (1 - fire) * 4 + d), true, drawMuzzle, FX, fire * 4 + d));
  t.push_back(art(IMG_COMPASS, true, drawCompass, FX));
  t.push_back(art(IMG_CHAIN_LINK, true, drawChainLink, FX));
  t.push_back(art(IMG_CHAIN_HEAD, true, drawChainHead, FX));
  t.push_back(art(IMG_TIME_BOMB, true, drawTimeBomb, FX));
  t.push_back(art(IMG_STATUS_ICONS, true, drawStatusIcons, FX));
  t.push_back(art(IMG_STRONG_BLADE, true, drawBlade, FX));
  t.push_back(art(IMG_TREASURE_SEARCH, true, drawTreasureSearch, FX));
  t.push_back(art(IMG_HEAL_EFFECT, true, drawHealSparkles, FX));
  t.push_back(art(IMG_SECRET, true, drawStealthSmoke, FX));
  t.push_back(art(IMG_SHINE, true, drawShine, FX));
  t.push_back(art(IMG_TIME_MAGIC_EFFECT, true, drawTimeEffect, FX));

  // HUD, dungeon menu, summary, finale.
  t.push_back(art(IMG_DIGITS_05, true, drawDigits, HUD, DIGITS_05));
  // The same drawer also makes the digit sets listed under the town group; only the label and the
  // DIGITS_ value differ.
  t.push_back(art(IMG_DIGITS_06, true, drawDigits, HUD, DIGITS_06));
  t.push_back(art(IMG_DIGITS_07, true, drawDigits, HUD, DIGITS_07));
  t.push_back(art(IMG_INFO_FLOOR, true, drawHudPanel, HUD, HUD_FLOOR));
  t.push_back(art(IMG_INFO_MONEY, true, drawHudPanel, HUD, HUD_MONEY));
  t.push_back(art(IMG_INFO_SKILL, true, drawHudPanel, HUD, HUD_SKILL));
  t.push_back(art(IMG_MENU_CURSOR, true, drawIconCursor, HUD));
  t.push_back(art(IMG_ITEM_ICONS, true, drawItemIcons, HUD));
  t.push_back(art(IMG_ITEM_WINDOWS, true, drawItemWindows, HUD));
  t.push_back(art(IMG_ITEM_NAMES, true, drawItemNames, HUD));
  t.push_back(art(IMG_MENU_WINDOW, true, drawMenuWindow, HUD));
  t.push_back(art(IMG_SYMBOLS, true, drawSymbols, HUD));
  t.push_back(art(IMG_RESULT_LABELS, true, drawResultLabels, HUD));
  t.push_back(art(IMG_RESULT_WINDOW, true, drawResultWindow, HUD));
  // The gauge frames are numbered from 1, so the argument must be written out; leaving it off
  // would pass 0, which none of the four uses.
  t.push_back(art(IMG_GAUGE_1, true, drawGaugeFrame, HUD, 1));
  t.push_back(art(IMG_GAUGE_2, true, drawGaugeFrame, HUD, 2));
  t.push_back(art(IMG_GAUGE_3, true, drawGaugeFrame, HUD, 3));
  t.push_back(art(IMG_GAUGE_4, true, drawGaugeFrame, HUD, 4));
  t.push_back(art(IMG_GAUGE_VALUE, false, drawGaugeBar, HUD));
  t.push_back(art(IMG_SHINE_WINDOW, true, drawFlat, HUD, FLAT_WHITE));
  t.push_back(art(IMG_FADE, true, drawFlat, HUD, FLAT_BLACK));
  t.push_back(art(IMG_EXIT_NOTICE, true, drawExitNotice, HUD));
  t.push_back(art(IMG_DUNGEON_CARDS, true, drawDungeonCards, HUD));
  t.push_back(art(IMG_FINALE_EVENT, false, drawFinaleBackground, HUD));
  t.push_back(art(IMG_FINALE_WHITE, true, drawEndWhite, HUD));
  // The drawer receives n as 1..5, while the family counts from 0, hence n - 1 for the image.
  for (int n = 1; n <= 5; ++n) t.push_back(art(familyImage(IMG_ENDING_TEXTS, n - 1), true, drawEndingText, HUD, n));

  // Land development.
  t.push_back(art(IMG_LAND_BLOCKS, true, drawLandBlocks, LAND));
  t.push_back(art(IMG_LAND_CURSOR, true, drawLandCursor, LAND));
  t.push_back(art(IMG_LAND_GUIDE, true, drawGuide, LAND));
  t.push_back(art(IMG_LAND_BALLOONS, true, drawBalloons, LAND));
  t.push_back(art(IMG_LAND_MONEY, true, drawMoneyWindow, LAND));
  t.push_back(art(IMG_LAND_KIND_ICONS, true, drawKindIcons, LAND));
  // This window comes from the front end's message drawer but is filed under land development.
  t.push_back(art(IMG_BUY_CONFIRMATION, false, drawMessageWindows, LAND, MSG_BUY_CHECK));
  // This has to stay after the last push_back: an entry added below it would escape the duplicate
  // test, and an image drawn only there would be reported as not drawn.
  checkCoversAssetList(t);
  return t;
}

// Sounds need no coverage check, because the entries are made from the asset list itself, one for
// each asset and in the same order.
std::vector<SoundEntry> buildSounds() {
  std::vector<SoundEntry> s;
  // The recipe number of an effect (sound.cpp) and the tune number of a tune
  // (music.cpp) are their places among the effects and among the tunes.
  int effects = 0, tunes = 0;
  // Only the chosen branch is evaluated, so just one counter moves per asset. A list of effect,
  // tune, effect gives effect 0, tune 0, effect 1. Inserting or moving an asset therefore
  // renumbers the later ones of its kind, and their recipes or tunes must move along.
  for (const SoundAsset& a : soundAssets())
    s.push_back(a.music ? SoundEntry{a.path, SOUND_MUSIC, tunes++} : SoundEntry{a.path, SOUND_EFFECT, effects++});
  return s;
}

} // namespace

// The table is built on the first call and kept until the program ends, so later calls cost
// nothing and the reference may be held. The checks run on that first call too, which is when a
// faulty table stops the generator.
const std::vector<ImageEntry>& imageTable() {
  static const std::vector<ImageEntry> t = buildImages();
  return t;
}

// Built once on first use like the image table, so the numbers handed out by the counters stay the
// same for the whole run.
const std::vector<SoundEntry>& soundTable() {
  static const std::vector<SoundEntry> s = buildSounds();
  return s;
}
