// The dungeon floors: rooms on a 4 x 4 grid joined by two-cell corridors,
// drawn from a fixed seed per dungeon and floor, then furnished from the
// dungeon's palette of gimmicks. The way on lies far from the arrival on
// foot and a short tunnel away from it, the tunnel being the floor's
// shortcut home. Traps and enemies keep off the walking line between the
// arrival stairs and the way on, and nothing solid is placed where it would
// cut a part of the floor off.
#include "content.h"
#include "story.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/treasure_worth.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <fstream>
#include <queue>

namespace {

constexpr int N = MAP_SIZE;
constexpr int FLOORS = FLOOR_COUNT;
constexpr int DUNGEONS = 6;
constexpr int SLOTS = 4;       // rooms per side
constexpr int SLOT = N / SLOTS;
constexpr int WALL = -1;       // carved-out marker before the walls get their pieces

// Tile set of each dungeon's walls and floors.
constexpr int TILE_SET[DUNGEONS] = {0, 1, 2, 3, 4, 4};

// Integer generator, so the maps do not depend on the library's distributions.
struct Rng {
  uint64_t s;
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 16);
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
};

struct Room {
  int x, y, w, h; // interior cells x..x+w-1, y..y+h-1
  int cx() const { return x + w / 2; }
  int cy() const { return y + h / 2; }
};

struct Cell {
  int r, c;
};

struct Floor {
  int code[N][N];
  bool path[N][N];     // the walking line between the arrivals, kept free of harm
  bool taken[N][N];    // a feature stands here
  int room[N][N];      // room index of an interior cell, -1 elsewhere
  std::vector<Room> rooms;
  std::vector<std::vector<int>> links; // room adjacency
  Cell entry, exit;
  int entryRoom = 0, exitRoom = 0;
  int gatedRoom = -1; // the room behind a door; nothing that lands or arrives goes there
};

// Codes a player may stand on, as the loader marks them.
bool walkable(int code) { return code != WALL && frontCodeOf(code).walkable != 0; }

// Passable for the reachability of a finished floor: doors and barriers count
// as open, holes lead away.
bool passable(int code) {
  if (tileKindOf(code).opensInPlay) return true;
  if (code == TILE_HOLE) return false;
  return walkable(code);
}

const int DR[4] = {-1, 0, 1, 0};
const int DC[4] = {0, 1, 0, -1};

// Passable with every door and barrier shut.
bool shutPassable(int code) { return code != TILE_HOLE && walkable(code); }

bool inside(int r, int c) { return r >= 0 && c >= 0 && r < N && c < N; }

// Cells reached from the starts over cells that pass(), with their distance
// (-1 unreached).
template <typename Pass>
std::vector<int> reachFrom(const Floor& f, const std::vector<Cell>& starts, Pass pass) {
  std::vector<int> dist(N * N, -1);
  std::deque<Cell> q;
  for (Cell s : starts)
    if (dist[s.r * N + s.c] < 0) {
      dist[s.r * N + s.c] = 0;
      q.push_back(s);
    }
  while (!q.empty()) {
    Cell a = q.front();
    q.pop_front();
    for (int d = 0; d < 4; ++d) {
      int r = a.r + DR[d], c = a.c + DC[d];
      if (!inside(r, c) || dist[r * N + c] >= 0 || !pass(f.code[r][c])) continue;
      dist[r * N + c] = dist[a.r * N + a.c] + 1;
      q.push_back(Cell{r, c});
    }
  }
  return dist;
}

template <typename Pass> std::vector<int> reach(const Floor& f, Cell start, Pass pass) {
  return reachFrom(f, {start}, pass);
}

int reachedCount(const std::vector<int>& dist) {
  return static_cast<int>(std::count_if(dist.begin(), dist.end(), [](int d) { return d >= 0; }));
}

void carve(Floor& f, int r, int c) {
  if (r >= 1 && c >= 1 && r < N - 1 && c < N - 1 && f.code[r][c] == WALL) f.code[r][c] = TILE_FLOOR;
}

void layOut(Floor& f, Rng& rng) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      f.code[r][c] = WALL;
      f.path[r][c] = f.taken[r][c] = false;
      f.room[r][c] = -1;
    }
  f.rooms.clear();
  for (int sy = 0; sy < SLOTS; ++sy)
    for (int sx = 0; sx < SLOTS; ++sx) {
      Room m;
      m.w = rng.range(5, 11);
      m.h = rng.range(5, 11);
      m.x = rng.range(sx * SLOT + 1, sx * SLOT + 13 - m.w);
      m.y = rng.range(sy * SLOT + 1, sy * SLOT + 13 - m.h);
      int i = static_cast<int>(f.rooms.size());
      f.rooms.push_back(m);
      for (int r = m.y; r < m.y + m.h; ++r)
        for (int c = m.x; c < m.x + m.w; ++c) {
          f.code[r][c] = TILE_FLOOR;
          f.room[r][c] = i;
        }
    }
  // A random spanning tree over the slots, then a few loops.
  int count = SLOTS * SLOTS;
  f.links.assign(count, {});
  std::vector<bool> seen(count, false);
  std::vector<int> stack = {rng.below(count)};
  seen[stack[0]] = true;
  std::vector<std::pair<int, int>> edges;
  while (!stack.empty()) {
    int a = stack.back();
    std::vector<int> next;
    for (int d = 0; d < 4; ++d) {
      int sy = a / SLOTS + DR[d], sx = a % SLOTS + DC[d];
      if (sy >= 0 && sx >= 0 && sy < SLOTS && sx < SLOTS && !seen[sy * SLOTS + sx]) next.push_back(sy * SLOTS + sx);
    }
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    int b = next[rng.below(static_cast<int>(next.size()))];
    seen[b] = true;
    edges.push_back({a, b});
    stack.push_back(b);
  }
  for (int extra = rng.range(2, 4); extra > 0; --extra) {
    int a = rng.below(count);
    int b = (a % SLOTS < SLOTS - 1 && rng.chance(50)) ? a + 1 : a + SLOTS;
    if (b < count && std::find(edges.begin(), edges.end(), std::make_pair(a, b)) == edges.end()) edges.push_back({a, b});
  }
  for (auto [a, b] : edges) {
    f.links[a].push_back(b);
    f.links[b].push_back(a);
    const Room &p = f.rooms[a], &q = f.rooms[b];
    int r = p.cy(), c = p.cx();
    int step = q.cx() > c ? 1 : -1;
    for (; c != q.cx(); c += step) carve(f, r, c), carve(f, r + 1, c);
    carve(f, r, c), carve(f, r + 1, c), carve(f, r, c + 1), carve(f, r + 1, c + 1);
    step = q.cy() > r ? 1 : -1;
    for (; r != q.cy(); r += step) carve(f, r, c), carve(f, r, c + 1);
  }
}

