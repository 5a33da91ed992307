// What the loader stores for each value of either layer.
#include "dungeon/floor/map_files.h"

#include "dungeon/floor/dungeon_map.h"

namespace {

// The end is exclusive: with first 50 and count 10, 50 to 59 match and 60 does not.
bool within(int32_t v, int32_t first, int32_t count) { return v >= first && v < first + count; }

// The closing 1 marks the value as known; storeFront reports values that lack it.
FrontCode listed(int32_t code, int32_t walkable) { return FrontCode{code, walkable, 1}; }

} // namespace

// One fewer than SWITCH_COUNT, since one of the entries belongs to the special switch, which is
// tested by its own code.
bool isSwitchCode(int32_t code) { return within(code, TILE_SWITCH_FIRST, SWITCH_COUNT - 1); }
bool isAnySwitch(int32_t code) { return code == TILE_SWITCH_SPECIAL || isSwitchCode(code); }

// Entry 0 belongs to the special switch, entry k to the switch 29 + k.
int32_t switchSlotOf(int32_t code) {
  if (code == TILE_SWITCH_SPECIAL)
    return 0;
  // TILE_SWITCH_FIRST gives 1, leaving 0 free. The result is -1 for any other code, so test it
  // before using it as an index.
  return isSwitchCode(code) ? code - TILE_SWITCH_FIRST + 1 : -1;
}

bool isDoorClosed(int32_t code) { return within(code, TILE_DOOR_CLOSED_FIRST, 10); }
bool isDoorOpen(int32_t code) { return within(code, TILE_DOOR_OPEN_FIRST, 10); }
bool isJumpPad(int32_t code) { return within(code, TILE_JUMP_PAD_FIRST, MARKER_COUNT); }
// Both sorts of pad go into one table and therefore share its capacity.
bool usesJumpPadTable(int32_t code) { return isJumpPad(code) || code == TILE_LAUNCH_PAD; }
bool isCatapult(int32_t code) { return within(code, TILE_CATAPULT_FIRST, CATAPULT_DIRECTIONS); }
bool isSpeedPanel(int32_t code) { return within(code, TILE_SPEED_FIRST, 3); }
// Rests on coinWorth alone, so a coin added there is recognised here as well.
bool isCoinCode(int32_t code) { return coinWorth(code) > 0; }

int32_t coinWorth(int32_t code) {
  switch (code) {
  case TILE_COIN_5: return 5;
  case TILE_COIN_10: return 10;
  case TILE_COIN_50: return 50;
  case TILE_COIN_100: return 100;
  case TILE_COIN_500: return 500;
  default: return 0;
  }
}

bool isChestCode(int32_t code) { return within(code, TILE_CHEST_FIRST, CHEST_CODES); }
bool isMarker(int32_t code) { return within(code, TILE_MARKER_FIRST, MARKER_COUNT); }
bool isWatcher(int32_t code) { return within(code, TILE_WATCHER_FIRST, WATCHER_KINDS); }
bool isWalker(int32_t code) { return within(code, TILE_WALKER_FIRST, WALKER_KINDS); }

bool isGear(int32_t code) {
  return code == TILE_GEAR_0 || code == TILE_GEAR_1 || code == TILE_GEAR_2 || code == TILE_GEAR_3;
}

bool isInscription(int32_t code) {
  return code == TILE_INSCRIPTION || (code >= TILE_INSCRIPTION_FIRST && code <= TILE_INSCRIPTION_LAST);
}

bool isPassageOrEvent(int32_t code) { return code >= TILE_WAY_OUT && code <= TILE_EVENT; }

// Wall sets: 10-17 and 160-197 share one layout; the even pieces 2, 4, 6 can be
// walked on, the others block.
bool isWallSetPiece(int32_t code) { return wallSetOf(code) >= 0; }

