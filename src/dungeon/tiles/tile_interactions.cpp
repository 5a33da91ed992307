// The per-frame tile rules, in their fixed order. Cells are looked up anew in
// every step, because earlier steps may move the player or change cells.
#include "dungeon/tiles/tile_interactions.h"

#include "common/game_state.h"
#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/gimmicks.h"
#include "dungeon/tiles/hazards.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "dungeon/tiles/wall_break.h"
#include "ui/actions.h"
#include "save/save_data.h"
#include "script/conversation.h"

namespace {

bool decideHeld() { return actionHeld(KEY_DECIDE) != 0; }

// The pushes of the blocked-cell correction; `from` is the top-left corner of
// the blocked cell.
void pushDown(MapPoint from) { player.y = from.y + 10; }
// The offset is measured from the cell, not from the player, so the result is the same however
// deep the overlap was: a corner at y = 200 puts player.y at 154.
void pushUp(MapPoint from) { player.y = from.y - 46; }
void pushRight(MapPoint from) { player.x = from.x + 20; }
void pushLeft(MapPoint from) { player.x = from.x - 25; }

// Probes the live position, so after a push the same call can give a different answer.
bool blocked(Probe p) { return probeCell(p).walkable == 0; }
bool walkableAt(int32_t dx, int32_t dy) { return cellAt(player.x + dx, player.y + dy).walkable != 0; }

// Pushes the player back out of blocked cells: walking never tests walls.
void correctBlockedCells() {
  // While the escape skill holds the player lifted over spikes, player.y has been raised on
  // purpose, and a correction here would undo or distort that lift.
  if ((!blocked(PROBE_UPPER_LEFT) && !blocked(PROBE_UPPER_RIGHT) && !blocked(PROBE_LOWER_LEFT) &&
       !blocked(PROBE_LOWER_RIGHT)) ||
      skillState.spikeLifted)
    return;
  const int32_t f = player.facing;
  // True when corner p is blocked and the other three are free. It probes again on each call, so
  // the four cases below see the pushes made before them.
  auto only = [](Probe p) {
    for (Probe q : {PROBE_UPPER_LEFT, PROBE_UPPER_RIGHT, PROBE_LOWER_LEFT, PROBE_LOWER_RIGHT})
      if (blocked(q) != (q == p)) return false;
    return true;
  };
  // Each corner is taken before the first push moves the player.
  if (only(PROBE_UPPER_LEFT) && walkableAt(12, 36)) {
    const MapPoint c = probeCorner(PROBE_UPPER_LEFT);
    // Facing towards the blocked corner pushes out on both axes; facing away from it pushes just
    // along the facing direction. With the corner at (100, 200), facing up or left gives x = 120
    // and y = 210, while facing right changes x alone. The other three corners follow the same
    // pattern.
    if (f == DIR_UP || f == DIR_LEFT) pushDown(c), pushRight(c);
    else if (f == DIR_RIGHT) pushRight(c);
    else pushDown(c);
  }
  if (only(PROBE_LOWER_LEFT) && walkableAt(12, 37)) {
    const MapPoint c = probeCorner(PROBE_LOWER_LEFT);
    if (f == DIR_UP) pushUp(c);
    else if (f == DIR_RIGHT) pushRight(c);
    else pushUp(c), pushRight(c);
  }
  if (only(PROBE_UPPER_RIGHT) && walkableAt(24, 36)) {
    const MapPoint c = probeCorner(PROBE_UPPER_RIGHT);
    if (f == DIR_UP || f == DIR_RIGHT) pushDown(c), pushLeft(c);
    else if (f == DIR_DOWN) pushDown(c);
    else pushLeft(c);
  }
  if (only(PROBE_LOWER_RIGHT) && walkableAt(24, 37)) {
    const MapPoint c = probeCorner(PROBE_LOWER_RIGHT);
    if (f == DIR_UP) pushUp(c);
    else if (f == DIR_RIGHT || f == DIR_DOWN) pushUp(c), pushLeft(c);
    else pushLeft(c);
  }
  // Second pass for what is still blocked, such as both upper corners when walking up into a wall,
  // where `only` fails. It pushes along the axis of the facing, so sliding along the wall is kept.
  // Each corner is probed again, so a push that already freed it is not repeated.
  const bool vertical = f == DIR_UP || f == DIR_DOWN;
  if (blocked(PROBE_UPPER_LEFT)) {
    const MapPoint c = probeCorner(PROBE_UPPER_LEFT);
    vertical ? pushDown(c) : pushRight(c);
  }
  if (blocked(PROBE_LOWER_LEFT)) {
    const MapPoint c = probeCorner(PROBE_LOWER_LEFT);
    vertical ? pushUp(c) : pushRight(c);
  }
  if (blocked(PROBE_UPPER_RIGHT)) {
    const MapPoint c = probeCorner(PROBE_UPPER_RIGHT);
    vertical ? pushDown(c) : pushLeft(c);
  }
  if (blocked(PROBE_LOWER_RIGHT)) {
    const MapPoint c = probeCorner(PROBE_LOWER_RIGHT);
    vertical ? pushUp(c) : pushLeft(c);
  }
}

void playFootsteps() {
  // Asked for on each frame of movement over the cell, not just on entering it.
  if (probeCell(PROBE_FEET).code == TILE_FOOTSTEP && player.moving) playSe(SE_FOOTSTEP);
}

void showTelop(int32_t n) {
  // The number is stored before the script is loaded and played. If loading fails, nothing is
  // shown but the number stays changed.
  telopNumber = n;
  if (loadScript(SCRIPT_TELOP)) playBlock(1);
}

// Inscriptions play modally on decide; there is no latch, so one plays again
// if decide is still held when it closes.
void readInscriptions() {
  const int32_t code = facingCell().code;
  if (decideHeld() && isInscription(code)) showTelop(tileSlotOf(code));
}

void takeCoins() {
  MapCell& c = probeCell(PROBE_FEET);
  // Zero means the cell holds no coin. With the money bonus the sum is cut to a whole number: 10
  // held and a coin worth 5 gives 17, not 17.5.
  const int32_t worth = coinWorth(c.code);
  if (worth == 0) return;
  if (passive.moneyBonus)
    expedition.expeditionMoney = static_cast<int32_t>(expedition.expeditionMoney + 1.5 * worth);
  else expedition.expeditionMoney += worth;
  restartSe(SE_COIN);
  // Written through the reference into the map itself, so the coin pays once instead of on each
  // frame the player stands there.
  c.code = TILE_CLEARED;
}

void crossSpeedPanels() {
  // An exhausted gauge overrides the panels; takeStairs likewise leaves the speed alone in that
  // state.
  if (dungeonGauge.exhausted) return;
  const int32_t code = probeCell(PROBE_FEET).code;
  // speedPanelState remembers the last panel that took effect, so standing on a panel, or crossing
  // another of the same kind, neither repeats the sound nor sets the speed again.
  if (code == TILE_SPEED_SLOW && player.speedPanelState != TILE_SPEED_SLOW) {
    player.speedPanelState = TILE_SPEED_SLOW;
    playSe(SE_SPEED_DOWN);
    player.speed = SPEED_SLOW;
  } else if (code == TILE_SPEED_FAST && player.speedPanelState != TILE_SPEED_FAST) {
    player.speed = SPEED_FAST;
    player.speedPanelState = TILE_SPEED_FAST;
    playSe(SE_SPEED_UP);
  } else if (code == TILE_SPEED_NORMAL && player.speedPanelState != TILE_SPEED_NORMAL) {
    // The sound depends on the speed being left, so both tests must come before the state is
    // overwritten.
    if (player.speedPanelState == TILE_SPEED_FAST) playSe(SE_SPEED_DOWN);
    if (player.speedPanelState == TILE_SPEED_SLOW) playSe(SE_SPEED_UP);
    player.speedPanelState = TILE_SPEED_NORMAL;
    player.speed = SPEED_NORMAL;
  }
}

// Each kind of stairs waits for its own latch: arriving on the up stairs of a
// floor must not take them back up.
void takeStairs(int32_t kind, int se) {
  const uint8_t latch = kind == EXIT_DOWN ? exitLatches.downStairs : exitLatches.upStairs;
  if (!latch) {
    expedition.floorExitRequested = 1;
    expedition.floorExitKind = kind;
    // Both latches are set whichever stairs were taken, since the player may arrive on either
    // kind. useExits clears each one once no corner touches its stairs.
    exitLatches.downStairs = 1;
    exitLatches.upStairs = 1;
    skillState.effectBlinkOn = 1;
    if (!dungeonGauge.exhausted) {
      player.speedPanelState = TILE_SPEED_NORMAL;
      player.speed = SPEED_NORMAL;
    }
    lamp.lit = 0;
    playSe(se);
  }
}

void showTablet(int32_t dungeon) {
  lithographNumber = dungeon;
  if (loadScript(SCRIPT_LITHOGRAPH)) playBlock(1);
}

// Stairs, the event tile and the way out.
void useExits(int32_t dungeon) {
  // The corner codes are read once, so the latch resets and the branches below judge the same
  // position. The event tile is tested at the feet instead.
  const int32_t codes[4] = {probeCell(PROBE_UPPER_RIGHT).code, probeCell(PROBE_UPPER_LEFT).code,
                            probeCell(PROBE_LOWER_RIGHT).code, probeCell(PROBE_LOWER_LEFT).code};
  auto any = [&codes](int32_t code) { return codes[0] == code || codes[1] == code || codes[2] == code || codes[3] == code; };
  if (!any(TILE_STAIRS_DOWN)) exitLatches.downStairs = 0;
  if (!any(TILE_STAIRS_UP)) exitLatches.upStairs = 0;
  if (!any(TILE_WAY_OUT)) {
    // Off the way out, its latch opens and the too-early notice may come again.
    exitLatches.wayOut = 0;
    exitLatches.noticeArmed = 1;
    expedition.leftStartCell = 1;
  }
  // Stairs past the first or last floor lead nowhere and do nothing.
  const bool downLeads = expedition.currentFloor < FLOOR_COUNT - 1;
  // A false value lets the chain below go on to the event tile and the way out.
  const bool upLeads = expedition.currentFloor > 0;
  if (any(TILE_STAIRS_DOWN) && downLeads) {
    takeStairs(EXIT_DOWN, SE_STAIRS_DOWN);
    // These resets run on each frame a corner touches the stairs, even when the latch keeps
    // takeStairs from acting.
    skillState.bombActive = 0;
    skillState.skillPose = 0;
    skillState.skillInUse = 0;
  } else if (any(TILE_STAIRS_UP) && upLeads) {
    takeStairs(EXIT_UP, SE_STAIRS_UP);
    skillState.bombActive = 0;
    skillState.skillPose = 0;
    skillState.skillInUse = 0;
  } else if (probeCell(PROBE_FEET).code == TILE_EVENT) {
    if (!dungeonEventSeen) {
      // The panic flag keeps the music from being stopped a second time.
      if (dungeon == LAST_DUNGEON && !musicFlags.panic) {
        stopMusic(musicFlags.alternate ? MUSIC_ALTERNATE : MUSIC_LAST_DUNGEON);
        musicFlags.panic = 1;
      }
      showTablet(dungeon);
      playUiSound(seDecide);
      if (dungeon == LAST_DUNGEON) musicFlags.finalEscape = 1;
    }
    // From here on wayOutOpen is true, and the way out clears the dungeon instead of just ending
    // the run.
    dungeonEventSeen = 1;
  } else if (any(TILE_WAY_OUT)) {
    if (dungeonEventSeen) {
      saveData.dungeonCleared[dungeon] = 1;
      expedition.floorExitKind = EXIT_WAY_OUT;
      // The last dungeon raises endingRequested in place of floorExitRequested.
      if (dungeon == LAST_DUNGEON) {
        endingRequested = 1;
        expedition.finalExitTaken = 1;
        expedition.floorExitKind = EXIT_FINALE;
      } else {
        expedition.floorExitRequested = 1;
      }
      exitLatches.clearTutorialPending = 1;
    } else if (wayOutOpen()) {
      // startOnWayOut sets this latch, so a player who begins on the cell must step off and return
      // before leaving.
      if (!exitLatches.wayOut) {
        expedition.floorExitRequested = 1;
        exitLatches.wayOut = 1;
        expedition.floorExitKind = EXIT_WAY_OUT;
      }
    } else {
      exitLatches.wayOut = 1;
      exitLatches.noticePending = 1;
    }
  } else {
    exitLatches.noticePending = 0;
  }
}

// Runs at the end of the frame, after stepSpikes. A clock that was reset to 0 thus reads 1 at the
// next test; left at 0 it would divide evenly by every divisor and fire the following rule at
// once.
void advanceClocks() {
  if (skillState.timeStopped) return;
  hazardClocks.clockA++;
  hazardClocks.clockB++;
  hazardClocks.clockC++;
}

} // namespace

