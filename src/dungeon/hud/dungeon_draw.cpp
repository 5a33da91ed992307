/*
 * Draws one frame of dungeon play back to front from the state records. The world goes first: back
 * tiles, front tiles, moving objects, then the player with the darkness and the treasure window.
 * The HUD, the gauge and the open menu follow on top. A front tile's row names its strip and the
 * record that moves its frame, and handleAt turns a frame out of range into -1, which draws
 * nothing. The blend mode is shared by all the drawing, so the order of the parts matters and
 * endDungeonDrawing has to close a frame.
 */
#include "dungeon/hud/dungeon_draw.h"

#include <algorithm>
#include <cstdio>

#include "common/game_state.h"
#include "common/translation.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/tile_kinds.h"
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
#include "ui/key_hint.h"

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

// Takes the position before the shake. A 32-pixel cell at -31 still shows its last column of
// pixels, while one at -32 would show nothing.
bool onScreen(int32_t floorX, int32_t floorY) {
  const int32_t x = screenX(floorX), y = screenY(floorY);
  return x >= -31 && x <= SCREEN_W && y >= -31 && y <= SCREEN_H;
}

void drawBackLayer(const BackGrid& back) {
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      const BackCell& b = back[r][c];
      const int32_t x = cellLeft(c), y = cellTop(r);
      if (!onScreen(x, y)) continue;
      int frame = -1;
      if (b.code == BACK_SLIDE_STRAIGHT) frame = 40;
      else if (b.code == BACK_SLIDE_STEERABLE) frame = 41;
      else if (b.code == BACK_UNKNOWN) frame = 42;
      else if (b.code >= 0 && b.code < BACK_SLIDE_STRAIGHT) {
        // The tens digit picks a group of eight frames and the units digit the piece: code 13
        // gives 8 * 1 + 3 = 11. Units digit 7 shares frame 42 with the unknown code, and 4, 8 and
        // 9 leave the frame at -1, so nothing is drawn.
        int g = b.code / 10, k = b.code % 10;
        if (k == 7) frame = 42;
        else if (k != 4 && k < 8) frame = 8 * g + k;
      }
      if (frame >= 0) drawImage(screenX(x) + sx(), screenY(y) + sy(), blockTilesC[frame], 1);
    }
  }
}

// Translucent tiles let the player see itself behind them while it stands
// in one of their kind.
bool seeThroughCode(int32_t code) {
  // The passive answers for any code, but drawFrontLayer asks only for rows marked seeThrough, so
  // other tiles stay opaque. Without it the exact code must match under one of the four probes;
  // another piece of the same wall set does not count.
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
  // A cell beyond the recorded entries falls back to frame 0 instead of reading past the table.
  if (n < 0 || n >= count || n >= MAX_KIND_OBJECTS) return 0;
  return table[n].frame;
}

// The loaded frames of a strip the tile rows name, and how many.
const int32_t* stripFrames(ImageId strip, int* count) {
  // The count is the length handleAt checks against, so it must match the real size of the array
  // returned with it.
  switch (strip) {
  case IMG_BLOCK_TILES_A: *count = 100; return blockTilesA;
  case IMG_BLOCK_TILES_B: *count = 48; return blockTilesB;
  case IMG_ELECTRIC_DOORS: *count = 4; return electricDoorFrames;
  case IMG_SWITCHES: *count = 3; return switchFrames;
  case IMG_DAMAGE: *count = 4; return damageFrames;
  case IMG_GEARS: *count = 4; return gearFrames;
  case IMG_SCISSORS: *count = 4; return scissorsFrames;
  case IMG_SPEED_PANELS: *count = 3; return speedPanelFrames;
  case IMG_LIGHT_SWITCH: *count = 2; return lightSwitchFrames;
  case IMG_LAMPS: *count = 2; return lampFrames;
  case IMG_BREAKABLE_WALL: *count = 2; return breakableWallFrames;
  case IMG_SWITCH_DOORS: *count = 4; return switchDoorFrames;
  case IMG_JUMP_PADS: *count = 5; return jumpPadFrames;
  case IMG_CATAPULTS: *count = 16; return catapultFrames;
  case IMG_TREASURE: *count = 2; return treasureFrames;
  default: *count = 0; return nullptr;
  }
}

