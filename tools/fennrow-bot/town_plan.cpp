// The bot in the title, the town, the character and party screens and the
// land screen: which errand comes next, and the keys that walk the menus to it.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <queue>
#include <vector>

#include "bot.h"
#include "common/game_state.h"
#include "dungeon/floor/treasure_worth.h"
#include "dungeon/records/skill_state.h"
#include "front/title.h"
#include "land/land_rules.h"
#include "land/land_state.h"
#include "land/land_tables.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "script/conversation.h"
#include "town/character_screen.h"
#include "town/party_screen.h"
#include "town/town.h"

namespace {

int decideKey() { return keyBindings[KEY_DECIDE]; }
int cancelKey() { return keyBindings[KEY_CANCEL]; }

// The first episode waiting to be read: companion and episode, or false.
bool newEpisode(int* who, int* episode) {
  for (int c = 1; c < CHARACTER_COUNT; c++) {
    const CharacterRecord& r = saveData.characters[c];
    if (r.joined != 1) continue;
    for (int e = 0; e < 5; e++)
      if (r.episodeFlags[e] == 1) {
        *who = c;
        *episode = e;
        return true;
      }
  }
  return false;
}

bool anyJoined() {
  for (int c = 1; c < CHARACTER_COUNT; c++)
    if (saveData.characters[c].joined == 1) return true;
  return false;
}

bool allJoined() {
  for (int c = 1; c < CHARACTER_COUNT; c++)
    if (saveData.characters[c].joined != 1) return false;
  return true;
}

// What a companion brings to an expedition, by the skills of its open slots.
// Once the roster is full, the places the skills leave go to companions whose
// episodes still wait, the lowest levels first: an expedition raises only the
// party's levels.
int companionWorth(int c) {
  const CharacterRecord& r = saveData.characters[c];
  int worth = r.level;
  if (allJoined()) {
    bool waiting = false;
    for (int e = 1; e < 5; e++) waiting = waiting || r.episodeFlags[e] == 0;
    worth = waiting ? 30 + (60 - std::min(r.level, 60)) / 2 : 0;
  }
  for (int k = 0; k < 3; k++) {
    if (!r.skillSlotOpen[k]) continue;
    switch (r.skills[k]) {
    case SKILL_HEAL: case SKILL_FULL_HEAL: worth += 60; break;
    case SKILL_EXTRA_LIFE: worth += 50; break;
    case SKILL_ESCAPE: worth += 30; break;
    case SKILL_MONEY_BONUS: case SKILL_TREASURE_SEARCH: worth += 25; break;
    case SKILL_LIFE_PENALTY: worth -= 80; break;
    default: worth += 5; break;
    }
  }
  return worth;
}

bool partyMatches() {
  int want[3];
  chooseParty(want);
  for (int s = 0; s < 3; s++) {
    int c = partyMemberAt(s);
    if (c >= 1 && std::find(want, want + 3, c) == want + 3) return false;
  }
  for (int w : want) {
    if (w < 1) continue;
    bool in = false;
    for (int s = 0; s < 3; s++) in = in || partyMemberAt(s) == w;
    if (!in) return false;
  }
  return true;
}

// A step of a menu cursor toward `want`, or decide once it is there.
int walkMenu(int at, int want) {
  if (at != want) return tapKeys(at < want ? INPUT_DOWN : INPUT_UP);
  return tapKeys(decideKey());
}

// --- Land ----------------------------------------------------------------

struct LandPath {
  int cost[LAND_ROWS][LAND_COLS];
  int from[LAND_ROWS][LAND_COLS]; // previous block on the cheapest way, -1 at owned land
};

// Cheapest ways from the owned land to every block: the sum of the prices of
// the blocks still to buy on the way, the block itself included.
void cheapestWays(const int32_t owned[LAND_ROWS][LAND_COLS], LandPath& p) {
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      p.cost[r][c] = INT_MAX;
      p.from[r][c] = -1;
      if (owned[r][c]) {
        p.cost[r][c] = 0;
        open.push({0, r * LAND_COLS + c});
      }
    }
  while (!open.empty()) {
    auto [d, at] = open.top();
    open.pop();
    int r = at / LAND_COLS, c = at % LAND_COLS;
    if (d != p.cost[r][c]) continue;
    // Land is bought next to land owned.
    for (int k = 0; k < 4; k++) {
      int rr, cc;
      landNeighbour(r, c, k, &rr, &cc);
      if ((rr == r && cc == c) || landKind[rr][cc] == LAND_NONE) continue;
      if (owned[rr][cc]) continue;
      long nd = static_cast<long>(d) + std::max(landPrice[rr][cc], 0);
      if (nd >= p.cost[rr][cc]) continue;
      p.cost[rr][cc] = static_cast<int>(std::min<long>(nd, INT_MAX - 1));
      p.from[rr][cc] = at;
      open.push({p.cost[rr][cc], rr * LAND_COLS + cc});
    }
  }
}

