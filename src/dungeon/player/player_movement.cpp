/*
 * Turns the held direction keys and the floor under the player into facing, steps, camera
 * scrolling and the walking picture. movePlayer reads the keys, steps, and then lets scrollView
 * move the view, which relies on the facing and speed of that same step. The slide state it obeys
 * comes from updateSlideFloor, and updatePlayerPose turns the resulting facing and moving flag
 * into a picture. Placement on arrival needs the current floor and the exit kind to be set
 * beforehand.
 */
#include "dungeon/player/player_movement.h"

#include <cstdint>

#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/records/player_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/records/switch_state.h"
#include "platform/platform.h"

namespace {

// Direction key bits of InputBits, in Direction order.
constexpr int32_t DIRECTION_BITS[4] = {INPUT_UP, INPUT_RIGHT, INPUT_DOWN, INPUT_LEFT};

bool held(int direction) { return (inputBits & DIRECTION_BITS[direction]) != 0; }

// A newly pressed direction takes over at once; when all but one are
// released, the remaining one takes over again. Checked up, down, right, left.
void readDirectionKeys() {
  static const int ORDER[4] = {DIR_UP, DIR_DOWN, DIR_RIGHT, DIR_LEFT};
  for (int d : ORDER) {
    // Releasing a key clears its latch, so the next press counts as new again.
    if (!held(d)) {
      player.directionLatch[d] = 0;
      continue;
    }
    bool othersReleased = true;
    for (int o = 0; o < 4; o++)
      if (o != d && held(o)) othersReleased = false;
    // Holding up and then pressing right turns the player right, as right's latch is still clear.
    // Up stays latched and is ignored until right is released, when it is the only key left. Of
    // two keys pressed in the same frame, the later in ORDER wins.
    if (!player.directionLatch[d] || othersReleased) {
      player.directionLatch[d] = 1;
      player.facing = d;
      player.moving = 1;
    }
  }
}

// The cell next to the one under (px, py), dr rows and dc columns away.
MapCell& besideCellAt(int32_t px, int32_t py, int32_t dr, int32_t dc) {
  int32_t r, c;
  // A point off the grid is passed on as cell -1, -1, and r + dr can also leave the map, so
  // cellAtGrid has to cope with indices outside it.
  if (!gridPosAt(px, py, &r, &c)) return cellAtGrid(-1, -1);
  return cellAtGrid(r + dr, c + dc);
}

// On ice the keys count only once the way ahead is blocked.
bool aheadFree() {
  // The probes start at the trailing edge of the feet: the lower one going up, the upper one going
  // down. The way therefore counts as blocked only when the player has slid wholly into the last
  // free cell, not when the front first touches it. Both probes must find a walkable neighbour.
  const int32_t x = player.x, y = player.y;
  switch (player.facing) {
  case DIR_UP:
    return besideCellAt(x + 12, y + 45, -1, 0).walkable && besideCellAt(x + 24, y + 45, -1, 0).walkable;
  case DIR_DOWN:
    return besideCellAt(x + 12, y + 22, 1, 0).walkable && besideCellAt(x + 24, y + 22, 1, 0).walkable;
  case DIR_LEFT:
    return besideCellAt(x + 24, y + 36, 0, -1).walkable && besideCellAt(x + 24, y + 37, 0, -1).walkable;
  default:
    return besideCellAt(x + 12, y + 36, 0, 1).walkable && besideCellAt(x + 12, y + 37, 0, 1).walkable;
  }
}

// One step of `speed` in the facing direction, truncated toward zero.
void stepForward() {
  switch (player.facing) {
  case DIR_UP: player.y = truncatedStepY(player.y, -player.speed); break;
  case DIR_RIGHT: player.x = truncatedStepX(player.x, player.speed); break;
  case DIR_DOWN: player.y = truncatedStepY(player.y, player.speed); break;
  default: player.x = truncatedStepX(player.x, -player.speed); break;
  }
}

bool onSlide() {
  int32_t s = player.slideFloor;
  return s == TILE_SLIDE_STRAIGHT || s == TILE_SLIDE_STEERABLE || s == BACK_SLIDE_STRAIGHT || s == BACK_SLIDE_STEERABLE;
}

} // namespace

