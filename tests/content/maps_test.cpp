// The generated dungeon floors: the map checker passes them as the game loads
// them, and the content they carry adds up (every chest once, in the dungeon
// the town's list counts it for; one final goal per dungeon at the bottom),
// nothing a player needs or arrives at lies behind a shut door, and every
// inscription can be read where it was meant to stand.
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/treasure_worth.h"
#include "story.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string ROOT = std::string(FENNROW_BINARY_DIR) + "/content";

int run(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, copy[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The values of one front file in reading order; empty when it cannot be read.
std::vector<int> frontValues(int dungeon, int floor) {
  std::ifstream in(ROOT + "/map/map" + std::to_string(dungeon) + "-" + std::to_string(floor) + ".csv");
  std::vector<int> v;
  std::string line, cell;
  while (std::getline(in, line)) {
    std::stringstream s(line);
    while (std::getline(s, cell, ',')) v.push_back(std::stoi(cell));
  }
  return v;
}

// Cells reached on foot from the floor's entry, with every switch door,
// electric door and barrier shut and holes avoided (gimmick rides ignored).
std::vector<bool> reachedShut(const std::vector<int>& v) {
  std::vector<bool> seen(v.size(), false);
  std::deque<int> queue;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == 1 || v[i] == 2) queue.push_back(static_cast<int>(i)), seen[i] = true;
  while (!queue.empty()) {
    int i = queue.front();
    queue.pop_front();
    int r = i / 60, c = i % 60;
    const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
    for (auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= 60 || n[1] >= 60) continue;
      int j = n[0] * 60 + n[1];
      if (seen[j] || v[j] == TILE_HOLE || !frontCodeOf(v[j]).walkable) continue;
      seen[j] = true;
      queue.push_back(j);
    }
  }
  return seen;
}

bool besideReached(const std::vector<bool>& seen, int i) {
  int r = i / 60, c = i % 60;
  return (r > 0 && seen[i - 60]) || (r < 59 && seen[i + 60]) || (c > 0 && seen[i - 1]) || (c < 59 && seen[i + 1]);
}

} // namespace

TEST(DungeonMaps, PassTheMapChecker) {
  EXPECT_EQ(run({FENNROW_MAPCHECK, ROOT}), 0) << "see the checker's report above";
}

TEST(DungeonMaps, ChestsGoalsAndWayOutWhereTheyBelong) {
  const int chestsPerDungeon[6] = {1, 5, 6, 10, 10, 4};
  std::vector<int> chestDungeon(36, -1), chestCount(36, 0);
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE("dungeon " + std::to_string(d));
    int goals = 0, chests = 0;
    for (int f = 0; f < 14; ++f) {
      std::vector<int> v = frontValues(d, f);
      ASSERT_EQ(v.size(), 3600u) << "floor " << f;
      int wayOut = 0;
      for (int code : v) {
        if (code == 1) ++wayOut;
        if (code == 4) {
          ++goals;
          EXPECT_EQ(f, 13) << "the final goal lies on the bottom floor";
        }
        if (isChestCode(code)) {
          ++chests;
          ++chestCount[code - 200];
          chestDungeon[code - 200] = d;
        }
      }
      EXPECT_EQ(wayOut, f == 0 ? 1 : 0) << "floor " << f;
    }
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(chests, chestsPerDungeon[d]);
  }
  // Chests are numbered through the dungeons in order.
  for (int k = 0; k < 36; ++k) {
    EXPECT_EQ(chestCount[k], 1) << "chest " << k;
    if (k > 0) EXPECT_GE(chestDungeon[k], chestDungeon[k - 1]) << "chest " << k;
  }
}

TEST(DungeonMaps, NothingNeededOrArrivedAtLiesBehindAShutDoor) {
  const int restCode[6] = {0, 0, 20, 22, 21, 0};
  for (int d = 0; d < 6; ++d)
    for (int f = 0; f < 14; ++f) {
      SCOPED_TRACE("map" + std::to_string(d) + "-" + std::to_string(f));
      std::vector<int> v = frontValues(d, f);
      ASSERT_EQ(v.size(), 3600u);
      std::vector<bool> seen = reachedShut(v);
      bool restReached = false;
      for (int i = 0; i < 3600; ++i) {
        int code = v[i];
        // Arrivals (stairs, landing points, jump targets) and the final goal.
        if (code == TILE_STAIRS_DOWN || code == TILE_EVENT || code == TILE_LANDING || isMarker(code))
          EXPECT_TRUE(seen[i]) << "code " << code << " at row " << i / 60 << " column " << i % 60;
        // What opens the doors must be usable with them shut.
        if (isSwitchCode(code)) EXPECT_TRUE(besideReached(seen, i)) << "switch at " << i;
        if (restCode[d] && code == restCode[d] && besideReached(seen, i)) restReached = true;
      }
      if (restCode[d]) EXPECT_TRUE(restReached) << "no rest point within reach";
    }
}

