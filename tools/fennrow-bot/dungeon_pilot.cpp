// The bot in the dungeon: a cheapest way over the current floor to what it
// wants next (a chest, coins near the way, the stairs, the event tile, the
// way out), steered one held direction at a time; traps, flights and the
// cells around enemies cost more, so the way goes round them when it can.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <vector>

#include "bot.h"
#include "common/game_state.h"
#include "dungeon/enemies/enemies.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/mover_kinds.h"
#include "dungeon/floor/treasure_worth.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/records/tile_state.h"
#include "save/key_bindings.h"
#include "save/save_data.h"

namespace {

constexpr int N = MAP_SIZE;
constexpr int STILL_READS = 40;          // reads without moving before a detour
constexpr long FLOOR_READS = 60L * 60 * 8; // eight minutes on one floor is lost
constexpr int HELD_BACK_READS = 300;   // waiting for a hazard to clear the way
constexpr int BRAVE_READS = 90;        // then walking on regardless
constexpr int HELD_ON_FLOOR_READS = 600; // held back this long on one floor, in bits between other errands
constexpr int STEALTH_AFTER_READS = 60;  // held back by a watcher this long: slip past it unseen
constexpr int NO_PROGRESS_READS = 400; // reads without getting nearer before a cell is given up
constexpr int FLIGHT_READS = 900;      // how long flights count as ways once walking found none
constexpr int COIN_REACH = 14;           // how far off the way coins are worth a walk
constexpr int SEALED_REACH = 30;         // and coins sealed behind a cracked wall
constexpr int CHEST_DETOUR = 8;          // and a chest on the way home
constexpr int SHORTCUT_REACH = 16;       // and the switch of a shortcut home

struct Pilot {
  int expedition = -1;
  int floor = -1;
  bool returning = false;
  // The player's last place on the screen: it stays there while the view
  // scrolls as well, and the detours were tuned to that.
  int lastX = 0, lastY = 0, stillReads = 0, detourReads = 0, detourBits = 0;
  long floorReads = 0;
  int lastFrameCount = -1;
  int heldBack = 0, braveReads = 0, heldOnFloor = 0;
  bool flights = false; // no walk led on from here: flights and holes count as ways
  int flightReads = 0;
  // Progress toward the current target: the least cost seen and the reads since.
  int progressTarget = -1, progressCost = INT_MAX, progressReads = 0;
  std::vector<uint8_t> blocked = std::vector<uint8_t>(N * N, 0); // cells that would not let the player in
  std::vector<uint8_t> pressed = std::vector<uint8_t>(N * N, 0); // switches used on this floor visit
  int next = -1; // the cell being walked to; kept until the player stands on it
  int sameFrameReads = 0;
  // Ways are being looked for as if the electric doors were open (a rest
  // opens them for 300 frames).
  bool doorsOpen = false;
  // Lives lost and floors walked so far this expedition, for the lives the
  // walk home will take.
  int livesLost = 0, floorsWalked = 0, lastLife = -1;
  int lastGauge = 0; // for the trace: what the gauge was before a hit
};

Pilot pilot;
int cost[N * N], from[N * N], extra[N * N];

int decideKey() { return keyBindings[KEY_DECIDE]; }

const MapCell& gridCell(int r, int c) { return dungeonMap.floors[expedition.currentFloor][r][c]; }

// The back-layer code under the feet, for the trace.
int32_t feetBackCode() {
  int px, py;
  probePoint(PROBE_FEET, player.x, player.y, &px, &py);
  return backCellAt(px, py).code;
}

// Where the player box stands to have its feet at the middle of cell (r, c).
void standingSpot(int r, int c, int* x, int* y) {
  int fx, fy;
  probePoint(PROBE_FEET, 0, 0, &fx, &fy);
  *x = cellLeft(c) + TILE_SIZE / 2 - fx;
  *y = cellTop(r) + TILE_SIZE / 2 - fy;
}

// What one step onto a cell costs; -1 where the player cannot or must not go.
// Stairs and the way out lead away: only the ones it wants are stepped on.
bool leadsAway(int32_t code) {
  if (pilot.returning) return code == TILE_STAIRS_DOWN;
  return code == TILE_STAIRS_UP || code == TILE_WAY_OUT;
}

int stepCost(int r, int c) {
  const MapCell& m = gridCell(r, c);
  const int32_t code = m.code;
  if (!m.walkable) return pilot.doorsOpen && code == TILE_ELECTRIC_DOOR ? 1 + extra[r * N + c] : -1;
  if (leadsAway(code) || pilot.blocked[r * N + c]) return -1;
  // Flights lead elsewhere: taken only when no walk leads on (a hole only
  // on the way down, where it is a way on).
  const bool flight = usesJumpPadTable(code) || isCatapult(code);
  if (flight) return pilot.flights ? 60 : -1;
  if (code == TILE_HOLE) return pilot.flights && !pilot.returning ? 60 : -1;
  if (isTrap(code)) return 400 + extra[r * N + c];
  if (isSpeedPanel(code)) return 30 + extra[r * N + c];
  return 1 + extra[r * N + c];
}

void markDanger(int px, int py, int radius, int weight) {
  int r, c;
  if (!gridPosAt(px, py, &r, &c)) return;
  for (int dr = -radius; dr <= radius; dr++)
    for (int dc = -radius; dc <= radius; dc++) {
      int rr = r + dr, cc = c + dc;
      if (rr >= 0 && cc >= 0 && rr < N && cc < N) extra[rr * N + cc] += weight / (1 + std::abs(dr) + std::abs(dc));
    }
}

// Extra cost near traps (the player's box reaches past its feet) and around
// the watchers; gears and walkers are timed past instead (keepClear).
void markDangers() {
  std::fill(std::begin(extra), std::end(extra), 0);
  // While the player blinks after a hit nothing hurts: walk straight on.
  if (player.invulnerable) return;
  for (int r = 1; r < N - 1; r++)
    for (int c = 1; c < N - 1; c++)
      if (isTrap(gridCell(r, c).code))
        for (int k = 0; k < 4; k++) {
          const int rr = r + (k == 0) - (k == 1), cc = c + (k == 2) - (k == 3);
          extra[rr * N + cc] += 6;
        }
  // A gear runs up and down its lane faster than the player walks: a way
  // beside the lane is worth a detour.
  for (int k = 0; k < GEAR_KINDS; k++)
    for (int i = 0; i < floorObjects.gearCount[k]; i++) {
      const Gear& g = floorObjects.gears[k][i];
      int r0, c0;
      if (g.alive != 1 || !gridPosAt(g.x + g.width / 2, g.y + g.height / 2, &r0, &c0)) continue;
      const bool horizontal = gearKind(k).horizontal;
      const int dr = horizontal ? 0 : 1, dc = horizontal ? 1 : 0;
      for (int s : {-1, 1})
        for (int r = r0, c = c0; r > 0 && c > 0 && r < N - 1 && c < N - 1 && gridCell(r, c).walkable;
             r += s * dr, c += s * dc)
          extra[r * N + c] += 25;
    }
  for (int k = 0; k < WATCHER_KINDS; k++)
    for (int i = 0; i < floorObjects.watcherCount[k]; i++) {
      const Watcher& w = floorObjects.watchers[k][i];
      if (w.alive != 1) continue;
      const MoverKind& kind = watcherKind(k);
      const int mx = w.x + kind.width / 2, my = w.y + kind.height / 2;
      markDanger(mx, my, 1, 30);
      int wr, wc;
      if (gridPosAt(mx, my, &wr, &wc)) extra[wr * N + wc] += 1000; // it stands in the way
      // Its lines of sight, up to the first wall: a watcher charges down them.
      int r0, c0;
      if (!gridPosAt(mx, my, &r0, &c0)) continue;
      const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};
      for (int d = 0; d < 4; d++) {
        if (!(kind.looks & (1 << d))) continue;
        for (int r = r0 + dr[d], c = c0 + dc[d]; r > 0 && c > 0 && r < N - 1 && c < N - 1 && gridCell(r, c).walkable;
             r += dr[d], c += dc[d])
          extra[r * N + c] += 150;
      }
    }
}

