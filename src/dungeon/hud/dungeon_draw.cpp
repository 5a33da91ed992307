#include "dungeon/hud/dungeon_draw.h"

#include <algorithm>
#include <cstdio>

#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/records/tile_state.h"
#include "platform/platform.h"
#include "dungeon/records/dungeon_images.h"
#include "save/save_data.h"

namespace {

// Digit strips of the dungeon set, by role.
constexpr int DIGITS_FLOOR = 2;   // c_num_05, 32 x 32
constexpr int DIGITS_COUNTER = 3; // c_num_06, 6 x 9
constexpr int DIGITS_MONEY = 4;   // c_num_07, 21 x 26

int sx() { return screenShake.x; }
int sy() { return screenShake.y; }

// The player's place on the screen, shaken.
int32_t playerScreenX() { return screenX(player.x) + sx(); }
int32_t playerScreenY() { return screenY(player.y) + sy(); }

bool onScreen(int32_t floorX, int32_t floorY) {
  const int32_t x = screenX(floorX), y = screenY(floorY);
  return x >= -31 && x <= SCREEN_W && y >= -31 && y <= SCREEN_H;
}

void drawBackLayer(const BackGrid& back) {
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      const BackCell& b = back[r][c];
      if (!onScreen(b.x, b.y)) continue;
      int frame = -1;
      if (b.code == BACK_SLIDE_STRAIGHT) frame = 40;
      else if (b.code == BACK_SLIDE_STEERABLE) frame = 41;
      else if (b.code == BACK_UNKNOWN) frame = 42;
      else if (b.code >= 0 && b.code < BACK_SLIDE_STRAIGHT) {
        int g = b.code / 10, k = b.code % 10;
        if (k == 7) frame = 42;
        else if (k != 4 && k < 8) frame = 8 * g + k;
      }
      if (frame >= 0) drawImage(screenX(b.x) + sx(), screenY(b.y) + sy(), blockTilesC[frame], 1);
    }
  }
}

bool isTranslucentCode(int32_t code) {
  return wallPieceOf(code) == 4 || code == TILE_LAST_ARCH;
}

// Translucent tiles let the player see itself behind them while it stands
// in one of their kind.
bool seeThroughCode(int32_t code) {
  if (passive.seeThrough) return true;
  for (Probe p : {PROBE_UPPER_LEFT, PROBE_LOWER_LEFT, PROBE_UPPER_RIGHT, PROBE_LOWER_RIGHT})
    if (probeCell(p).code == code) return true;
  return false;
}

// Image of a front cell; counters number the cells of the table families in
// reading order, entry n of a table belonging to the n-th cell of its family.
struct FrontCounters {
  int jumpPads = 0;
  int scissors = 0;
  int catapults[CATAPULT_DIRECTIONS] = {0, 0, 0, 0};
};

int32_t gimmickFrame(const GimmickRecord* table, int count, int n) {
  if (n < 0 || n >= count || n >= MAX_KIND_OBJECTS) return 0;
  return table[n].frame;
}