// The frame a cell shows now: its row's own, or the one its record moves.
int32_t frameNow(int32_t code, const TileKind& kind, FrontCounters& k, int floor) {
  // Call this once per cell and in reading order: the scissors, jump pad and catapult cases
  // advance their counter as they read. The switch and door cases index their tables by slot
  // without a check, so a row with those animations needs a slot of 0 or more.
  switch (kind.animation) {
  case ANIM_NONE: return tileFrameOf(code);
  case ANIM_ELECTRIC_DOOR: return dungeonMap.electricDoorState;
  case ANIM_SWITCH: return dungeonMap.switchTable[floor][tileSlotOf(code)].frame;
  case ANIM_DOOR: return doors.frame[tileSlotOf(code)];
  case ANIM_DOOR_OPEN: return doors.invFrame[tileSlotOf(code)];
  case ANIM_SPIKES_A: return hazardClocks.spikeStateA;
  case ANIM_SPIKES_B: return hazardClocks.spikeStateB;
  case ANIM_NEEDLES: return hazardClocks.gearFrame;
  case ANIM_SCISSORS:
    return gimmickFrame(dungeonMap.scissorsTraps[floor], dungeonMap.scissorsTrapCount[floor], k.scissors++);
  case ANIM_JUMP_PAD: return gimmickFrame(dungeonMap.jumpPads[floor], dungeonMap.jumpPadCount[floor], k.jumpPads++);
  case ANIM_CATAPULT: {
    // The offset in the row is the direction, so code 82 reads table 2 (down). Each direction
    // counts its own cells.
    const int d = code - kind.first;
    return gimmickFrame(dungeonMap.catapults[d][floor], dungeonMap.catapultCount[d][floor], k.catapults[d]++);
  }
  case ANIM_LIGHT_SWITCH: return lightSwitch.on;
  case ANIM_LAMP: return lamp.lit;
  case ANIM_WALL_MARK: return skillState.markVariant;
  // The saved flag serves as the frame number: 0 for a chest not yet taken, 1 for a taken one.
  case ANIM_CHEST: return saveData.treasureFound[code - kind.first];
  }
  return 0;
}

int32_t frontImage(int32_t code, FrontCounters& k, int floor) {
  const TileKind& kind = tileKindOf(code);
  int count = 0;
  const int32_t* frames = stripFrames(kind.strip, &count);
  // A row without a strip leaves here before frameNow, so its cells move no counter.
  if (!frames) return -1;
  return handleAt(frames, frameNow(code, kind, k, floor), count);
}

void drawFrontLayer(FloorGrid& grid, int floor) {
  FrontCounters counters;
  // With no lives left the half blend is withheld, and the cell is drawn in whatever blend mode is
  // in force.
  const bool translucentAllowed = life > 0;
  for (int r = 0; r < MAP_SIZE; r++) {
    for (int c = 0; c < MAP_SIZE; c++) {
      const MapCell& cell = grid[r][c];
      // Counted even off screen, so each cell keeps its own table entry.
      const int32_t image = frontImage(cell.code, counters, floor);
      const int32_t x = cellLeft(c), y = cellTop(r);
      if (!onScreen(x, y)) continue;
      const TileKind& kind = tileKindOf(cell.code);
      if (kind.animation == ANIM_CHEST) {
        // The tall chest rises above its cell, without the vertical shake.
        drawImage(screenX(x) + sx(), screenY(y) - 34, image, 1);
        continue;
      }
      if (image < 0) continue;
      if (kind.seeThrough && seeThroughCode(cell.code)) {
        if (translucentAllowed) setBlendMode(BLEND_ALPHA, 128);
        drawImage(screenX(x) + sx(), screenY(y) + sy(), image, 1);
        setBlendMode(BLEND_NONE, 0);
      } else {
        drawImage(screenX(x) + sx(), screenY(y) + sy(), image, 1);
      }
    }
  }
  // Drawn after the whole grid, so the breaking block covers the tiles around the player.
  if (wallBreak.active)
    drawImage(playerScreenX() - 32, playerScreenY() - 32, handleAt(blockBreakBlockFrames, wallBreak.image, 20), 1);
}