Cell centre(const Room& m) { return Cell{m.cy(), m.cx()}; }

// Marks the walking line from a to b (and the cells around both ends).
void markPath(Floor& f, Cell a, Cell b) {
  auto dist = reach(f, b, walkable);
  Cell p = a;
  while (dist[p.r * N + p.c] > 0) {
    f.path[p.r][p.c] = true;
    for (int d = 0; d < 4; ++d) {
      int r = p.r + DR[d], c = p.c + DC[d];
      if (inside(r, c) && dist[r * N + c] == dist[p.r * N + p.c] - 1) {
        p = Cell{r, c};
        break;
      }
    }
  }
  for (Cell e : {a, b})
    for (int r = e.r - 1; r <= e.r + 1; ++r)
      for (int c = e.c - 1; c <= e.c + 1; ++c) f.path[r][c] = true;
}

bool freeCell(const Floor& f, int r, int c) {
  return f.room[r][c] >= 0 && f.code[r][c] == TILE_FLOOR && !f.taken[r][c] && !f.path[r][c];
}

// A free room cell, in any room but the ones excluded, or {-1, -1}.
Cell pickCell(const Floor& f, Rng& rng, int notRoom = -1, int onlyRoom = -1) {
  for (int tries = 0; tries < 200; ++tries) {
    int i = onlyRoom >= 0 ? onlyRoom : rng.below(static_cast<int>(f.rooms.size()));
    if (i == notRoom || (i == f.gatedRoom && onlyRoom != i)) continue;
    const Room& m = f.rooms[i];
    int r = rng.range(m.y, m.y + m.h - 1), c = rng.range(m.x, m.x + m.w - 1);
    if (freeCell(f, r, c)) return Cell{r, c};
  }
  return Cell{-1, -1};
}

bool put(Floor& f, Cell p, int code) {
  if (p.r < 0) return false;
  f.code[p.r][p.c] = code;
  f.taken[p.r][p.c] = true;
  return true;
}

// Something that blocks the way or leads off the floor: only where every
// other cell stays reachable.
bool putBlocking(Floor& f, Cell p, int code) {
  if (p.r < 0) return false;
  // Checked with the doors open and with them shut, so that a door never
  // becomes the only way round the new object.
  auto open = reach(f, f.entry, passable), shut = reach(f, f.entry, shutPassable);
  int old = f.code[p.r][p.c];
  f.code[p.r][p.c] = code;
  bool wasShut = shut[p.r * N + p.c] >= 0;
  if (reachedCount(reach(f, f.entry, passable)) != reachedCount(open) - 1 ||
      reachedCount(reach(f, f.entry, shutPassable)) != reachedCount(shut) - (wasShut ? 1 : 0)) {
    f.code[p.r][p.c] = old;
    return false;
  }
  f.taken[p.r][p.c] = true;
  return true;
}

// A wall beside the cell, and somewhere walkable beside it to stand and face
// it from.
bool againstWall(const Floor& f, int r, int c) {
  bool wall = false, side = false;
  for (int d = 0; d < 4; ++d) {
    int v = f.code[r + DR[d]][c + DC[d]];
    if (v == WALL) wall = true;
    else if (walkable(v)) side = true;
  }
  return wall && side;
}

// A solid object the player faces to use: against a room wall.
bool putAgainstWall(Floor& f, Rng& rng, int code, int onlyRoom = -1, const std::vector<int>* from = nullptr) {
  for (int tries = 0; tries < 60; ++tries) {
    Cell p = pickCell(f, rng, -1, onlyRoom);
    if (p.r < 0) return false;
    if (!againstWall(f, p.r, p.c) || (from && (*from)[p.r * N + p.c] < 0)) continue;
    if (putBlocking(f, p, code)) return true;
  }
  return false;
}

// Puts `code` against a wall on the nearest free cell (at most `most` steps)
// outside the doors of `door`, among the cells `outside` reaches. Scans in
// walking order and draws nothing, so the rest of the floor stays as it was.
bool putNearDoors(Floor& f, int code, int door, const std::vector<int>& outside, int most) {
  std::vector<int> dist(N * N, -1);
  std::deque<Cell> q;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (f.code[r][c] == door) {
        dist[r * N + c] = 0;
        q.push_back(Cell{r, c});
      }
  while (!q.empty()) {
    Cell a = q.front();
    q.pop_front();
    if (dist[a.r * N + a.c] >= most) continue;
    for (int d = 0; d < 4; ++d) {
      int r = a.r + DR[d], c = a.c + DC[d];
      if (!inside(r, c) || dist[r * N + c] >= 0 || outside[r * N + c] < 0 || !shutPassable(f.code[r][c])) continue;
      dist[r * N + c] = dist[a.r * N + a.c] + 1;
      q.push_back(Cell{r, c});
      if (freeCell(f, r, c) && againstWall(f, r, c) && putBlocking(f, Cell{r, c}, code)) return true;
    }
  }
  return false;
}

// Closes the openings around a dead-end room with door cells of the given
// code; undone when the arrivals would no longer reach each other through
// the closed doors. Returns the cells reached from the entry with the doors
// closed, empty when no door was set.
std::vector<int> gateRoom(Floor& f, Rng& rng, int code, int& gated) {
  std::vector<int> leaves;
  for (int i = 0; i < static_cast<int>(f.rooms.size()); ++i)
    if (f.links[i].size() == 1 && i != f.entryRoom && i != f.exitRoom) leaves.push_back(i);
  if (leaves.empty()) return {};
  int i = leaves[rng.below(static_cast<int>(leaves.size()))];
  const Room& m = f.rooms[i];
  std::vector<Cell> ring;
  for (int r = m.y - 1; r <= m.y + m.h; ++r)
    for (int c = m.x - 1; c <= m.x + m.w; ++c) {
      bool edge = r == m.y - 1 || r == m.y + m.h || c == m.x - 1 || c == m.x + m.w;
      if (edge && f.code[r][c] == TILE_FLOOR && !f.taken[r][c]) ring.push_back(Cell{r, c});
    }
  if (ring.empty() || ring.size() > 4) return {};
  for (Cell p : ring) f.code[p.r][p.c] = code;
  auto shut = [code](int v) { return v != code && shutPassable(v); };
  auto dist = reach(f, f.entry, shut);
  bool inner = false;
  for (int r = m.y; r < m.y + m.h; ++r)
    for (int c = m.x; c < m.x + m.w; ++c)
      if (dist[r * N + c] >= 0) inner = true;
  if (dist[f.exit.r * N + f.exit.c] < 0 || inner) {
    for (Cell p : ring) f.code[p.r][p.c] = TILE_FLOOR;
    return {};
  }
  for (Cell p : ring) f.taken[p.r][p.c] = true;
  gated = f.gatedRoom = i;
  return dist;
}

