// The skills that act on the player: each runs a start-up animation during
// which the player poses, then its effect. A hit during a start-up ends the
// skill at once; a use already taken is lost.
#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/skills/skills.h"

namespace {

// Advances the player's own skills by one frame per call, using a SkillTimeline whose index names
// the current start-up step. While the index is inside the duration table the player poses and can
// be interrupted; an index past the table means the start-up is over, and the step function
// applies its effect or counts down a timer. The start values come from useSkill, so a step
// function expects a timeline, timer and flags that were set there. Skills with a lasting effect
// free the player at the end of the start-up and clear their running flag later.
constexpr int32_t NEEDLE_FLOOR = 60;

constexpr int WALL_BREAK_STEPS[] = {6, 5, 4, 2, 5};
constexpr int TIME_STOP_STEPS[] = {8, 2, 2, 2, 4, 5, 5, 8, 8, 5, 5, 3, 6, 8, 8, 6, 3, 6, 8, 5, 8};
constexpr int TIME_STOP_EFFECT_STEPS[] = {12, 30, 42, 30, 30, 24, 18, 24, 30};
constexpr int HEAL_STEPS[] = {6, 3, 4, 4, 6, 4, 3, 6, 4, 6, 4, 6, 4, 6, 3, 3, 6, 3, 2, 3, 6};
constexpr int HEAL_IMAGES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 3, 1, 0};
constexpr int NEEDLE_STEPS[] = {15, 12, 14, 12, 12, 12, 15, 12, 12, 15};
constexpr int NEEDLE_IMAGES[] = {1, 2, 3, 4, 3, 4, 2, 1, 0};
constexpr int SPEED_UP_STEPS[] = {2, 2, 2, 2, 2, 2, 4, 4, 5, 4, 5, 4, 7, 5, 2, 2, 2, 5};
constexpr int LIGHT_STEPS[] = {16, 16, 16};
constexpr int ESCAPE_STEPS[] = {15, 13, 12, 10, 10, 15, 13, 15, 13, 15, 13};
constexpr int ESCAPE_IMAGES[] = {1, 2, 3, 4, 5, 6, 5, 6, 5, 6, 3};
constexpr int MARK_STEPS[] = {7, 5, 7, 7, 7, 7, 8, 9, 6, 8, 4, 4, 8, 4, 6};
constexpr int STEALTH_STEPS[] = {30, 7, 7, 30, 15, 4, 4, 15};
constexpr int ARMOR_STEPS[] = {15, 6, 6, 6, 6, 8, 15, 8, 8, 8, 6, 15};
constexpr int FULL_HEAL_STEPS[] = {15, 6, 8, 12, 8, 8, 8, 8, 8, 8, 8, 12, 6, 12, 6, 6, 6, 6, 15};
constexpr int FULL_HEAL_IMAGES[] = {1, 2, 3, 4, 5, 4, 3, 4, 5, 4, 3, 2, 6, 7, 8, 9, 10, 11};

// One frame of a timeline; returns the number of the step that finished on
// this frame, or -1.
template <int N> int advance(SkillTimeline& t, const int (&durations)[N]) {
  // A finished timeline rests at index N, so further calls change nothing and the callers can use
  // that index as their sign for the second phase.
  if (t.index < 0 || t.index >= N) return -1;
  // The tick must exceed the entry, so a step lasts one frame longer than listed: the three 16s of
  // the light take 51 frames.
  if (++t.tick <= durations[t.index]) return -1;
  t.tick = 0;
  return t.index++;
}

// Same, taking the image of the finished step from a table (or one more).
template <int N, int M> void advanceWithImages(SkillTimeline& t, const int (&durations)[N], const int (&images)[M]) {
  const int done = advance(t, durations);
  // The image table may be shorter than the durations. Full heal has 19 steps and 18 images, so
  // its last step leaves image 11 standing.
  if (done >= 0 && done < M) t.image = images[done];
}
template <int N> void advanceByOne(SkillTimeline& t, const int (&durations)[N]) {
  if (advance(t, durations) >= 0) t.image++;
}

void end(SkillTimeline& t) {
  t.running = 0;
  freePlayer();
}

MapCell& feetCell() { return probeCell(PROBE_FEET); }
bool onExit(int32_t code) { return isPassageOrEvent(code); }

} // namespace

