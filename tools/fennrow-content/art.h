// Drawers: one per image (or per family of images sharing a look), grouped
// by file: art_tiles.cpp, art_player.cpp, art_effects.cpp, art_ui.cpp,
// art_people.cpp, art_town.cpp.
#pragma once

#include "content.h"

using Drawer = void (*)(Canvas&, const ImageEntry&);

// Fallback: a labelled frame per tile (never used for a shipped image).
void drawGeneric(Canvas&, const ImageEntry&);

// art_tiles.cpp
void drawWallStrip(Canvas&, const ImageEntry&);
// The drawers declared in this header keep exactly the parameters and return type of Drawer, so
// the address of any of them converts to that pointer type; one extra parameter would break this.
// The canvas comes by plain reference and is painted in place, the entry is const and can only be
// read, and with a void return a drawer cannot report failure to its caller.
void drawBlockStrip(Canvas&, const ImageEntry&);
void drawBackStrip(Canvas&, const ImageEntry&);
void drawSwitches(Canvas&, const ImageEntry&);
void drawLightSwitch(Canvas&, const ImageEntry&);
void drawSpeedPanels(Canvas&, const ImageEntry&);
void drawJumpPads(Canvas&, const ImageEntry&);
void drawScissors(Canvas&, const ImageEntry&);
void drawGears(Canvas&, const ImageEntry&);
void drawCatapults(Canvas&, const ImageEntry&);
void drawSwitchDoors(Canvas&, const ImageEntry&);
void drawBearTrap(Canvas&, const ImageEntry&);
void drawChests(Canvas&, const ImageEntry&);
void drawSpikes(Canvas&, const ImageEntry&);
void drawLamps(Canvas&, const ImageEntry&);
void drawMarks(Canvas&, const ImageEntry&);
void drawElectricDoors(Canvas&, const ImageEntry&);
void drawEnemy(Canvas&, const ImageEntry&);
void drawBlockCrumble(Canvas&, const ImageEntry&);

// art_player.cpp
void drawPlayerWalk(Canvas&, const ImageEntry&);
// The headings only tell a reader where to look. The compiler does not check them, so a drawer
// moved to another source file needs its line moved here by hand.
void drawPlayerStunned(Canvas&, const ImageEntry&);
void drawPlayerTrapped(Canvas&, const ImageEntry&);
// Each pose has a function of its own, and no enum below lists the poses: a new pose needs a new
// declaration, not a new variant number.
void drawPoseWallBreak(Canvas&, const ImageEntry&);
void drawPoseNeedleRelease(Canvas&, const ImageEntry&);
void drawPoseThrow(Canvas&, const ImageEntry&);
void drawPoseDash(Canvas&, const ImageEntry&);
void drawPoseCast(Canvas&, const ImageEntry&);
void drawPoseHeal(Canvas&, const ImageEntry&);
void drawPoseFullHeal(Canvas&, const ImageEntry&);
void drawPoseArmor(Canvas&, const ImageEntry&);
void drawPoseFloat(Canvas&, const ImageEntry&);
void drawPoseBombSet(Canvas&, const ImageEntry&);
void drawPoseTimeMagic(Canvas&, const ImageEntry&);
void drawPoseSpeedUp(Canvas&, const ImageEntry&);
void drawPoseMark(Canvas&, const ImageEntry&);

// art_effects.cpp
void drawHitSpark(Canvas&, const ImageEntry&);
// These are plain functions at global scope, so a name has to stay unique across the art files: a
// second definition with the same parameters fails at link time.
void drawDarkness(Canvas&, const ImageEntry&);
void drawFireRing(Canvas&, const ImageEntry&);
void drawRose(Canvas&, const ImageEntry&);
void drawShot(Canvas&, const ImageEntry&);
void drawMuzzle(Canvas&, const ImageEntry&);
void drawCompass(Canvas&, const ImageEntry&);
void drawChainLink(Canvas&, const ImageEntry&);
void drawChainHead(Canvas&, const ImageEntry&);
void drawTimeBomb(Canvas&, const ImageEntry&);
void drawStatusIcons(Canvas&, const ImageEntry&);
void drawBlade(Canvas&, const ImageEntry&);
void drawTreasureSearch(Canvas&, const ImageEntry&);
void drawHealSparkles(Canvas&, const ImageEntry&);
void drawStealthSmoke(Canvas&, const ImageEntry&);
void drawShine(Canvas&, const ImageEntry&);
void drawTimeEffect(Canvas&, const ImageEntry&);
void drawFlat(Canvas&, const ImageEntry&);
void drawEndWhite(Canvas&, const ImageEntry&);
void drawGaugeBar(Canvas&, const ImageEntry&);