// Cheapest ways from (r, c) over the floor.
void findWays(int r, int c) {
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  std::fill(std::begin(cost), std::end(cost), INT_MAX);
  std::fill(std::begin(from), std::end(from), -1);
  cost[r * N + c] = 0;
  from[r * N + c] = r * N + c;
  open.push({0, r * N + c});
  const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};
  while (!open.empty()) {
    auto [d, at] = open.top();
    open.pop();
    if (d != cost[at]) continue;
    for (int k = 0; k < 4; k++) {
      int rr = at / N + dr[k], cc = at % N + dc[k];
      if (rr < 0 || cc < 0 || rr >= N || cc >= N) continue;
      int step = stepCost(rr, cc);
      if (step < 0 || d + step >= cost[rr * N + cc]) continue;
      cost[rr * N + cc] = d + step;
      from[rr * N + cc] = at;
      open.push({d + step, rr * N + cc});
    }
  }
}

// The first cell on the way to `to` from the start of findWays.
int firstCell(int to) {
  while (from[to] >= 0 && from[from[to]] != from[to]) to = from[to];
  return to;
}

// Keys toward the player position that stands on cell (r, c).
int steerTo(int r, int c) {
  int sx, sy;
  standingSpot(r, c, &sx, &sy);
  const int dx = sx - player.x, dy = sy - player.y;
  const bool horizontal = std::abs(dx) > std::abs(dy);
  // Line up across the way first, so the corners do not catch the player.
  if (horizontal) {
    if (std::abs(dy) > 3) return dy < 0 ? INPUT_UP : INPUT_DOWN;
    return dx < 0 ? INPUT_LEFT : INPUT_RIGHT;
  }
  if (std::abs(dx) > 3) return dx < 0 ? INPUT_LEFT : INPUT_RIGHT;
  if (dy == 0) return 0;
  return dy < 0 ? INPUT_UP : INPUT_DOWN;
}

bool lined(int r, int c) {
  int sx, sy;
  standingSpot(r, c, &sx, &sy);
  return std::abs(sx - player.x) <= 3 && std::abs(sy - player.y) <= 3;
}

// --- Timing past moving hazards ------------------------------------------

constexpr int LOOK_AHEAD = 24; // frames the moves are tried ahead
constexpr int SAFE_GAP = 6;    // pixels kept between the hit boxes

bool walkableAt(int px, int py) {
  int r, c;
  return gridPosAt(px, py, &r, &c) && gridCell(r, c).walkable;
}

// Where the player's feet may go in the look-ahead: walkable and not onto
// stairs that would take it the wrong way.
bool footAllowed(int px, int py) {
  int r, c;
  return gridPosAt(px, py, &r, &c) && gridCell(r, c).walkable && !leadsAway(gridCell(r, c).code);
}

// The feet of a box at (px, py) four steps of (dx, dy) ahead.
bool feetAllowedAhead(int px, int py, int dx, int dy) {
  int fx, fy;
  probePoint(PROBE_FEET, px + dx * 4, py + dy * 4, &fx, &fy);
  return footAllowed(fx, fy);
}

// The exits act on any of the four corner probes of the player's box at (x, y).
bool boxAllowed(int x, int y) {
  for (Probe corner : {PROBE_UPPER_LEFT, PROBE_UPPER_RIGHT, PROBE_LOWER_LEFT, PROBE_LOWER_RIGHT}) {
    int px, py, r, c;
    probePoint(corner, x, y, &px, &py);
    if (gridPosAt(px, py, &r, &c) && leadsAway(gridCell(r, c).code)) return false;
  }
  int fx, fy;
  probePoint(PROBE_FEET, x, y, &fx, &fy);
  return footAllowed(fx, fy);
}