namespace {

// Every cell the player reaches with the doors shut is at most `most` steps
// from a cell beside a rest point of `code`, on every floor of dungeon d.
void expectRestsWithin(int d, int code, int most) {
  for (int f = 0; f < 14; ++f) {
    SCOPED_TRACE("map" + std::to_string(d) + "-" + std::to_string(f));
    std::vector<int> v = frontValues(d, f);
    ASSERT_EQ(v.size(), 3600u);
    const std::vector<bool> seen = reachedShut(v);
    std::vector<int> steps(v.size(), -1);
    std::deque<int> queue;
    for (int i = 0; i < 3600; ++i)
      if (seen[i] && v[i] != code) {
        const int r = i / 60, c = i % 60;
        const bool besideRest = (r > 0 && v[i - 60] == code) || (r < 59 && v[i + 60] == code) ||
                                (c > 0 && v[i - 1] == code) || (c < 59 && v[i + 1] == code);
        if (besideRest) steps[i] = 0, queue.push_back(i);
      }
    while (!queue.empty()) {
      const int i = queue.front();
      queue.pop_front();
      const int r = i / 60, c = i % 60;
      for (int j : {r > 0 ? i - 60 : -1, r < 59 ? i + 60 : -1, c > 0 ? i - 1 : -1, c < 59 ? i + 1 : -1})
        if (j >= 0 && seen[j] && steps[j] < 0) steps[j] = steps[i] + 1, queue.push_back(j);
    }
    for (int i = 0; i < 3600; ++i)
      if (seen[i]) {
        EXPECT_GE(steps[i], 0) << "no rest reached from row " << i / 60 << " column " << i % 60;
        EXPECT_LE(steps[i], most) << "row " << i / 60 << " column " << i % 60;
      }
  }
}

} // namespace

// The gauge of the fourth dungeon hurts each time it runs full, about 270
// cells of walking after a rest: a rest point is never far.
TEST(DungeonMaps, TheHurtingGaugeLeavesNoCellFarFromARest) { expectRestsWithin(3, TILE_REST_GAUGE_3, 30); }

// The third dungeon's weariness slows the party once its gauge runs full: a
// long floor has rests on the way, not only by the arrival.
TEST(DungeonMaps, TheWearyingGaugeLeavesNoCellFarFromARest) { expectRestsWithin(2, TILE_REST_GAUGE_2, 40); }

// Every inscription stands once, on the floor it was written for, with a cell
// beside it that the player reaches with the doors shut, to stand and read it.
TEST(DungeonMaps, EachInscriptionStandsOnceWhereItCanBeRead) {
  const int count = static_cast<int>(sizeof INSCRIPTION_PLACES / sizeof INSCRIPTION_PLACES[0]);
  std::vector<int> seenAt(count, 0);
  for (int d = 0; d < 6; ++d)
    for (int f = 0; f < 14; ++f) {
      SCOPED_TRACE("map" + std::to_string(d) + "-" + std::to_string(f));
      std::vector<int> v = frontValues(d, f);
      ASSERT_EQ(v.size(), 3600u);
      std::vector<bool> seen = reachedShut(v);
      for (int i = 0; i < 3600; ++i) {
        int n = v[i] == TILE_INSCRIPTION ? 0 : isInscription(v[i]) ? v[i] - TILE_INSCRIPTION_FIRST + 1 : -1;
        if (n < 0) continue;
        ++seenAt[n];
        EXPECT_EQ(INSCRIPTION_PLACES[n].dungeon, d) << "inscription " << n;
        EXPECT_EQ(INSCRIPTION_PLACES[n].floor, f) << "inscription " << n;
        EXPECT_TRUE(besideReached(seen, i)) << "inscription " << n << " at row " << i / 60 << " column " << i % 60;
      }
    }
  for (int n = 0; n < count; ++n) EXPECT_EQ(seenAt[n], 1) << "inscription " << n;
}