// The panel state holds a tile code, so a skill that changed the speed gives back what the last
// panel set. The dash and the blade rush end through this too.
void restorePanelSpeed() {
  switch (player.speedPanelState) {
  case TILE_SPEED_SLOW: player.speed = SPEED_SLOW; break;
  case TILE_SPEED_FAST: player.speed = SPEED_FAST; break;
  default: player.speed = SPEED_NORMAL; break;
  }
}

namespace {

// The player blinks in the last 180 frames of a timed skill.
void blink(int32_t remaining) {
  if (remaining > 180) return;
  // 180 hides the player, 170 shows him, 160 hides him again. 0 hides him as well, so whoever ends
  // the timer must set effectBlinkOn back to 1.
  if (remaining % 20 == 0) skillState.effectBlinkOn = 0;
  else if (remaining % 10 == 0) skillState.effectBlinkOn = 1;
}

// -1 stands for a cell the skill cannot break; the caller treats it as a miss.
int crumbleKind(int32_t code) { return breaksBy(code, BREAKS_BY_SKILL) ? tileKindOf(code).crumble : -1; }

} // namespace

void stepArmor() {
  SkillTimeline& t = skillState.armor;
  if (!t.running) return;
  if (t.index <= 11) {
    if (player.hit) {
      end(t);
      skillState.armorRunning = 0;
      return;
    }
    if (advance(t, ARMOR_STEPS) >= 0) t.image = std::min(t.index, 11);
    if (t.index == 6) playSe(SE_ARMOR);
    if (t.index == 12) freePlayer();
    return;
  }
  // The timer starts to fall only after the start-up. It ends below 0, so a start value of 300
  // gives 301 frames.
  blink(--skillState.armorTimer);
  if (skillState.armorTimer < 0) {
    t.running = 0;
    skillState.armorRunning = 0;
    skillState.effectBlinkOn = 1;
  }
}

void stepNeedle() {
  SkillTimeline& t = skillState.needle;
  if (!t.running) return;
  if (t.index <= 9 && player.hit) {
    // The needle's use is taken here or after the last step, not in useSkill, so each run costs
    // exactly one.
    skillState.uses[SKILL_NEEDLE_RELEASE]--;
    end(t);
    return;
  }
  if (t.index <= 9) {
    const int done = advance(t, NEEDLE_STEPS);
    if (done >= 0 && done < 9) t.image = 5 * player.facing + NEEDLE_IMAGES[done];
    // The frame that completes the last step falls through and acts at once.
    if (t.index <= 9) return;
  }
  playSe(SE_NEEDLE);
  skillState.uses[SKILL_NEEDLE_RELEASE]--;
  end(t);
  MapCell& cell = facingCell();
  // useSkill checked this cell before the pose began; it is checked again because its code may
  // have changed since.
  if (cell.code == NEEDLE_FLOOR) cell.code = TILE_CLEARED;
}

void stepWallBreak() {
  SkillTimeline& t = skillState.wallBreak;
  if (!t.running) return;
  if (t.index <= 4) {
    if (player.hit) {
      end(t);
      return;
    }
    advance(t, WALL_BREAK_STEPS);
    // There are five images per facing, and the index can already be 5 here, so it is held at 4 to
    // stay within the facing's own set.
    t.image = 5 * player.facing + std::min(t.index, 4);
    if (t.index <= 4) return;
    MapCell& cell = facingCell();
    const int kind = crumbleKind(cell.code);
    if (kind < 0) {
      playSe(SE_MISS);
      end(t);
      return;
    }
    restartSe(SE_BREAK);
    cell.code = TILE_CLEARED;
    // Movement tests such as runBlocked read walkable, not the code, so both must change for the
    // gap to be passable.
    cell.walkable = 1;
    skillState.crumbling = 1;
    skillState.crumbleKind = kind;
    skillState.crumbleFrame = skillState.crumbleTick = 0;
    return;
  }
  // With the index at 5 later calls land here. A crumble image lasts 3 frames: the player is freed
  // after 3 and the skill ends after 12, and a hit no longer interrupts it.
  if (++skillState.crumbleTick < 3) return;
  skillState.crumbleTick = 0;
  if (++skillState.crumbleFrame == 1) freePlayer();
  if (skillState.crumbleFrame > 3) {
    t.running = 0;
    skillState.crumbling = 0;
  }
}