struct Mover {
  int x, y, w, h, dx, dy;
  int looks = 0; // a watcher at rest: the directions it would charge in
  int speed = 0;
  int kind = 0; // 0 gear, 1 walker, 2 watcher
  int direction = 0;
  const MoverKind* type = nullptr;
};

// Every moving hazard of the floor with its motion per frame.
std::vector<Mover> movers() {
  std::vector<Mover> out;
  for (int k = 0; k < GEAR_KINDS; k++)
    for (int i = 0; i < floorObjects.gearCount[k]; i++) {
      const Gear& g = floorObjects.gears[k][i];
      if (g.alive != 1) continue;
      Mover m{g.x, g.y, g.width, g.height, 0, 0};
      m.type = &gearKind(k);
      if (g.active == 1) moverStep(gearKind(k), g.direction, g.speed, &m.dx, &m.dy);
      out.push_back(m);
    }
  for (int k = 0; k < WALKER_KINDS; k++)
    for (int i = 0; i < floorObjects.walkerCount[k]; i++) {
      const Walker& w = floorObjects.walkers[k][i];
      if (w.alive != 1) continue;
      Mover m{w.x, w.y, w.width, w.height, 0, 0};
      m.kind = 1;
      m.type = &walkerKind(k);
      m.direction = w.direction;
      if (w.active == 1) moverStep(walkerKind(k), w.direction, w.speed, &m.dx, &m.dy);
      out.push_back(m);
    }
  for (int k = 0; k < WATCHER_KINDS; k++)
    for (int i = 0; i < floorObjects.watcherCount[k]; i++) {
      const Watcher& w = floorObjects.watchers[k][i];
      if (w.alive != 1) continue;
      const MoverKind& kind = watcherKind(k);
      Mover m{w.x, w.y, kind.width, kind.height, 0, 0};
      m.kind = 2;
      m.type = &kind;
      m.direction = w.direction;
      if (w.active == 1 && w.charging) moverStep(kind, w.direction, w.speed, &m.dx, &m.dy);
      // Unseen, a watcher at rest stays at rest.
      else if (w.active == 1 && !skillState.stealthActive) m.looks = kind.looks, m.speed = w.speed;
      out.push_back(m);
    }
  return out;
}

// One frame of a hazard: it turns back where its leading edge meets a wall.
void moveOn(Mover& m) {
  if (!m.dx && !m.dy) return;
  int lx = m.dx > 0 ? m.x + m.w + m.dx : m.x + m.dx, ly = m.dy > 0 ? m.y + m.h + m.dy : m.y + m.dy;
  if (m.dx && !walkableAt(lx, m.y + m.h / 2)) m.dx = -m.dx;
  if (m.dy && !walkableAt(m.x + m.w / 2, ly)) m.dy = -m.dy;
  m.x += m.dx;
  m.y += m.dy;
}

// How far apart the player's hit box at (px, py) and the hazard are; below
// zero they touch.
int gap(int px, int py, const Mover& m) { return contactGap(px, py, m.x, m.y, m.w, m.h); }

// Trace: what may have cost a life (the gauge, a trap near the feet, the
// nearest moving hazard).
void traceLifeLost(int f) {
  int r = -1, c = -1;
  feetGridPos(&r, &c);
  std::string traps;
  for (int dr = -1; dr <= 1; dr++)
    for (int dc = -1; dc <= 1; dc++)
      if (r + dr >= 0 && c + dc >= 0 && r + dr < N && c + dc < N && isTrap(gridCell(r + dr, c + dc).code))
        traps += " " + std::to_string(gridCell(r + dr, c + dc).code);
  int nearest = INT_MAX, kind = -1;
  for (const Mover& m : movers()) {
    const int g = gap(player.x, player.y, m);
    if (g < nearest) nearest = g, kind = m.kind;
  }
  std::fprintf(stderr, "life lost: dungeon %d floor %d at %d,%d life %d gauge %d->%d traps[%s] mover %d gap %d\n",
               expedition.dungeon, f, r, c, life, pilot.lastGauge, dungeonGauge.level, traps.c_str(), kind, nearest);
}

// The smallest gap over the next frames while holding `bits`.
// With a path, the player follows its cells as steerTo does; without, it
// holds `bits` all along.
int clearance(int bits, const std::vector<Mover>& start, const std::vector<int>* path) {
  std::vector<Mover> ms = start;
  int px = player.x, py = player.y;
  const int speed = std::max(1, static_cast<int>(player.speed));
  int dx = bits == INPUT_LEFT ? -speed : bits == INPUT_RIGHT ? speed : 0;
  int dy = bits == INPUT_UP ? -speed : bits == INPUT_DOWN ? speed : 0;
  int least = INT_MAX;
  size_t step = 0;
  auto toward = [speed](int from, int to) { return from + std::clamp(to - from, -speed, speed); };
  for (int t = 0; t < LOOK_AHEAD; t++) {
    if (path) {
      while (step < path->size()) {
        int tx, ty;
        standingSpot((*path)[step] / N, (*path)[step] % N, &tx, &ty);
        const int ex = tx - px, ey = ty - py;
        if (std::abs(ex) <= 3 && std::abs(ey) <= 3) {
          step++;
          continue;
        }
        if (std::abs(ex) > std::abs(ey)) {
          if (std::abs(ey) > 3) py = toward(py, ty);
          else px = toward(px, tx);
        } else {
          if (std::abs(ex) > 3) px = toward(px, tx);
          else py = toward(py, ty);
        }
        break;
      }
    } else if ((dx || dy) && feetAllowedAhead(px, py, dx, dy) && boxAllowed(px + dx, py + dy)) {
      px += dx;
      py += dy;
    }
    for (Mover& m : ms) {
      if (m.looks) {
        // A watcher that would face the player there starts its charge (walls
        // or not: the bot does not count on them).
        const int d = watcherFaces(m.looks, m.x, m.y, px, py);
        if (d >= 0) moverStep(*m.type, d, m.speed, &m.dx, &m.dy), m.looks = 0;
      }
      moveOn(m);
      least = std::min(least, gap(px, py, m));
    }
  }
  return least;
}

