// Images of the skill bar and of running skills; loading them starts the
// expedition's skills.
#include <cstdio>

#include "platform/platform.h"
#include "resources/asset_list.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/expedition_hooks.h"
#include "resources/image_tables.h"

int32_t perversenessFrames[6];
int32_t roseFrames[4];
int32_t fireBulletFrames[4][4];
int32_t iceBulletFrames[4][4];
int32_t compassFrames[4];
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

namespace {

// Direction order of the tables: up, right, down, left.
constexpr const char* DIRECTION_SUFFIX[4] = {"u", "r", "d", "l"};

void loadBullets(const char* name, int32_t frames[4][4], int32_t hits[4][6]) {
  char path[80];
  for (int d = 0; d < 4; ++d) {
    std::snprintf(path, sizeof path, "resource//d_%s_%s.png", name, DIRECTION_SUFFIX[d]);
    loadAssetStrip(path, frames[d]);
  }
  for (int d = 0; d < 4; ++d) {
    std::snprintf(path, sizeof path, "resource//d_%sEffect_%s.png", name, DIRECTION_SUFFIX[d]);
    loadAssetStrip(path, hits[d]);
  }
}

} // namespace

void loadSkillImages() {
  int32_t* info = newHandleTable(&infoImages, 3);
  info[0] = loadImage("resource//d_info_floor.png");
  info[1] = loadImage("resource//d_info_money.png");
  info[2] = loadImage("resource//d_info_skill.png");
  loadAssetStrip("resource//c_skill.png", newHandleTable(&skillIcons, 30));
  newHandleTable(&skillMenuCursor, 1)[0] = loadImage("resource//d_menu_cursor.png");

  loadAssetStrip("resource//d_perverseness.png", perversenessFrames);
  loadAssetStrip("resource//Rose.png", roseFrames);
  loadBullets("FireBulett", fireBulletFrames, fireBulletHitFrames);
  loadBullets("IceBulett", iceBulletFrames, iceBulletHitFrames);
  loadAssetStrip("resource//compass.png", compassFrames);
  chainLinkImage = loadImage("resource//fuck.png");
  loadAssetStrip("resource//fuckAhead.png", chainHeadFrames);
  loadAssetStrip("resource//g_timeBomb.png", timeBombFrames);
  loadAssetStrip("resource//d_status_icon.png", statusIcons);
  loadAssetStrip("resource//d_strBlade.png", strongBladeFrames);
  loadAssetStrip("resource//d_blockbreak_block.png", blockBreakBlockFrames);
  loadAssetStrip("resource//d_treasureSearch.png", treasureSearchFrames);
  loadAssetStrip("resource//d_lifeHealMax.png", lifeHealMaxFrames);
  loadAssetStrip("resource//d_HealEfect.png", healEffectFrames);
  loadAssetStrip("resource//d_superArmor.png", superArmorFrames);
  loadAssetStrip("resource//d_dash.png", dashFrames);
  loadAssetStrip("resource//d_blockBreak.png", blockBreakFrames);
  loadAssetStrip("resource//d_secret.png", secretFrames);
  loadAssetStrip("resource//d_shine.png", shineFrames);
  loadAssetStrip("resource//d_hariRelease.png", needleReleaseFrames);
  loadAssetStrip("resource//d_floatEvasion.png", floatEvasionFrames);
  loadAssetStrip("resource//d_timeBombSet.png", timeBombSetFrames);
  loadAssetStrip("resource//d_lifeHeal.png", lifeHealFrames);
  loadAssetStrip("resource//d_timeMagic.png", timeMagicFrames);
  loadAssetStrip("resource//d_timeMagicEffect.png", timeMagicEffectFrames);
  loadAssetStrip("resource//d_speedUp.png", speedUpFrames);
  loadAssetStrip("resource//d_mark_1.png", markFrames[0]);
  loadAssetStrip("resource//d_mark_2.png", markFrames[1]);
  loadAssetStrip("resource//d_throws.png", throwFrames);
  loadAssetStrip("resource//d_charFireBulett.png", characterFireBulletFrames);

  buildSkillList();
  clearSkillEffects();
}