int32_t wallSetOf(int32_t code) {
  // The last digit is the piece and the digits before it choose the set. 175 has piece 5 and tens
  // 17, so set 17 - 16 + 1 = 2; 168 fails because its last digit is above 7. The lower bound also
  // keeps out negative values, whose remainder would pass the digit test.
  if (code < TILE_WALL_SET_0 || code % 10 > 7)
    return -1;
  const int32_t tens = code / 10;
  if (tens == TILE_WALL_SET_0 / 10)
    return 0;
  if (tens >= TILE_WALL_SET_1 / 10 && tens < TILE_WALL_SET_1 / 10 + 4)
    return tens - TILE_WALL_SET_1 / 10 + 1;
  return -1;
}

int32_t wallPieceOf(int32_t code) { return isWallSetPiece(code) ? code % 10 : -1; }

bool isLastDungeonSolid(int32_t code) {
  return code == TILE_LAST_TOP || code == TILE_LAST_FACE || code == TILE_LAST_CRACKED_FACE || code == TILE_LAST_PILLAR;
}

// Turns a file value into the stored code and its walkability. Tests run from top to bottom and
// the first match decides, so order matters wherever ranges overlap.
FrontCode frontCodeOf(int32_t v) {
  if (v >= TILE_FLOOR && v <= TILE_FOOTSTEP)
    return listed(v, 1);
  if (isWallSetPiece(v)) {
    int32_t unit = v % 10;
    return listed(v, (unit == 2 || unit == 4 || unit == 6) ? 1 : 0);
  }
  if (v >= TILE_REST_GAUGE_2 && v <= TILE_INSCRIPTION)
    return listed(v, 0);
  if (isSwitchCode(v))
    return listed(v, 0);
  if (isWatcher(v) || v == TILE_SPIKES_B)
    return listed(v, 1);
  // One unbroken range from the first jump pad to the last walker: any value in between is known
  // and walkable.
  if (v >= TILE_JUMP_PAD_FIRST && v <= TILE_WALKER_FIRST + WALKER_KINDS - 1)
    return listed(v, 1);
  // Only the cell's code changes. storeFront chooses the gear kind from the raw value, so this
  // gear is still recorded under kind 2.
  if (v == TILE_GEAR_2)
    return listed(TILE_GEAR_3, 1); // the vertical slow gear's cell reads as 69
  if (v == TILE_GEAR_3)
    return listed(v, 1);
  if (v >= TILE_SPEED_FIRST && v <= TILE_LIGHT_SWITCH)
    return listed(v, 1);
  if (v == TILE_SWITCH_SPECIAL)
    return listed(v, 0);
  if (isCoinCode(v) || isCatapult(v))
    return listed(v, 1);
  if (v == TILE_LAMP || v == TILE_HOOK_POST)
    return listed(v, 0);
  if (v == TILE_SLIDE_STRAIGHT || v == TILE_SLIDE_STEERABLE)
    return listed(v, 1);
  // The upper bound is exclusive because the open doors begin there, and those can be walked on.
  if (v >= TILE_INSCRIPTION_FIRST && v < TILE_DOOR_OPEN_FIRST)
    return listed(v, 0);
  if (isDoorOpen(v) || isMarker(v))
    return listed(v, 1);
  if (isChestCode(v))
    return listed(v, 0);
  if (isLastDungeonSolid(v) || v == TILE_SPECIAL_DOOR)
    return listed(v, 0);
  if (v == TILE_CLEARED || v == TILE_LAST_ARCH)
    return listed(v, 1);
  // A stray value becomes walkable ground and loading goes on; the 0 makes storeFront report it.
  return FrontCode{TILE_UNKNOWN, 1, 0};
}

int32_t backCodeOf(int32_t v) {
  // Tens 0 to 4 combined with a last digit 0 to 7: 37 passes, 38 does not.
  if (v >= 0 && v <= 47 && v % 10 <= 7)
    return v;
  if (v == BACK_SLIDE_STRAIGHT || v == BACK_SLIDE_STEERABLE)
    return v;
  return BACK_UNKNOWN;
}
