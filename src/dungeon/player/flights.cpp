// Catapult flights, jump-pad jumps and falls through holes. Positions are
// whole pixels; the flight terms are doubles truncated on every move.
#include "dungeon/player/flights.h"

#include <algorithm>
#include <cstdint>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/floor_state.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/player_state.h"
#include "dungeon/tiles/cells.h"
#include "platform/platform.h"

namespace {

constexpr double CATAPULT_SPEED = 17.0;
constexpr double CATAPULT_SLOWING = 0.35;
constexpr int32_t CATAPULT_REACH = 3;
constexpr int32_t TOP_OF_SCREEN = -63;

double panelSpeed() {
  if (player.speedPanelState == TILE_SPEED_SLOW) return SPEED_SLOW;
  if (player.speedPanelState == TILE_SPEED_FAST) return SPEED_FAST;
  return SPEED_NORMAL;
}

void markCatapultTriggered(int direction) {
  const int32_t f = expedition.currentFloor;
  const int32_t n = std::min(dungeonMap.catapultCount[direction][f], MAX_KIND_OBJECTS);
  for (int32_t i = 0; i < n; i++) {
    GimmickRecord& r = dungeonMap.catapults[direction][f][i];
    if (r.column == player.catapultColumn && r.row == player.catapultRow) r.triggered = 1;
  }
}

bool inScrollBand(int direction) {
  switch (direction) {
  case DIR_UP: return screenY(player.y) <= 176;
  case DIR_RIGHT: return screenX(player.x) >= 430;
  case DIR_DOWN: return screenY(player.y) >= 272;
  default: return screenX(player.x) <= 210;
  }
}

void spinFacing() {
  if (expedition.frameCount % 4 == 0) player.facing = (player.facing + 1) % 4;
}

// The drop onto the target shared by jumps and falls; true on landing, where
// the flight's own sound (a jump's or a fall's) is cut short.
bool dropOntoTarget(int flightSe) {
  // The pace follows the target's height on the screen; a target at the very
  // top must not divide by zero.
  const double h = player.flightVy * player.flightVy / std::max(screenY(player.jumpTargetY), 1);
  player.flightAccel = h;
  player.flightVy -= h;
  player.y += static_cast<int32_t>(player.flightVy);
  spinFacing();
  if (player.y <= player.jumpTargetY - STAND_OFFSET_Y) return false;
  player.y = player.jumpTargetY - STAND_OFFSET_Y;
  player.flightAccel = 0;
  player.flightVy = 0;
  player.facing = player.facingBeforeJump;
  player.jumpPhase = JUMP_DONE;
  stopSe(flightSe);
  playSe(SE_LANDING);
  return true;
}

// The player was just put at its target cell on the current floor: bring the
// camera over it and start the drop from the top of the screen.
void dropFromTopOfScreen() {
  resetCamera();
  centreCameraX();
  centreCameraY();
  player.jumpTargetY = player.y;
  player.y = camera.y;
}

bool fallLeadsSomewhere() {
  const int32_t below = expedition.currentFloor + 1;
  return below < FLOOR_COUNT && dungeonMap.landingCount[below] > 0;
}

} // namespace

void launchCatapult() {
  int32_t row = 0, column = 0;
  if (!feetGridPos(&row, &column)) return;
  const MapCell& c = cellAtGrid(row, column);
  if (!isCatapult(c.code)) return;
  const int direction = c.code - TILE_CATAPULT_FIRST;
  player.x = cellLeft(column);
  player.y = cellTop(row) - STAND_OFFSET_Y;
  player.floorEvent = catapultFlight(direction);
  player.facing = direction;
  player.speed = CATAPULT_SPEED;
  player.catapultColumn = column;
  player.catapultRow = row;
  // A target past the edge of the grid becomes the last cell inside it.
  const int32_t dr = direction == DIR_UP ? -CATAPULT_REACH : direction == DIR_DOWN ? CATAPULT_REACH : 0;
  const int32_t dc = direction == DIR_LEFT ? -CATAPULT_REACH : direction == DIR_RIGHT ? CATAPULT_REACH : 0;
  player.catapultTargetRow = std::clamp(row + dr, 0, MAP_SIZE - 1);
  player.catapultTargetColumn = std::clamp(column + dc, 0, MAP_SIZE - 1);
  if (direction == DIR_RIGHT || direction == DIR_LEFT) player.flightVy = -5.0;
  restartSe(SE_CATAPULT);
}

