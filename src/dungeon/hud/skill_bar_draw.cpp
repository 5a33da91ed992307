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

// Gives -1 for a missing table or an index outside it, which at() takes as nothing to draw. An
// animation counter that has run past its strip thus leaves a gap for that frame instead of
// reading beyond the table.
int32_t frameOf(const int32_t* table, int n, int size) {
  if (!table || n < 0 || n >= size) return -1;
  return table[n];
}
// Takes the size from the array type, so the bound follows the table; calls with an explicit size
// go to the overload above.
template <int N> int32_t frameOf(const int32_t (&table)[N], int n) { return frameOf(table, n, N); }

void at(int32_t x, int32_t y, int32_t handle) {
  if (handle >= 0) drawImage(x, y, handle, 1);
}

// At a floor position: where the camera shows it.
void atFloor(int32_t x, int32_t y, int32_t handle) { at(screenX(x), screenY(y), handle); }

// Falls back to down for a value outside 0..3. SHOT_START_X, SHOT_START_Y and the per-direction
// strips are indexed with this result directly, without the range check of frameOf.
int facing() { return player.facing >= 0 && player.facing < 4 ? player.facing : DIR_DOWN; }

// The links go first and the head last, so the head lies on top where they overlap. Its table has
// four directions with empty hands, then four carrying: facing left (3) while carrying gives 3 + 4
// = 7.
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

// The name of a newly selected skill, on a dark plate under the skill bar,
// below its icon as far as the screen allows.
void drawSelectedSkillName() {
  if (skillState.skillNameTimer <= 0) return;
  const int32_t i = skillState.selectedSkill;
  // The selection has to lie within both the filled part of the list and its fixed size before it
  // may index ids.
  if (i < 0 || i > skillList.lastActiveIndex || i >= SKILL_LIST_SIZE) return;
  const int32_t id = skillList.ids[i];
  if (id < 0 || id >= ACTIVE_SKILLS) return;
  constexpr int W = 134, H = 28;
  // The plate is centred 14 pixels right of the cursor's left edge, then kept between 358 and 2
  // pixels short of the right screen edge. A cursor at x 364 would give 364 + 14 - 67 = 311, which
  // becomes 358.
  const int32_t x = std::clamp(skillState.skillCursorX + 14 - W / 2, 358, SCREEN_W - W - 2), y = 56;
  setBlendMode(BLEND_ALPHA, 190);
  drawBox(x, y, x + W, y + H, colorOf(10, 14, 34), 1);
  // Blending is switched off before the name is drawn; left on, it would also reach everything
  // drawn later.
  setBlendMode(BLEND_NONE, 0);
  at(x + 4, y + 2, frameOf(skillNameFrames, id));
}

} // namespace

