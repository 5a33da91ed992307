// Jump pads, launch pads and holes; lamps and the light switch; switches and
// their doors; treasure chests. Each runs once per play frame from the tile
// rules, in this file's order.
#include "dungeon/tiles/gimmicks.h"

#include <algorithm>
#include <cstdint>

#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "platform/platform.h"
#include "save/save_data.h"
#include "ui/actions.h"

namespace {

constexpr int32_t LAMP_TICK = 10; // spike-A clock ticks per lamp tick
constexpr int32_t SWITCH_STEP = 4;

bool decideHeld() { return actionHeld(KEY_DECIDE) != 0; }

// The four cells around the player, looked up as the facing cell is for
// each direction.
bool nextTo(int32_t code) {
  // facingCell reads player.facing, so the field is borrowed for each direction in turn and must
  // be put back before returning, or the player would be left turned.
  const int32_t facing = player.facing;
  bool found = false;
  for (int32_t d = DIR_UP; d <= DIR_LEFT && !found; d++) {
    player.facing = d;
    found = facingCell().code == code;
  }
  player.facing = facing;
  return found;
}

bool facing(int32_t code) { return facingCell().code == code; }

// Returns the door's index into the doors arrays, or -1 for a cell that is no door. An inverted
// door shares its slot with the normal doors of the family and is passable while they are shut.
int32_t doorFamily(int32_t code, bool* inverted) {
  const TileKind& kind = tileKindOf(code);
  *inverted = kind.animation == ANIM_DOOR_OPEN;
  return kind.animation == ANIM_DOOR || *inverted ? tileSlotOf(code) : -1;
}

// Phases 0 and 2 are the resting states after opening and after closing; phase 1 is a running
// press, which is left alone here.
void startPress(SwitchRecord& r) {
  if (r.pressed == 1 && (r.phase == 0 || r.phase == 2)) {
    r.phase = 1;
    r.frame = 1;
  }
}

void pressSwitches() {
  SwitchRecord* table = dungeonMap.switchTable[expedition.currentFloor];
  const bool held = decideHeld();
  if (nextTo(TILE_SWITCH_SPECIAL)) {
    if (held && !doors.switchLatch[0]) {
      // The latch is taken before the facing test, so a player who holds decide and then turns to
      // the switch does not press it; the key must be let go first.
      doors.switchLatch[0] = 1;
      if (facing(TILE_SWITCH_SPECIAL)) {
        playSe(SE_SWITCH);
        table[0].pressed = 1;
        table[0].tick = 1;
      }
      startPress(table[0]);
    }
    if (!held) doors.switchLatch[0] = 0;
  }
  for (int32_t k = 1; k < SWITCH_COUNT; k++) {
    // Record 0 belongs to the special switch, so the numbered switches start at record 1 and their
    // codes run one behind.
    const int32_t code = TILE_SWITCH_FIRST + k - 1;
    if (!nextTo(code)) continue;
    if (held && !doors.switchLatch[k]) {
      doors.switchLatch[k] = 1;
      if (facing(code)) {
        table[k].pressed = 1;
        table[k].tick = 1;
        playSe(SE_SWITCH);
      }
      // Goes over all numbered records, but startPress passes over those that are not pressed.
      for (int32_t j = 1; j < SWITCH_COUNT; j++) startPress(table[j]);
    }
    if (!held) doors.switchLatch[k] = 0;
  }
}

void runSwitchRecords() {
  SwitchRecord* table = dungeonMap.switchTable[expedition.currentFloor];
  for (int32_t k = 0; k < SWITCH_COUNT; k++) {
    SwitchRecord& r = table[k];
    if (r.phase != 1 || r.pressed != 1) continue;
    // A press sets tick to 1 and is counted in the same frame, so tick runs 1, 2, 3, 4 and the
    // door flips on the fourth call. Pressing again before that sets tick back to 1 and puts the
    // flip off.
    if (r.tick % SWITCH_STEP == 0) {
      r.tick = 1;
      r.pressed = 0;
      if (doors.open[k] == 0) {
        doors.open[k] = 1;
        r.frame = 2;
        r.phase = 0;
      } else {
        doors.open[k] = 0;
        r.frame = 0;
        r.phase = 2;
      }
    }
    if (r.pressed == 1) r.tick++;
  }
}

// Passability follows the door state at once; the frames catch up after.
void applyDoorCells() {
  FloorGrid& grid = dungeonMap.floors[expedition.currentFloor];
  for (int32_t r = 0; r < MAP_SIZE; r++) {
    for (int32_t c = 0; c < MAP_SIZE; c++) {
      MapCell& cell = grid[r][c];
      bool inverted = false;
      const int32_t k = doorFamily(cell.code, &inverted);
      if (k < 0) continue;
      cell.walkable = inverted ? 1 - doors.open[k] : doors.open[k];
      // Set again every frame for each family with a door on this floor. A door that has settled
      // is stepped past its end and clamped back, so its frame does not change.
      doors.animating[k] = 1;
    }
  }
}

void animateDoors() {
  for (int32_t k = 0; k < SWITCH_COUNT; k++) {
    // Frames move on every second tick. An opening door goes from frame 0 to 3 in three steps
    // while the inverted frame falls from 3 to 0, so the two mirror each other.
    if (doors.animating[k] && doors.animTick[k] % 2 == 0) {
      if (doors.open[k] == 1) {
        doors.frame[k]++;
        doors.invFrame[k]--;
        if (doors.frame[k] >= 3) {
          doors.frame[k] = 3;
          doors.invFrame[k] = 0;
          doors.animating[k] = 0;
        }
      } else {
        doors.frame[k]--;
        doors.invFrame[k]++;
        if (doors.frame[k] <= 0) {
          doors.frame[k] = 0;
          doors.invFrame[k] = 3;
          doors.animating[k] = 0;
        }
      }
    }
    doors.animTick[k]++;
  }
}

// The jingle of a found treasure is heard alone; the music waits where it
// was and goes on when the jingle has ended (the dungeon loop lets it go).
void holdDungeonMusic() {
  // Panic is tested first, so it wins when both flags are set.
  if (musicFlags.panic) holdMusic(MUSIC_PANIC);
  else if (musicFlags.alternate) holdMusic(MUSIC_ALTERNATE);
  else holdMusic(dungeonMusic(expedition.dungeon));
}

} // namespace

