// Gears slide, walkers patrol and watchers run at the player while they see
// it; touching any of them hurts.
#include "dungeon/enemies/enemies.h"

#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"

namespace {

bool moves(uint8_t alive, uint8_t active) { return alive == 1 && active == 1; }

void slideGears(int32_t kind) {
  const bool horizontal = kind <= 1;
  for (int32_t i = 0; i < floorObjects.gearCount[kind]; i++) {
    Gear& g = floorObjects.gears[kind][i];
    if (!moves(g.alive, g.active)) continue;
    if (horizontal) {
      if (g.direction == DIR_RIGHT) g.x += g.speed;
      else if (g.direction == DIR_LEFT) g.x -= g.speed;
    } else {
      // Vertical gears: 0 moves down, 2 moves up.
      if (g.direction == 0) g.y += g.speed;
      else if (g.direction == 2) g.y -= g.speed;
    }
  }
}

void step(int32_t& x, int32_t& y, int32_t direction, int32_t speed) {
  switch (direction) {
  case DIR_UP: y -= speed; break;
  case DIR_RIGHT: x += speed; break;
  case DIR_DOWN: y += speed; break;
  case DIR_LEFT: x -= speed; break;
  default: break;
  }
}

// Advances the walking frame and keeps it in the row of the direction.
void animate(int32_t& frame, int32_t direction, int32_t every) {
  if (expedition.frameCount % every == 0) frame++;
  if (frame < 4 * direction || frame > 4 * direction + 3) frame = 4 * direction;
}

void patrol(int32_t kind, int32_t every) {
  for (int32_t i = 0; i < floorObjects.walkerCount[kind]; i++) {
    Walker& w = floorObjects.walkers[kind][i];
    if (!moves(w.alive, w.active)) continue;
    step(w.x, w.y, w.direction, w.speed);
    animate(w.frame, w.direction, every);
  }
}

// Which directions each watcher kind looks in, as bits of Direction.
constexpr uint8_t WATCHER_LOOKS[WATCHER_KINDS] = {
    1 << DIR_UP, 1 << DIR_RIGHT, 1 << DIR_DOWN, 1 << DIR_LEFT,
    (1 << DIR_UP) | (1 << DIR_DOWN), (1 << DIR_RIGHT) | (1 << DIR_LEFT), 0xF,
};

bool walkable(int32_t row, int32_t column) { return cellAtGrid(row, column).walkable != 0; }

// The first sight test whose geometry holds and whose direction the kind
// looks in decides: -1 when none applies or the way is blocked, else the
// direction of the open line.
int32_t sightLine(const Watcher& w, uint8_t looks) {
  const MapCell& origin = dungeonMap.floors[expedition.currentFloor][0][0];
  const int32_t x = player.x, y = player.y, wx = w.x, wy = w.y;
  const int32_t rf = (y - origin.y + 33) / TILE_SIZE, cf = (x - origin.x + 18) / TILE_SIZE;
  const int32_t ru = (y - origin.y + 22) / TILE_SIZE, rl = (y - origin.y + 45) / TILE_SIZE;
  const int32_t cl = (x - origin.x + 12) / TILE_SIZE, cr = (x - origin.x + 24) / TILE_SIZE;
  const int32_t rw = (wy - origin.y + 16) / TILE_SIZE, cw = (wx - origin.x + 16) / TILE_SIZE;
  const bool alignedColumn = wx < x + 24 && x + 12 < wx + 32;
  const bool alignedRow = wy < y + 45 && y + 22 < wy + 32;
  if ((looks & (1 << DIR_UP)) && alignedColumn && y + 22 < wy) {
    for (int32_t k = 1; k <= rw - rf; k++)
      if (!walkable(rf + k, cr) || !walkable(rf + k, cl)) return -1;
    return DIR_UP;
  }
  if ((looks & (1 << DIR_RIGHT)) && alignedRow && wx < x) {
    for (int32_t k = 1; k <= cf - cw; k++)
      if (!walkable(ru, cf - k) || !walkable(rl, cf - k)) return -1;
    return DIR_RIGHT;
  }
  if ((looks & (1 << DIR_DOWN)) && alignedColumn && wy < y + 22) {
    for (int32_t k = 1; k <= rf - rw; k++)
      if (!walkable(rf - k, cl) || !walkable(rf - k, cr)) return -1;
    return DIR_DOWN;
  }
  if ((looks & (1 << DIR_LEFT)) && alignedRow && x < wx) {
    for (int32_t k = 1; k <= cw - cf; k++)
      if (!walkable(ru, cf + k) || !walkable(rl, cf + k)) return -1;
    return DIR_LEFT;
  }
  return -1;
}

void watch(int32_t kind) {
  Watcher* watchers = floorObjects.watchers[kind];
  const int32_t count = floorObjects.watcherCount[kind];
  for (int32_t i = 0; i < count; i++) {
    Watcher& w = watchers[i];
    if (!moves(w.alive, w.active)) continue;
    const int32_t seen = sightLine(w, WATCHER_LOOKS[kind]);
    if (seen < 0 || skillState.stealthActive) {
      w.charging = 0;
    } else {
      w.direction = seen;
      w.charging = 1;
    }
  }
  for (int32_t i = 0; i < count; i++) {
    Watcher& w = watchers[i];
    if (!moves(w.alive, w.active) || !w.charging) continue;
    step(w.x, w.y, w.direction, w.speed);
    animate(w.frame, w.direction, 25);
  }
}

bool touches(int32_t ox, int32_t oy, int32_t w, int32_t h) {
  return ox < player.x + 20 && player.x + 5 < ox + w - 5 && oy < player.y + 31 && player.y + 22 < oy + h;
}

void hurtOnContact(uint8_t alive, int32_t ox, int32_t oy, int32_t w, int32_t h) {
  if (alive != 1 || !touches(ox, oy, w, h)) return;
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

void updateEnemies() {
  if (expedition.currentFloor < 0 || expedition.currentFloor >= FLOOR_COUNT) return;
  slideGears(0);
  slideGears(1);
  patrol(0, 25);
  patrol(1, 50);
  patrol(2, 50);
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
      hurtOnContact(w.alive, w.x, w.y, CHARACTER_SIZE, CHARACTER_SIZE);
    }
}
