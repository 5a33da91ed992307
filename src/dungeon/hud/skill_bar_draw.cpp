// The skill bar of the HUD (icons, cursor, status icons, compass, chest
// counter) and the sprites of running skills: poses, shots, the chain, the
// bomb, rings and sparkles. Drawn after the player and the darkness, without
// the screen shake.
#include <algorithm>

#include "dungeon/records/dungeon_images.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/hud/dungeon_draw.h"
#include "platform/platform.h"

namespace {

const SkillState& s = skillState;

int32_t frameOf(const int32_t* table, int n, int size) {
  if (!table || n < 0 || n >= size) return -1;
  return table[n];
}
template <int N> int32_t frameOf(const int32_t (&table)[N], int n) { return frameOf(table, n, N); }

void at(int32_t x, int32_t y, int32_t handle) {
  if (handle >= 0) drawImage(x, y, handle, 1);
}

// At a floor position: where the camera shows it.
void atFloor(int32_t x, int32_t y, int32_t handle) { at(screenX(x), screenY(y), handle); }

int facing() { return player.facing >= 0 && player.facing < 4 ? player.facing : DIR_DOWN; }

void drawChain() {
  for (int j = 0; j < CHAIN_LINKS; j++) atFloor(chain.chainX[j], chain.chainY[j], chainLinkImage);
  atFloor(chain.chainX[CHAIN_HEAD], chain.chainY[CHAIN_HEAD],
     frameOf(chainHeadFrames, facing() + 4 * (chain.chainCarrying ? 1 : 0)));
}

// The muzzle of a shot between its launch and the end of the wind-up.
void drawMuzzle(const int32_t (&strips)[4][6]) {
  const int f = facing();
  atFloor(player.x + SHOT_START_X[f], player.y + SHOT_START_Y[f], frameOf(strips[f], shots.muzzleIndex));
}

} // namespace

void drawSkillLayer() {
  const int32_t x = screenX(player.x), y = screenY(player.y);
  if (skillList.ids[0] >= 0 && skillList.ids[0] < ACTIVE_SKILLS)
    for (int i = 0; i <= skillList.lastActiveIndex && i < SKILL_LIST_SIZE; i++)
      at(364 + SKILL_ICON_STEP * i, 5, frameOf(skillIcons, skillList.ids[i] + 1, 30));
  at(s.skillCursorX, s.skillCursorY, frameOf(skillMenuCursor, 0, 1));
  if (s.chainRunning) drawChain();
  if (passive.treasureSearchOn) {
    // The strip holds 0 to 9: more closed chests show as 9.
    const int closed = std::clamp(treasureSearch.chestCount - treasureSearch.chestsFound, 0, 9);
    at(569, 110, frameOf(treasureSearchFrames, closed));
  }
  if (s.fireBurstRunning) at(x - 28, y - 16, frameOf(perversenessFrames, burst.burstIndex));
  if (s.rushRunning) at(x - 8, y - 2, frameOf(strongBladeFrames, facing()));
  if (s.chainRunning) at(x, y, frameOf(throwFrames, chain.poseImage));
  // The thrower keeps its last pose while the skill still holds it: the player
  // itself is not drawn then, and would vanish.
  if (s.roseRunning && (!shots.roseThrown || s.skillPose)) at(x, y, frameOf(throwFrames, shots.rosePoseImage));
  if (shots.roseFlying && s.roseRunning) atFloor(shots.rose.x, shots.rose.y, frameOf(roseFrames, facing()));
  const bool shotRuns = s.fireShotRunning || s.iceShotRunning;
  if (shotRuns && ((shots.shotWindup && shots.index < 14) || (!shots.shotWindup && s.skillPose)))
    at(x - 6, y + 6, frameOf(characterFireBulletFrames, shots.poseImage));
  const bool muzzleShown = shots.shotWindup && shots.index >= 11 && shots.index <= 13;
  if (muzzleShown && s.fireShotRunning) drawMuzzle(fireBulletHitFrames);
  if (muzzleShown && s.iceShotRunning) drawMuzzle(iceBulletHitFrames);
  if (s.iceShotRunning && shots.launched)
    atFloor(shots.ice.x, shots.ice.y, frameOf(iceBulletFrames[facing()], shots.ice.frame));
  if (s.fireShotRunning && shots.launched)
    atFloor(shots.fire.x, shots.fire.y, frameOf(fireBulletFrames[facing()], shots.fire.frame));
  if (passive.compassOn) at(569, 38, frameOf(compassFrames, compass.direction));
  if (s.escapeActive && s.escape.index <= 10) at(x, y, frameOf(floatEvasionFrames, s.escape.image));
  if (s.heal.running) at(x, y, frameOf(lifeHealFrames, s.heal.image));
  if (s.fullHeal.running && s.fullHealState != FULL_HEAL_SPENT)
    at(x - 2, y, frameOf(lifeHealMaxFrames, s.fullHeal.image));
  if (s.sparkle >= 1 && s.sparkle <= 6) at(x - 2, y, frameOf(healEffectFrames, s.sparkle));
  if (s.armorRunning && s.armor.index < 12) at(x - 2, y, frameOf(superArmorFrames, s.armor.image));
  if (s.bombActive && !bomb.bombArmed) at(x, y, frameOf(timeBombSetFrames, bomb.image));
  if (s.bombActive && bomb.bombArmed) atFloor(bomb.bombX, bomb.bombY, frameOf(timeBombFrames, bomb.image));
  if (s.dashRunning) at(x, y, frameOf(dashFrames, dash.dashImage));
  if (s.wallBreak.running && !s.crumbling) at(x, y, frameOf(blockBreakFrames, s.wallBreak.image));
  if (s.wallBreak.running && s.crumbling)
    at(x - 32, y - 32, frameOf(blockBreakBlockFrames, s.crumbleFrame + 4 * s.crumbleKind));
  if (s.stealth.running && s.stealth.index < 8) at(x - 13, y + 5, frameOf(secretFrames, s.stealth.image));
  if (s.light.running && !whiteFlash.peaked && !whiteFlash.active)
    at(x, y, frameOf(shineFrames, s.light.image));
  if (s.needle.running) at(x, y, frameOf(needleReleaseFrames, s.needle.image));
  if (s.speedUp.running) at(360, 35, frameOf(statusIcons, 0));
  if (s.stealth.running) at(379, 35, frameOf(statusIcons, 1));
  if (s.armorRunning) at(395, 35, frameOf(statusIcons, 2));
  if (s.timeStopped) at(411, 35, frameOf(statusIcons, 3));
  if (s.timeStopped && s.timeStop.index <= 20) at(x + 2, y, frameOf(timeMagicFrames, s.timeStop.image));
  if (s.timeStopped && s.timeStop.index >= 9 && s.timeStop.index <= 19)
    at(x - 5, y - 10, frameOf(timeMagicEffectFrames, s.timeStopEffect.image));
  if (s.speedUp.running && s.speedUp.index < 18) at(x - 8, y - 7, frameOf(speedUpFrames, s.speedUp.image));
  if (s.mark.running && s.mark.index < 15) at(x, y, frameOf(markFrames[s.markVariant == 1 ? 1 : 0], s.mark.image));
}