// The bound is strict: a deepest floor of 3 keeps the way out shut, 4 opens it.
bool wayOutOpen() { return dungeonEventSeen || expedition.deepestFloorThisRun > 3; }

void updateTileInteractions(int32_t dungeon) {
  // Stopped time freezes the spikes and the gears where they stand.
  if (!skillState.timeStopped) updateSpikeClocks();
  // Comes before the steps that probe cells, so they judge the place the player is pushed to and
  // not the wall cell walked into.
  correctBlockedCells();
  playFootsteps();
  updateWallBreakAbility();
  readInscriptions();
  takeCoins();
  updateTrapFloors();
  updateEarlyWallRules();
  crossSpeedPanels();
  updateJumpTiles();
  updateLamps();
  updateSwitches();
  updateChests();
  updateLateWallRules();
  useExits(dungeon);
  advanceClocks();
}

void startOnWayOut() {
  exitLatches.noticeArmed = 0;
  exitLatches.clearTutorialPending = 0;
  // Cleared by useExits on the first frame that no corner touches the way out, which also arms the
  // notice.
  exitLatches.wayOut = 1;
}

void disarmExitNotice() { exitLatches.noticeArmed = 0; }

// Reading clears the flag, so a second call returns false until another dungeon is cleared.
bool takeClearTutorial() {
  if (!exitLatches.clearTutorialPending) return false;
  exitLatches.clearTutorialPending = 0;
  return true;
}
