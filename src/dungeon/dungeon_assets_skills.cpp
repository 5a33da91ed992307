// Images of the skill bar and of running skills.
#include <cstdio>

#include "platform/platform.h"
#include "resources/asset_list.h"
#include "dungeon/dungeon_assets.h"
#include "resources/image_tables.h"

namespace {

// Direction order of the tables, as in the list: up, right, down, left.
// Kind 0 is fire, 1 ice.
void loadBullets(int kind, int32_t frames[4][4], int32_t hits[4][6]) {
  // Each kind owns four consecutive images of the family, one per direction: fire takes 0 to 3 and
  // ice 4 to 7, so ice flying down is 1 * 4 + 2 = 6. The hit images below are numbered the same
  // way.
  for (int d = 0; d < 4; ++d) loadAssetStrip(familyImage(IMG_BULLETS, kind * 4 + d), frames[d]);
  for (int d = 0; d < 4; ++d) loadAssetStrip(familyImage(IMG_BULLET_HITS, kind * 4 + d), hits[d]);
}

} // namespace

// Called by loadDungeonImages after the player's images and before the menu's. The first tables
// are set up through newHandleTable; from the skill names on, the strips go straight into existing
// arrays.
void loadSkillImages() {
  int32_t* info = newHandleTable(&infoImages, 3);
  info[0] = loadAssetImage(IMG_INFO_FLOOR);
  info[1] = loadAssetImage(IMG_INFO_MONEY);
  info[2] = loadAssetImage(IMG_INFO_SKILL);
  loadAssetStrip(IMG_SKILL_ICONS, newHandleTable(&skillIcons, 30));
  // A table of one entry, loaded from the same image as dungeonMenuCursor but kept apart from it.
  newHandleTable(&skillBarCursor, 1)[0] = loadAssetImage(IMG_MENU_CURSOR);
  loadAssetStrip(IMG_SKILL_NAMES, skillNameFrames);

  loadAssetStrip(IMG_PERVERSENESS, perversenessFrames);
  loadAssetStrip(IMG_ROSE, roseFrames);
  // The kind number must agree with the arrays passed beside it, since loadBullets picks the
  // images by the number alone.
  loadBullets(0, fireBulletFrames, fireBulletHitFrames);
  loadBullets(1, iceBulletFrames, iceBulletHitFrames);
  loadAssetStrip(IMG_COMPASS, compassFrames);
  chainLinkImage = loadAssetImage(IMG_CHAIN_LINK);
  loadAssetStrip(IMG_CHAIN_HEAD, chainHeadFrames);
  loadAssetStrip(IMG_TIME_BOMB, timeBombFrames);
  loadAssetStrip(IMG_STATUS_ICONS, statusIcons);
  loadAssetStrip(IMG_STRONG_BLADE, strongBladeFrames);
  // These frames come from the crumbling block's strip; the pose that goes with the skill is
  // loaded into blockBreakFrames further down.
  loadAssetStrip(IMG_BLOCK_CRUMBLE, blockBreakBlockFrames);
  loadAssetStrip(IMG_TREASURE_SEARCH, treasureSearchFrames);
  loadAssetStrip(IMG_POSE_LIFE_HEAL_MAX, lifeHealMaxFrames);
  loadAssetStrip(IMG_HEAL_EFFECT, healEffectFrames);
  loadAssetStrip(IMG_POSE_SUPER_ARMOR, superArmorFrames);
  loadAssetStrip(IMG_POSE_DASH, dashFrames);
  loadAssetStrip(IMG_POSE_BLOCK_BREAK, blockBreakFrames);
  loadAssetStrip(IMG_SECRET, secretFrames);
  loadAssetStrip(IMG_SHINE, shineFrames);
  loadAssetStrip(IMG_POSE_NEEDLE_RELEASE, needleReleaseFrames);
  loadAssetStrip(IMG_POSE_FLOAT_EVASION, floatEvasionFrames);
  loadAssetStrip(IMG_POSE_TIME_BOMB_SET, timeBombSetFrames);
  loadAssetStrip(IMG_POSE_LIFE_HEAL, lifeHealFrames);
  loadAssetStrip(IMG_POSE_TIME_MAGIC, timeMagicFrames);
  loadAssetStrip(IMG_TIME_MAGIC_EFFECT, timeMagicEffectFrames);
  loadAssetStrip(IMG_POSE_SPEED_UP, speedUpFrames);
  // Two separate strips fill the two rows of one table, so the first index of markFrames chooses
  // the strip.
  loadAssetStrip(IMG_POSE_MARK_1, markFrames[0]);
  loadAssetStrip(IMG_POSE_MARK_2, markFrames[1]);
  loadAssetStrip(IMG_POSE_THROW, throwFrames);
  // This is the character's pose; the flying bullet itself is in fireBulletFrames, filled by
  // loadBullets above.
  loadAssetStrip(IMG_POSE_FIRE_BULLET, characterFireBulletFrames);
}