// The mask wraps any value into the table: 5 gives right, -1 gives left.
int32_t directionKey(int32_t direction) { return DIRECTION_BITS[direction & 3]; }

void resetPlayer() {
  player.speed = SPEED_NORMAL;
  expedition.gameOverTimer = 1;
  clearTreasureShown();
  player.walkFrame = 2;
  // Set along with the speed, because movePlayer times the walking pictures by this state and not
  // by the speed itself.
  player.speedPanelState = TILE_SPEED_NORMAL;
  player.facing = DIR_DOWN;
  player.moving = 0;
  player.hitEffect = 0;
  player.hitEffectFrame = 0;
  placePlayerAtArrival();
}

// Going down arrives at the floor's entry point, going up at its return point; any other exit kind
// leaves the position alone. The points are at foot level while player.y is the top of the box,
// hence the offset. The treasure window closes even if the floor number is out of range.
void placePlayerAtArrival() {
  closeTreasureWindow();
  const int f = expedition.currentFloor;
  if (f < 0 || f >= FLOOR_COUNT) return;
  if (expedition.floorExitKind == EXIT_DOWN) {
    player.x = dungeonMap.entryPoint[f].x;
    player.y = dungeonMap.entryPoint[f].y - STAND_OFFSET_Y;
  } else if (expedition.floorExitKind == EXIT_UP) {
    player.x = dungeonMap.returnPoint[f].x;
    player.y = dungeonMap.returnPoint[f].y - STAND_OFFSET_Y;
  }
}

void movePlayer() {
  const bool ice = player.slideFloor == TILE_SLIDE_STRAIGHT || player.slideFloor == BACK_SLIDE_STRAIGHT;
  if (ice) {
    // On a straight slide the keys are ignored while the way is free. A steerable slide takes the
    // other branch and reads them every frame, unless a catapult flight is on.
    if (!aheadFree()) readDirectionKeys();
  } else if (!catapultFlying()) {
    readDirectionKeys();
  }
  // A slide moves the player without any key held, and returning here leaves the moving flag and
  // walking picture untouched by the code below.
  if (onSlide()) {
    stepForward();
    scrollView();
    return;
  }
  if ((inputBits & (INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT)) == 0) {
    player.moving = 0;
  } else if (player.moving == 1) {
    // Facing can belong to a released key: with up, right and down held and down let go, neither
    // remaining key is new or alone, so the player waits.
    if (held(player.facing)) stepForward();
    // Number of ticks per walking picture, so the legs go faster on a fast panel and slower on a
    // slow one.
    int period = player.speedPanelState == TILE_SPEED_FAST ? 5 : player.speedPanelState == TILE_SPEED_SLOW ? 15 : 10;
    if (player.walkTick % period == 0) player.walkFrame++;
    scrollView();
  }
}

void scrollView() {
  const double s = player.speed;
  const int32_t d = static_cast<int32_t>(s);
  // In the scroll band the view moves by d and the player keeps its place
  // on the screen, stepped back by s.
  switch (player.facing) {
  case DIR_UP:
    // The view scrolls only while the map's top row is still more than 16 pixels above the screen.
    // After that the player walks on towards the edge and is stopped there instead.
    if (screenY(cellTop(0)) < -16) {
      if (screenY(player.y) <= 144) {
        // Has to be worked out before moveCamera, since the screen position depends on the camera.
        // At speed 4 and screen y 140, the view moves up 4 and the player is put back at 144.
        const int32_t y = static_cast<int32_t>(screenY(player.y) + s);
        moveCamera(0, -d);
        player.y = camera.y + y;
      }
    } else if (screenY(player.y) < -16) {
      player.y = camera.y - 16;
    }
    break;
  case DIR_RIGHT:
    if (screenX(cellLeft(MAP_SIZE - 1)) > SCREEN_W) {
      if (screenX(player.x) >= 430) {
        const int32_t x = static_cast<int32_t>(screenX(player.x) - s);
        moveCamera(d, 0);
        player.x = camera.x + x;
      }
    } else if (screenX(player.x) > 604) {
      // The box is 36 wide, so its right side ends at 604 + 36 = 640.
      player.x = camera.x + 604;
    }
    break;
  case DIR_DOWN:
    if (screenY(cellTop(MAP_SIZE - 1)) > SCREEN_H) {
      if (screenY(player.y) >= 288) {
        const int32_t y = static_cast<int32_t>(screenY(player.y) - s);
        moveCamera(0, d);
        player.y = camera.y + y;
      }
    } else if (screenY(player.y) > 448) {
      player.y = camera.y + 448;
    }
    break;
  default:
    if (screenX(cellLeft(0)) < 0) {
      if (screenX(player.x) <= 210) {
        const int32_t x = static_cast<int32_t>(screenX(player.x) + s);
        moveCamera(-d, 0);
        player.x = camera.x + x;
      }
    } else if (screenX(player.x) < 0) {
      player.x = camera.x;
    }
    break;
  }
}