void drawGears(int kind, bool horizontal) {
  for (int i = 0; i < floorObjects.gearCount[kind]; i++) {
    const Gear& g = floorObjects.gears[kind][i];
    // Gears of a kind that face along the other axis are skipped. Those shown share one frame of
    // the hazard clock and so turn in step.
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

// The order is the stacking: walkers of kind 0 pass beneath the watchers, those of kinds 1 and 2
// above them, and the up and down gears cover them all.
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
  // At x = 100 the centred place would be -13, so the window moves in to 4.
  const int32_t wx = std::clamp(x - 113, MARGIN, SCREEN_W - W - MARGIN);
  // When there is no room below, y = 400 puts the window at 305. Its lower edge is then at 383, 4
  // pixels above the icon, whose top is at 387.
  const int32_t wy = y + 53 + H <= SCREEN_H - MARGIN ? y + 53 : std::max(MARGIN, y - 13 - H - MARGIN);
  drawImage(wx, wy, handleAt(itemWindows, n, ITEM_WINDOW_SLOTS), 1);
}

void drawPlayer() {
  const int32_t x = playerScreenX(), y = playerScreenY();
  // The half blend covers the held sprite and the body, and is cleared before the spark, the
  // scissors and the darkness, which are drawn in full.
  if (player.blinkOn || skillState.stealthActive) setBlendMode(BLEND_ALPHA, 128);
  if (scissorsHold.scissorsHeld)
    drawImage(x - 5, y - 50, handleAt(trappedPlayerFrames, scissorsHold.frame, 3), 1);
  // A skill pose replaces the body, so it is left out here; the effect blink hides it on its off
  // frames.
  if (!skillState.skillPose && skillState.effectBlinkOn) {
    if (player.hit) {
      // Each facing owns four frames in a row. A player standing still shows the first of them, so
      // facing 2 gives frame 8.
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
  // The scissors are drawn a second time, now over the player and at the player's own place.
  // Entries still at frame 0 are passed over.
  if (scissorsHold.scissorsHeld) {
    const int f = expedition.currentFloor;
    for (int i = 0; i < dungeonMap.scissorsTrapCount[f] && i < MAX_KIND_OBJECTS; i++) {
      int frame = dungeonMap.scissorsTraps[f][i].frame;
      if (frame != 0) drawImage(x, y, handleAt(scissorsFrames, frame, 4), 1);
    }
  }
  // The overlay starts one screen left of and above the player, so it moves along with the player.
  // Dungeon 1 uses overlay 1 with the lamp out and 2 with it lit; the others use 0. It is left out
  // once a white flash has peaked.
  if (!lightSwitch.on && !whiteFlash.peaked) {
    int darkness = expedition.dungeon == 1 ? 1 + (lamp.lit ? 1 : 0) : 0;
    drawImage(x - SCREEN_W, y - SCREEN_H, handleAt(darknessOverlays, darkness, 3), 1);
  }
  // Comes after the darkness, so the window is not dimmed by it.
  if (treasureWindow.open) drawTreasureWindow();
}

void drawLives() {
  auto heart = [](int n, int frame) {
    // Seven hearts to a row: heart 8 lands in column 1 of the second row, at x 154, y 26. There
    // are only two rows, so heart 14 would run on to the right of neither but fall on heart 7's
    // place.
    int c = n % 7, r = n >= 7 ? 1 : 0;
    drawImage(130 + 24 * c, 6 + 20 * r, handleAt(lifeIcons, frame, 2), 1);
  };
  for (int n = 0; n < lifeMax; n++) heart(n, 1);
  // Frame 0 is drawn over the frame 1 hearts already laid out for lifeMax, so the lives lost are
  // those left uncovered.
  for (int n = 0; n < life; n++) heart(n, 0);
}

void drawHud() {
  drawLives();
  drawImage(0, 0, handleAt(infoImages, 0, 3), 1);
  drawImage(508, 411, handleAt(infoImages, 1, 3), 1); // under all six money digits
  drawImage(0, 0, handleAt(infoImages, 2, 3), 1);
  drawSkillLayer();
  const int32_t* floorDigits = digitStrips[DIGITS_FLOOR];
  // Floors count from 0 in the records and from 1 on the screen.
  const int n = expedition.currentFloor + 1;
  if (n < 10) {
    drawImage(15, 5, handleAt(floorDigits, n, 10), 1);
  } else {
    drawImage(1, 5, handleAt(floorDigits, n / 10 % 10, 10), 1);
    drawImage(28, 5, handleAt(floorDigits, n % 10, 10), 1);
  }
  for (int i = 0; i < skillListLength(); i++) {
    // A negative digit means the skill shows no counter.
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
  // With 5030 coins the ten-thousands stay blank, then 5, 0 and 3 are drawn at x 550, 568 and 586,
  // and the units 0 follows at 604. The inner 0 appears because the 5 has set shown.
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
  // Dungeon 0 has no gauge, and the check also keeps d - 1 inside gaugeImages.
  if (d < 1 || d > 5) return;
  const int height = d == 1 ? lamp.timer : dungeonGauge.level;
  drawImage(15, 77, gaugeImages[d - 1], 1);
  // One unit of the gauge is one pixel, measured down from y 92: a value of 50 fills 92 to 142.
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

// Works from the units leftwards, so endX is the left edge of the units digit. 305 with endX 100
// and step 18 draws 5 at 100, 0 at 82 and 3 at 64. The loop runs at least once, so zero shows as
// 0, and a negative value is drawn as 0 too.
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
  // The HUD fades out as the screen fade rises: level 200 leaves it at 55. The blend is still set
  // on return, so endDungeonDrawing must follow.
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

void drawExitNotice() {
  drawImage(129, 189, exitNoticeImage, 1);
  drawKeyHint(497, 271, N_("{decide}: close"));
}

void drawGameOverWords() {
  // Waits for the fade to have begun and for the phase to be play, so the words do not show over
  // another phase.
  if (life > 0 || expedition.gameOverTimer < GAME_OVER_FADE_FRAME || expedition.dungeonPhase != PHASE_PLAY) return;
  const std::string coins = expedition.expeditionMoney > 0
                                ? formatText(tr("The %s in coins you carried are lost."),
                                             {std::to_string(expedition.expeditionMoney)})
                                : std::string(tr("You carried no coins."));
  // The strings must outlive the loop below, because lines holds only pointers into them.
  const std::string lineText[3] = {fontText(tr("Out of lives")), fontText(coins),
                                   fontText(tr("Opened chests and the party's levels are kept."))};
  const char* const lines[3] = {lineText[0].c_str(), lineText[1].c_str(), lineText[2].c_str()};
  // The words come up with the dark, in a soft colour.
  setBlendMode(BLEND_ALPHA, std::clamp(screenFade.level, 0, 255));
  for (int i = 0; i < 3; i++) {
    const int x = (SCREEN_W - textWidth(defaultFont, lines[i])) / 2;
    // The text goes in as an argument of "%s", so a percent sign in a translation is printed and
    // not read as a format.
    drawFormattedText(x, 196 + 30 * i, i == 0 ? colorOf(236, 200, 150) : colorOf(196, 188, 172), defaultFont, "%s",
                      lines[i]);
  }
  setBlendMode(BLEND_NONE, 0);
}

void drawTitleCard() {
  if (titleCard.state == CARD_DONE) return;
  setBlendMode(BLEND_ALPHA, titleCard.alpha);
  // The clamp keeps a dungeon number outside 0 to 5 within the six cards.
  drawImage(98, 158, dungeonNameCards[std::clamp(expedition.dungeon, 0, 5)], 1);
  setBlendMode(BLEND_NONE, 0);
}

void drawFlash() {
  setBlendMode(BLEND_ALPHA, whiteFlash.level);
  drawImage(0, 0, whiteFlashImage, 0);
  setBlendMode(BLEND_NONE, 0);
}