// The wanted keys when they keep clear of every hazard; otherwise the move
// (or the wait) that keeps farthest from them.
std::vector<int> plannedPath; // the next cells of the way, for the keys planKeys chose
int plannedBits = -1;

int keepClear(int want) {
  if (player.invulnerable) return want;
  const std::vector<Mover> ms = movers();
  if (ms.empty()) return want;
  int bestGap = clearance(want, ms, want == plannedBits && !plannedPath.empty() ? &plannedPath : nullptr);
  if (bestGap >= SAFE_GAP) return want;
  int best = want;
  for (int bits : {0, INPUT_UP, INPUT_RIGHT, INPUT_DOWN, INPUT_LEFT}) {
    if (bits == want) continue;
    const int speed = std::max(1, static_cast<int>(player.speed));
    const int dx = bits == INPUT_LEFT ? -speed : bits == INPUT_RIGHT ? speed : 0;
    const int dy = bits == INPUT_UP ? -speed : bits == INPUT_DOWN ? speed : 0;
    if (bits && !boxAllowed(player.x + dx, player.y + dy)) continue; // no flight down the wrong stairs
    int g = clearance(bits, ms, nullptr);
    if (g >= SAFE_GAP && bits == 0) return 0;
    if (g > bestGap) bestGap = g, best = bits;
  }
  return best;
}

int skillSlot(int id) {
  for (int i = 0; i < skillListLength(); i++)
    if (skillList.ids[i] == id) return i;
  return -1;
}

bool skillReady(int id) {
  return skillSlot(id) >= 0 && skillState.uses[id] != 0 && !skillState.skillInUse && !skillState.skillPose;
}

int pressSkill(int id) {
  if (skillState.selectedSkill != skillSlot(id)) return tapKeys(keyBindings[KEY_NEXT_SKILL]);
  return tapKeys(keyBindings[KEY_USE_SKILL]);
}

// Cells the bot wants now on this floor, with the solid cell each faces to
// act (-1 when standing there is the point).
struct Want {
  std::vector<int> cells;
  std::vector<int> faceOf;
  void add(int cell, int face) {
    cells.push_back(cell);
    faceOf.push_back(face);
  }
};

// The cells beside each cell that `pick` chooses, to stand on and face it.
template <typename Pick>
Want besides(Pick pick) {
  Want w;
  const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};
  for (int r = 1; r < N - 1; r++)
    for (int c = 1; c < N - 1; c++) {
      if (!pick(r, c, gridCell(r, c).code)) continue;
      for (int k = 0; k < 4; k++)
        if (stepCost(r + dr[k], c + dc[k]) >= 0) w.add((r + dr[k]) * N + c + dc[k], r * N + c);
    }
  return w;
}

Want chestsLeft() {
  return besides([](int, int, int32_t code) { return isChestCode(code) && !saveData.treasureFound[treasureOfChest(code)]; });
}

// Cracked walls with a coin sealed right behind them, that the party can
// break: the leader's passive breaks the cracked tops with decide, the wall
// break skill the cracked faces too.
bool breakable(int32_t code) {
  if (passive.breakAbility && breaksBy(code, BREAKS_BY_PASSIVE)) return true;
  return skillSlot(SKILL_WALL_BREAK) >= 0 && breaksBy(code, BREAKS_BY_SKILL);
}

Want sealedCoins() {
  Want w;
  const int dr[] = {-1, 0, 1, 0}, dc[] = {0, 1, 0, -1};
  for (int r = 2; r < N - 2; r++)
    for (int c = 2; c < N - 2; c++) {
      if (!breakable(gridCell(r, c).code)) continue;
      for (int k = 0; k < 4; k++)
        if (isCoinCode(gridCell(r + dr[k], c + dc[k]).code) && stepCost(r - dr[k], c - dc[k]) >= 0)
          w.add((r - dr[k]) * N + c - dc[k], r * N + c);
    }
  return w;
}

Want switchesLeft() {
  return besides([](int r, int c, int32_t code) { return isAnySwitch(code) && !pilot.pressed[r * N + c]; });
}

Want wayOn(bool returning) {
  Want w;
  const int f = expedition.currentFloor;
  const int32_t goal = returning ? (f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP)
                                 : (f == FLOOR_COUNT - 1 ? TILE_EVENT : TILE_STAIRS_DOWN);
  for (int r = 0; r < N; r++)
    for (int c = 0; c < N; c++)
      if (gridCell(r, c).code == goal) w.add(r * N + c, -1);
  return w;
}

// The cheapest reachable entry of w: its cell and face, or false.
bool nearest(const Want& w, int* cell, int* face) {
  int best = -1;
  for (size_t i = 0; i < w.cells.size(); i++)
    if (cost[w.cells[i]] != INT_MAX && (best < 0 || cost[w.cells[i]] < cost[w.cells[best]])) best = static_cast<int>(i);
  if (best < 0) return false;
  *cell = w.cells[best];
  *face = w.faceOf[best];
  return true;
}

int directionBit(int fromCell, int toCell) {
  int dr = toCell / N - fromCell / N, dc = toCell % N - fromCell % N;
  if (dr < 0) return INPUT_UP;
  if (dr > 0) return INPUT_DOWN;
  return dc < 0 ? INPUT_LEFT : INPUT_RIGHT;
}