void updateSlideFloor() {
  const Probe corners[4] = {PROBE_UPPER_LEFT, PROBE_LOWER_LEFT, PROBE_UPPER_RIGHT, PROBE_LOWER_RIGHT};
  const int32_t offsets[4][2] = {{12, 22}, {12, 45}, {24, 22}, {24, 45}};
  struct Rule {
    bool back;
    int32_t code;
  };
  const Rule rules[4] = {{false, TILE_SLIDE_STEERABLE}, {false, TILE_SLIDE_STRAIGHT}, {true, BACK_SLIDE_STRAIGHT}, {true, BACK_SLIDE_STEERABLE}};
  // One touching corner is enough. The rules run in order and a later match overwrites an earlier
  // one, so the back layer beats the front. A rule without a match clears only its own code,
  // leaving what another rule has set.
  for (const Rule& rule : rules) {
    bool found = false;
    for (int i = 0; i < 4; i++) {
      int32_t code = rule.back ? backCellAt(player.x + offsets[i][0], player.y + offsets[i][1]).code
                               : probeCell(corners[i]).code;
      if (code == rule.code) found = true;
    }
    if (found) player.slideFloor = rule.code;
    else if (player.slideFloor == rule.code) player.slideFloor = 0;
  }
}

// Moves a player standing in a door that has just become unwalkable into the first walkable
// neighbour, tried above, right, below, left. With none free the player stays put.
void pushOutOfClosedDoor() {
  int32_t r, c;
  if (!feetGridPos(&r, &c)) return;
  const MapCell& under = cellAtGrid(r, c);
  if (under.code != TILE_ELECTRIC_DOOR || under.walkable) return;
  const MapCell& above = cellAtGrid(r - 1, c);
  const MapCell& right = cellAtGrid(r, c + 1);
  const MapCell& below = cellAtGrid(r + 1, c);
  const MapCell& left = cellAtGrid(r, c - 1);
  if (above.walkable) player.y = cellTop(r - 1) - STAND_OFFSET_Y;
  else if (right.walkable) player.x = cellLeft(c + 1) - 4;
  else if (below.walkable) player.y = cellTop(r + 1) - STAND_OFFSET_Y;
  else if (left.walkable) player.x = cellLeft(c - 1) - 4;
}

void updateWalkFrame() {
  if (player.moving == 0) {
    // Standing has one picture per direction; walking has four, so facing right (1) uses 4 to 7.
    player.walkFrame = FRAME_STANDING + player.facing;
  } else if (player.walkFrame < 4 * player.facing || player.walkFrame > 4 * player.facing + 3) {
    // Also wraps the cycle: when movePlayer counts from 7 to 8, facing right returns to 4. The
    // tick restarts at 1 because 0 would pass the modulo test and advance the picture at once.
    player.walkFrame = 4 * player.facing;
    player.walkTick = 1;
  }
}

void updatePlayerPose() {
  player.walkTick++;
  if (!treasureWindow.open) updateWalkFrame();
  else player.walkFrame = FRAME_TREASURE;
  // Lying down once the game-over count has run on for a while.
  if (expedition.gameOverTimer >= 281) {
    player.walkFrame = FRAME_FALLEN;
    player.hit = 0;
    player.invulnerable = 0;
  }
}