// The first block to buy on the way to (r, c).
void firstStep(const LandPath& p, int* r, int* c) {
  int at = *r * LAND_COLS + *c;
  while (p.from[at / LAND_COLS][at % LAND_COLS] >= 0) {
    int prev = p.from[at / LAND_COLS][at % LAND_COLS];
    int pr = prev / LAND_COLS, pc = prev % LAND_COLS;
    if (p.cost[pr][pc] == 0) break;
    at = prev;
  }
  *r = at / LAND_COLS;
  *c = at % LAND_COLS;
}

const int32_t (*ownedGrid())[LAND_COLS] {
  return scene == SCENE_RESULTS && landScreen.gridTaken ? landOwned : saveData.town.resultTable;
}

// The gate block of the next dungeon to open, or false when none is left.
// The last gate shows only once everything before it is done; until then
// there is no gate to save for.
bool nextGate(int* row, int* col, int* dungeon) {
  for (int d = 1; d < DUNGEON_COUNT; d++) {
    if (saveData.town.dungeonOpened[d - 1]) continue;
    *dungeon = d;
    return gateBlock(d, row, col);
  }
  return false;
}

// True while some companion has an episode not yet unlocked.
bool episodesLocked() {
  for (int c = 1; c < CHARACTER_COUNT; c++)
    for (int e = 1; e < 5; e++)
      if (saveData.characters[c].episodeFlags[e] == 0) return true;
  return false;
}

// Level blocks left for the companions who join last: they come when half
// the game is played, and their last episodes ask for 25 to 30 levels more
// than expeditions and first reads give them by the end.
constexpr int LEVEL_BLOCKS_KEPT = 22;

int levelBlocksLeft() {
  int n = 0;
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) n += landKind[r][c] == LAND_LEVEL_UP && !ownedGrid()[r][c];
  return n;
}

// What a block brings, per 1000 of its price; 0 for nothing wanted. A level
// block raises only the companions who have joined, so it is worth most once
// the roster is full, while episodes still wait for levels; before that, some
// are kept for the last to join.
int blockWorth(int32_t kind) {
  if (placeOfLand(kind) >= 0) return 100;
  if (kind == LAND_LIFE_PIECE) return 30;
  if (kind == LAND_PRICE_UP) return 40;
  if (kind == LAND_LEVEL_UP) {
    if (allJoined()) return episodesLocked() ? 200 : 25;
    return levelBlocksLeft() > LEVEL_BLOCKS_KEPT ? 25 : 0;
  }
  return 0;
}

// Cursor keys toward block (r, c), moving over land blocks only.
int cursorToward(int r, int c) {
  const LandScreen& s = landScreen;
  int r0 = landRowAt(s.cursorY), c0 = landColAt(s.cursorX);
  int from[LAND_ROWS * LAND_COLS];
  std::fill(std::begin(from), std::end(from), -1);
  std::vector<int> q{r0 * LAND_COLS + c0};
  from[q[0]] = q[0];
  for (size_t i = 0; i < q.size(); i++) {
    int at = q[i];
    if (at == r * LAND_COLS + c) break;
    // The cursor moves only onto land.
    for (int k = 0; k < 4; k++) {
      int rr, cc;
      landNeighbour(at / LAND_COLS, at % LAND_COLS, k, &rr, &cc);
      if (rr * LAND_COLS + cc == at || landKind[rr][cc] == LAND_NONE) continue;
      if (from[rr * LAND_COLS + cc] >= 0) continue;
      from[rr * LAND_COLS + cc] = at;
      q.push_back(rr * LAND_COLS + cc);
    }
  }
  int at = r * LAND_COLS + c;
  if (from[at] < 0) return -1;
  while (from[at] != r0 * LAND_COLS + c0) at = from[at];
  int rr = at / LAND_COLS, cc = at % LAND_COLS;
  if (rr < r0) return INPUT_UP;
  if (rr > r0) return INPUT_DOWN;
  return cc < c0 ? INPUT_LEFT : INPUT_RIGHT;
}