// The facing a direction key turns the player to.
int facingOf(int bit) {
  for (int d = DIR_UP; d <= DIR_LEFT; d++)
    if (directionKey(d) == bit) return d;
  return DIR_LEFT;
}

void turnBackIfDue() {
  if (pilot.returning) return;
  const bool clearing = !saveData.dungeonCleared[expedition.dungeon];
  if (dungeonEventSeen) pilot.returning = true;
  // The way out lets the party leave once the fourth floor was reached.
  // The walk home costs lives as the way down did (and after the event
  // there is no escape): the lives kept for it grow with the floors below
  // the way out, at the rate this run has lost them so far.
  const int floorsDown = expedition.currentFloor + 1, walked = std::max(1, pilot.floorsWalked);
  const int forTheWayHome =
      clearing && bot.stalledRuns >= 2 ? 1 : 1 + (pilot.livesLost * floorsDown + walked - 1) / walked;
  // A cleared dungeon is mined for coins, which a game over forfeits: home
  // with half the lives.
  // A cleared dungeon visited for the chests it still holds is played as
  // boldly as one to clear.
  const bool bold = clearing || chestsLeftIn(expedition.dungeon);
  const int homeAt = std::max(bold ? std::max(1, lifeMax / 3) : std::max(1, lifeMax / 2), forTheWayHome);
  if (wayOutOpen() && life <= homeAt) pilot.returning = true;
  if (!clearing && expedition.currentFloor == FLOOR_COUNT - 1) {
    bool chestsLeft = false;
    for (int r = 0; r < N; r++)
      for (int c = 0; c < N; c++) {
        int32_t code = gridCell(r, c).code;
        if (isChestCode(code) && !saveData.treasureFound[treasureOfChest(code)]) chestsLeft = true;
      }
    if (!chestsLeft) pilot.returning = true;
  }
}

int planKeys();

// A watcher at rest within a few cells, which would charge if it saw the player.
bool watcherHoldsBack() {
  for (int k = 0; k < WATCHER_KINDS; k++)
    for (int i = 0; i < floorObjects.watcherCount[k]; i++) {
      const Watcher& w = floorObjects.watchers[k][i];
      if (w.alive == 1 && w.active == 1 && !w.charging && std::abs(w.x - player.x) < 5 * TILE_SIZE &&
          std::abs(w.y - player.y) < 5 * TILE_SIZE)
        return true;
    }
  return false;
}

} // namespace

bool pilotReturning() { return pilot.expedition == bot.current.number && pilot.returning; }

int dungeonKeys() {
  plannedPath.clear();
  plannedBits = -1;
  const int bits = planKeys();
  // Every step and every wait is timed against the moving hazards.
  const int arrows = INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT;
  const bool playing = expedition.dungeonPhase == PHASE_PLAY && titleCard.state == CARD_DONE &&
                       player.floorEvent == EVENT_NORMAL && life > 0 && !expedition.floorExitRequested;
  if (!playing || !bot.stuck.empty() || (bits & ~arrows) || pilot.sameFrameReads > 1) return bits;
  // Held back too long (a hazard that never leaves the way): go on and take
  // the hit rather than wait for ever.
  if (pilot.braveReads > 0) {
    pilot.braveReads--;
    return bits;
  }
  const int safe = keepClear(bits);
  if (std::getenv("FENNROW_BOT_TRACE") && pilot.floorReads % 1200 == 1) {
    int pr, pc;
    feetGridPos(&pr, &pc);
    for (int rr = pr - 1; rr <= pr + 1; rr++)
      for (int cc = pc - 2; cc <= pc + 2; cc++)
        std::fprintf(stderr, "%s%d/%d@%d,%d", cc == pc - 2 ? "\n  " : " ", gridCell(rr, cc).code, gridCell(rr, cc).walkable,
                     cellLeft(cc), cellTop(rr));
    std::fprintf(stderr, "\n  player %d,%d facing %d speed %f\n", player.x, player.y, player.facing, player.speed);
  }
  if (std::getenv("FENNROW_BOT_TRACE") && pilot.floorReads % 120 == 1)
    std::fprintf(stderr, "keys: planned %d safe %d held %d brave %d still %d detour %d back %d\n", bits, safe,
                 pilot.heldBack, pilot.braveReads, pilot.stillReads, pilot.detourReads, feetBackCode());
  pilot.heldBack = safe == bits ? 0 : pilot.heldBack + 1;
  if (safe != bits) pilot.heldOnFloor++;
  // A watcher at rest beside the way never leaves it: stealth gets past it.
  if (pilot.heldBack > STEALTH_AFTER_READS && watcherHoldsBack() && skillReady(SKILL_STEALTH)) {
    pilot.heldBack = 0;
    return pressSkill(SKILL_STEALTH);
  }
  // Held back too long, at once or a little at a time between other errands
  // (a rest, a switch): go on and take the hit.
  if (pilot.heldBack > HELD_BACK_READS || pilot.heldOnFloor > HELD_ON_FLOOR_READS) {
    pilot.heldBack = pilot.heldOnFloor = 0;
    pilot.braveReads = BRAVE_READS;
  }
  return safe;
}