// Tile set 0 has its pieces at 10-17, set k at 150 + 10k to 157 + 10k.
int wallSetBase(int set) { return set == 0 ? TILE_WALL_SET_0 : TILE_WALL_SET_1 + 10 * (set - 1); }

// Piece k of a dungeon's wall set (0 top, 1 face, 3 cracked face, 5 pillar,
// 7 cracked top). The last dungeon builds with the special solid tiles, a set
// of its own (240 top, 241 face, 243 cracked face, 245 pillar); only the
// wall-breaker's cracked top it borrows from the fifth set, since the ability
// breaks no other piece.
int wallPiece(int dungeon, int k) {
  if (dungeon == DUNGEONS - 1) {
    static const int LAST[8] = {TILE_LAST_TOP, TILE_LAST_FACE, 0, TILE_LAST_CRACKED_FACE, TILE_LAST_ARCH, TILE_LAST_PILLAR, 0, wallSetBase(4) + 7};
    return LAST[k];
  }
  return wallSetBase(TILE_SET[dungeon]) + k;
}

// The low wall the chain hook throws over: it passes over no other piece.
int lowWall(int dungeon) {
  return wallSetBase(TILE_SET[dungeon]) + 5;
}

// The way home: every floor's stairs down (its final goal on the last floor)
// stand in a room that lies far from the arrival on foot but close to it
// through the rock, and a short tunnel joins the two behind a switch door.
// The door shuts again on every visit and its switch stands by the tunnel's
// mouth in the far room, so the tunnel is no way down; coming back up, the
// player arrives beside the switch and walks home through it.
struct Shortcut {
  std::vector<Cell> tunnel; // from the far room's side; the last cell is the door
  Cell farMouth{-1, -1};    // the room cell before the tunnel
  Cell nearMouth{-1, -1};   // the arrival room's cell behind the door
  int walk = 0;             // the floor's way down on foot
  int home = 0;             // and home through the tunnel
};

// The family of the shortcut's door and switch: one no gated room uses.
int shortcutFamily(int dungeon, int floor) {
  const int gated = (dungeon * 6 + floor / 2) % SWITCH_COUNT;
  return gated == SWITCH_COUNT - 2 ? SWITCH_COUNT - 3 : SWITCH_COUNT - 2;
}

// The shortest tunnel through solid rock from room `from` to room `to`
// (counting the walk from the centre of one to the centre of the other),
// touching nothing else on the way. False when there is none of at most
// `most` cells.
bool findTunnel(const Floor& f, int from, int to, int most, Shortcut* out) {
  auto ownRoom = [&](int r, int c) { return f.room[r][c] == from || f.room[r][c] == to; };
  auto rock = [&](int r, int c) {
    if (r < 1 || c < 1 || r > N - 2 || c > N - 2 || f.code[r][c] != WALL) return false;
    for (int d = 0; d < 4; ++d) {
      const int rr = r + DR[d], cc = c + DC[d];
      if (f.code[rr][cc] != WALL && !ownRoom(rr, cc)) return false;
    }
    return true;
  };
  auto besideRoom = [&](int r, int c, int room, Cell* at) {
    for (int d = 0; d < 4; ++d)
      if (f.room[r + DR[d]][c + DC[d]] == room) {
        *at = Cell{r + DR[d], c + DC[d]};
        return true;
      }
    return false;
  };
  const Cell a = centre(f.rooms[from]), b = centre(f.rooms[to]);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  std::vector<int> cost(N * N, -1), back(N * N, -1), length(N * N, 0);
  for (int r = 1; r < N - 1; ++r)
    for (int c = 1; c < N - 1; ++c) {
      Cell m;
      if (!rock(r, c) || !besideRoom(r, c, from, &m)) continue;
      cost[r * N + c] = std::abs(m.r - a.r) + std::abs(m.c - a.c) + 1;
      length[r * N + c] = 1;
      open.push({cost[r * N + c], r * N + c});
    }
  int best = -1, bestCost = 0;
  std::vector<bool> done(N * N, false);
  while (!open.empty()) {
    auto [d, i] = open.top();
    open.pop();
    if (done[i] || d != cost[i]) continue;
    done[i] = true;
    const int r = i / N, c = i % N;
    Cell m;
    if (besideRoom(r, c, to, &m)) {
      const int total = d + std::abs(m.r - b.r) + std::abs(m.c - b.c);
      if (best < 0 || total < bestCost) best = i, bestCost = total;
      continue; // the door: nothing beyond it
    }
    if (length[i] >= most) continue;
    for (int k = 0; k < 4; ++k) {
      const int rr = r + DR[k], cc = c + DC[k], j = rr * N + cc;
      if (!rock(rr, cc) || done[j] || (cost[j] >= 0 && cost[j] <= d + 1)) continue;
      cost[j] = d + 1;
      back[j] = i;
      length[j] = length[i] + 1;
      open.push({d + 1, j});
    }
  }
  if (best < 0) return false;
  out->tunnel.clear();
  for (int i = best; i >= 0; i = back[i]) out->tunnel.push_back(Cell{i / N, i % N});
  std::reverse(out->tunnel.begin(), out->tunnel.end());
  besideRoom(out->tunnel.front().r, out->tunnel.front().c, from, &out->farMouth);
  besideRoom(out->tunnel.back().r, out->tunnel.back().c, to, &out->nearMouth);
  out->home = bestCost;
  return true;
}

// Picks the arrival room and the room of the way on: of the pairs of rooms
// a short tunnel joins, the one farthest apart on foot (the drawn arrival
// room first, when it has a pair not much nearer than its farthest room);
// else the drawn arrival room and its farthest room, without a tunnel.
bool chooseRooms(Floor& f, Shortcut* cut) {
  const int rooms = static_cast<int>(f.rooms.size());
  const int drawn = f.entryRoom;
  auto farthestFrom = [&](int e, std::vector<int>& dist) {
    dist = reach(f, centre(f.rooms[e]), walkable);
    int far = e;
    for (int i = 0; i < rooms; ++i)
      if (dist[centre(f.rooms[i]).r * N + centre(f.rooms[i]).c] > dist[centre(f.rooms[far]).r * N + centre(f.rooms[far]).c])
        far = i;
    return far;
  };
  std::vector<int> dist;
  f.exitRoom = farthestFrom(drawn, dist);
  const int farthest = dist[centre(f.rooms[f.exitRoom]).r * N + centre(f.rooms[f.exitRoom]).c];
  int pickEntry = -1, pickExit = -1;
  Shortcut best;
  // The way down stays about as long as the drawn rooms made it: longer
  // only where no pair of rooms comes close.
  const int longest[] = {farthest * 11 / 10, farthest * 13 / 10, farthest * 16 / 10, INT32_MAX};
  for (int pass = 0; pass < 8 && pickEntry < 0; ++pass)
    for (int e = 0; e < rooms; ++e) {
      if ((pass % 2 == 0) != (e == drawn)) continue;
      farthestFrom(e, dist);
      for (int i = 0; i < rooms; ++i) {
        Shortcut s;
        const int walk = dist[centre(f.rooms[i]).r * N + centre(f.rooms[i]).c];
        if (i == e || walk * 3 < farthest * 2 || walk > longest[pass / 2] || !findTunnel(f, i, e, 14, &s)) continue;
        s.walk = walk;
        if (s.home * 3 > s.walk) continue;
        if (pickEntry < 0 || s.walk - 2 * s.home > best.walk - 2 * best.home) pickEntry = e, pickExit = i, best = s;
      }
    }
  if (pickEntry < 0) return false;
  f.entryRoom = pickEntry;
  f.exitRoom = pickExit;
  *cut = best;
  return true;
}