// Expeditions seen saving for a gate before the budget is weighed against it.
constexpr int SAVING_RUNS_JUDGED = 3;

int landTargetRow = -1, landTargetCol = -1;
bool landTargetSide = false;

} // namespace

int titleKeys() {
  const TitleState& t = titleScreen;
  const int want = bot.fromSave ? MENU_CONTINUE : MENU_NEW_GAME;
  if (t.state == TITLE_MENU && t.cursor != want) return tapKeys(t.cursor > want ? INPUT_UP : INPUT_DOWN);
  return tapKeys(decideKey());
}

// True when a chest of dungeon d has not been found yet.
bool chestsLeftIn(int d) {
  const int first = firstTreasureOf(d);
  for (int t = first; t < first + TREASURE_TOTALS[d]; t++)
    if (!saveData.treasureFound[t]) return true;
  return false;
}

int chooseDungeon() {
  // The first open dungeon not yet cleared; once all are, the deepest open
  // one. Before the last dungeon, whose clear ends the game, the chests the
  // cleared dungeons still hold are fetched.
  int best = 0;
  for (int d = 0; d < DUNGEON_COUNT; d++) {
    bool open = d == 0 || saveData.town.dungeonOpened[d - 1];
    if (!open) continue;
    if (!saveData.dungeonCleared[d]) {
      if (d == DUNGEON_COUNT - 1)
        for (int k = 0; k < d; k++)
          if (chestsLeftIn(k) && bot.fruitlessFetches[k] < 2) return k;
      return d;
    }
    best = d;
  }
  return best;
}

void chooseParty(int party[3]) {
  std::vector<int> joined;
  for (int c = 1; c < CHARACTER_COUNT; c++)
    if (saveData.characters[c].joined == 1) joined.push_back(c);
  std::stable_sort(joined.begin(), joined.end(), [](int a, int b) { return companionWorth(a) > companionWorth(b); });
  for (int s = 0; s < 3; s++) party[s] = s < static_cast<int>(joined.size()) ? joined[s] : -1;
}

int townKeys() {
  const TownScreen& t = townScreen;
  switch (t.townState) {
  case TOWN_MENU: {
    int dummyC, dummyE;
    int want = TOWN_CMD_DUNGEON;
    if (!bot.charactersChecked && anyJoined()) want = TOWN_CMD_CHARACTERS;
    else if (newEpisode(&dummyC, &dummyE)) want = TOWN_CMD_CHARACTERS;
    else if (!bot.partyChecked && !partyMatches()) want = TOWN_CMD_PARTY;
    if (want == TOWN_CMD_DUNGEON) bot.planDungeon = chooseDungeon();
    return walkMenu(t.menuSelection, want);
  }
  case TOWN_LIST:
    return walkMenu(t.listSelection, bot.planDungeon + 1);
  case TOWN_CONFIRM:
    return tapKeys(t.confirmTarget == SCENE_DUNGEON ? decideKey() : cancelKey());
  default:
    return 0;
  }
}