int32_t frontImage(int32_t code, FrontCounters& k, int floor) {
  if (code == TILE_FLOOR || code == TILE_UNKNOWN) return blockTilesA[0];
  if (isPassageOrEvent(code)) return blockTilesA[code];
  if (code == TILE_FOOTSTEP) return blockTilesB[42];
  // The special solid tiles 240, 241, 243, 245 and the walkable 244 have no
  // frame of their own in the wall strip; they draw the block strip's last
  // five frames, a sixth tile set: 240 top, 241 face, 243 cracked face, 244
  // arch, 245 pillar.
  if (code == TILE_LAST_TOP || code == TILE_LAST_FACE) return blockTilesB[43 + code - TILE_LAST_TOP];
  if (code >= TILE_LAST_CRACKED_FACE && code <= TILE_LAST_PILLAR) return blockTilesB[45 + code - TILE_LAST_CRACKED_FACE];
  if (isWallSetPiece(code)) return blockTilesB[8 * wallSetOf(code) + wallPieceOf(code)];
  if (code == TILE_REST_GAUGE_2 || code == TILE_REST_GAUGE_4 || code == TILE_REST_GAUGE_3 || code == TILE_BARRIER)
    return blockTilesA[code];
  if (code == TILE_INSCRIPTION || (code >= TILE_INSCRIPTION_FIRST && code <= TILE_INSCRIPTION_PLAIN_LAST))
    return blockTilesA[TILE_INSCRIPTION];
  if (code > TILE_INSCRIPTION_PLAIN_LAST && code <= TILE_INSCRIPTION_LAST) return blockTilesA[TILE_EVENT];
  switch (code) {
  case TILE_HOLE: case TILE_COIN_5: case TILE_COIN_10: case TILE_COIN_50: case TILE_COIN_100: case TILE_COIN_500:
  case TILE_HOOK_POST: case TILE_SLIDE_STRAIGHT: case TILE_SLIDE_STEERABLE:
    return blockTilesA[code];
  case TILE_ELECTRIC_DOOR: return handleAt(electricDoorFrames, dungeonMap.electricDoorState, 4);
  case TILE_SWITCH_SPECIAL: return handleAt(switchFrames, dungeonMap.switchTable[floor][0].frame, 3);
  case TILE_SPIKES_B: return handleAt(damageFrames, hazardClocks.spikeStateB, 4);
  case TILE_SPIKES_A: return handleAt(damageFrames, hazardClocks.spikeStateA, 4);
  case TILE_NEEDLES: return handleAt(gearFrames, hazardClocks.gearFrame, 4);
  case TILE_SCISSORS: return handleAt(scissorsFrames, gimmickFrame(dungeonMap.scissorsTraps[floor], dungeonMap.scissorsTrapCount[floor], k.scissors++), 4);
  case TILE_SPEED_SLOW: case TILE_SPEED_FAST: case TILE_SPEED_NORMAL: return speedPanelFrames[code - TILE_SPEED_FIRST];
  case TILE_LIGHT_SWITCH: return handleAt(lightSwitchFrames, lightSwitch.on, 2);
  case TILE_LAMP: return handleAt(lampFrames, lamp.lit, 2);
  case TILE_WALL_MARK: return handleAt(breakableWallFrames, skillState.markVariant, 2);
  case TILE_SPECIAL_DOOR: return handleAt(switchDoorFrames, doors.frame[0], 4);
  default: break;
  }
  if (isSwitchCode(code)) return handleAt(switchFrames, dungeonMap.switchTable[floor][switchSlotOf(code)].frame, 3);
  if (usesJumpPadTable(code))
    return handleAt(jumpPadFrames, gimmickFrame(dungeonMap.jumpPads[floor], dungeonMap.jumpPadCount[floor], k.jumpPads++), 5);
  if (isCatapult(code)) {
    int d = code - TILE_CATAPULT_FIRST;
    return handleAt(catapultFrames,
                    gimmickFrame(dungeonMap.catapults[d][floor], dungeonMap.catapultCount[d][floor], k.catapults[d]++), 16);
  }
  if (isDoorClosed(code)) return handleAt(switchDoorFrames, doors.frame[code - TILE_DOOR_CLOSED_FIRST + 1], 4);
  if (isDoorOpen(code)) return handleAt(switchDoorFrames, doors.invFrame[code - TILE_DOOR_OPEN_FIRST + 1], 4);
  return -1;
}

void drawFrontLayer(FloorGrid& grid, int floor) {
  FrontCounters counters;
  const bool translucentAllowed = life > 0;
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      const MapCell& cell = grid[r][c];
      // Counted even off screen, so each cell keeps its own table entry.
      const int32_t image = frontImage(cell.code, counters, floor);
      if (!onScreen(cell.x, cell.y)) continue;
      if (isChestCode(cell.code)) {
        // The tall chest rises above its cell, without the vertical shake.
        drawImage(screenX(cell.x) + sx(), screenY(cell.y) - 34, handleAt(treasureFrames, saveData.treasureFound[cell.code - TILE_CHEST_FIRST], 2), 1);
        continue;
      }
      if (image < 0) continue;
      if (isTranslucentCode(cell.code) && seeThroughCode(cell.code)) {
        if (translucentAllowed) setBlendMode(BLEND_ALPHA, 128);
        drawImage(screenX(cell.x) + sx(), screenY(cell.y) + sy(), image, 1);
        setBlendMode(BLEND_NONE, 0);
      } else {
        drawImage(screenX(cell.x) + sx(), screenY(cell.y) + sy(), image, 1);
      }
    }
  }
  if (wallBreak.active)
    drawImage(playerScreenX() - 32, playerScreenY() - 32, handleAt(blockBreakBlockFrames, wallBreak.image, 20), 1);
}

void drawGears(int kind, bool horizontal) {
  for (int i = 0; i < floorObjects.gearCount[kind]; i++) {
    const Gear& g = floorObjects.gears[kind][i];
    bool shown = horizontal ? (g.direction == DIR_RIGHT || g.direction == DIR_LEFT)
                            : (g.direction == DIR_UP || g.direction == DIR_DOWN);
    if (g.alive == 1 && shown) drawImage(screenX(g.x) + sx(), screenY(g.y) + sy(), handleAt(gearFrames, hazardClocks.gearFrame, 4), 1);
  }
}

