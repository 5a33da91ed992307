// Gears slide, walkers patrol and watchers run at the player while they see
// it; touching any of them hurts.
#include "dungeon/enemies/enemies.h"

#include <algorithm>

#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/mover_kinds.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"

namespace {

// The player's contact box inside its 36 x 48 box, and the strip a mover's
// right edge gives away, in pixels.
constexpr int32_t CONTACT_LEFT = 5, CONTACT_RIGHT = 20, CONTACT_TOP = 22, CONTACT_BOTTOM = 31;
constexpr int32_t MOVER_RIGHT_INSET = 5;

// Both flags are needed to move, but hurtOnContact tests only alive, so a mover that is alive and
// not active stands still and still hurts.
bool moves(uint8_t alive, uint8_t active) { return alive == 1 && active == 1; }

// Gears keep the direction and speed stored in their record; no wall is tested here and no walking
// frame is advanced, unlike patrol.
void slideGears(int32_t kind) {
  for (int32_t i = 0; i < floorObjects.gearCount[kind]; i++) {
    Gear& g = floorObjects.gears[kind][i];
    if (!moves(g.alive, g.active)) continue;
    int32_t dx, dy;
    moverStep(gearKind(kind), g.direction, g.speed, &dx, &dy);
    g.x += dx;
    g.y += dy;
  }
}

void step(const MoverKind& kind, int32_t& x, int32_t& y, int32_t direction, int32_t speed) {
  int32_t dx, dy;
  moverStep(kind, direction, speed, &dx, &dy);
  x += dx;
  y += dy;
}

// Advances the walking frame and keeps it in the row of the direction.
void animate(int32_t& frame, int32_t direction, int32_t every) {
  // The tick is the expedition's shared frame count, so movers with the same `every` change frame
  // together; `every` must not be zero.
  if (expedition.frameCount % every == 0) frame++;
  // Each direction owns four consecutive frames. For direction 2 the row is 8 to 11: stepping from
  // 11 to 12 wraps to 8, and a mover that just turned from direction 1 with frame 5 also jumps to
  // 8.
  if (frame < 4 * direction || frame > 4 * direction + 3) frame = 4 * direction;
}

void patrol(int32_t kind) {
  const MoverKind& info = walkerKind(kind);
  for (int32_t i = 0; i < floorObjects.walkerCount[kind]; i++) {
    Walker& w = floorObjects.walkers[kind][i];
    if (!moves(w.alive, w.active)) continue;
    step(info, w.x, w.y, w.direction, w.speed);
    animate(w.frame, w.direction, info.walkEvery);
  }
}

bool walkable(int32_t row, int32_t column) { return cellAtGrid(row, column).walkable != 0; }

// Whether the cells between the player and a watcher that faces it along
// `direction` are open, two rows or columns wide.
bool lineOpen(const Watcher& w, int32_t direction) {
  // The offsets 12 and 24 across and 22 and 45 down are the edges watcherFaces uses for alignment,
  // so the cells tested are those the player's narrow inner box covers. Both edges may fall in the
  // same cell, which is then tested twice.
  const int32_t x = player.x, y = player.y, wx = w.x, wy = w.y;
  const int32_t rf = (y + 33) / TILE_SIZE, cf = (x + 18) / TILE_SIZE;
  const int32_t ru = (y + 22) / TILE_SIZE, rl = (y + 45) / TILE_SIZE;
  const int32_t cl = (x + 12) / TILE_SIZE, cr = (x + 24) / TILE_SIZE;
  const int32_t rw = (wy + 16) / TILE_SIZE, cw = (wx + 16) / TILE_SIZE;
  switch (direction) {
  case DIR_UP:
    // Counts from the cell next to the player up to and including the watcher's own. With the
    // player in row 3 and the watcher in row 6, rows 4, 5 and 6 are tested; when both share a row
    // the loop does not run and the line counts as open.
    for (int32_t k = 1; k <= rw - rf; k++)
      if (!walkable(rf + k, cr) || !walkable(rf + k, cl)) return false;
    return true;
  case DIR_RIGHT:
    for (int32_t k = 1; k <= cf - cw; k++)
      if (!walkable(ru, cf - k) || !walkable(rl, cf - k)) return false;
    return true;
  case DIR_DOWN:
    for (int32_t k = 1; k <= rf - rw; k++)
      if (!walkable(rf - k, cl) || !walkable(rf - k, cr)) return false;
    return true;
  default:
    for (int32_t k = 1; k <= cw - cf; k++)
      if (!walkable(ru, cf + k) || !walkable(rl, cf + k)) return false;
    return true;
  }
}

// The first sight test whose geometry holds decides: -1 when none applies or
// the way is blocked, else the direction of the open line.
int32_t sightLine(const Watcher& w, uint8_t looks) {
  const int32_t direction = watcherFaces(looks, w.x, w.y, player.x, player.y);
  if (direction < 0 || !lineOpen(w, direction)) return -1;
  return direction;
}

// Sight is judged afresh on every call, so a charge lasts only while the line stays open and
// stealth is off. The last direction is kept when the charge ends.
void watch(int32_t kind) {
  const MoverKind& info = watcherKind(kind);
  Watcher* watchers = floorObjects.watchers[kind];
  const int32_t count = floorObjects.watcherCount[kind];
  for (int32_t i = 0; i < count; i++) {
    Watcher& w = watchers[i];
    if (!moves(w.alive, w.active)) continue;
    const int32_t seen = sightLine(w, info.looks);
    if (seen < 0 || skillState.stealthActive) {
      w.charging = 0;
    } else {
      w.direction = seen;
      w.charging = 1;
    }
  }
  for (int32_t i = 0; i < count; i++) {
    Watcher& w = watchers[i];
    // The first pass skips watchers that are dead or inactive and leaves their old charging flag
    // as it was, so the flag alone is not enough to let one move.
    if (!moves(w.alive, w.active) || !w.charging) continue;
    step(info, w.x, w.y, w.direction, w.speed);
    animate(w.frame, w.direction, info.walkEvery);
  }
}

void hurtOnContact(uint8_t alive, int32_t ox, int32_t oy, int32_t w, int32_t h) {
  // Only a negative gap counts: boxes whose edges just meet, with gap 0, do not hurt.
  if (alive != 1 || contactGap(player.x, player.y, ox, oy, w, h) >= 0) return;
  // Once one mover has set player.hit, others touching in the same frame change nothing, so the
  // sound plays once per hit.
  if (player.invulnerable || player.hit) return;
  playSe(SE_HIT);
  player.hit = 1;
}

void gearContact(int32_t kind) {
  for (int32_t i = 0; i < floorObjects.gearCount[kind]; i++) {
    const Gear& g = floorObjects.gears[kind][i];
    hurtOnContact(g.alive, g.x, g.y, g.width, g.height);
  }
}

} // namespace