namespace {

void traceNoWay(int r, int c) {
  if (!std::getenv("FENNROW_BOT_TRACE")) return;
  {
        std::fprintf(stderr, "no way: floor %d at %d,%d, returning %lu, gauge %d\n", expedition.currentFloor, r, c,
                     pilot.returning ? 1ul : 0ul, dungeonGauge.level);
        for (int rr = 0; rr < N; rr++) {
          for (int cc = 0; cc < N; cc++) {
            int32_t code = gridCell(rr, cc).code;
            char ch = rr == r && cc == c ? '@' : cost[rr * N + cc] != INT_MAX ? '.' : gridCell(rr, cc).walkable ? ',' : '#';
            if (code == TILE_STAIRS_DOWN) ch = 'D';
            else if (code == TILE_STAIRS_UP) ch = 'U';
            else if (isDoorClosed(code) || isDoorOpen(code)) ch = 'd';
            else if (isSwitchCode(code)) ch = 's';
            std::fputc(ch, stderr);
          }
          std::fputc('\n', stderr);
        }
      }
}

int planKeys() {
  if (pilot.expedition != bot.current.number) {
    pilot = Pilot{};
    pilot.expedition = bot.current.number;
  }
  const bool playing = expedition.dungeonPhase == PHASE_PLAY && titleCard.state == CARD_DONE &&
                       player.floorEvent == EVENT_NORMAL && life > 0 && !expedition.floorExitRequested;
  // A read without a play frame since the last one comes from a window over
  // the floor (a tutorial, a tablet, the exit notice): it waits for decide.
  const bool sameFrame = expedition.frameCount == pilot.lastFrameCount;
  pilot.lastFrameCount = expedition.frameCount;
  if (std::getenv("FENNROW_BOT_TRACE") && bot.reads % 600 == 0)
    std::fprintf(stderr, "state: phase %d card %d event %d life %d exit %d same %d frame %d pose %d inuse %d\n",
                 expedition.dungeonPhase, titleCard.state, player.floorEvent, life,
                 expedition.floorExitRequested, sameFrame, expedition.frameCount, skillState.skillPose,
                 skillState.skillInUse);
  if (!playing) return tapKeys(decideKey());
  if (sameFrame && ++pilot.sameFrameReads > 1) return tapKeys(decideKey());
  if (!sameFrame) pilot.sameFrameReads = 0;

  const int f = expedition.currentFloor;
  if (pilot.lastLife >= 0 && life < pilot.lastLife) {
    pilot.livesLost += pilot.lastLife - life;
    if (std::getenv("FENNROW_BOT_TRACE")) traceLifeLost(f);
  }
  pilot.lastLife = life;
  pilot.lastGauge = dungeonGauge.level;
  if (f != pilot.floor) {
    if (pilot.floor >= 0) pilot.floorsWalked++;
    if (std::getenv("FENNROW_BOT_TRACE"))
      std::fprintf(stderr, "floor %d -> %d, returning %d, life %d\n", pilot.floor, f, pilot.returning, life);
    pilot.floor = f;
    pilot.next = -1;
    std::fill(pilot.pressed.begin(), pilot.pressed.end(), 0);
    std::fill(pilot.blocked.begin(), pilot.blocked.end(), 0);
    pilot.flights = false;
    pilot.progressTarget = -1;
    pilot.floorReads = 0;
    pilot.heldOnFloor = 0;
  }
  if (++pilot.floorReads > FLOOR_READS && !pilot.returning && wayOutOpen()) {
    // Held up on the way down: go home with what was found.
    pilot.returning = true;
    pilot.floorReads = 0;
    bot.heldUp = "dungeon " + std::to_string(expedition.dungeon) + ", floor " + std::to_string(f + 1);
    if (std::getenv("FENNROW_BOT_TRACE")) {
      int pr, pc;
      feetGridPos(&pr, &pc);
      std::fprintf(stderr, "held up: floor %d at %d,%d\n", f, pr, pc);
      std::vector<Mover> ms = movers();
      for (int rr = 0; rr < N; rr++) {
        for (int cc = 0; cc < N; cc++) {
          const int32_t code = gridCell(rr, cc).code;
          char ch = gridCell(rr, cc).walkable ? '.' : '#';
          if (code == TILE_STAIRS_DOWN) ch = 'D';
          else if (code == TILE_STAIRS_UP) ch = 'U';
          else if (code == TILE_ELECTRIC_DOOR) ch = gridCell(rr, cc).walkable ? 'e' : 'E';
          else if (code == restPointOf(expedition.dungeon)) ch = 'R';
          else if (code == TILE_LAUNCH_PAD) ch = 'L';
          else if (isChestCode(code)) ch = 'C';
          for (const Mover& m : ms) {
            int mr, mc;
            if (gridPosAt(m.x + m.w / 2, m.y + m.h / 2, &mr, &mc) && mr == rr && mc == cc) ch = "GWV"[m.kind];
          }
          if (rr == pr && cc == pc) ch = '@';
          std::fputc(ch, stderr);
        }
        std::fputc('\n', stderr);
      }
      for (const Mover& m : ms)
        std::fprintf(stderr, "  mover %d at %d,%d dir %d looks %d\n", m.kind, m.x, m.y, m.direction, m.looks);
    }
  }
  if (pilot.floorReads > FLOOR_READS) {
    giveUp("dungeon " + std::to_string(expedition.dungeon) + ", floor " + std::to_string(f + 1) +
           ": no way found to the " + (pilot.returning ? "way up" : "way on") + " in " + std::to_string(FLOOR_READS) +
           " frames");
    return 0;
  }
  turnBackIfDue();
  if (pilot.flights && --pilot.flightReads <= 0) pilot.flights = false;
  if (std::getenv("FENNROW_BOT_TRACE") && player.hit) {
    int hr, hc;
    feetGridPos(&hr, &hc);
    std::fprintf(stderr, "hit: floor %d at %d,%d code %d life %d gauge %d spikes A %d B %d\n", f, hr, hc, gridCell(hr, hc).code, life, dungeonGauge.level,
                 hazardClocks.spikeStateA, hazardClocks.spikeStateB);
  }

  // Lives low: heal when the party can; leave by the escape skill when the
  // trip back is long and the floors so far are no clearing run.
  if (life < lifeMax && skillReady(SKILL_HEAL)) return pressSkill(SKILL_HEAL);
  if (life <= 2 && pilot.returning && !dungeonEventSeen && f >= 2 && skillReady(SKILL_ESCAPE))
    return pressSkill(SKILL_ESCAPE);
  if (skillState.skillPose || skillState.skillInUse) return 0;

  int r, c;
  if (!feetGridPos(&r, &c)) return 0;
  markDangers();
  findWays(r, c);
  const int here = r * N + c;

  // A rest when the dungeon's gauge calls for one; a chest it can reach;
  // else what opens the way to one (a switch, or a rest for the electric
  // doors); else the way on.
  int best = -1, bestChest = -1;
  const int d = expedition.dungeon;
  const int32_t restCode = restPointOf(d);
  const GaugeRule gauge = gaugeRuleOf(d);
  const auto rests = [restCode]() { return besides([restCode](int, int, int32_t code) { return code == restCode; }); };
  // Dungeon 3 hurts each time its gauge runs full, about every 270 cells of
  // walking: rest when a rest point is on the way, and when it runs high.
  int restWalk = INT_MAX;
  if (gauge == GAUGE_PERIODIC_HURT) {
    int at, face;
    if (nearest(rests(), &at, &face)) restWalk = cost[at];
  }
  const bool tired =
      (gauge == GAUGE_EXHAUSTION && (dungeonGauge.level > 75 || dungeonGauge.exhausted)) ||
      (gauge == GAUGE_PERIODIC_HURT && (dungeonGauge.level > 70 || (dungeonGauge.level > 35 && restWalk <= 8)));
  // On the last floor of a dungeon still to clear: the event first, the
  // chests another time.
  const bool hurry = f == FLOOR_COUNT - 1 && !saveData.dungeonCleared[d] && !dungeonEventSeen;
  // The chests of a last floor are taken after its event, with lives to
  // spare: the walk home starts there, and the bot seldom comes back.
  const bool afterEvent = dungeonEventSeen && f == FLOOR_COUNT - 1 && life > lifeMax / 2;
  Want chests = hurry ? Want{} : chestsLeft();
  if (pilot.returning && !afterEvent) {
    // Homeward, a chest a few steps off the way is still worth the steps
    // while a life or two is left to spare.
    Want near;
    for (size_t i = 0; i < chests.cells.size(); i++)
      if (life > 2 && cost[chests.cells[i]] <= CHEST_DETOUR) near.add(chests.cells[i], chests.faceOf[i]);
    chests = near;
  }
  // In the dungeon of the electric doors, a rest is worth the walk only
  // when open doors would let the player reach what it wants next; the
  // doors are closed whenever the gauge is full.
  // The rest chosen is the one nearest to the goal through the doors, not
  // the nearest to the player: the doors stay open only 300 frames.
  const auto restForDoors = [&](const Want& w) {
    if (gauge != GAUGE_DOOR_TIMER || dungeonGauge.level < GAUGE_FULL || w.cells.empty()) return false;
    int goal, face;
    pilot.doorsOpen = true;
    findWays(r, c);
    bool reachable = nearest(w, &goal, &face);
    std::vector<int> fromGoal;
    if (reachable) {
      findWays(goal / N, goal % N);
      fromGoal.assign(cost, cost + N * N);
    }
    pilot.doorsOpen = false;
    findWays(r, c);
    if (!reachable) return false;
    const Want rs = rests();
    int pick = -1;
    for (size_t i = 0; i < rs.cells.size(); i++) {
      const int at = rs.cells[i];
      if (cost[at] == INT_MAX || fromGoal[at] == INT_MAX) continue;
      if (pick < 0 || fromGoal[at] < fromGoal[rs.cells[pick]]) pick = static_cast<int>(i);
    }
    if (pick < 0) return false;
    best = rs.cells[pick];
    bestChest = rs.faceOf[pick];
    return true;
  };
  if (tired && nearest(rests(), &best, &bestChest)) {
  } else if (nearest(chests, &best, &bestChest)) {
  } else if (pilot.returning && nearest(switchesLeft(), &best, &bestChest) && cost[best] <= SHORTCUT_REACH) {
    // Homeward, a switch by the stairs opens the floor's shortcut.
  } else if (nearest(sealedCoins(), &best, &bestChest) && cost[best] <= SEALED_REACH) {
  } else if (!chests.cells.empty() && nearest(switchesLeft(), &best, &bestChest)) {
  } else if (restForDoors(chests)) {
  } else {
    best = bestChest = -1;
    if (!nearest(wayOn(pilot.returning), &best, &bestChest) && !restForDoors(wayOn(pilot.returning)))
      best = bestChest = -1;
  }
  // Coins close to the way are picked up on the way.
  // (Not while tired: the gauge would run out on the way to the rest.)
  int coin = -1;
  for (int i = 0; i < N * N && !(tired && gauge == GAUGE_PERIODIC_HURT); i++)
    if (cost[i] <= COIN_REACH && isCoinCode(gridCell(i / N, i % N).code) && (coin < 0 || cost[i] < cost[coin])) coin = i;

  if (best < 0 && coin < 0 && std::count(pilot.blocked.begin(), pilot.blocked.end(), 1) > 0) {
    // The cells given up cut the way off: try them again.
    std::fill(pilot.blocked.begin(), pilot.blocked.end(), 0);
    return 0;
  }
  // Electric doors on the move, or shut with the gauge just emptied by a rest
  // (they start to open on the next frame): the way is decided once they are
  // still.
  const bool doorsToOpen = gauge == GAUGE_DOOR_TIMER && electricDoorsWillOpen();
  if (best < 0 && coin < 0 && (dungeonGauge.electricDoorsMoving || doorsToOpen)) return 0;
  if (best < 0 && coin < 0 && !pilot.flights) {
    // No walk leads on: try the flights for a while.
    pilot.flights = true;
    pilot.flightReads = FLIGHT_READS;
    return 0;
  }
  if (best < 0 && coin < 0) {
    // Nothing reachable: turn back (the way up always leads home), unless
    // the way out would not let the party leave yet: then this floor is
    // where the run ends.
    if (!pilot.returning) {
      traceNoWay(r, c);
      if (!wayOutOpen()) {
        giveUp("dungeon " + std::to_string(expedition.dungeon) + ", floor " + std::to_string(f + 1) +
               ": no way on from row " + std::to_string(r) + ", column " + std::to_string(c) +
               ", and the way out does not let the party leave yet (the deepest floor this run is " +
               std::to_string(expedition.deepestFloorThisRun) + ")");
        return 0;
      }
      pilot.returning = true;
      return 0;
    }
    traceNoWay(r, c);
    giveUp("dungeon " + std::to_string(expedition.dungeon) + ", floor " + std::to_string(f + 1) +
           ": no way to the stairs up or the way out from row " + std::to_string(r) + ", column " + std::to_string(c));
    return 0;
  }
  const int target = coin >= 0 ? coin : best;

  if (target == here && coin < 0) {
    if (bestChest >= 0) {
      // Stand by the chest, face it, open it.
      const int bit = directionBit(here, bestChest);
      const int32_t chestCode = gridCell(bestChest / N, bestChest % N).code;
      if (player.facing == facingOf(bit) && facingCell().code == chestCode) {
        if (isAnySwitch(chestCode) && (bot.tap & 1) == 0) pilot.pressed[bestChest] = 1;
        // A cracked wall the leader's decide does not break: the skill.
        if (breakable(chestCode) && !(passive.breakAbility && wallPieceOf(chestCode) == 7)) {
          if (skillState.skillInUse || skillState.skillPose) return 0;
          return pressSkill(SKILL_WALL_BREAK);
        }
        return tapKeys(decideKey());
      }
      if (player.facing != facingOf(bit)) return bit;
      return steerTo(r, c);
    }
    // On the stairs it wants, taken already: step off and back on.
    const int dr[] = {0, 1, 0, -1}, dc[] = {1, 0, -1, 0};
    for (int k = 0; k < 4; k++) {
      int rr = r + dr[k], cc = c + dc[k];
      if (rr >= 0 && cc >= 0 && rr < N && cc < N && stepCost(rr, cc) >= 0 && stepCost(rr, cc) < 10) {
        pilot.detourBits = steerTo(rr, cc);
        pilot.detourReads = 16;
        return pilot.detourBits;
      }
    }
    return 0;
  }

  if (pilot.detourReads > 0) {
    pilot.detourReads--;
    return pilot.detourBits;
  }
  if (screenX(player.x) == pilot.lastX && screenY(player.y) == pilot.lastY) {
    if (++pilot.stillReads > STILL_READS) {
      // Something in the way (a gear, a door, a corner): step aside a moment.
      pilot.stillReads = 0;
      const int turns[] = {INPUT_UP, INPUT_RIGHT, INPUT_DOWN, INPUT_LEFT};
      pilot.detourBits = turns[(bot.reads / 7) % 4];
      pilot.detourReads = 12;
      return pilot.detourBits;
    }
  } else {
    pilot.stillReads = 0;
  }
  pilot.lastX = screenX(player.x);
  pilot.lastY = screenY(player.y);
  // A way that gets no shorter for long has a cell the player cannot enter
  // (a corner it keeps sliding off, something the map does not show): leave
  // that cell out for the rest of this visit.
  if (target != pilot.progressTarget || cost[target] < pilot.progressCost) {
    pilot.progressTarget = target;
    pilot.progressCost = cost[target];
    pilot.progressReads = 0;
  } else if (++pilot.progressReads > NO_PROGRESS_READS && pilot.heldBack == 0) {
    const int stuckCell = firstCell(target);
    if (stuckCell != target || target != here) pilot.blocked[stuckCell] = 1;
    pilot.progressTarget = -1;
  }
  // Keep walking to the chosen neighbour cell until it is reached, so that
  // the way does not flicker between two cells as the enemies move.
  int next = firstCell(target);
  if (pilot.next >= 0 && pilot.next != here && std::abs(pilot.next / N - r) + std::abs(pilot.next % N - c) == 1 &&
      cost[pilot.next] != INT_MAX && !(next == pilot.next))
    next = pilot.next;
  pilot.next = lined(next / N, next % N) ? -1 : next;
  if (std::getenv("FENNROW_BOT_TRACE") && pilot.floorReads % 120 == 0)
    std::fprintf(stderr, "trace: floor %d at %d,%d (%d,%d) target %d,%d cost %d next %d,%d code %d life %d ret %d gauge %d\n", f, r, c,
                 player.x, player.y, target / N, target % N, cost[target], next / N, next % N,
                 gridCell(next / N, next % N).code, life, pilot.returning, dungeonGauge.level);
  if (std::getenv("FENNROW_BOT_TRACE") && pilot.floorReads % 120 == 0)
    for (const Mover& m : movers()) {
      int mr = -1, mc = -1;
      gridPosAt(m.x + m.w / 2, m.y + m.h / 2, &mr, &mc);
      if (std::abs(mr - r) + std::abs(mc - c) < 8)
        std::fprintf(stderr, "   mover %d at %d,%d size %dx%d moving %d,%d dir %d\n", m.kind, mr, mc, m.w, m.h, m.dx, m.dy, m.direction);
    }
  // The way ahead, for timing it against the hazards.
  std::vector<int> way;
  for (int at = target; at >= 0 && at != here; at = from[at]) way.push_back(at);
  std::reverse(way.begin(), way.end());
  if (way.empty() || way[0] != next) way.insert(way.begin(), next);
  if (way.size() > 5) way.resize(5);
  plannedPath = way;
  plannedBits = steerTo(next / N, next % N);
  return plannedBits;
}

} // namespace