int partyKeys() {
  const PartyScreen& p = partyScreen;
  if (p.partyPhase != PARTY_IDLE) return 0;
  int want[3];
  chooseParty(want);
  int target = PARTY_CLOSE_ENTRY;
  for (int s = 0; s < 3 && target == PARTY_CLOSE_ENTRY; s++) {
    int c = partyMemberAt(s);
    if (c >= 1 && std::find(want, want + 3, c) == want + 3) target = c + 2;
  }
  for (int w : want) {
    if (target != PARTY_CLOSE_ENTRY || w < 1) continue;
    bool in = false, room = false;
    for (int s = 0; s < 3; s++) {
      in = in || partyMemberAt(s) == w;
      room = room || partyMemberAt(s) < 0;
    }
    if (!in && room) target = w + 2;
  }
  if (target == PARTY_CLOSE_ENTRY) bot.partyChecked = true;
  return walkMenu(p.partyEntry, target);
}

int characterKeys() {
  const CharacterScreen& cs = characterScreen;
  if (cs.screenPhase != CHAR_IDLE) return 0;
  int who = 0, episode = 0;
  if (!newEpisode(&who, &episode)) {
    bot.charactersChecked = true;
    return tapKeys(cancelKey());
  }
  if (cs.talkOpen) {
    if (talkCharacter != who) return tapKeys(cancelKey());
    if (cs.talkPhase != 1) return 0;
    if (scriptBlock != episode) return tapKeys(INPUT_DOWN);
    return tapKeys(decideKey());
  }
  if (talkCharacter != who) return tapKeys(talkCharacter < who ? INPUT_DOWN : INPUT_UP);
  if (cs.bustPhase != BUST_SHOWN) return 0;
  return tapKeys(decideKey());
}

std::string economyImpossible() {
  int r, c, d;
  if (!nextGate(&r, &c, &d)) return "";
  LandPath p;
  cheapestWays(ownedGrid(), p);
  if (landPrice[r][c] > MONEY_MAX || p.cost[r][c] > MONEY_MAX)
    return "the gate to dungeon " + std::to_string(d) + " (land block row " + std::to_string(r) + ", column " +
           std::to_string(c) + ") costs " + std::to_string(p.cost[r][c]) + " with the land before it, more than the " +
           std::to_string(MONEY_MAX) + " the game can hold";
  if (p.cost[r][c] == INT_MAX)
    return "the gate to dungeon " + std::to_string(d) + " (land block row " + std::to_string(r) + ", column " +
           std::to_string(c) + ") cannot be reached over the land";
  return "";
}

bool savingForGate() {
  int r, c, d;
  if (!nextGate(&r, &c, &d)) return false;
  LandPath p;
  cheapestWays(ownedGrid(), p);
  return p.cost[r][c] <= MONEY_MAX && p.cost[r][c] > saveData.money;
}

std::string economyBlocked() {
  const std::string never = economyImpossible();
  if (!never.empty()) return never;
  int r, c, d;
  if (!nextGate(&r, &c, &d)) return "";
  LandPath p;
  cheapestWays(ownedGrid(), p);
  if (p.cost[r][c] > saveData.money)
    return "the gate to dungeon " + std::to_string(d) + " costs " + std::to_string(p.cost[r][c]) +
           " with the land before it, and " + std::to_string(bot.dryRuns) +
           " expeditions brought nothing new; money is " + std::to_string(saveData.money);
  return "";
}

std::string gateBeyondBudget(int takings, int frames, long framesLeft) {
  int r, c, d;
  if (!nextGate(&r, &c, &d)) {
    bot.savingGate = -1;
    return "";
  }
  if (d != bot.savingGate) {
    bot.savingGate = d;
    bot.savingRuns = 0;
    bot.bestTakings = bot.bestTakingsFrames = 0;
  }
  bot.savingRuns++;
  if (takings > 0 && frames > 0 &&
      (bot.bestTakings == 0 ||
       static_cast<int64_t>(takings) * bot.bestTakingsFrames > static_cast<int64_t>(bot.bestTakings) * frames)) {
    bot.bestTakings = takings;
    bot.bestTakingsFrames = frames;
  }
  // No takings at all is left to the dry expeditions to tell.
  if (bot.savingRuns < SAVING_RUNS_JUDGED || bot.bestTakings == 0) return "";
  LandPath p;
  cheapestWays(ownedGrid(), p);
  const int cost = p.cost[r][c];
  if (cost == INT_MAX || cost > MONEY_MAX || cost <= saveData.money) return "";
  const int64_t toSave = cost - saveData.money;
  const int64_t needed = (toSave * bot.bestTakingsFrames + bot.bestTakings - 1) / bot.bestTakings;
  if (needed <= framesLeft) return "";
  return "the gate to dungeon " + std::to_string(d) + " (land block row " + std::to_string(r) + ", column " +
         std::to_string(c) + ") at " + std::to_string(landPrice[r][c]) + " (" + std::to_string(cost) +
         " with the land before it) is out of reach: money is " + std::to_string(saveData.money) +
         ", and at the best takings so far (" + std::to_string(bot.bestTakings) + " in " +
         std::to_string(bot.bestTakingsFrames) + " frames) the " + std::to_string(toSave) + " still to save take " +
         std::to_string(needed) + " frames, more than the " + std::to_string(framesLeft) + " left of the budget";
}