// Carves the tunnel and shuts it with the door at the arrival room's end;
// the tunnel and both mouths are kept free of everything else.
void carveShortcut(Floor& f, const Shortcut& cut, int family) {
  for (size_t k = 0; k < cut.tunnel.size(); ++k) {
    const Cell t = cut.tunnel[k];
    f.code[t.r][t.c] = k + 1 == cut.tunnel.size() ? TILE_DOOR_CLOSED_FIRST + family : TILE_FLOOR;
    f.taken[t.r][t.c] = f.path[t.r][t.c] = true;
  }
  for (Cell m : {cut.farMouth, cut.nearMouth}) f.taken[m.r][m.c] = f.path[m.r][m.c] = true;
}

// The switch of the shortcut: against a wall of the far room, as near the
// tunnel's mouth as a place allows.
bool placeShortcutSwitch(Floor& f, const Shortcut& cut, int family) {
  const Room& m = f.rooms[f.exitRoom];
  std::vector<Cell> places;
  for (int r = m.y; r < m.y + m.h; ++r)
    for (int c = m.x; c < m.x + m.w; ++c)
      if (freeCell(f, r, c) && againstWall(f, r, c) && std::abs(r - f.exit.r) + std::abs(c - f.exit.c) > 1)
        places.push_back(Cell{r, c});
  std::stable_sort(places.begin(), places.end(), [&](Cell a, Cell b) {
    return std::abs(a.r - cut.farMouth.r) + std::abs(a.c - cut.farMouth.c) <
           std::abs(b.r - cut.farMouth.r) + std::abs(b.c - cut.farMouth.c);
  });
  for (Cell p : places)
    if (putBlocking(f, p, TILE_SWITCH_FIRST + family)) return true;
  return false;
}

// Which chest, if any, lies on this floor: a dungeon's chests spread over its
// deeper floors, the richer ones deeper, so that the great finds reward the
// way down and do not come at the first visit.
// The caves hold a single chest, and a first expedition goes four floors
// down: it stands on the fourth floor, with coins round it.
constexpr int FIRST_CHEST_FLOOR = 3;
// The caves' floors that teach before they hurt: the four a first expedition walks.
constexpr int TEACHING_FLOORS = 4;

std::vector<int> chestsOn(int dungeon, int floor) {
  if (dungeon == 0) return floor == FIRST_CHEST_FLOOR ? std::vector<int>{TILE_CHEST_FIRST} : std::vector<int>{};
  int first = 0;
  for (int d = 0; d < dungeon; ++d) first += TREASURE_TOTALS[d];
  const int n = TREASURE_TOTALS[dungeon];
  setTreasureWorth();
  std::vector<int> byWorth;
  for (int j = 0; j < n; ++j) byWorth.push_back(first + j);
  std::stable_sort(byWorth.begin(), byWorth.end(), [](int a, int b) { return treasureWorth[a] < treasureWorth[b]; });
  std::vector<int> out;
  for (int j = 0; j < n; ++j)
    if (FLOORS - 1 - ((n - 1 - j) * (FLOORS - 2)) / n == floor) out.push_back(TILE_CHEST_FIRST + byWorth[j]);
  return out;
}