// Draws in back-to-front order, so moving a line changes what covers what. Sprites tied to the
// player use x and y with a small offset, things with a place of their own go through atFloor, and
// HUD parts have fixed screen positions.
void drawSkillLayer() {
  const int32_t x = screenX(player.x), y = screenY(player.y);
  // The first entry decides whether the icon row appears at all. Icons are shifted by one: id 4
  // uses frame 5, and an id of -1 in a later slot uses frame 0.
  if (skillList.ids[0] >= 0 && skillList.ids[0] < ACTIVE_SKILLS)
    for (int i = 0; i <= skillList.lastActiveIndex && i < SKILL_LIST_SIZE; i++)
      at(364 + SKILL_ICON_STEP * i, 5, frameOf(skillIcons, skillList.ids[i] + 1, 30));
  at(skillState.skillCursorX, skillState.skillCursorY, frameOf(skillBarCursor, 0, 1));
  drawSelectedSkillName();
  if (skillState.chainRunning) drawChain();
  // The lower bound covers a found count above the total. With 14 chests and 2 found, 12 is cut to
  // 9.
  if (passive.treasureSearchOn) {
    // The strip holds 0 to 9: more closed chests show as 9.
    const int closed = std::clamp(treasureSearch.chestCount - treasureSearch.chestsFound, 0, 9);
    at(569, 110, frameOf(treasureSearchFrames, closed));
  }
  if (skillState.fireBurstRunning) at(x - 28, y - 16, frameOf(perversenessFrames, burst.burstIndex));
  if (skillState.rushRunning) at(x - 8, y - 2, frameOf(strongBladeFrames, facing()));
  if (skillState.chainRunning) at(x, y, frameOf(throwFrames, chain.poseImage));
  // The thrower keeps its last pose while the skill still holds it: the player
  // itself is not drawn then, and would vanish.
  if (skillState.roseRunning && (!shots.roseThrown || skillState.skillPose)) at(x, y, frameOf(throwFrames, shots.rosePoseImage));
  if (shots.roseFlying && skillState.roseRunning) atFloor(shots.rose.x, shots.rose.y, frameOf(roseFrames, facing()));
  const bool shotRuns = skillState.fireShotRunning || skillState.iceShotRunning;
  // Fire and ice shots share this pose. It shows for indices below 14 of the wind-up, and
  // afterwards for as long as skillPose holds the player.
  if (shotRuns && ((shots.shotWindup && shots.index < 14) || (!shots.shotWindup && skillState.skillPose)))
    at(x - 6, y + 6, frameOf(characterFireBulletFrames, shots.poseImage));
  // The muzzle shows for indices 11 to 13 only, the last three at which the wind-up pose is drawn.
  const bool muzzleShown = shots.shotWindup && shots.index >= 11 && shots.index <= 13;
  if (muzzleShown && skillState.fireShotRunning) drawMuzzle(fireBulletHitFrames);
  if (muzzleShown && skillState.iceShotRunning) drawMuzzle(iceBulletHitFrames);
  // The strip is picked by the player's facing at the time of drawing; the shot record supplies
  // only position and frame.
  if (skillState.iceShotRunning && shots.launched)
    atFloor(shots.ice.x, shots.ice.y, frameOf(iceBulletFrames[facing()], shots.ice.frame));
  if (skillState.fireShotRunning && shots.launched)
    atFloor(shots.fire.x, shots.fire.y, frameOf(fireBulletFrames[facing()], shots.fire.frame));
  if (passive.compassOn) at(569, 38, frameOf(compassFrames, compass.direction));
  if (skillState.escapeActive && skillState.escape.index <= 10) at(x, y, frameOf(floatEvasionFrames, skillState.escape.image));
  if (skillState.heal.running) at(x, y, frameOf(lifeHealFrames, skillState.heal.image));
  // The skill can still be running once its state is FULL_HEAL_SPENT, but its sprite is already
  // gone by then.
  if (skillState.fullHeal.running && skillState.fullHealState != FULL_HEAL_SPENT)
    at(x - 2, y, frameOf(lifeHealMaxFrames, skillState.fullHeal.image));
  // The value doubles as switch and frame number: 0 draws nothing, and 1 to 6 index the table
  // unshifted.
  if (skillState.sparkle >= 1 && skillState.sparkle <= 6) at(x - 2, y, frameOf(healEffectFrames, skillState.sparkle));
  if (skillState.armorRunning && skillState.armor.index < 12) at(x - 2, y, frameOf(superArmorFrames, skillState.armor.image));
  // Until the bomb is armed, bomb.image indexes the player's setting pose; from then on it indexes
  // the bomb's own strip, drawn where the bomb lies.
  if (skillState.bombActive && !bomb.bombArmed) at(x, y, frameOf(timeBombSetFrames, bomb.image));
  if (skillState.bombActive && bomb.bombArmed) atFloor(bomb.bombX, bomb.bombY, frameOf(timeBombFrames, bomb.image));
  if (skillState.dashRunning) at(x, y, frameOf(dashFrames, dash.dashImage));
  if (skillState.wallBreak.running && !skillState.crumbling) at(x, y, frameOf(blockBreakFrames, skillState.wallBreak.image));
  // Four frames per kind of block: frame 3 of kind 2 is 3 + 4 * 2 = 11.
  if (skillState.wallBreak.running && skillState.crumbling)
    at(x - 32, y - 32, frameOf(blockBreakBlockFrames, skillState.crumbleFrame + 4 * skillState.crumbleKind));
  if (skillState.stealth.running && skillState.stealth.index < 8) at(x - 13, y + 5, frameOf(secretFrames, skillState.stealth.image));
  if (skillState.light.running && !whiteFlash.peaked && !whiteFlash.active)
    at(x, y, frameOf(shineFrames, skillState.light.image));
  if (skillState.needle.running) at(x, y, frameOf(needleReleaseFrames, skillState.needle.image));
  // Each status icon has its own fixed slot, so one effect ending doesn't shift the others. The
  // icons follow the running flags, while the matching sprites stop at an earlier index.
  if (skillState.speedUp.running) at(360, 35, frameOf(statusIcons, 0));
  if (skillState.stealth.running) at(379, 35, frameOf(statusIcons, 1));
  if (skillState.armorRunning) at(395, 35, frameOf(statusIcons, 2));
  if (skillState.timeStopped) at(411, 35, frameOf(statusIcons, 3));
  if (skillState.timeStopped && skillState.timeStop.index <= 20) at(x + 2, y, frameOf(timeMagicFrames, skillState.timeStop.image));
  if (skillState.timeStopped && skillState.timeStop.index >= 9 && skillState.timeStop.index <= 19)
    at(x - 5, y - 10, frameOf(timeMagicEffectFrames, skillState.timeStopEffect.image));
  if (skillState.speedUp.running && skillState.speedUp.index < 18) at(x - 8, y - 7, frameOf(speedUpFrames, skillState.speedUp.image));
  // Any variant other than 1 uses the first strip, which keeps the row index at 0 or 1.
  if (skillState.mark.running && skillState.mark.index < 15) at(x, y, frameOf(markFrames[skillState.markVariant == 1 ? 1 : 0], skillState.mark.image));
}