// art_ui.cpp
void drawHelpStrip(Canvas&, const ImageEntry&);
void drawHelpLine(Canvas&, const ImageEntry&);
void drawBelt(Canvas&, const ImageEntry&);
void drawDigits(Canvas&, const ImageEntry&);
void drawSkillIcons(Canvas&, const ImageEntry&);
void drawItemIcons(Canvas&, const ImageEntry&);
void drawSkillWindows(Canvas&, const ImageEntry&);
void drawSkillNames(Canvas&, const ImageEntry&);
void drawItemWindows(Canvas&, const ImageEntry&);
void drawItemNames(Canvas&, const ImageEntry&);
void drawCursor(Canvas&, const ImageEntry&);
void drawIconCursor(Canvas&, const ImageEntry&);
void drawMessageWindows(Canvas&, const ImageEntry&);
void drawTownCommand(Canvas&, const ImageEntry&);
void drawTownMoney(Canvas&, const ImageEntry&);
void drawPartyFullLine(Canvas&, const ImageEntry&);
void drawTitleMenu(Canvas&, const ImageEntry&);
void drawVersion(Canvas&, const ImageEntry&);
void drawDungeonList(Canvas&, const ImageEntry&);
void drawRowCovers(Canvas&, const ImageEntry&);
void drawClearedMark(Canvas&, const ImageEntry&);
void drawOptionWindow(Canvas&, const ImageEntry&);
void drawTutorialList(Canvas&, const ImageEntry&);
void drawTutorialWindow(Canvas&, const ImageEntry&);
void drawExitNotice(Canvas&, const ImageEntry&);
void drawKeyWindow(Canvas&, const ImageEntry&);
void drawLifeIcons(Canvas&, const ImageEntry&);
void drawHudPanel(Canvas&, const ImageEntry&);
void drawGaugeFrame(Canvas&, const ImageEntry&);
void drawMenuWindow(Canvas&, const ImageEntry&);
void drawResultWindow(Canvas&, const ImageEntry&);
void drawResultLabels(Canvas&, const ImageEntry&);
void drawSymbols(Canvas&, const ImageEntry&);
void drawDungeonCards(Canvas&, const ImageEntry&);
void drawEndingText(Canvas&, const ImageEntry&);
void drawStaffRoll(Canvas&, const ImageEntry&);
void drawNewMark(Canvas&, const ImageEntry&);
// Not the same thing as TALK_WINDOW in BeltKind: this is a function, that is a variant number.
void drawTalkWindow(Canvas&, const ImageEntry&);
void drawCharacterPanels(Canvas&, const ImageEntry&);
void drawPartyPanels(Canvas&, const ImageEntry&);
void drawNames(Canvas&, const ImageEntry&);
void drawLoading(Canvas&, const ImageEntry&);
void drawPartyMark(Canvas&, const ImageEntry&);

// art_people.cpp
void drawBustUp(Canvas&, const ImageEntry&);
void drawBanners(Canvas&, const ImageEntry&);
void drawGuide(Canvas&, const ImageEntry&);

// art_town.cpp
void drawBackground(Canvas&, const ImageEntry&);
void drawTitleLogo(Canvas&, const ImageEntry&);
void drawPrologue(Canvas&, const ImageEntry&);
void drawTownMap(Canvas&, const ImageEntry&);
void drawTownPiece(Canvas&, const ImageEntry&);
void drawFinaleBackground(Canvas&, const ImageEntry&);
void drawLandBlocks(Canvas&, const ImageEntry&);
void drawLandCursor(Canvas&, const ImageEntry&);
void drawBalloons(Canvas&, const ImageEntry&);
void drawMoneyWindow(Canvas&, const ImageEntry&);
void drawKindIcons(Canvas&, const ImageEntry&);
void drawStaffBackground(Canvas&, const ImageEntry&);

// Variants of the shared drawers (ImageEntry::arg).
enum MessageSet { MSG_CHECK = 0, MSG_BUILD_CHECK, MSG_NEW_GAME_CHECK, MSG_BUY_CHECK, MSG_EVENTS };
// Numbering starts again at 0 in each of these enums, so a number means something only together
// with its drawer: 1 is HUD_MONEY here, but DIGITS_04 in the next enum. Add new names at the end,
// since one put in the middle shifts those after it.
enum HudPanel { HUD_FLOOR = 0, HUD_MONEY, HUD_SKILL };
// The digits in the names are not the values: DIGITS_03 is 0, DIGITS_07 is 4 and DIGITS_KEY is 5.
enum DigitSet { DIGITS_03 = 0, DIGITS_04, DIGITS_05, DIGITS_06, DIGITS_07, DIGITS_KEY };
enum NameSet { NAMES_PARTY = 0, NAMES_LIST, NAMES_MENU };
enum CharPanel { CP_ROSTER = 0, CP_WINDOW, CP_DETAIL_FRAME, CP_DETAIL, CP_TALK_COVER, CP_SUB_BELT, CP_MAIN_BELT };
// PP_PARTY is 1 while NAMES_PARTY is 0. Unscoped enums turn into int silently, so mixing the two
// up in an int still compiles.
enum PartyPanel { PP_LIST = 0, PP_PARTY, PP_COMPANION, PP_LEADER, PP_MYPARTY };
enum FlatKind { FLAT_BLACK = 0, FLAT_WHITE };
// The enum is unscoped, so TALK_WINDOW and TALK_NAME are global names without the BELT_ prefix,
// and a file including this header cannot declare another global enumerator called the same.
enum BeltKind { BELT_PLAIN = 0, TALK_WINDOW, TALK_NAME };
// Lamp out comes just before lamp lit, so DARK_LAMP_OUT plus a lit flag of 0 or 1 gives the
// variant: 1 + 1 = 2 is DARK_LAMP_LIT. Keep the two adjacent and in this order if code counts on
// that.
enum DarknessKind { DARK_FLOOR = 0, DARK_LAMP_OUT, DARK_LAMP_LIT };
enum StaffKind { STAFF_BG = 0, STAFF_ROLL, STAFF_CREDITS };
