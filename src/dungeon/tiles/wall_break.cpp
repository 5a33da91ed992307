// The wall-breaking ability of passive skill 28: decide breaks the faced wall
// of the kinds it knows, and the wall crumbles away.
#include "dungeon/tiles/wall_break.h"

#include "audio/sound_bank.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/records/tile_state.h"
#include "ui/actions.h"
#include "dungeon/floor/tile_kinds.h"

void updateWallBreakAbility() {
  if (passive.breakAbility && actionHeld(KEY_DECIDE) && !wallBreak.active) {
    wallBreak.image = wallBreak.tick = wallBreak.frame = 0;
    MapCell& cell = facingCell();
    if (breaksBy(cell.code, BREAKS_BY_PASSIVE)) {
      wallBreak.kind = tileKindOf(cell.code).crumble;
      restartSe(SE_BREAK);
      wallBreak.active = 1;
      cell.code = TILE_CLEARED;
      cell.walkable = 1;
    }
  } else if (wallBreak.active) {
    if (++wallBreak.tick > 2) {
      wallBreak.frame++;
      wallBreak.image = wallBreak.frame + wallBreak.kind * 4;
      wallBreak.tick = 0;
    }
    if (wallBreak.frame > 3) wallBreak.active = 0;
  }
}