void drawWalkers(int kind) {
  for (int i = 0; i < floorObjects.walkerCount[kind]; i++) {
    const Walker& w = floorObjects.walkers[kind][i];
    if (w.alive == 1) drawImage(screenX(w.x) + sx(), screenY(w.y) + sy(), handleAt(w.frames, w.frame, CHARACTER_FRAMES), 1);
  }
}

void drawWatchers(int kind) {
  for (int i = 0; i < floorObjects.watcherCount[kind]; i++) {
    const Watcher& w = floorObjects.watchers[kind][i];
    if (w.alive == 1) drawImage(screenX(w.x) + sx(), screenY(w.y) + sy(), handleAt(w.frames, w.frame, CHARACTER_FRAMES), 1);
  }
}

void drawObjects() {
  drawGears(0, true);
  drawGears(1, true);
  drawWalkers(0);
  for (int k = 0; k < WATCHER_KINDS; k++) drawWatchers(k);
  drawWalkers(1);
  drawWalkers(2);
  drawGears(2, false);
  drawGears(3, false);
}

void drawTreasureWindow() {
  const int n = treasureWindow.index;
  const int32_t x = playerScreenX(), y = playerScreenY();
  drawImage(x + 4, y - 13, handleAt(itemIcons, n, 40), 1);
  // Under the player, centred, but never cut by the screen's edge: beside a
  // wall it moves in, at the bottom of the floor it stands above the icon.
  constexpr int W = 251, H = 78, MARGIN = 4;
  const int32_t wx = std::clamp(x - 113, MARGIN, SCREEN_W - W - MARGIN);
  const int32_t wy = y + 53 + H <= SCREEN_H - MARGIN ? y + 53 : std::max(MARGIN, y - 13 - H - MARGIN);
  drawImage(wx, wy, handleAt(itemWindows, n, ITEM_WINDOW_SLOTS), 1);
}

void drawPlayer() {
  const int32_t x = playerScreenX(), y = playerScreenY();
  if (player.blinkOn || skillState.stealthActive) setBlendMode(BLEND_ALPHA, 128);
  if (scissorsHold.scissorsHeld)
    drawImage(x - 5, y - 50, handleAt(trappedPlayerFrames, scissorsHold.frame, 3), 1);
  if (!skillState.skillPose && skillState.effectBlinkOn) {
    if (player.hit) {
      int frame = player.moving ? player.walkFrame : 4 * player.facing;
      drawImage(x, y, handleAt(playerSkillFrames, frame, 16), 1);
    } else {
      drawImage(x, y, handleAt(playerFrames, player.walkFrame, 24), 1);
    }
  }
  setBlendMode(BLEND_NONE, 0);
  // The hit spark does not shake.
  if (player.hitEffect)
    drawImage(screenX(player.x) - 37, screenY(player.y) - 31, handleAt(hitEffectFrames, player.hitEffectFrame, 6), 1);
  if (scissorsHold.scissorsHeld) {
    const int f = expedition.currentFloor;
    for (int i = 0; i < dungeonMap.scissorsTrapCount[f] && i < MAX_KIND_OBJECTS; i++) {
      int frame = dungeonMap.scissorsTraps[f][i].frame;
      if (frame != 0) drawImage(x, y, handleAt(scissorsFrames, frame, 4), 1);
    }
  }
  if (!lightSwitch.on && !whiteFlash.peaked) {
    int darkness = expedition.dungeon == 1 ? 1 + (lamp.lit ? 1 : 0) : 0;
    drawImage(x - SCREEN_W, y - SCREEN_H, handleAt(darknessOverlays, darkness, 3), 1);
  }
  if (treasureWindow.open) drawTreasureWindow();
}

void drawLives() {
  auto heart = [](int n, int frame) {
    int c = n % 7, r = n >= 7 ? 1 : 0;
    drawImage(130 + 24 * c, 6 + 20 * r, handleAt(lifeIcons, frame, 2), 1);
  };
  for (int n = 0; n < lifeMax; n++) heart(n, 1);
  for (int n = 0; n < life; n++) heart(n, 0);
}