void furnish(Floor& f, Rng& rng, int dungeon, int floor) {
  const bool last = floor == FLOORS - 1;
  const int depth = floor + 1;

  // Arrivals and the way on.
  f.code[f.entry.r][f.entry.c] = floor == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP;
  f.code[f.exit.r][f.exit.c] = last ? TILE_EVENT : TILE_STAIRS_DOWN;
  f.taken[f.entry.r][f.entry.c] = f.taken[f.exit.r][f.exit.c] = true;
  markPath(f, f.entry, f.exit);

  // Pillars in some of the larger rooms.
  for (int i = 0; i < static_cast<int>(f.rooms.size()); ++i) {
    const Room& m = f.rooms[i];
    if (m.w < 8 || m.h < 8 || !rng.chance(50)) continue;
    for (int r : {m.y + 2, m.y + m.h - 3})
      for (int c : {m.x + 2, m.x + m.w - 3})
        if (freeCell(f, r, c)) putBlocking(f, Cell{r, c}, wallPiece(dungeon, 5));
  }

  // Rest points where the dungeon's gauge calls for them, one near the start.
  const int rest = dungeon == 2   ? TILE_REST_GAUGE_2
                   : dungeon == 3 ? TILE_REST_GAUGE_3
                   : dungeon == 4 ? TILE_REST_GAUGE_4
                                  : 0;
  if (rest) {
    putAgainstWall(f, rng, rest, f.entryRoom);
    for (int k = 0; k < 2 + floor / 5; ++k) putAgainstWall(f, rng, rest);
  }

  // A room behind a door: a switch door, the electric doors of the gauge, or
  // the barriers of the last dungeon. The chest of the floor goes inside.
  int gated = -1;
  std::vector<int> beforeDoor;
  if (dungeon == 4 && floor % 2 == 1) {
    beforeDoor = gateRoom(f, rng, TILE_ELECTRIC_DOOR, gated);
  } else if (dungeon == 5 && floor >= 2 && floor % 3 != 0) {
    beforeDoor = gateRoom(f, rng, TILE_BARRIER, gated);
  } else if (dungeon >= 1 && floor >= 1 && floor % 2 == 0) {
    // The eleven switch families take turns over the gated floors, so every
    // one of them is met somewhere; the draw is kept so the rest of the floor
    // stays as it was.
    rng.below(3);
    const int family = (dungeon * 6 + floor / 2) % SWITCH_COUNT;
    const int door = family == SWITCH_COUNT - 1 ? TILE_SPECIAL_DOOR : TILE_DOOR_CLOSED_FIRST + family;
    const int doorSwitch = family == SWITCH_COUNT - 1 ? TILE_SWITCH_SPECIAL : TILE_SWITCH_FIRST + family;
    beforeDoor = gateRoom(f, rng, door, gated);
    if (gated >= 0 && !putAgainstWall(f, rng, doorSwitch, -1, &beforeDoor)) {
      // No place for its switch: open the room again.
      for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
          if (f.code[r][c] == door) f.code[r][c] = TILE_FLOOR;
      gated = f.gatedRoom = -1;
    }
  }
  // The electric doors close again while the player is inside: a rest point
  // there opens them.
  if (gated >= 0 && dungeon == 4) putAgainstWall(f, rng, rest, gated);
  // They stay open for 300 frames, about 28 cells of walking: the way in
  // needs a rest point outside, a short walk from the doors.
  if (gated >= 0 && dungeon == 4) putNearDoors(f, rest, TILE_ELECTRIC_DOOR, beforeDoor, 12);

  for (int chest : chestsOn(dungeon, floor))
    if (!putAgainstWall(f, rng, chest, gated) && !putAgainstWall(f, rng, chest))
      putBlocking(f, pickCell(f, rng), chest);
  if (gated >= 0)
    for (int k = 0; k < 3; ++k) put(f, pickCell(f, rng, -1, gated), TILE_COIN_100);
  // The first chest is worth little by itself; the coins round it pay for
  // the quarry by the town.
  if (dungeon == 0 && floor == FIRST_CHEST_FLOOR)
    for (int r = 0; r < N; ++r)
      for (int c = 0; c < N; ++c)
        if (isChestCode(f.code[r][c]) && f.room[r][c] >= 0)
          for (int k = 0; k < 3; ++k) put(f, pickCell(f, rng, -1, f.room[r][c]), TILE_COIN_100);

  // Lamps and light switches in the dark mine.
  if (dungeon == 1) {
    for (int k = 0; k < 3; ++k) putAgainstWall(f, rng, TILE_LAMP);
    if (floor % 3 == 2) put(f, pickCell(f, rng), TILE_LIGHT_SWITCH);
  }

  // Landing points below every floor with holes, and for launch pads.
  const bool holes = (dungeon == 2 && floor >= 3) || (dungeon == 3 && floor >= 2) || dungeon == 5;
  const bool launch = dungeon == 4 && floor >= 4;
  const bool holesAbove = floor >= 1 && ((dungeon == 2 && floor - 1 >= 3) || (dungeon == 3 && floor - 1 >= 2) || dungeon == 5);
  int landings = 0;
  if (holesAbove || launch)
    for (int k = 0; k < 4; ++k) landings += put(f, pickCell(f, rng, f.exitRoom), TILE_LANDING);
  if (holes && !last)
    for (int k = 0, n = 1 + floor / 4; k < n; ++k) putBlocking(f, pickCell(f, rng), TILE_HOLE);
  if (launch && landings > 0) put(f, pickCell(f, rng), TILE_LAUNCH_PAD);

  // Jump pads, each with its marker in another room.
  if (dungeon == 2 || dungeon == 4 || dungeon == 5) {
    for (int k = 0, n = 1 + floor / 5; k < n; ++k) {
      Cell pad = pickCell(f, rng);
      if (pad.r < 0) break;
      Cell mark = pickCell(f, rng, f.room[pad.r][pad.c]);
      if (mark.r < 0) break;
      put(f, pad, TILE_JUMP_PAD_FIRST + k);
      put(f, mark, TILE_MARKER_FIRST + k);
    }
  }

  // Catapults throw three cells; they stand where the throw lands on free floor.
  if (dungeon == 1 || dungeon == 3 || dungeon == 5) {
    for (int k = 0, n = 2 + floor / 4; k < n; ++k) {
      Cell p = pickCell(f, rng);
      if (p.r < 0) break;
      int d = rng.below(4);
      bool clear = true;
      for (int s = 1; s <= 3; ++s) {
        int r = p.r + DR[d] * s, c = p.c + DC[d] * s;
        if (!inside(r, c) || f.code[r][c] != TILE_FLOOR || f.taken[r][c]) clear = false;
      }
      if (clear) put(f, p, TILE_CATAPULT_FIRST + d);
    }
  }

  // Speed panels.
  if (dungeon == 0 || dungeon == 2 || dungeon == 5)
    for (int k = 0; k < 3 + floor / 3; ++k) put(f, pickCell(f, rng), TILE_SPEED_FIRST + rng.below(3));

  // Traps, more with depth; each dungeon has its favourites.
  static const std::vector<int> TRAPS[DUNGEONS] = {
      {TILE_SPIKES_A},
      {TILE_SPIKES_A, TILE_SPIKES_B},
      {TILE_NEEDLES, TILE_SPIKES_A},
      {TILE_SPIKES_B, TILE_NEEDLES, TILE_SCISSORS},
      {TILE_SCISSORS, TILE_SPIKES_A, TILE_NEEDLES},
      {TILE_SPIKES_B, TILE_NEEDLES, TILE_SCISSORS, TILE_SPIKES_A},
  };
  // The caves' first floors teach before they hurt: no trap in the arrival
  // room or the rooms next to it, and each one stands in open floor, off
  // the walking line, where it is seen in time and walked round.
  const bool teaching = dungeon == 0 && floor < TEACHING_FLOORS;
  auto inOpenFloor = [&f](Cell p) {
    for (int r = p.r - 2; r <= p.r + 2; ++r)
      for (int c = p.c - 2; c <= p.c + 2; ++c) {
        if (!inside(r, c) || f.path[r][c]) return false;
        if (std::abs(r - p.r) <= 1 && std::abs(c - p.c) <= 1 && (f.room[r][c] < 0 || f.code[r][c] != TILE_FLOOR || f.taken[r][c]))
          if (r != p.r || c != p.c) return false;
      }
    return true;
  };
  const std::vector<int>& firstRooms = f.links[f.entryRoom];
  for (int k = 0, n = 2 + depth * (2 + dungeon) / 2; k < n; ++k) {
    const auto& kinds = TRAPS[dungeon];
    Cell p = pickCell(f, rng, teaching ? f.entryRoom : -1);
    auto fits = [&](Cell q) {
      return q.r >= 0 && inOpenFloor(q) &&
             std::find(firstRooms.begin(), firstRooms.end(), f.room[q.r][q.c]) == firstRooms.end();
    };
    for (int tries = 0; teaching && p.r >= 0 && !fits(p) && tries < 100; ++tries) p = pickCell(f, rng, f.entryRoom);
    if (teaching && !fits(p)) continue;
    put(f, p, kinds[rng.below(static_cast<int>(kinds.size()))]);
  }

  // Enemies and gears.
  for (int k = 0, n = 1 + depth / 3 + dungeon / 2; k < n; ++k) put(f, pickCell(f, rng, f.entryRoom), TILE_WALKER_FIRST + rng.below(dungeon >= 3 ? 3 : 2));
  if (dungeon >= 1)
    for (int k = 0, n = depth / 4 + dungeon / 2; k < n; ++k) put(f, pickCell(f, rng, f.entryRoom), TILE_WATCHER_FIRST + (dungeon + k) % WATCHER_KINDS);
  if (dungeon >= 2 || floor >= 6) {
    static const int GEARS[GEAR_KINDS] = {TILE_GEAR_0, TILE_GEAR_1, TILE_GEAR_2, TILE_GEAR_3};
    for (int k = 0, n = 1 + depth / 4; k < n; ++k) put(f, pickCell(f, rng, f.entryRoom), GEARS[rng.below(dungeon >= 4 ? 4 : 2)]);
  }

  // Coins, worth more deeper down; a few lie on the walking line as a lure.
  for (int k = 0, n = 10 + depth; k < n; ++k) {
    int roll = rng.below(100) + depth * 2 + dungeon * 4;
    int coin = roll < 60    ? TILE_COIN_5
               : roll < 90  ? TILE_COIN_10
               : roll < 115 ? TILE_COIN_50
               : roll < 130 ? TILE_COIN_100
                            : TILE_COIN_500;
    put(f, pickCell(f, rng), coin);
  }
  for (int k = 0; k < 3; ++k) {
    Cell p{rng.range(1, N - 2), rng.range(1, N - 2)};
    if (f.path[p.r][p.c] && f.code[p.r][p.c] == TILE_FLOOR && f.room[p.r][p.c] >= 0 &&
        std::abs(p.r - f.entry.r) + std::abs(p.c - f.entry.c) > 2 && std::abs(p.r - f.exit.r) + std::abs(p.c - f.exit.c) > 2)
      put(f, p, TILE_COIN_5);
  }
}