bool chooseLand(int* row, int* col) {
  LandPath p;
  cheapestWays(ownedGrid(), p);
  const int money = saveData.money;
  int r, c, d;
  landTargetSide = false;
  if (nextGate(&r, &c, &d) && p.cost[r][c] <= money) {
    firstStep(p, &r, &c);
    *row = r;
    *col = c;
    return true;
  }
  // Beside the gate: the best worth for the price within the allowance.
  int bestR = -1, bestC = -1;
  double best = 0;
  for (int rr = 0; rr < LAND_ROWS; rr++)
    for (int cc = 0; cc < LAND_COLS; cc++) {
      if (ownedGrid()[rr][cc] || landKind[rr][cc] == LAND_NONE || p.cost[rr][cc] == INT_MAX) continue;
      int worth = blockWorth(landKind[rr][cc]);
      if (!worth || p.cost[rr][cc] > std::min(money, bot.sideAllowance)) continue;
      double value = worth * 1000.0 / std::max(1, p.cost[rr][cc]);
      if (value > best) best = value, bestR = rr, bestC = cc;
    }
  if (bestR < 0) return false;
  firstStep(p, &bestR, &bestC);
  *row = bestR;
  *col = bestC;
  landTargetSide = true;
  return true;
}

int landKeys() {
  const LandScreen& s = landScreen;
  if (s.fadeIn < 1.0 || !s.gridTaken) return 0;
  // What the expedition brought goes partly to the allowance, once; with
  // every gate bought there is nothing left to save for.
  if (saveData.money > bot.incomeSeen) {
    bot.sideAllowance += (saveData.money - bot.incomeSeen) / 2;
    bot.incomeSeen = saveData.money;
  }
  if (saveData.town.dungeonOpened[4]) bot.sideAllowance = std::max(bot.sideAllowance, saveData.money);
  // A gate that no sum the game can hold pays for ends the game here.
  const std::string never = economyImpossible();
  if (!never.empty()) {
    giveUp("land screen after expedition " + std::to_string(bot.rows.size() + 1) + ": " + never);
    return 0;
  }
  switch (s.landState) {
  case LAND_CONFIRM_BUY:
    if (tapKeys(decideKey())) {
      int r = landRowAt(s.cursorY), c = landColAt(s.cursorX);
      if (landTargetSide) bot.sideAllowance = std::max(0, bot.sideAllowance - landPrice[r][c]);
      bot.incomeSeen = saveData.money - landPrice[r][c];
      return decideKey();
    }
    return 0;
  case LAND_NOT_ADJACENT:
  case LAND_NO_MONEY:
    return tapKeys(decideKey());
  case LAND_CONFIRM_LEAVE: {
    int r, c;
    return tapKeys(chooseLand(&r, &c) ? cancelKey() : decideKey());
  }
  case LAND_BROWSE: {
    int r, c;
    if (!chooseLand(&r, &c)) return tapKeys(cancelKey());
    landTargetRow = r;
    landTargetCol = c;
    if (landRowAt(s.cursorY) == r && landColAt(s.cursorX) == c) return tapKeys(decideKey());
    int key = cursorToward(r, c);
    if (key < 0) {
      giveUp("the land screen's cursor cannot reach block row " + std::to_string(r) + ", column " + std::to_string(c));
      return 0;
    }
    return tapKeys(key);
  }
  default:
    return 0;
  }
}