// What the party's skills find in each dungeon: coins sealed behind a cracked
// top piece (the wall break, the bomb and the wall-breaker), behind a cracked
// face (the wall break and the bomb) and behind a low wall (the chain hook); a
// hook post with traps before it; in the colder dungeons ice round a coin
// (the fire shot) and needles beside a chest (the needle release); and open
// switch doors that a switch on their floor shuts.
TEST(DungeonMaps, EveryDungeonGivesTheSkillsSomethingToDo) {
  // The five wall sets, and the last dungeon's own cracked face 243.
  auto piece = [](int code, int kind) {
    return wallPieceOf(code) == kind || (kind == 3 && code == TILE_LAST_CRACKED_FACE);
  };
  auto solid = [](int code) { return !frontCodeOf(code).walkable; };
  auto isCoin = [](int code) { return isCoinCode(code); };
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE("dungeon " + std::to_string(d));
    int sealed[8] = {}, hookStrips = 0, icyCoins = 0, guardedChests = 0, openDoors = 0;
    for (int f = 0; f < 14; ++f) {
      std::vector<int> v = frontValues(d, f);
      ASSERT_EQ(v.size(), 3600u);
      std::vector<bool> seen = reachedShut(v);
      bool switchOf[10] = {};
      int switchAt[10] = {};
      for (int i = 0; i < 3600; ++i)
        if (isSwitchCode(v[i])) switchOf[v[i] - TILE_SWITCH_FIRST] = true, switchAt[v[i] - TILE_SWITCH_FIRST] = i;
      for (int r = 1; r < 59; ++r)
        for (int c = 1; c < 59; ++c) {
          const int i = r * 60 + c, code = v[i];
          const int around[4] = {i - 60, i + 1, i + 60, i - 1};
          // A coin closed in by solid cells, one of them a piece that gives
          // way, with a reached cell in front of that piece.
          if (isCoin(code) && !seen[i]) {
            bool closed = true;
            for (int j : around) closed = closed && solid(v[j]);
            for (int k = 0; k < 4 && closed; ++k) {
              const int j = around[k], front = j + (j - i);
              for (int kind : {3, 5, 7})
                if (piece(v[j], kind) && front >= 0 && front < 3600 && seen[front]) sealed[kind]++;
            }
          }
          // A hook post with three traps in a row before it, reached beyond them.
          if (code == TILE_HOOK_POST)
            for (int k = 0; k < 4; ++k) {
              const int step = around[k] - i, stand = i + 4 * step;
              bool traps = stand >= 0 && stand < 3600 && seen[stand];
              for (int n = 1; n <= 3 && traps; ++n) traps = v[i + n * step] == 60 || v[i + n * step] == 62;
              hookStrips += traps;
            }
          if (isCoin(code) && v[i - 1] == TILE_SLIDE_STEERABLE && v[i + 1] == TILE_SLIDE_STEERABLE && v[i - 60] == TILE_SLIDE_STEERABLE && v[i + 60] == TILE_SLIDE_STEERABLE) icyCoins++;
          if (isChestCode(code))
            for (int j : around) guardedChests += v[j] == TILE_NEEDLES;
          if (isDoorOpen(code) && switchOf[code - TILE_DOOR_OPEN_FIRST]) {
            openDoors++;
            // Out of a chain's throw, so the door never shuts on a player working it.
            const int at = switchAt[code - 140];
            EXPECT_GT(std::abs(at / 60 - r) + std::abs(at % 60 - c), 5) << "open door at " << i;
          }
        }
    }
    EXPECT_GE(sealed[7], 10) << "behind a piece the wall-breaker breaks";
    EXPECT_GE(sealed[3], 4) << "behind a cracked face";
    EXPECT_GE(sealed[5], 3) << "behind a low wall, for the chain hook";
    EXPECT_GE(hookStrips, 1);
    if (d >= 2) {
      EXPECT_GE(icyCoins, 4);
      EXPECT_GE(guardedChests, TREASURE_TOTALS[d]) << "needles beside every chest";
    }
    if (d >= 1 && d <= 4) EXPECT_GE(openDoors, 2) << "open switch doors";
  }
}

