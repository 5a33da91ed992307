// The land tables: which block of land is what, and what it costs. The town
// (the "S" blocks) sits in the middle of a marsh island; the blocks around it
// are cheap, and prices climb with the walking distance from town; each gate
// has its own price, set against what the dungeon before it pays.
#include "content.h"
#include "save/save_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>

namespace {

// '.' is water (no land); every other character is written as it stands.
const char* const SHAPE[LAND_ROWS] = {
    "...0000000000...", //
    "..00000000000000",  //
    ".000000000000000", //
    "0000000000000000", //
    "0.00000000000000", //
    "0000000000000000", //
    "0000000000000000", //
    ".000000000000000", //
    ".0000000000..00.", //
    "..000000000000..", //
    "....00000000....", //
};

struct Special {
  int r, c;
  char kind;
};

// The town, the nine places, the five gates and the level, price and life
// blocks. Everything else on the island is plain land. A companion's last
// episodes ask for levels 40 to 60, and the last companions join when half
// the game is played: the 33 level blocks (+2 each, to every companion who
// has joined) are spread from the town to the shore so that enough are left,
// and affordable, when the roster is full.
const Special SPECIALS[] = {
    {5, 7, 'S'},  {5, 8, 'S'},  {6, 7, 'S'},  {6, 8, 'S'},                                  // town
    {4, 6, 'a'},  {8, 8, 'b'},  {4, 8, 'c'},  {6, 3, 'd'},  {2, 11, 'e'}, {9, 5, 'f'},     // places
    {4, 13, 'g'}, {0, 9, 'h'},  {10, 7, 'i'},                                              //
    {7, 9, '4'},  {2, 6, '5'},  {7, 13, '6'}, {4, 0, '7'},  {0, 12, '8'},                  // gates
    {5, 6, '1'},  {7, 7, '1'},  {3, 10, '1'}, {8, 4, '1'},  {2, 4, '1'},  {9, 9, '1'},     // levels
    {1, 12, '1'}, {6, 14, '1'}, {0, 5, '1'},                                               //
    {3, 7, '1'},  {5, 10, '1'}, {8, 9, '1'},  {7, 11, '1'}, {2, 9, '1'},  {4, 11, '1'},    //
    {1, 6, '1'},  {4, 3, '1'},  {7, 3, '1'},  {6, 1, '1'},  {10, 5, '1'}, {0, 10, '1'},    //
    {3, 13, '1'}, {9, 12, '1'}, {4, 15, '1'}, {8, 14, '1'}, {0, 3, '1'},  {1, 2, '1'},     //
    {2, 1, '1'},  {3, 0, '1'},  {6, 11, '1'}, {10, 10, '1'}, {5, 14, '1'}, {9, 2, '1'},    //
    {4, 9, '2'},  {6, 5, '2'},  {2, 8, '2'},  {8, 11, '2'}, {3, 3, '2'},  {9, 3, '2'},     // prices
    {6, 10, '3'}, {3, 6, '3'},  {8, 6, '3'},  {5, 12, '3'}, {1, 8, '3'},  {9, 7, '3'},     // lives
    {5, 1, '3'},  {2, 13, '3'},                                                            //
};

// The gates to dungeons 1 to 5, each dearer than the one before: about what
// clearing the dungeon before it pays, chests included, and a run or two
// more. Played through by fennrow-bot (seeds 1 to 3), these end the game in
// 29 to 31 expeditions, none more than two in a row without something new
// (with the shortcuts home; 26 to 30 before them). Once the level blocks made its parties strong, the
// cheaper last gates of before (40,000 to 100,000) let it through in 22; the
// first bots, weaker, mined cleared floors for ten runs at 45,000 to 120,000.
const int GATE_PRICE[5] = {5000, 30000, 45000, 70000, 150000};

// The quarry ("c", place 2, whose opening brings the stonemason into the
// party) stands next to the town at the price of a first expedition, so the
// first run down the caves already buys a companion.
const int FIRST_PLACE_PRICE = 300;

struct Map {
  char kind[LAND_ROWS][LAND_COLS];
  int price[LAND_ROWS][LAND_COLS];
};

// Walking distance from the town over land, by breadth-first search.
void distances(const Map& m, int d[LAND_ROWS][LAND_COLS]) {
  std::deque<std::pair<int, int>> q;
  for (int r = 0; r < LAND_ROWS; ++r)
    for (int c = 0; c < LAND_COLS; ++c) {
      d[r][c] = -1;
      if (m.kind[r][c] == 'S') {
        d[r][c] = 0;
        q.push_back({r, c});
      }
    }
  while (!q.empty()) {
    auto [r, c] = q.front();
    q.pop_front();
    const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int nr = r + dr[k], nc = c + dc[k];
      if (nr < 0 || nc < 0 || nr >= LAND_ROWS || nc >= LAND_COLS) continue;
      if (m.kind[nr][nc] == '.' || d[nr][nc] >= 0) continue;
      d[nr][nc] = d[r][c] + 1;
      q.push_back({nr, nc});
    }
  }
}

int roundPrice(double p) {
  int step = p < 1000 ? 10 : p < 10000 ? 50 : 500;
  return std::max(step, (int)std::lround(p / step) * step);
}

