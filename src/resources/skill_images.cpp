// Images of the skill bar and of running skills; loading them starts the
// expedition's skills.
#include <cstdio>

#include "platform/platform.h"
#include "resources/dungeon_images.h"
#include "resources/expedition_hooks.h"
#include "resources/image_tables.h"

// Like the other arrays here without an initializer, this one starts as zeros, not -1, so its
// entries mean nothing before loadSkillImages has run.
int32_t perversenessFrames[6];
int32_t roseFrames[4];
// Indexed by direction, then frame: [1][0] is the first frame of a bullet flying right. The hit
// tables below share the direction index but have six frames.
int32_t fireBulletFrames[4][4];
int32_t iceBulletFrames[4][4];
int32_t compassFrames[4];
int32_t fuckImage = -1;
int32_t fuckAheadFrames[8];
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
// Row 0 comes from d_mark_1.png and row 1 from d_mark_2.png, 15 frames each.
int32_t markFrames[2][15];
int32_t throwFrames[28];
int32_t characterFireBulletFrames[40];

namespace {

// Direction order of the tables: up, right, down, left.
constexpr const char* DIRECTION_SUFFIX[4] = {"u", "r", "d", "l"};

// Loads one bullet kind: four flight strips, then four hit strips, one file per direction. The
// name goes into the path unchanged, so its spelling has to match the files: "FireBulett" with d =
// 1 gives resource//d_FireBulett_r.png and resource//d_FireBulettEffect_r.png.
void loadBullets(const char* name, int32_t frames[4][4], int32_t hits[4][6]) {
  char path[80];
  for (int d = 0; d < 4; ++d) {
    std::snprintf(path, sizeof path, "resource//d_%s_%s.png", name, DIRECTION_SUFFIX[d]);
    loadHandleStrip(path, 4, 4, 1, 48, 48, frames[d]);
  }
  for (int d = 0; d < 4; ++d) {
    // Hit frames are longer along the line of flight: 48 x 75 for up and down (d = 0 and 2), 76 x
    // 48 for right and left. The two lengths differ by a pixel, so one is not a plain rotation of
    // the other.
    bool vertical = d == 0 || d == 2;
    std::snprintf(path, sizeof path, "resource//d_%sEffect_%s.png", name, DIRECTION_SUFFIX[d]);
    loadHandleStrip(path, 6, 6, 1, vertical ? 48 : 76, vertical ? 75 : 48, hits[d]);
  }
}

} // namespace

// The heap tables go through newHandleTable, which frees the table of an earlier load first; the
// fixed arrays are simply overwritten. The two skill calls at the end run once the last image has
// been requested.
void loadSkillImages() {
  int32_t* info = newHandleTable(&infoImages, 3);
  info[0] = loadImage("resource//d_info_floor.png");
  info[1] = loadImage("resource//d_info_money.png");
  info[2] = loadImage("resource//d_info_skill.png");
  loadHandleStrip("resource//c_skill.png", 30, 10, 3, 24, 24, newHandleTable(&skillIcons, 30));
  // A table of one entry, loaded from the same file as menuCursorImages but held separately.
  newHandleTable(&skillMenuCursor, 1)[0] = loadImage("resource//d_menu_cursor.png");

  loadHandleStrip("resource//d_perverseness.png", 6, 6, 1, 91, 91, perversenessFrames);
  loadHandleStrip("resource//Rose.png", 4, 4, 1, 19, 19, roseFrames);
  loadBullets("FireBulett", fireBulletFrames, fireBulletHitFrames);
  loadBullets("IceBulett", iceBulletFrames, iceBulletHitFrames);
  loadHandleStrip("resource//compass.png", 4, 4, 1, 64, 64, compassFrames);
  fuckImage = loadImage("resource//fuck.png");
  loadHandleStrip("resource//fuckAhead.png", 8, 4, 2, 25, 25, fuckAheadFrames);
  loadHandleStrip("resource//g_timeBomb.png", 8, 4, 2, 96, 96, timeBombFrames);
  loadHandleStrip("resource//d_status_icon.png", 5, 5, 1, 16, 16, statusIcons);
  loadHandleStrip("resource//d_strBlade.png", 4, 4, 1, 50, 50, strongBladeFrames);
  loadHandleStrip("resource//d_blockbreak_block.png", 20, 4, 5, 96, 96, blockBreakBlockFrames);
  // A column rather than a row: one tile across and ten down, 58 x 510 pixels.
  loadHandleStrip("resource//d_treasureSearch.png", 10, 1, 10, 58, 51, treasureSearchFrames);
  loadHandleStrip("resource//d_lifeHealMax.png", 12, 4, 3, 36, 48, lifeHealMaxFrames);
  loadHandleStrip("resource//d_HealEfect.png", 8, 4, 2, 36, 48, healEffectFrames);
  loadHandleStrip("resource//d_superArmor.png", 12, 4, 3, 36, 48, superArmorFrames);
  loadHandleStrip("resource//d_dash.png", 28, 7, 4, 36, 48, dashFrames);
  loadHandleStrip("resource//d_blockBreak.png", 20, 5, 4, 36, 48, blockBreakFrames);
  loadHandleStrip("resource//d_secret.png", 8, 8, 1, 48, 41, secretFrames);
  loadHandleStrip("resource//d_shine.png", 3, 3, 1, 53, 44, shineFrames);
  loadHandleStrip("resource//d_hariRelease.png", 20, 5, 4, 36, 48, needleReleaseFrames);
  loadHandleStrip("resource//d_floatEvasion.png", 7, 7, 1, 36, 48, floatEvasionFrames);
  loadHandleStrip("resource//d_timeBombSet.png", 5, 5, 1, 36, 48, timeBombSetFrames);
  loadHandleStrip("resource//d_lifeHeal.png", 18, 6, 3, 36, 48, lifeHealFrames);
  loadHandleStrip("resource//d_timeMagic.png", 21, 7, 3, 40, 48, timeMagicFrames);
  loadHandleStrip("resource//d_timeMagicEffect.png", 9, 9, 1, 53, 85, timeMagicEffectFrames);
  loadHandleStrip("resource//d_speedUp.png", 18, 6, 3, 48, 70, speedUpFrames);
  loadHandleStrip("resource//d_mark_1.png", 15, 5, 3, 36, 48, markFrames[0]);
  loadHandleStrip("resource//d_mark_2.png", 15, 5, 3, 36, 48, markFrames[1]);
  loadHandleStrip("resource//d_throws.png", 28, 7, 4, 45, 48, throwFrames);
  // Ten per row in four rows, 450 x 168 pixels; these frames are 45 x 42, not the 36 x 48 of many
  // other poses.
  loadHandleStrip("resource//d_charFireBulett.png", 40, 10, 4, 45, 42, characterFireBulletFrames);

  buildSkillList();
  clearSkillEffects();
}