// Each axis gives the larger of its two edge distances, and the boxes overlap only if both axes
// are negative, hence the outer maximum. With px 100, ox 118 and w 32, gx is max(118 - 120, 105 -
// 145) = -2; if gy is -20 the result is -2, a touch. Moving the mover to ox 120 makes it 0, a
// miss.
int32_t contactGap(int32_t px, int32_t py, int32_t ox, int32_t oy, int32_t w, int32_t h) {
  const int32_t gx = std::max(ox - (px + CONTACT_RIGHT), (px + CONTACT_LEFT) - (ox + w - MOVER_RIGHT_INSET));
  const int32_t gy = std::max(oy - (py + CONTACT_BOTTOM), (py + CONTACT_TOP) - (oy + h));
  return std::max(gx, gy);
}

int32_t watcherFaces(uint8_t looks, int32_t wx, int32_t wy, int32_t px, int32_t py) {
  const bool alignedColumn = wx < px + 24 && px + 12 < wx + CHARACTER_SIZE;
  const bool alignedRow = wy < py + 45 && py + 22 < wy + CHARACTER_SIZE;
  if ((looks & (1 << DIR_UP)) && alignedColumn && py + 22 < wy) return DIR_UP;
  if ((looks & (1 << DIR_RIGHT)) && alignedRow && wx < px) return DIR_RIGHT;
  if ((looks & (1 << DIR_DOWN)) && alignedColumn && wy < py + 22) return DIR_DOWN;
  if ((looks & (1 << DIR_LEFT)) && alignedRow && px < wx) return DIR_LEFT;
  return -1;
}

// Runs before checkHazardContact in the frame, so contact is judged at the new positions. While
// time is stopped this call is skipped but the contact check can still run, so frozen movers hurt
// too.
void updateEnemies() {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return;
  slideGears(0);
  slideGears(1);
  patrol(0);
  patrol(1);
  patrol(2);
  slideGears(2);
  slideGears(3);
  for (int32_t k = 0; k < WATCHER_KINDS; k++) watch(k);
}

void checkHazardContact() {
  gearContact(0);
  gearContact(1);
  for (int32_t k = 0; k < WALKER_KINDS; k++)
    for (int32_t i = 0; i < floorObjects.walkerCount[k]; i++) {
      const Walker& w = floorObjects.walkers[k][i];
      hurtOnContact(w.alive, w.x, w.y, w.width, w.height);
    }
  gearContact(2);
  gearContact(3);
  for (int32_t k = 0; k < WATCHER_KINDS; k++)
    for (int32_t i = 0; i < floorObjects.watcherCount[k]; i++) {
      const Watcher& w = floorObjects.watchers[k][i];
      // Watchers take their box from the kind table, whereas gears and walkers carry width and
      // height in their own records.
      hurtOnContact(w.alive, w.x, w.y, watcherKind(k).width, watcherKind(k).height);
    }
}