namespace {

// Coins within two steps of the shortest walk from a floor's arrival (the way
// out or the stairs up) to its stairs down: what a first-time player picks up
// on the way without searching.
int coinsNearTheWayDown(const std::vector<int>& v) {
  auto worth = [](int code) {
    return coinWorth(code);
  };
  std::vector<int> from(v.size(), -1);
  std::deque<int> queue;
  int goal = -1;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == 1 || v[i] == 2) queue.push_back(static_cast<int>(i)), from[i] = static_cast<int>(i);
  while (!queue.empty() && goal < 0) {
    const int i = queue.front();
    queue.pop_front();
    for (int j : {i - 60, i + 1, i + 60, i - 1}) {
      if (j < 0 || j >= 3600 || from[j] >= 0 || std::abs(j % 60 - i % 60) > 1) continue;
      if (!frontCodeOf(v[j]).walkable || v[j] == TILE_NEEDLES || v[j] == TILE_SPIKES_A || v[j] == TILE_SPIKES_B || v[j] == TILE_HOLE) continue;
      from[j] = i;
      if (v[j] == 3) goal = j;
      queue.push_back(j);
    }
  }
  if (goal < 0) return -1;
  std::vector<bool> near(v.size(), false);
  for (int i = goal; from[i] != i; i = from[i])
    for (int dr = -2; dr <= 2; ++dr)
      for (int dc = -2; dc <= 2; ++dc) {
        const int r = i / 60 + dr, c = i % 60 + dc;
        if (r >= 0 && r < 60 && c >= 0 && c < 60 && std::abs(dr) + std::abs(dc) <= 2) near[r * 60 + c] = true;
      }
  int sum = 0;
  for (size_t i = 0; i < v.size(); ++i)
    if (near[i]) sum += worth(v[i]);
  return sum;
}

// The price of the quarry's block ("c"), the place whose opening brings the
// stonemason in.
int quarryPrice() {
  std::ifstream kinds(ROOT + "/map/result.csv"), prices(ROOT + "/map/result2.csv");
  std::string k, p;
  while (std::getline(kinds, k) && std::getline(prices, p)) {
    std::vector<std::string> cells{""}, values{""};
    for (char ch : k) ch == ',' ? cells.push_back("") : void(cells.back() += ch);
    for (char ch : p) ch == ',' ? values.push_back("") : void(values.back() += ch);
    for (size_t i = 0; i < cells.size() && i < values.size(); i++)
      if (cells[i] == "c") return std::stoi(values[i]);
  }
  return -1;
}

} // namespace

// A first expedition, four floors down the caves and back, pays for something
// the player sees: the coins along the way down cover the quarry next to the
// town, and with it the stonemason joins.
TEST(DungeonMaps, AFirstRunDownTheCavesPaysForTheQuarry) {
  int coins = 0;
  for (int f = 0; f < 4; ++f) {
    const int floorCoins = coinsNearTheWayDown(frontValues(0, f));
    ASSERT_GE(floorCoins, 0) << "floor " << f << " has no way down";
    coins += floorCoins;
  }
  const int price = quarryPrice();
  ASSERT_GT(price, 0) << "no quarry in the land tables";
  std::printf("the caves' first four floors: %d G of coins near the way down; the quarry costs %d G\n", coins, price);
  EXPECT_GE(coins, price);
}

namespace {

// Walking distances from `starts` with every door shut except the switch
// doors of `family` (0..9), which stand as their switch leaves them once
// worked: 130 + family open, 140 + family shut. -1 for none.
std::vector<int> walkFrom(const std::vector<int>& v, const std::vector<int>& starts, int family = -1) {
  auto passes = [family](int code) {
    if (code == TILE_HOLE) return false;
    if (family >= 0 && code == TILE_DOOR_CLOSED_FIRST + family) return true;
    if (family >= 0 && code == TILE_DOOR_OPEN_FIRST + family) return false;
    return frontCodeOf(code).walkable != 0;
  };
  std::vector<int> dist(v.size(), -1);
  std::deque<int> queue;
  for (int s : starts) dist[s] = 0, queue.push_back(s);
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    for (int j : {i - 60, i + 1, i + 60, i - 1}) {
      if (j < 0 || j >= 3600 || std::abs(j % 60 - i % 60) > 1 || dist[j] >= 0 || !passes(v[j])) continue;
      dist[j] = dist[i] + 1;
      queue.push_back(j);
    }
  }
  return dist;
}

int firstCellOf(const std::vector<int>& v, int code) {
  for (int i = 0; i < 3600; ++i)
    if (v[i] == code) return i;
  return -1;
}

} // namespace