static void stepSparkle(int every) {
  // The value cycles 1 to 7 and never returns to 0 by itself; the skills set 0 when they end.
  if (expedition.frameCount % every == 0) skillState.sparkle = skillState.sparkle % 7 + 1;
}

void stepFullHeal() {
  SkillTimeline& t = skillState.fullHeal;
  if (!t.running) return;
  if (player.hit) {
    // An interrupted full heal counts as spent too, and useSkill then refuses another.
    skillState.fullHealState = FULL_HEAL_SPENT;
    skillState.sparkle = 0;
    end(t);
    return;
  }
  advanceWithImages(t, FULL_HEAL_STEPS, FULL_HEAL_IMAGES);
  if (t.index >= 8) stepSparkle(13);
  if (t.index == 9) playSe(SE_SPARKLE);
  if (t.index >= 19) {
    life = lifeMax;
    skillState.fullHealState = FULL_HEAL_SPENT;
    skillState.sparkle = 0;
    end(t);
  }
}

void stepHeal() {
  SkillTimeline& t = skillState.heal;
  if (!t.running) return;
  if (player.hit) {
    skillState.sparkle = 0;
    end(t);
    return;
  }
  advanceWithImages(t, HEAL_STEPS, HEAL_IMAGES);
  if (t.index >= 11) {
    playSe(SE_SPARKLE);
    stepSparkle(2);
  }
  if (t.index > 20) {
    // useSkill refuses at full life, but life can change during the animation, so the cap is
    // applied again.
    life = std::min(life + 1, lifeMax);
    skillState.sparkle = 0;
    end(t);
  }
}

void stepStealth() {
  SkillTimeline& t = skillState.stealth;
  if (!t.running) return;
  if (t.index < 8) {
    if (player.hit) {
      end(t);
      skillState.stealthActive = 0;
      return;
    }
    advanceByOne(t, STEALTH_STEPS);
    // From index 8 on, stealthTimer counts down and a hit no longer ends the skill here.
    if (t.index == 8) freePlayer();
    return;
  }
  blink(--skillState.stealthTimer);
  if (skillState.stealthTimer < 0) {
    t.running = 0;
    skillState.stealthActive = 0;
    skillState.effectBlinkOn = 1;
  }
}

// Code 1 or 2 leads up a floor, 3 or 4 down one: the mark left on the floor
// that way is taken back and the skill can be used again.
void stepMark() {
  SkillTimeline& t = skillState.mark;
  if (!t.running) return;
  if (t.index < 15 && !skillState.markPlaced) {
    if (player.hit) {
      // A hit skips to the waiting phase without placing a mark. The timeline stays running, so
      // useSkill refuses a new mark until the feet reach one of the cells tested below.
      t.index = 15;
      freePlayer();
      return;
    }
    advanceByOne(t, MARK_STEPS);
    if (t.index == 15) {
      playSe(SE_MARK);
      // The cell's former code is not kept; taking the mark back leaves TILE_CLEARED.
      feetCell().code = TILE_WALL_MARK;
      skillState.markPlaced = 1;
      freePlayer();
    }
    return;
  }
  const int32_t code = feetCell().code;
  int32_t other = -1;
  if (code == TILE_WAY_OUT || code == TILE_STAIRS_UP) other = expedition.currentFloor - 1;
  else if (code == TILE_STAIRS_DOWN || code == TILE_EVENT) other = expedition.currentFloor + 1;
  else return;
  // Running is cleared before the range check, so the skill becomes usable again even if there is
  // no such floor: the way out on floor 0 gives -1.
  t.running = 0;
  skillState.markPlaced = 0;
  if (other < 0 || other >= FLOOR_COUNT) return;
  for (auto& row : dungeonMap.floors[other])
    for (MapCell& cell : row)
      if (cell.code == TILE_WALL_MARK) {
        cell.code = TILE_CLEARED;
        return;
      }
}

void stepLight() {
  SkillTimeline& t = skillState.light;
  if (!t.running) return;
  if (t.index < 3) {
    if (player.hit) {
      end(t);
      return;
    }
    if (advance(t, LIGHT_STEPS) >= 0) t.image = std::min(t.index, 2);
    if (t.index == 3) {
      playSe(SE_FLASH);
      askWhiteFlash();
      freePlayer();
    }
    // The timeline keeps running while the light lasts, which makes useSkill refuse a second one.
    return;
  }
  const int32_t code = feetCell().code;
  // The way out ends the light only once the dungeon's event has been seen.
  if (code == TILE_STAIRS_UP || code == TILE_STAIRS_DOWN || code == TILE_EVENT || (code == TILE_WAY_OUT && dungeonEventSeen)) {
    endWhiteFlash();
    t.running = 0;
  }
}