// The inscriptions written for this floor, each against a room wall with a
// cell beside it to stand on and read it from, reached with every door shut.
// Their own generator, so that placing them moves nothing else on the floor;
// the greeting on a first floor stands in the arrival room.
void placeInscriptions(Floor& f, int dungeon, int floor) {
  Rng rng{0xA0761D6478BD642Full ^ (static_cast<uint64_t>(dungeon) * 389u + static_cast<uint64_t>(floor) * 37u + 3)};
  for (int warm = 0; warm < 8; ++warm) rng.next();
  const int count = static_cast<int>(sizeof INSCRIPTION_PLACES / sizeof INSCRIPTION_PLACES[0]);
  for (int n = 0; n < count; ++n) {
    if (INSCRIPTION_PLACES[n].dungeon != dungeon || INSCRIPTION_PLACES[n].floor != floor) continue;
    const int code = n == 0 ? TILE_INSCRIPTION : TILE_INSCRIPTION_FIRST + n - 1;
    auto shut = reach(f, f.entry, shutPassable);
    if ((floor == 0 && putAgainstWall(f, rng, code, f.entryRoom, &shut)) || putAgainstWall(f, rng, code, -1, &shut))
      continue;
    // A crowded floor: any free cell that leaves the floor whole.
    for (int tries = 0; tries < 200; ++tries) {
      Cell p = pickCell(f, rng);
      if (p.r >= 0 && shut[p.r * N + p.c] >= 0 && putBlocking(f, p, code)) break;
    }
  }
}

// A wall cell beside a free room cell with a closed pocket of rock right
// behind it: the room cell to stand on, the wall to face, the pocket. False
// when the floor has none to offer.
bool findPocket(const Floor& f, Rng& rng, Cell* stand, Cell* wall, Cell* pocket) {
  for (int tries = 0; tries < 400; ++tries) {
    Cell s = pickCell(f, rng);
    if (s.r < 0) return false;
    int d = rng.below(4);
    Cell w{s.r + DR[d], s.c + DC[d]}, p{s.r + 2 * DR[d], s.c + 2 * DC[d]};
    if (p.r < 1 || p.c < 1 || p.r > N - 2 || p.c > N - 2) continue;
    if (f.code[w.r][w.c] != WALL || f.code[p.r][p.c] != WALL) continue;
    bool closed = true;
    for (int e = 0; e < 4; ++e) {
      int r = p.r + DR[e], c = p.c + DC[e];
      if ((r != w.r || c != w.c) && f.code[r][c] != WALL) closed = false;
    }
    if (!closed) continue;
    *stand = s;
    *wall = w;
    *pocket = p;
    return true;
  }
  return false;
}

// The room behind the floor's switch doors, if any: its family (0..9), else
// -1. The shortcut's door is no room's.
int switchFamilyOn(const Floor& f, int shortcut) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (isDoorClosed(f.code[r][c]) && f.code[r][c] - TILE_DOOR_CLOSED_FIRST != shortcut)
        return f.code[r][c] - TILE_DOOR_CLOSED_FIRST;
  return -1;
}