// Every floor has a short way home: from the stairs down (the final goal on
// the last floor) a switch a few steps away opens a door that leads back to
// the arrival, while the walk down, with the doors shut, is long.
TEST(DungeonMaps, EveryFloorHasAShortcutHomeThatOpensFromTheFarSide) {
  for (int d = 0; d < 6; ++d)
    for (int f = 0; f < 14; ++f) {
      SCOPED_TRACE("map" + std::to_string(d) + "-" + std::to_string(f));
      const std::vector<int> v = frontValues(d, f);
      ASSERT_EQ(v.size(), 3600u);
      const int arrival = std::max(firstCellOf(v, TILE_WAY_OUT), firstCellOf(v, TILE_STAIRS_UP));
      const int goal = firstCellOf(v, f == 13 ? TILE_EVENT : TILE_STAIRS_DOWN);
      ASSERT_GE(arrival, 0);
      ASSERT_GE(goal, 0);
      const std::vector<int> fromGoal = walkFrom(v, {goal});
      const int down = walkFrom(v, {arrival})[goal];
      ASSERT_GT(down, 0);
      int home = -1, toSwitch = -1;
      for (int i = 61; i < 3600 - 61; ++i) {
        if (!isSwitchCode(v[i])) continue;
        for (int stand : {i - 60, i + 1, i + 60, i - 1}) {
          if (fromGoal[stand] < 0) continue;
          const int back = walkFrom(v, {stand}, v[i] - TILE_SWITCH_FIRST)[arrival];
          if (back >= 0 && (home < 0 || fromGoal[stand] + back < home)) home = fromGoal[stand] + back, toSwitch = fromGoal[stand];
        }
      }
      ASSERT_GE(home, 0) << "no switch near the goal opens a way home";
      EXPECT_LE(toSwitch, 12) << "the switch stands by the goal";
      EXPECT_LE(home, 40);
      EXPECT_LE(2 * home, down) << "the way home is much shorter than the way down (" << down << " steps)";
    }
}

// The caves' first four floors teach before they hurt: no trap in the
// rooms round the arrival, none on a shortest walk to the stairs down, and
// each one in open floor that a player sees and walks round.
TEST(DungeonMaps, TheCavesFirstFloorsTeachBeforeTheyHurt) {
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE("map0-" + std::to_string(f));
    const std::vector<int> v = frontValues(0, f);
    ASSERT_EQ(v.size(), 3600u);
    const int arrival = firstCellOf(v, TILE_WAY_OUT) >= 0 ? firstCellOf(v, TILE_WAY_OUT) : firstCellOf(v, TILE_STAIRS_UP);
    const int goal = firstCellOf(v, TILE_STAIRS_DOWN);
    const std::vector<int> fromArrival = walkFrom(v, {arrival}), fromGoal = walkFrom(v, {goal});
    int traps = 0;
    for (int i = 61; i < 3600 - 61; ++i) {
      if (v[i] != TILE_SPIKES_A && v[i] != TILE_SPIKES_B && v[i] != TILE_NEEDLES && v[i] != TILE_SCISSORS) continue;
      ++traps;
      EXPECT_GE(fromArrival[i], 12) << "trap at row " << i / 60 << " column " << i % 60;
      EXPECT_GT(fromArrival[i] + fromGoal[i], fromArrival[goal]) << "on the way down, row " << i / 60;
      // Walked round: a lone trap has open floor all round; one of a hook
      // post's strip of three, floor along one side at least.
      int around = 0, inLine = 0;
      for (int j : {i - 61, i - 60, i - 59, i - 1, i + 1, i + 59, i + 60, i + 61}) {
        around += frontCodeOf(v[j]).walkable != 0 && v[j] != TILE_SPIKES_A;
        inLine += v[j] == TILE_SPIKES_A;
      }
      EXPECT_GE(around, inLine ? 3 : 8) << "trap at row " << i / 60 << " column " << i % 60;
    }
    EXPECT_GT(traps, 0) << "the floors still show traps";
  }
}

// The caves' one chest waits on the fourth floor, the floor a first
// expedition must reach, and the coins beside it pay for the quarry.
TEST(DungeonMaps, TheCavesChestStandsOnTheFourthFloorWithTheQuarrysPriceBesideIt) {
  const std::vector<int> v = frontValues(0, 3);
  ASSERT_EQ(v.size(), 3600u);
  const int chest = firstCellOf(v, TILE_CHEST_FIRST);
  ASSERT_GE(chest, 0) << "chest 0 is not on the fourth floor";
  std::vector<int> beside;
  for (int j : {chest - 60, chest + 1, chest + 60, chest - 1})
    if (frontCodeOf(v[j]).walkable) beside.push_back(j);
  const std::vector<int> near = walkFrom(v, beside);
  int coins = 0;
  for (int i = 0; i < 3600; ++i)
    if (near[i] >= 0 && near[i] <= 12) coins += coinWorth(v[i]);
  setTreasureWorth();
  EXPECT_GE(coins + treasureWorth[0], quarryPrice());
}