Map buildMap() {
  Map m;
  for (int r = 0; r < LAND_ROWS; ++r)
    for (int c = 0; c < LAND_COLS; ++c) m.kind[r][c] = SHAPE[r][c];
  for (const Special& s : SPECIALS) m.kind[s.r][s.c] = s.kind;
  int d[LAND_ROWS][LAND_COLS];
  distances(m, d);
  for (int r = 0; r < LAND_ROWS; ++r)
    for (int c = 0; c < LAND_COLS; ++c) {
      char k = m.kind[r][c];
      double base = 0;
      switch (k) {
      case '0': base = 120; break;
      case '1': base = 500; break;
      case '2': base = 800; break;
      case '3': base = 600; break;
      case '4': case '5': case '6': case '7': case '8': base = 0; break; // GATE_PRICE
      case 'i': base = 5000; break; // the last place
      case 'S': case '.': base = 0; break;
      default: base = 1000; break; // town places
      }
      int dist = std::max(1, d[r][c]);
      m.price[r][c] = base > 0 ? roundPrice(base * std::pow(1.5, dist - 1)) : 0;
      if (k >= '4' && k <= '8') m.price[r][c] = GATE_PRICE[k - '4'];
      if (k == 'c') m.price[r][c] = FIRST_PLACE_PRICE;
    }
  return m;
}

bool writeText(const std::string& file, const std::string& body, std::string& err) {
  std::ofstream f(file, std::ios::binary);
  f << body;
  f.close();
  if (!f) {
    err = "cannot write " + file;
    return false;
  }
  return true;
}

} // namespace

bool writeLandTables(const std::string& root, std::string& err) {
  Map m = buildMap();
  std::string kinds, prices;
  for (int r = 0; r < LAND_ROWS; ++r) {
    for (int c = 0; c < LAND_COLS; ++c) {
      if (m.kind[r][c] != '.') kinds += m.kind[r][c];
      kinds += ',';
      prices += std::to_string(m.price[r][c]);
      if (c + 1 < LAND_COLS) prices += ',';
    }
    kinds += '\n';
    prices += '\n';
  }
  return writeText(root + "/" + LAND_KIND_PATH, kinds, err) && writeText(root + "/" + LAND_PRICE_PATH, prices, err);
}

void checkLandTables(const std::string& root, std::vector<std::string>& problems) {
  const std::string kindFile = root + "/" + LAND_KIND_PATH, priceFile = root + "/" + LAND_PRICE_PATH;
  std::string why;
  if (!readLandTables(kindFile.c_str(), priceFile.c_str(), &why)) {
    // A file that is not there keeps its short report; the game's own words otherwise.
    for (const std::string& file : {kindFile, priceFile})
      if (why == file + " does not exist") why = file.substr(root.size() + 1) + ": missing";
    problems.push_back(why);
    return;
  }
  // What the game read: the hidden "i" and "8" blocks are water in landKind
  // and stand only at their recorded cells.
  auto hidden = [](int r, int c) {
    return (r == ninthPlaceRow && c == ninthPlaceCol) || (r == finalGateRow && c == finalGateCol);
  };
  auto block = [&](int r, int c) { return landKind[r][c] != LAND_NONE || hidden(r, c); };
  auto count = [](int32_t kind) {
    int n = 0;
    for (auto& row : landKind)
      for (int32_t k : row) n += k == kind;
    return n;
  };
  if (count(LAND_START) == 0) problems.push_back(std::string(LAND_KIND_PATH) + ": no start block S");
  for (int k = 0; k < 8; ++k)
    if (count(LAND_PLACE_FIRST + k) != 1)
      problems.push_back(std::string(LAND_KIND_PATH) + ": block " + char('a' + k) + " appears " +
                         std::to_string(count(LAND_PLACE_FIRST + k)) + " times, not once");
  for (int k = 0; k < 4; ++k)
    if (count(LAND_GATE_FIRST + k) != 1)
      problems.push_back(std::string(LAND_KIND_PATH) + ": block " + char('4' + k) + " appears " +
                         std::to_string(count(LAND_GATE_FIRST + k)) + " times, not once");
  if (ninthPlaceRow < 0) problems.push_back(std::string(LAND_KIND_PATH) + ": no block i");
  if (finalGateRow < 0) problems.push_back(std::string(LAND_KIND_PATH) + ": no block 8");
  for (int r = 0; r < LAND_ROWS; ++r)
    for (int c = 0; c < LAND_COLS; ++c)
      if (block(r, c) && landKind[r][c] != LAND_START && (landPrice[r][c] <= 0 || landPrice[r][c] > MONEY_MAX))
        problems.push_back(std::string(LAND_PRICE_PATH) + ": block at row " + std::to_string(r) + " column " +
                           std::to_string(c) + " has price " + std::to_string(landPrice[r][c]));
  // Every block must be reachable from the town without crossing water or the
  // two blocks that stay hidden until late ("i" and "8").
  bool seen[LAND_ROWS][LAND_COLS] = {};
  std::deque<std::pair<int, int>> q;
  for (int r = 0; r < LAND_ROWS; ++r)
    for (int c = 0; c < LAND_COLS; ++c)
      if (landKind[r][c] == LAND_START) {
        seen[r][c] = true;
        q.push_back({r, c});
      }
  while (!q.empty()) {
    auto [r, c] = q.front();
    q.pop_front();
    const int dr[4] = {1, -1, 0, 0}, dc[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int nr = r + dr[k], nc = c + dc[k];
      if (nr < 0 || nc < 0 || nr >= LAND_ROWS || nc >= LAND_COLS || seen[nr][nc] || !block(nr, nc)) continue;
      seen[nr][nc] = true;
      if (!hidden(nr, nc)) q.push_back({nr, nc});
    }
  }
  for (int r = 0; r < LAND_ROWS; ++r)
    for (int c = 0; c < LAND_COLS; ++c)
      if (block(r, c) && !seen[r][c])
        problems.push_back(std::string(LAND_KIND_PATH) + ": block at row " + std::to_string(r) + " column " +
                           std::to_string(c) + " cannot be reached from the town");
}