void stepSpeedUp() {
  SkillTimeline& t = skillState.speedUp;
  if (!t.running) return;
  if (t.index <= 17) {
    if (player.hit) {
      restorePanelSpeed();
      end(t);
      return;
    }
    advanceByOne(t, SPEED_UP_STEPS);
    if (t.index == 18) {
      playSe(SE_SPEED_UP);
      freePlayer();
    }
    return;
  }
  // Written every frame, so the boost holds even if other code sets the speed in between.
  player.speed = SPEED_FAST;
  blink(--skillState.speedUpTimer);
  const int32_t code = feetCell().code;
  // A speed panel or launch pad ends the boost early, and restorePanelSpeed then applies the panel
  // state. Here 0 already ends the timer, so 480 means 480 frames.
  if (skillState.speedUpTimer <= 0 || onExit(code) || isSpeedPanel(code) || code == TILE_LAUNCH_PAD) {
    restorePanelSpeed();
    skillState.effectBlinkOn = 1;
    t.running = 0;
  }
}

static void endEscape() {
  skillState.spikeLift = 0;
  skillState.escapeAcceleration = 900.0;
  skillState.spikeLifted = 0;
  skillState.escapeActive = 0;
  end(skillState.escape);
}

void stepEscape() {
  SkillTimeline& t = skillState.escape;
  if (!t.running) return;
  if (t.index <= 10) {
    if (player.hit) {
      endEscape();
      return;
    }
    advanceWithImages(t, ESCAPE_STEPS, ESCAPE_IMAGES);
    if (t.index == 11) freePlayer();
    return;
  }
  if (dungeonEventSeen) {
    // The dungeon's secret has been read: there is no floating away now.
    playUiSound(seFailure);
    endEscape();
    return;
  }
  skillState.escapeAcceleration += 0.015;
  skillState.escapeVelocity += skillState.escapeAcceleration;
  // Velocity is the running sum of a growing acceleration, and the cast drops its fraction: 11
  // frames reach 0.99 and move nothing, the 12th reaches 1.17 and moves one pixel.
  player.y -= static_cast<int32_t>(skillState.escapeVelocity);
  playSe(SE_WARP);
  if (expedition.frameCount % 4 == 0) player.facing = (player.facing + 1) % 4;
  if (screenY(player.y) < -63) {
    // The skill is not ended here; pinning y keeps the growing velocity from carrying the player
    // further up while the exit request stands.
    player.y = camera.y - 63;
    expedition.floorExitRequested = 1;
  }
}

void stepTimeStop() {
  // timeStopped, not running, is the guard here, so whatever clears it must also see to the
  // timeline's running flag.
  if (!skillState.timeStopped) return;
  SkillTimeline& t = skillState.timeStop;
  if (t.index <= 20) {
    if (player.hit) {
      skillState.timeStopped = 0;
      end(t);
      return;
    }
    advanceByOne(t, TIME_STOP_STEPS);
    if (t.index >= 9) {
      if (advance(skillState.timeStopEffect, TIME_STOP_EFFECT_STEPS) >= 0)
        skillState.timeStopEffect.image = std::min(skillState.timeStopEffect.index, 8);
    }
    if (t.index == 11) playSe(SE_TIME_STOP);
    if (t.index == 21) freePlayer();
    return;
  }
  // Each stopped frame costs one coin. With 40 coins left the 40th frame brings the money to 0 and
  // ends the stop, even if the timer has more to run.
  expedition.expeditionMoney--;
  if (--skillState.timeStopTimer == 0) {
    skillState.timeStopTimer = 300;
    skillState.timeStopped = 0;
  }
  if (expedition.expeditionMoney < 1) {
    expedition.expeditionMoney = 0;
    skillState.timeStopped = 0;
  }
  if (onExit(feetCell().code)) skillState.timeStopped = 0;
  // The timer, the money and the exit test above all end the stop through this one line.
  if (!skillState.timeStopped) t.running = 0;
}