// What the party's skills find to do on a floor, none of it needed to go on:
// coins sealed in the rock behind a cracked wall (the wall break and the
// bomb; the cracked top pieces also give way to the wall-breaker), a coin
// behind a low wall that only the chain hook reaches over, a hook post at the
// end of a strip of traps to be pulled across, an ice floor round a coin that
// the fire shot melts, needles laid before the chests for the needle release,
// and a room whose open doors the floor's switch shuts while it opens the
// gated one. Their own generator, so that nothing else on the floor moves.
void placeSkillRewards(Floor& f, int dungeon, int floor) {
  if (floor == 0) return; // the first floor teaches the walk, nothing more
  Rng rng{0xC2B2AE3D27D4EB4Full ^ (static_cast<uint64_t>(dungeon) * 733u + static_cast<uint64_t>(floor) * 61u + 11)};
  for (int warm = 0; warm < 8; ++warm) rng.next();
  const int trap = dungeon >= 2 ? TILE_NEEDLES : TILE_SPIKES_A;
  Cell stand{}, wall{}, pocket{};

  // Sealed coins: a cracked top piece on every floor, a cracked face on the odd ones.
  for (int k : {7, 3}) {
    if (k == 3 && floor % 2 == 0) continue;
    const int piece = wallPiece(dungeon, k);
    if (!findPocket(f, rng, &stand, &wall, &pocket)) continue;
    f.code[wall.r][wall.c] = piece;
    f.code[pocket.r][pocket.c] = floor >= 7 ? TILE_COIN_500 : TILE_COIN_100;
    f.taken[stand.r][stand.c] = true;
  }

  // A coin over a low wall, for the chain hook.
  if (floor % 2 == 0 && findPocket(f, rng, &stand, &wall, &pocket)) {
    f.code[wall.r][wall.c] = lowWall(dungeon);
    f.code[pocket.r][pocket.c] = TILE_COIN_500;
    f.taken[stand.r][stand.c] = true;
  }

  // A hook post against a wall with three traps before it and a coin beside it.
  if (floor % 3 == 2) {
    for (int tries = 0; tries < 200; ++tries) {
      // Not in the arrival room of the caves' teaching floors.
      Cell post = pickCell(f, rng, dungeon == 0 && floor < TEACHING_FLOORS ? f.entryRoom : -1);
      if (post.r < 0) break;
      int d = rng.below(4), a = (d + 2) % 4;
      if (f.code[post.r + DR[d]][post.c + DC[d]] != WALL) continue;
      bool clear = true;
      for (int k = 1; k <= 4; ++k) {
        int r = post.r + DR[a] * k, c = post.c + DC[a] * k;
        if (!inside(r, c) || !freeCell(f, r, c)) clear = false;
      }
      if (!clear || !putBlocking(f, post, TILE_HOOK_POST)) continue;
      for (int k = 1; k <= 3; ++k) put(f, Cell{post.r + DR[a] * k, post.c + DC[a] * k}, trap);
      f.taken[post.r + DR[a] * 4][post.c + DC[a] * 4] = true;
      for (int e : {(d + 1) % 4, (d + 3) % 4})
        if (freeCell(f, post.r + DR[e], post.c + DC[e])) {
          put(f, Cell{post.r + DR[e], post.c + DC[e]}, TILE_COIN_500);
          break;
        }
      break;
    }
  }

  // Ice round a coin in the colder dungeons, for the fire shot.
  if (dungeon >= 2 && floor % 2 == 1) {
    for (int tries = 0; tries < 200; ++tries) {
      Cell m = pickCell(f, rng);
      if (m.r < 0) break;
      bool clear = true;
      for (int r = m.r - 1; r <= m.r + 1; ++r)
        for (int c = m.c - 1; c <= m.c + 1; ++c)
          if (!inside(r, c) || !freeCell(f, r, c)) clear = false;
      if (!clear) continue;
      for (int r = m.r - 1; r <= m.r + 1; ++r)
        for (int c = m.c - 1; c <= m.c + 1; ++c) put(f, Cell{r, c}, r == m.r && c == m.c ? TILE_COIN_100 : TILE_SLIDE_STEERABLE);
      break;
    }
  }

  // Needles before the chests, where the needle traps belong.
  if (dungeon >= 2)
    for (int r = 1; r < N - 1; ++r)
      for (int c = 1; c < N - 1; ++c) {
        if (!isChestCode(f.code[r][c])) continue;
        for (int d = 0; d < 4; ++d)
          if (freeCell(f, r + DR[d], c + DC[d])) put(f, Cell{r + DR[d], c + DC[d]}, TILE_NEEDLES);
      }

  // A dead-end room behind doors that stand open until the switch is worked.
  // The switch works them only from outside the room, so nothing may put the
  // player inside while they are shut: no switch, arrival, pad target or
  // catapult flight in or into the room, and no switch within a chain's
  // throw of a door (a door shutting on the player pushes it out, maybe in).
  const int family = switchFamilyOn(f, shortcutFamily(dungeon, floor));
  if (family < 0) return;
  Cell doorSwitch{-1, -1};
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (f.code[r][c] == TILE_SWITCH_FIRST + family) doorSwitch = Cell{r, c};
  if (doorSwitch.r < 0) return;
  auto inRoom = [&f](int i, int r, int c) { return inside(r, c) && f.room[r][c] == i; };
  for (int i = 0; i < static_cast<int>(f.rooms.size()); ++i) {
    if (f.links[i].size() != 1 || i == f.entryRoom || i == f.exitRoom || i == f.gatedRoom) continue;
    const Room& m = f.rooms[i];
    std::vector<Cell> ring;
    bool usable = true;
    for (int r = m.y - 1; r <= m.y + m.h; ++r)
      for (int c = m.x - 1; c <= m.x + m.w; ++c) {
        bool edge = r == m.y - 1 || r == m.y + m.h || c == m.x - 1 || c == m.x + m.w;
        if (!edge || f.code[r][c] == WALL) continue;
        if (f.code[r][c] != TILE_FLOOR || f.taken[r][c]) usable = false;
        if (std::abs(r - doorSwitch.r) + std::abs(c - doorSwitch.c) <= 6) usable = false;
        ring.push_back(Cell{r, c});
      }
    for (int r = 0; r < N && usable; ++r)
      for (int c = 0; c < N && usable; ++c) {
        const int v = f.code[r][c];
        if (inRoom(i, r, c) && (isAnySwitch(v) || v == TILE_LANDING || isMarker(v) || isCatapult(v)))
          usable = false;
        if (isCatapult(v)) {
          const int d = v - TILE_CATAPULT_FIRST;
          for (int k = 1; k <= 3; ++k)
            if (inRoom(i, r + DR[d] * k, c + DC[d] * k)) usable = false;
        }
      }
    if (!usable || ring.empty() || ring.size() > 4) continue;
    for (Cell p : ring) put(f, p, TILE_DOOR_OPEN_FIRST + family);
    for (int k = 0; k < 2; ++k) put(f, pickCell(f, rng, -1, i), TILE_COIN_100);
    break;
  }
}

// Wall cells become the tile set's pieces: a face where the floor lies below,
// the top elsewhere, now and then a cracked block that a skill can break.
void dressWalls(Floor& f, Rng& rng, int dungeon) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      if (f.code[r][c] != WALL) continue;
      bool face = r + 1 < N && f.code[r + 1][c] != WALL;
      bool inner = r > 0 && c > 0 && r < N - 1 && c < N - 1;
      if (face) f.code[r][c] = wallPiece(dungeon, inner && rng.chance(4) ? 3 : 1);
      else f.code[r][c] = wallPiece(dungeon, inner && rng.chance(2) && dungeon != DUNGEONS - 1 ? 7 : 0);
    }
}

// Walking distance with the doors shut from every cell to the nearest cell
// beside a `code` object (-1 where none is reached).
std::vector<int> distanceToNearest(const Floor& f, int code) {
  std::vector<Cell> beside;
  for (int r = 1; r < N - 1; ++r)
    for (int c = 1; c < N - 1; ++c) {
      if (f.code[r][c] != code) continue;
      for (int d = 0; d < 4; ++d)
        if (shutPassable(f.code[r + DR[d]][c + DC[d]])) beside.push_back(Cell{r + DR[d], c + DC[d]});
    }
  return reachFrom(f, beside, shutPassable);
}