void updateJumpTiles() {
  int32_t row = 0, column = 0;
  // This also fails when the current floor is out of range, so f can index the floor tables below.
  if (!feetGridPos(&row, &column)) return;
  const int32_t f = expedition.currentFloor;
  const int32_t code = cellAtGrid(row, column).code;
  // Pads and holes with nowhere to go are plain floor.
  if (code == TILE_LAUNCH_PAD) {
    // The count is capped at the table's size and the draw is clamped to it: with three landing
    // points, r is 0, 1 or 2.
    const int32_t count = std::min(dungeonMap.landingCount[f], MAX_LANDING_POINTS);
    if (count <= 0) return;
    const int32_t r = std::clamp(randomUpTo(count - 1), 0, count - 1);
    player.floorEvent = EVENT_JUMP;
    player.jumpPhase = JUMP_STARTING;
    player.jumpTargetX = dungeonMap.landingPoints[f][r].x;
    player.jumpTargetY = dungeonMap.landingPoints[f][r].y;
    player.jumpPadColumn = column;
    player.jumpPadRow = row;
  } else if (isJumpPad(code)) {
    // The pad's code picks the marker with the same slot on the same floor.
    const int32_t slot = code - TILE_JUMP_PAD_FIRST;
    if (!dungeonMap.markerPlaced[f][slot]) return;
    player.jumpTargetX = dungeonMap.markers[f][slot].x;
    player.jumpTargetY = dungeonMap.markers[f][slot].y;
    player.floorEvent = EVENT_JUMP;
    player.jumpPhase = JUMP_STARTING;
    player.jumpPadColumn = column;
    player.jumpPadRow = row;
  } else if (code == TILE_HOLE) {
    // The floor number is tested first, so the landing count is not read past the last floor.
    if (f + 1 >= FLOOR_COUNT || dungeonMap.landingCount[f + 1] <= 0) return;
    player.jumpPhase = JUMP_STARTING;
    player.floorEvent = EVENT_FALL;
  }
}

void updateLamps() {
  const bool held = decideHeld();
  if (nextTo(TILE_LAMP) && held && !lamp.latch) {
    lamp.latch = 1;
    if (facing(TILE_LAMP)) {
      playSe(SE_SWITCH);
      lightLamp();
    }
  }
  if (!held) lamp.latch = 0;
  // The lamp burns on the spike clock, so it stands still while time does.
  if (lamp.lit && !skillState.timeStopped && hazardClocks.clockA % LAMP_TICK == 0 && !skillState.escapeActive)
    lamp.timer = std::min(lamp.timer + 1, LAMP_OUT);
  // lit is worked out from the timer every frame, so changing lit alone does not last beyond this
  // line; the timer decides.
  lamp.lit = lamp.timer < LAMP_OUT ? 1 : 0;
  if (probeCell(PROBE_FEET).code == TILE_LIGHT_SWITCH) {
    // Flips once on stepping onto the switch; standing still does nothing more until the feet have
    // left the tile and come back.
    if (!lightSwitch.latch) {
      playSe(SE_SWITCH);
      lightSwitch.on = 1 - lightSwitch.on;
      lightSwitch.latch = 1;
    }
  } else {
    lightSwitch.latch = 0;
  }
}

// The order matters: a press is counted in its own frame, a flipped door changes its cells in the
// same frame, and applyDoorCells marks the families that animateDoors then moves.
void updateSwitches() {
  pressSwitches();
  runSwitchRecords();
  applyDoorCells();
  animateDoors();
}

// Chest n holds treasure n.
static_assert(CHEST_CODES == TREASURE_KINDS);

void updateChests() {
  const int32_t d = std::clamp(expedition.dungeon, 0, DUNGEON_COUNT - 1);
  for (int32_t n = 0; n < CHEST_CODES; n++) {
    const int32_t code = TILE_CHEST_FIRST + n;
    if (!nextTo(code)) continue;
    if (!decideHeld()) {
      // One latch serves all chests, and it is released here, next to a chest with decide up.
      treasureWindow.chestLatch = 0;
      continue;
    }
    if (treasureWindow.chestLatch) continue;
    treasureWindow.chestLatch = 1;
    // The found flag goes by treasure number alone, so a second chest with the same code gives
    // nothing. The latch is already taken, so turning to a chest with decide held does not open
    // it.
    if (saveData.treasureFound[n] || !facing(code)) continue;
    saveData.treasureFound[n] = 1;
    playSe(SE_CHEST);
    playSe(SE_TREASURE);
    saveData.treasuresTaken[d]++;
    treasureWindow.index = n;
    // While the window is open, the dungeon gauge does not rise.
    treasureWindow.open = 1;
    player.floorEvent = EVENT_TREASURE;
    holdDungeonMusic();
  }
}