void drawHud() {
  drawLives();
  drawImage(0, 0, handleAt(infoImages, 0, 3), 1);
  drawImage(508, 411, handleAt(infoImages, 1, 3), 1); // under all six money digits
  drawImage(0, 0, handleAt(infoImages, 2, 3), 1);
  drawSkillLayer();
  const int32_t* floorDigits = digitStrips[DIGITS_FLOOR];
  const int n = expedition.currentFloor + 1;
  if (n < 10) {
    drawImage(15, 5, handleAt(floorDigits, n, 10), 1);
  } else {
    drawImage(1, 5, handleAt(floorDigits, n / 10 % 10, 10), 1);
    drawImage(28, 5, handleAt(floorDigits, n % 10, 10), 1);
  }
  for (int i = 0; i < skillListLength(); i++) {
    int digit = skillCounterDigit(i);
    if (digit >= 0) drawImage(382 + 28 * i, 20, handleAt(digitStrips[DIGITS_COUNTER], digit, 10), 1);
  }
  // Money: the hundred-thousands digit only from 100,000 on, then the
  // ten-thousands down to the tens once a higher digit was drawn or they are
  // not zero; the units always.
  const int32_t m = expedition.expeditionMoney;
  const int32_t* md = digitStrips[DIGITS_MONEY];
  bool shown = false;
  if (m >= 100000) {
    drawImage(514, 451, handleAt(md, m / 100000 % 10, 10), 1);
    shown = true;
  }
  const int divisors[4] = {10000, 1000, 100, 10};
  for (int i = 0; i < 4; i++) {
    int digit = m / divisors[i] % 10;
    if (digit != 0 || shown) {
      drawImage(532 + 18 * i, 451, handleAt(md, digit, 10), 1);
      shown = true;
    }
  }
  drawImage(604, 451, handleAt(md, m % 10, 10), 1);
}

void drawGauge() {
  const int d = expedition.dungeon;
  if (d < 1 || d > 5) return;
  const int height = d == 1 ? lamp.timer : dungeonGauge.level;
  drawImage(15, 77, gaugeImages[d - 1], 1);
  drawImageStretched(21, 92, 28, 92 + height, gaugeValueImage, 0);
}

} // namespace

int32_t handleAt(const int32_t* table, int n, int size) {
  if (!table || n < 0 || n >= size) return -1;
  return table[n];
}

void drawFadeOverlay() {
  setBlendMode(BLEND_ALPHA, screenFade.level);
  drawImage(0, 0, fadeImage, 0);
  setBlendMode(BLEND_NONE, 0);
}

void drawNumberRight(int32_t value, int32_t endX, int32_t y, const int32_t* digits, int32_t step) {
  if (value < 0) value = 0;
  int x = endX;
  do {
    drawImage(x, y, handleAt(digits, value % 10, 10), 1);
    value /= 10;
    x -= step;
  } while (value > 0);
}

void drawDungeonWorld() {
  const int f = expedition.currentFloor;
  if (f < 0 || f >= FLOOR_COUNT) return;
  drawBackLayer(dungeonMap.backFloors[f]);
  drawFrontLayer(dungeonMap.floors[f], f);
  drawObjects();
  if (life <= 0) setBlendMode(BLEND_NONE, 0);
  drawPlayer();
}

void drawDungeonHud() {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return;
  if (expedition.floorExitRequested && life <= 0) setBlendMode(BLEND_ALPHA, 255 - screenFade.level);
  drawHud();
  // The gauge is part of the HUD: the menu, when open, covers it.
  drawGauge();
  if (menuToggle.open) drawMenu();
}

void endDungeonDrawing() {
  setBlendMode(BLEND_NONE, 0);
}

void drawDungeonFrame() {
  drawDungeonWorld();
  drawDungeonHud();
  endDungeonDrawing();
}

void drawExitNotice() { drawImage(129, 189, exitNoticeImage, 1); }

void drawGameOverWords() {
  if (life > 0 || expedition.gameOverTimer < GAME_OVER_FADE_FRAME || expedition.dungeonPhase != PHASE_PLAY) return;
  char coins[96];
  if (expedition.expeditionMoney > 0)
    std::snprintf(coins, sizeof coins, "The %d in coins you carried are lost.", static_cast<int>(expedition.expeditionMoney));
  else
    std::snprintf(coins, sizeof coins, "You carried no coins.");
  const char* const lines[3] = {"Out of lives", coins, "Opened chests and the party's levels are kept."};
  // The words come up with the dark, in a soft colour.
  setBlendMode(BLEND_ALPHA, std::clamp(screenFade.level, 0, 255));
  for (int i = 0; i < 3; i++) {
    const int x = (SCREEN_W - textWidth(defaultFont, lines[i])) / 2;
    drawFormattedText(x, 196 + 30 * i, i == 0 ? colorOf(236, 200, 150) : colorOf(196, 188, 172), defaultFont, "%s",
                      lines[i]);
  }
  setBlendMode(BLEND_NONE, 0);
}

void drawTitleCard() {
  if (titleCard.state == CARD_DONE) return;
  setBlendMode(BLEND_ALPHA, titleCard.alpha);
  drawImage(98, 158, dungeonNameCards[std::clamp(expedition.dungeon, 0, 5)], 1);
  setBlendMode(BLEND_NONE, 0);
}

void drawFlash() {
  setBlendMode(BLEND_ALPHA, whiteFlash.level);
  drawImage(0, 0, whiteFlashImage, 0);
  setBlendMode(BLEND_NONE, 0);
}