// The gauge that hurts when it runs full gives a party about 270 cells of
// walking between rests: more rest points, until every cell the player
// reaches with the doors shut is at most `most` steps from one. Each goes
// against a wall near the cell farthest from the others. Draws nothing, so
// the rest of the floor stays as it was.
void spreadRests(Floor& f, int code, int most) {
  std::vector<int> reached = reach(f, f.entry, shutPassable);
  for (int added = 0; added < 64; ++added) {
    const std::vector<int> dist = distanceToNearest(f, code);
    int far = -1;
    for (int i = 0; i < N * N; ++i)
      if (reached[i] >= 0 && shutPassable(f.code[i / N][i % N]) && (far < 0 || dist[i] < 0 || (dist[far] >= 0 && dist[i] > dist[far]))) far = i;
    if (far < 0 || (dist[far] >= 0 && dist[far] <= most)) return;
    // The nearest free place against a wall, in walking order from there.
    std::vector<int> seen(N * N, -1);
    std::deque<Cell> q{Cell{far / N, far % N}};
    seen[far] = 0;
    bool placed = false;
    while (!q.empty() && !placed) {
      Cell a = q.front();
      q.pop_front();
      if (freeCell(f, a.r, a.c) && againstWall(f, a.r, a.c) && putBlocking(f, a, code)) placed = true;
      for (int d = 0; d < 4 && !placed; ++d) {
        int r = a.r + DR[d], c = a.c + DC[d];
        if (!inside(r, c) || seen[r * N + c] >= 0 || !shutPassable(f.code[r][c])) continue;
        seen[r * N + c] = seen[a.r * N + a.c] + 1;
        if (seen[r * N + c] <= most) q.push_back(Cell{r, c});
      }
    }
    // No place near it: leave that corner be and serve the others.
    if (!placed)
      for (int i = 0; i < N * N; ++i)
        if (seen[i] >= 0 && seen[i] <= most / 2) reached[i] = -1;
  }
}

// The first floors of the caves pay a first expedition for a place: two
// fifties on the shortest walk from the arrival to the stairs down (around
// traps and holes), a third and two thirds of the way along. Laid
// last, on plain floor, so nothing else on the floor moves.
void layLure(Floor& f) {
  std::vector<int> from(N * N, -1);
  std::deque<int> queue;
  int goal = -1;
  for (int i = 0; i < N * N; ++i)
    if (f.code[i / N][i % N] == TILE_WAY_OUT || f.code[i / N][i % N] == TILE_STAIRS_UP) queue.push_back(i), from[i] = i;
  while (!queue.empty() && goal < 0) {
    const int i = queue.front();
    queue.pop_front();
    for (int d = 0; d < 4; ++d) {
      const int r = i / N + DR[d], c = i % N + DC[d];
      if (!inside(r, c) || from[r * N + c] >= 0) continue;
      const int v = f.code[r][c];
      if (!frontCodeOf(v).walkable || isTrap(v) || v == TILE_HOLE) continue;
      from[r * N + c] = i;
      if (v == TILE_STAIRS_DOWN) goal = r * N + c;
      queue.push_back(r * N + c);
    }
  }
  if (goal < 0) return;
  std::vector<int> way;
  for (int i = from[goal]; from[i] != i; i = from[i])
    if (f.code[i / N][i % N] == TILE_FLOOR) way.push_back(i);
  for (int k = 1; k <= 2 && way.size() >= 3; ++k) {
    const int i = way[way.size() * k / 3];
    f.code[i / N][i % N] = TILE_COIN_50;
  }
}

std::string csv(const int (&grid)[N][N]) {
  std::string s;
  s.reserve(N * N * 4);
  char buf[8];
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      std::snprintf(buf, sizeof buf, "%d%c", grid[r][c], c == N - 1 ? '\n' : ',');
      s += buf;
    }
  return s;
}

bool writeFile(const std::string& file, const std::string& text, std::string& err) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) {
    err = "cannot write " + file;
    return false;
  }
  return true;
}

void buildFloor(Floor& f, int dungeon, int floor) {
  Rng rng{0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(dungeon) * 1000003u + static_cast<uint64_t>(floor) * 7919u + 1)};
  for (int warm = 0; warm < 8; ++warm) rng.next();
  layOut(f, rng);
  f.gatedRoom = -1;
  f.entryRoom = rng.below(static_cast<int>(f.rooms.size()));
  Shortcut cut;
  const bool shortcut = chooseRooms(f, &cut);
  f.entry = centre(f.rooms[f.entryRoom]);
  f.exit = centre(f.rooms[f.exitRoom]);
  const int family = shortcutFamily(dungeon, floor);
  if (shortcut) {
    carveShortcut(f, cut, family);
    if (!placeShortcutSwitch(f, cut, family)) {
      std::fprintf(stderr, "map %d-%d: no place for the shortcut's switch\n", dungeon, floor);
    }
  }
  if (std::getenv("FENNROW_MAP_TRACE"))
    std::fprintf(stderr, "map %d-%d: shortcut %d walk %d home %d tunnel %zu\n", dungeon, floor, shortcut ? 1 : 0,
                 cut.walk, cut.home, cut.tunnel.size());
  furnish(f, rng, dungeon, floor);
  placeInscriptions(f, dungeon, floor);
  placeSkillRewards(f, dungeon, floor);
  if (dungeon == 3) spreadRests(f, TILE_REST_GAUGE_3, 30);
  // The weariness gauge runs full on a long floor and slows the party: a
  // rest lies on the way, not only by the arrival.
  if (dungeon == 2) spreadRests(f, TILE_REST_GAUGE_2, 40);
  dressWalls(f, rng, dungeon);
  if (dungeon == 0 && floor <= 3) layLure(f);
}

void backLayer(int (&back)[N][N], int dungeon, int floor) {
  Rng rng{0xD1B54A32D192ED03ull ^ (static_cast<uint64_t>(dungeon) * 131u + static_cast<uint64_t>(floor) * 17u + 5)};
  // The last two dungeons share the fifth back group: the Thunder Works
  // takes its kinds 0 to 2, the Deep Heart its kinds 3, 5 and 6.
  static const int KINDS[8] = {0, 0, 0, 0, 1, 2, 3, 5};
  static const int WORKS[8] = {0, 0, 0, 0, 1, 1, 2, 2};
  static const int HEART[8] = {3, 3, 3, 3, 5, 5, 6, 6};
  const int* kinds = dungeon == DUNGEONS - 1 ? HEART : dungeon == DUNGEONS - 2 ? WORKS : KINDS;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) back[r][c] = 10 * TILE_SET[dungeon] + kinds[rng.below(8)];
}

} // namespace

bool writeDungeonMaps(const std::string& root, std::string& err) {
  static Floor f;
  static int back[N][N];
  char name[64];
  for (int d = 0; d < DUNGEONS; ++d)
    for (int fl = 0; fl < FLOORS; ++fl) {
      buildFloor(f, d, fl);
      std::snprintf(name, sizeof name, "/map/map%d-%d.csv", d, fl);
      if (!writeFile(root + name, csv(f.code), err)) return false;
      backLayer(back, d, fl);
      std::snprintf(name, sizeof name, "/map/backmap%d-%d.csv", d, fl);
      if (!writeFile(root + name, csv(back), err)) return false;
    }
  return true;
}