void updateCatapultFlight() {
  const int direction = catapultFlightDirection(player.floorEvent);
  if (direction < 0) return;
  player.flightAccel += CATAPULT_SLOWING;
  markCatapultTriggered(direction);
  player.speed -= player.flightAccel;
  const bool sideways = direction == DIR_RIGHT || direction == DIR_LEFT;
  switch (direction) {
  case DIR_UP: player.y = truncatedStepY(player.y, -player.speed); break;
  case DIR_DOWN: player.y = truncatedStepY(player.y, player.speed); break;
  case DIR_RIGHT: player.x = truncatedStepX(player.x, player.speed); break;
  default: player.x = truncatedStepX(player.x, -player.speed); break;
  }
  if (sideways) {
    player.flightVy += 1.0;
    player.y = truncatedStepY(player.y, player.flightVy);
  }
  // In the scroll band the view moves as well, so the flight keeps its pace.
  if (inScrollBand(direction)) {
    player.speed += player.flightAccel;
    player.flightAccel -= CATAPULT_SLOWING;
  }
  scrollView();

  // Up and down flights land in the column the player is in by then.
  int32_t column = player.catapultTargetColumn;
  if (!sideways) {
    int32_t row = 0;
    if (!feetGridPos(&row, &column)) column = player.catapultColumn;
  }
  const MapPoint target{cellLeft(column), cellTop(player.catapultTargetRow)};
  const int32_t landingY = target.y - STAND_OFFSET_Y;
  bool landed = player.speed < 0;
  switch (direction) {
  case DIR_UP: landed = landed || player.y <= landingY; break;
  case DIR_DOWN: landed = landed || player.y >= landingY; break;
  case DIR_RIGHT: landed = landed || target.x <= player.x; break;
  default: landed = landed || player.x <= target.x; break;
  }
  if (sideways && player.y > landingY) player.y = landingY;
  if (!landed) return;
  if (sideways) {
    player.x = target.x;
    player.flightVy = 0;
  }
  player.flightAccel = 0;
  player.y = landingY;
  player.floorEvent = EVENT_NORMAL;
  player.speed = panelSpeed();
}

void updateJump() {
  const int32_t f = expedition.currentFloor;
  const int32_t pads = std::min(dungeonMap.jumpPadCount[f], MAX_KIND_OBJECTS);
  if (player.jumpPhase == JUMP_STARTING) {
    player.jumpPhase = JUMP_RISING;
    player.facingBeforeJump = player.facing;
    for (int32_t i = 0; i < pads; i++) {
      GimmickRecord& r = dungeonMap.jumpPads[f][i];
      if (r.column == player.jumpPadColumn && r.row == player.jumpPadRow) r.triggered = 1;
    }
    player.flightVy = 0;
  }
  if (player.jumpPhase == JUMP_RISING) {
    player.flightAccel += 0.015;
    player.flightVy += player.flightAccel;
    player.y -= static_cast<int32_t>(player.flightVy);
    playSe(SE_WARP);
    spinFacing();
    if (screenY(player.y) < TOP_OF_SCREEN) {
      player.x = player.jumpTargetX;
      player.y = player.jumpTargetY;
      player.jumpPhase = JUMP_FALLING;
      for (int32_t i = 0; i < pads; i++) {
        GimmickRecord& r = dungeonMap.jumpPads[f][i];
        if (r.column != player.jumpPadColumn || r.row != player.jumpPadRow) continue;
        r.frame = r.triggered = r.step = r.tick = 0;
      }
      // The same floor is entered again, its gimmicks as they are.
      releaseFloorObjects();
      createFloorObjects();
      dropFromTopOfScreen();
    }
    return;
  }
  if (player.jumpPhase == JUMP_FALLING) {
    dropOntoTarget(SE_WARP);
    return;
  }
  player.floorEvent = EVENT_NORMAL;
}

void updateFall() {
  if (player.jumpPhase == JUMP_STARTING) {
    // A hole with nowhere to land is plain floor.
    if (!fallLeadsSomewhere()) {
      player.jumpPhase = JUMP_DONE;
      player.floorEvent = EVENT_NORMAL;
      return;
    }
    const int32_t below = expedition.currentFloor + 1;
    const int32_t n = std::min(dungeonMap.landingCount[below], MAX_LANDING_POINTS);
    const int32_t e = randomUpTo(n - 1);
    const int32_t r = std::clamp(randomUpTo(e), 0, n - 1);
    player.jumpTargetX = dungeonMap.landingPoints[below][r].x;
    player.jumpTargetY = dungeonMap.landingPoints[below][r].y;
    player.flightVy = 0;
    releaseFloorObjects();
    expedition.currentFloor = below;
    player.jumpPhase = JUMP_FALLING;
    player.x = player.jumpTargetX;
    player.y = player.jumpTargetY;
    player.facingBeforeJump = player.facing;
    createFloorObjects();
    resetFloorGimmicks();
    dropFromTopOfScreen();
    player.flightVy = 10.0;
    return;
  }
  if (player.jumpPhase == JUMP_FALLING) {
    playSe(SE_FALL);
    dropOntoTarget(SE_FALL);
    return;
  }
  player.floorEvent = EVENT_NORMAL;
}
