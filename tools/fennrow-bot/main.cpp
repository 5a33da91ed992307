// fennrow-bot: plays a new game on the content root DIR (saving in
// DIR/savedata, as fennrow-replay does) from the title to the ending, or to a
// nearer goal, headless on virtual time. It writes the keys it held as a
// replay script, so fennrow-replay plays the same game again.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/packs.h"
#include "app/replay.h"
#include "bot.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/records/screen_effects.h"
#include "land/land_tables.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "save/save_folder.h"
#include "town/town.h"
#include "ui/widgets.h"

// The state of the whole run, shared by the input hook, the scene key functions and main. The run
// is going on while finished is false and stuck is empty.
Bot bot;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: fennrow-bot --data DIR [--record SCRIPT] [--report DIR] [--seed N] [--draw]\n"
               "                   [--goal ending|first-gate] [--frames BUDGET]\n"
               "                   [--pack ID]...   (the packs in DIR/packs to play with, bottom first)\n"
               "                   [--continue]   (the saved game in DIR/savedata instead of a new one)\n"
               "                   [--keep-saves SAVES]   (the save each expedition started from, as\n"
               "                                           SAVES/before-NNN.sav, to --continue from)\n");
  // Exit status 2 marks bad options, a directory that cannot be made or entered, or a script that
  // cannot be written. Status 0 means the goal was reached and 1 means the bot got stuck.
  return 2;
}

// A bad value: one line naming the option, and the game does not start.
int refuse(const char* option, const char* value, const std::string& why) {
  std::fprintf(stderr, "bot: %s %s: %s\n", option, value, why.c_str());
  return 2;
}

// The game counts its frames in an int.
constexpr long MAX_FRAME_BUDGET = INT_MAX;

// Writes out only on success, so a refused value leaves the caller's default as it was. Digits
// alone are taken: a sign, a space or a decimal point fails, while "007" reads as 7.
bool wholeNumberIn(const char* text, long lo, long hi, long& out) {
  const std::string s = text;
  // Ten characters is the length of 2147483647, the largest frame budget. Leading zeros count
  // toward the ten.
  if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  const long v = std::strtol(s.c_str(), nullptr, 10);
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// Starts at 1, so character 0 is never counted as a companion. The list of unread episodes in
// takeTally leaves out the same one.
int countJoined() {
  int n = 0;
  for (int c = 1; c < CHARACTER_COUNT; c++) n += saveData.characters[c].joined == 1;
  return n;
}

// Only the value 2 counts as a read episode; any other flag value does not.
int countSeenEpisodes() {
  int n = 0;
  for (const CharacterRecord& c : saveData.characters)
    for (int32_t f : c.episodeFlags) n += f == 2;
  return n;
}

// Adds up the flags themselves, so the sum is a number of chests only while each entry is 0 or 1.
int countChests() {
  int n = 0;
  for (uint8_t f : saveData.treasureFound) n += f;
  return n;
}

int countOwnedLand() {
  int n = 0;
  for (const auto& row : saveData.town.resultTable)
    for (int32_t v : row) n += v == 1;
  return n;
}

// Everything that counts as getting somewhere; an expedition that changes
// none of it was dry.
long progressSignature() {
  // The value is only compared for equality between the start and the end of an expedition. The
  // weights are all positive, so counts that only grow cannot cancel each other out: two floors
  // deeper adds 2, one more gate adds 1000. Money is left out, and followTheGame looks at it
  // separately.
  long s = 0;
  for (int d = 0; d < DUNGEON_COUNT; d++) s += saveData.deepestFloor[d] + 100L * saveData.dungeonCleared[d];
  s += 1000L * saveData.dungeonsOpenedCount + 10000L * countJoined() + 100000L * countSeenEpisodes();
  s += 10000000L * countOwnedLand() + 100L * countChests();
  return s;
}

// Everything new but money and the land it buys: how deep each dungeon was
// walked, the dungeons cleared, gates and places opened, companions,
// episodes, chests and skill slots. Expeditions that change none of it only
// brought money.
long freshSignature() {
  // Without the land term, an expedition whose only gain was bought land changes progressSignature
  // but not this one. Such a row resets the dry count yet is not fresh.
  long s = 0;
  for (int d = 0; d < DUNGEON_COUNT; d++) s += saveData.deepestFloor[d] + 100L * saveData.dungeonCleared[d];
  s += 1000L * saveData.dungeonsOpenedCount + 10000L * countJoined() + 100000L * countSeenEpisodes();
  s += 100L * countChests() + 5000L * saveData.placesOpenedCount;
  for (const CharacterRecord& c : saveData.characters)
    for (uint8_t open : c.skillSlotOpen) s += 1000000L * open;
  return s;
}

// A snapshot of the save's totals, kept apart from saveData so that the totals line and the report
// can still be written after the records have changed.
struct Tally {
  int cleared = 0, gates = 0, joined = 0, episodes = 0, chests = 0, money = 0;
  std::string chestsMissing; // the treasure numbers not found, for the report
  std::string episodesUnread; // companion.episode (its level) of the episodes not read
};
Tally tally;
// Set once a snapshot exists, so main does not replace the one taken at the ending with whatever
// the title left behind.
bool tallied = false;

void takeTally() {
  // The sums and the two strings below are built by adding to them, so they must start out empty.
  tally = Tally{};
  for (int d = 0; d < DUNGEON_COUNT; d++) tally.cleared += saveData.dungeonCleared[d];
  tally.gates = saveData.dungeonsOpenedCount;
  tally.joined = countJoined();
  tally.episodes = countSeenEpisodes();
  tally.chests = countChests();
  for (int t = 0; t < TREASURE_KINDS; t++)
    if (!saveData.treasureFound[t]) tally.chestsMissing += (tally.chestsMissing.empty() ? "" : " ") + std::to_string(t);
  // Each entry reads like "3.1 (12)": companion 3, episode 1, now at level 12. Both numbers count
  // as the arrays do, with the episode from 0.
  for (int c = 1; c < CHARACTER_COUNT; c++)
    for (int e = 0; e < 5; e++)
      if (saveData.characters[c].episodeFlags[e] != 2)
        tally.episodesUnread += (tally.episodesUnread.empty() ? "" : " ") + std::to_string(c) + "." + std::to_string(e) +
                                " (" + std::to_string(saveData.characters[c].level) + ")";
  tally.money = saveData.money;
  tallied = true;
}

// The episodes seen when the last row was closed. What has been added by the next dungeon entry
// was read in between.
int seenAtLastRow = 0;
// Both signatures are taken on entering a dungeon and compared when the land screen is left, so
// buying land falls inside the span they cover.
long signatureAtStart = 0;
long freshAtStart = 0;

void printRow(const BotRow& r) {
  std::printf("expedition %3d: dungeon %d, floors %2d, coins %6d, chests %d, money %6d -> %6d, land %2d, joined %d, "
              "episodes %2d, deaths %d%s, %d frames, home %d%%\n",
              r.number, r.dungeon, r.deepest, r.coins, r.chests, r.moneyBefore, r.moneyAfter, r.landBought, r.joined,
              r.episodes, r.deaths, r.cleared ? ", cleared" : "", r.frames,
              r.dungeonFrames > 0 ? 100 * r.homeFrames / r.dungeonFrames : 0);
  // Shows each row as soon as its expedition ends, even when the output goes to a pipe or a file.
  std::fflush(stdout);
}

// Notes where expeditions start and end, and whether the run is over.
void followTheGame() {
  // The ending leaves for the title, which may start the records afresh:
  // the totals are the ones the ending was reached with.
  if (endingRequested && !bot.endingSeen) {
    // Latches, so the tally is taken once, on the first read that sees the ending requested.
    bot.endingSeen = true;
    takeTally();
  }
  // A row opens on the first read in the dungeon and stays open through the land screen.
  // inExpedition keeps later dungeon reads from starting it again.
  if (scene == SCENE_DUNGEON && !bot.inExpedition) {
    bot.inExpedition = true;
    bot.current = BotRow{};
    bot.current.number = static_cast<int>(bot.rows.size()) + 1;
    bot.current.dungeon = selectedDungeon;
    bot.current.moneyBefore = saveData.money;
    bot.current.startFrame = presentedFrames();
    // With 7 episodes seen when the last row closed and 9 now, this new row gets 2.
    bot.current.episodes = countSeenEpisodes() - seenAtLastRow;
    bot.chestsBefore = countChests();
    // Remembered because the save only tells whether the dungeon is cleared now. The row's cleared
    // flag, the stalled runs and the fruitless fetches all need the state from before.
    bot.clearedBefore = saveData.dungeonCleared[selectedDungeon] == 1;
    bot.deepestBefore = saveData.deepestFloor[selectedDungeon];
    signatureAtStart = progressSignature();
    // Episodes are read in the town between expeditions: the last row gets
    // them, as the row's episode count does.
    if (!bot.rows.empty() && freshSignature() != freshAtStart) bot.rows.back().fresh = true;
    // Must come after the comparison above, which still needs the value from the start of the
    // previous expedition.
    freshAtStart = freshSignature();
    // The game saves on the way out of the town: that save starts this
    // expedition again with --continue.
    if (!bot.savesDir.empty()) {
      char name[64];
      // Expedition 7 gives /before-007.sav, numbered as its row is. A copy that fails is only
      // reported and the run goes on.
      std::snprintf(name, sizeof name, "/before-%03d.sav", bot.current.number);
      std::string failed;
      if (copyFileAtomic((std::string(saveFolder()) + "/save.sav").c_str(), (bot.savesDir + name).c_str(), &failed, nullptr) != 0)
        std::fprintf(stderr, "bot: cannot keep the save in %s\n", failed.c_str());
    }
  }
  // The expedition's own counters hold the last run's values until its
  // first play frame.
  if (bot.inExpedition && scene == SCENE_DUNGEON && expedition.dungeonPhase == PHASE_PLAY &&
      titleCard.state == CARD_DONE) {
    // Keeps the highest value seen, so coins lost or spent during the run do not lower the row.
    bot.current.coins = std::max(bot.current.coins, expedition.expeditionMoney);
    // A flag rather than a count: this runs on every read while life is at zero, and adding would
    // count one death many times.
    if (life <= 0 && expedition.dungeonPhase == PHASE_PLAY) bot.current.deaths = 1;
    bot.current.deepest = std::max(bot.current.deepest, expedition.deepestFloorThisRun);
    // Counted from the entry to the dungeon, so the time before the first play frame is included.
    // The last play read leaves the final value.
    bot.current.dungeonFrames = presentedFrames() - bot.current.startFrame;
    // The first read on which the pilot is returning fixes homeStart, and all later dungeon frames
    // count as the walk home. Entered at frame 1000, turned at 4000 and now at 5000 gives 4000
    // dungeon frames, 1000 of them home, or 25%.
    if (pilotReturning() && !bot.current.homeStart) bot.current.homeStart = presentedFrames();
    if (bot.current.homeStart) bot.current.homeFrames = presentedFrames() - bot.current.homeStart;
  }
  if (bot.inExpedition && scene == SCENE_RESULTS && !bot.inLand) {
    bot.inLand = true;
    bot.current.chests = countChests() - bot.chestsBefore;
    bot.current.cleared = !bot.clearedBefore && saveData.dungeonCleared[bot.current.dungeon] == 1;
    bot.joinedBefore = countJoined();
    // Taken before any land is bought, so the difference from moneyBefore is what the expedition
    // itself brought in.
    bot.moneyAtLand = saveData.money;
    // Holds the land owned before buying until the row closes, when it becomes the difference: 12
    // here and 15 on leaving gives 3.
    bot.current.landBought = countOwnedLand();
    // A run that ended in death reports no coins, whatever its highest count was.
    if (bot.current.deaths) bot.current.coins = 0;
  }
  // Any scene other than the land screen closes the row. The state flags are cleared first, so the
  // goal check at the end can already succeed on this same read.
  if (bot.inLand && scene != SCENE_RESULTS) {
    bot.inLand = false;
    bot.inExpedition = false;
    bot.current.moneyAfter = saveData.money;
    bot.current.landBought = countOwnedLand() - bot.current.landBought;
    bot.current.joined = countJoined() - bot.joinedBefore;
    bot.current.frames = presentedFrames() - bot.current.startFrame;
    seenAtLastRow = countSeenEpisodes();
    bot.current.fresh = freshSignature() != freshAtStart;
    bot.current.gatesOpen = saveData.dungeonsOpenedCount;
    for (int d = 0; d < DUNGEON_COUNT; d++) bot.current.dungeonsCleared += saveData.dungeonCleared[d];
    bot.current.companions = countJoined();
    // Runs at a dungeon still to clear that got no deeper than before.
    if (!bot.clearedBefore && saveData.dungeonCleared[bot.current.dungeon] != 1 &&
        saveData.deepestFloor[bot.current.dungeon] <= bot.deepestBefore)
      bot.stalledRuns++;
    else
      bot.stalledRuns = 0;
    // Counts trips to a dungeon that was already cleared, still has chests left, and gave none
    // this time.
    if (bot.clearedBefore && bot.current.chests == 0 && chestsLeftIn(bot.current.dungeon))
      bot.fruitlessFetches[bot.current.dungeon]++;
    bot.rows.push_back(bot.current);
    printRow(bot.current);
    bot.partyChecked = false;
    bot.charactersChecked = false;
    // Money saved toward a gate it can buy counts as getting somewhere.
    const bool saving = saveData.money > bot.current.moneyBefore && savingForGate();
    if (progressSignature() == signatureAtStart && !saving) {
      if (++bot.dryRuns >= bot.dryExpeditions) {
        // A reason from economyBlocked replaces the general message about dry expeditions; the
        // note on what held the bot up is added to either one.
        std::string why = economyBlocked();
        std::string where = bot.heldUp.empty() ? "" : "; held up on " + bot.heldUp;
        giveUp((why.empty() ? std::to_string(bot.dryRuns) + " expeditions in a row brought nothing new (last: dungeon " +
                                  std::to_string(bot.current.dungeon) + ", " + std::to_string(bot.current.deepest) +
                                  " floors, money " + std::to_string(saveData.money) + ")"
                            : why) +
               where);
      }
    } else {
      bot.dryRuns = 0;
    }
    // Passes the money earned, the frames it took and the frames left. Going from 500 to 800 in
    // 20000 frames passes 300 and 20000. An empty answer means there is no reason to stop.
    const std::string beyond = gateBeyondBudget(bot.moneyAtLand - bot.current.moneyBefore, bot.current.frames,
                                                bot.frameBudget - presentedFrames());
    if (!beyond.empty()) giveUp(beyond);
  }
  // Giving up wins over reaching the goal: a run that became stuck on this read is not also marked
  // finished.
  if (!bot.stuck.empty()) return;
  if (bot.goal == GOAL_FIRST_GATE && scene == SCENE_TOWN && !bot.inExpedition && saveData.town.dungeonOpened[0] &&
      saveData.dungeonCleared[0] && townScreen.townState == TOWN_MENU)
    bot.finished = true;
  // Waits for the title to come back after the ending. The title at the start of the run does not
  // count, because endingSeen is still false then.
  if (bot.goal == GOAL_ENDING && bot.endingSeen && scene == SCENE_TITLE) bot.finished = true;
}

// Open windows are checked before the scene, because the scene beneath still has its own value
// while a window waits for a key.
int keysForScene() {
  // A window over the scene waits for decide (tutorial, event, conversation).
  if (escapeQuitsWindow) return tapKeys(keyBindings[KEY_DECIDE]);
  if (eventWindowShown >= 0) return tapKeys(keyBindings[KEY_DECIDE]);
  switch (scene) {
  case SCENE_TITLE: return titleKeys();
  case SCENE_TOWN: return townKeys();
  case SCENE_CHARACTERS: return characterKeys();
  case SCENE_PARTY: return partyKeys();
  case SCENE_DUNGEON: return dungeonKeys();
  case SCENE_RESULTS: return landKeys();
  default:
    // Options and the rest are never chosen; leave them.
    return tapKeys(keyBindings[KEY_CANCEL]);
  }
}

// The hook the game reads its input through. It returns 1 with the keys to hold, or 0 with none
// once the run is finished or stuck.
int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  *bits = 0;
  if (bot.finished || !bot.stuck.empty()) return 0;
  followTheGame();
  // Checked again because followTheGame may have just ended the run.
  if (bot.finished || !bot.stuck.empty()) return 0;
  if (presentedFrames() >= bot.frameBudget) {
    giveUp("the frame budget of " + std::to_string(bot.frameBudget) + " frames ran out in the " + sceneName(scene) +
           " after " + std::to_string(bot.rows.size()) + " expeditions");
    return 0;
  }
  int keys = keysForScene();
  // The scene functions can give up as well. The keys they returned are then neither recorded nor
  // passed on.
  if (!bot.stuck.empty()) return 0;
  // Every value handed to the game is recorded once, in order, including reads with no key held.
  // The replay depends on this to stay in step.
  bot.keys.push_back(keys);
  ++bot.reads;
  *bits = keys;
  return 1;
}

// The replay script: one line per run of equal keys.
bool writeScript(const char* path, uint32_t seed) {
  static const char* const NAMES[] = {"down", "left", "right", "up", "z", "x", "c", "a", "s", "d", "q", "w", "space"};
  std::ofstream out(path);
  if (!out) return false;
  out << "# fennrow-bot, seed " << seed << ": replay with fennrow-replay --seed " << seed << "\n";
  size_t i = 0;
  // Reads holding z, z, z and then nothing twice become the lines "3 z" and "2". A line without
  // names means no key is held.
  while (i < bot.keys.size()) {
    size_t j = i;
    while (j < bot.keys.size() && bot.keys[j] == bot.keys[i]) ++j;
    out << (j - i);
    for (const char* n : NAMES)
      if (bot.keys[i] & inputBitOfKeyName(n)) out << ' ' << n;
    out << '\n';
    i = j;
  }
  // Flushing first brings out write errors that were still hidden in the buffer, so a full disk is
  // reported as a failure.
  return static_cast<bool>(out.flush());
}

// expeditions.csv and report.txt, closed before the picture is drawn: they
// stand even when the picture cannot be made.
bool writeTables(const std::string& dir, const std::string& totals, const std::string& last) {
  std::ofstream csv(dir + "/expeditions.csv");
  csv << "expedition,dungeon,floors,coins,chests,money_before,money_after,land_bought,joined,episodes,deaths,"
         "cleared,frames,gates_open,dungeons_cleared,companions\n";
  for (const BotRow& r : bot.rows)
    csv << r.number << ',' << r.dungeon << ',' << r.deepest << ',' << r.coins << ',' << r.chests << ','
        << r.moneyBefore << ',' << r.moneyAfter << ',' << r.landBought << ',' << r.joined << ',' << r.episodes << ','
        << r.deaths << ',' << (r.cleared ? 1 : 0) << ',' << r.frames << ',' << r.gatesOpen << ','
        << r.dungeonsCleared << ',' << r.companions << '\n';
  std::ofstream txt(dir + "/report.txt");
  // The totals already end in a line break, while the last line has none of its own.
  txt << totals << last << '\n';
  if (!tally.chestsMissing.empty()) txt << "treasures not found: " << tally.chestsMissing << '\n';
  if (!tally.episodesUnread.empty())
    txt << "episodes not read (companion.episode, the companion's level): " << tally.episodesUnread << '\n';
  return csv.flush() && txt.flush();
}

// Trouble here is only printed and does not change the exit status. If the tables fail, the
// picture is still tried.
void writeReport(const std::string& dir, const std::string& totals, const std::string& last, uint32_t seed) {
  if (ensureDirectory(dir.c_str()) != 0) {
    std::fprintf(stderr, "bot: cannot make %s\n", dir.c_str());
    return;
  }
  if (!writeTables(dir, totals, last)) std::fprintf(stderr, "bot: cannot write the report in %s\n", dir.c_str());
  std::string err;
  // Cuts off the five characters of "bot: ", with which both forms of the last line begin. A new
  // form must keep that prefix.
  if (!writePlot(bot.rows, "fennrow-bot, seed " + std::to_string(seed) + ": " + last.substr(5), dir + "/progress.png",
                 err))
    std::fprintf(stderr, "bot: cannot draw %s/progress.png: %s\n", dir.c_str(), err.c_str());
}

} // namespace

// Passes the keys on every other call, so a key is let go between two presses instead of being
// held. The counter is shared by all callers, so the rhythm carries on across scenes.
int tapKeys(int bits) { return (bot.tap++ & 1) == 0 ? bits : 0; }

void giveUp(const std::string& why) {
  // The first reason stays, as later ones may only follow from it. A non-empty text is also what
  // stops nextInput, so why must not be empty.
  if (bot.stuck.empty()) bot.stuck = why;
}

const char* sceneName(int s) {
  switch (s) {
  case SCENE_TITLE: return "title";
  case SCENE_LOAD_GAME: return "load step";
  case SCENE_TOWN: return "town";
  case SCENE_CHARACTERS: return "character screen";
  case SCENE_PARTY: return "party screen";
  case SCENE_DUNGEON: return "dungeon";
  case SCENE_RESULTS: return "land screen";
  case SCENE_OPTIONS: return "options";
  case SCENE_KEY_CONFIG: return "key configuration";
  case SCENE_TUTORIAL_LIST: return "tutorial list";
  default: return "unknown scene";
  }
}

int main(int argc, char** argv) {
  const char* data = nullptr;
  const char* record = nullptr;
  const char* reportDir = nullptr;
  const char* keepSaves = nullptr;
  uint32_t seed = 1;
  bool draw = false;
  // An option that needs a value but comes last on the line matches none of the tests and ends in
  // the usage text.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
    else if (!std::strcmp(argv[i], "--record") && i + 1 < argc) record = argv[++i];
    else if (!std::strcmp(argv[i], "--report") && i + 1 < argc) reportDir = argv[++i];
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      if (!parseSeed(argv[++i], seed)) return refuse("--seed", argv[i], "not a whole number from 0 to 4294967295");
    } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      if (!wholeNumberIn(argv[++i], 1, MAX_FRAME_BUDGET, bot.frameBudget))
        return refuse("--frames", argv[i], "not a whole number from 1 to " + std::to_string(MAX_FRAME_BUDGET));
    }
    else if (!std::strcmp(argv[i], "--draw")) draw = true;
    else if (!std::strcmp(argv[i], "--pack") && i + 1 < argc) packsAsked.push_back(argv[++i]);
    else if (!std::strcmp(argv[i], "--continue")) bot.fromSave = true;
    else if (!std::strcmp(argv[i], "--keep-saves") && i + 1 < argc) keepSaves = argv[++i];
    else if (!std::strcmp(argv[i], "--goal") && i + 1 < argc) {
      std::string g = argv[++i];
      if (g == "ending") bot.goal = GOAL_ENDING;
      else if (g == "first-gate") bot.goal = GOAL_FIRST_GATE;
      else return usage();
    } else {
      return usage();
    }
  }
  if (!data) return usage();
  // Paths given on the command line are taken from where the bot started.
  const std::string cwd = currentDirectory();
  auto absolute = [&cwd](const char* p) { return p[0] == '/' ? std::string(p) : cwd + "/" + p; };
  const std::string recordPath = record ? absolute(record) : "";
  const std::string reportPath = reportDir ? absolute(reportDir) : "";
  if (keepSaves) {
    bot.savesDir = absolute(keepSaves);
    if (ensureDirectory(bot.savesDir.c_str()) != 0) {
      std::fprintf(stderr, "bot: cannot make %s\n", bot.savesDir.c_str());
      return 2;
    }
  }
  if (changeDirectory(data) != 0) {
    std::fprintf(stderr, "bot: cannot enter %s\n", data);
    return 2;
  }

  // Everything from here to the hooks must be set before fennrowMain, which does not return until
  // the game is over.
  setHeadless(1);
  setVirtualTime(1);
  // The same seed goes into the script's first line, because the recorded keys only fit a game
  // with the same random numbers.
  seedRandom(seed);
  setDrawingSkipped(draw ? 0 : 1);
  static const ReplayHooks hooks{nextInput, nullptr, nullptr};
  setReplayHooks(&hooks);
  const auto started = std::chrono::steady_clock::now();
  const int status = fennrowMain();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const int frames = presentedFrames();

  // Written before the outcome is looked at, so a stuck run can be replayed too. If it fails, the
  // totals and the report are skipped.
  if (!recordPath.empty() && !writeScript(recordPath.c_str(), seed)) {
    std::fprintf(stderr, "bot: cannot write %s\n", recordPath.c_str());
    return 2;
  }
  // The game returned although the hook had not ended the run. This gives the last line a reason
  // to show.
  if (bot.stuck.empty() && !bot.finished)
    giveUp(std::string("the game ended by itself in the ") + sceneName(scene) + " (exit status " +
           std::to_string(status) + ")");

  if (!tallied) takeTally();
  char totals[512];
  // At 60 frames a second, 216000 frames make 1.0 game hours.
  std::snprintf(totals, sizeof totals,
                "totals: %zu expeditions, %d frames (%.1f game hours at 60 fps), %.1f s wall time, %.0f frames/s "
                "(%s); %d dungeons cleared, %d gates open, %d companions joined, %d episodes read, %d chests, "
                "money %d\n",
                bot.rows.size(), frames, frames / 60.0 / 3600.0, secs, secs > 0 ? frames / secs : 0.0,
                draw ? "every frame drawn" : "drawing skipped", tally.cleared, tally.gates, tally.joined,
                tally.episodes, tally.chests, tally.money);
  std::fputs(totals, stdout);
  // The walk home: the dungeon frames after the bot turned for home, over
  // all expeditions and at most on one; and the longest stretch of
  // expeditions in a row that brought only money.
  long home = 0, inDungeons = 0;
  int worst = 0, worstAt = 0, dry = 0, longestDry = 0, longestDryEnd = 0;
  for (const BotRow& r : bot.rows) {
    home += r.homeFrames;
    inDungeons += r.dungeonFrames;
    const int share = r.dungeonFrames > 0 ? 100 * r.homeFrames / r.dungeonFrames : 0;
    // The strict comparison keeps the earliest expedition when two have the same share.
    if (share > worst) worst = share, worstAt = r.number;
    // Rows that are fresh, not, not, fresh, not give a longest stretch of 2, ending at expedition
    // 3.
    dry = r.fresh ? 0 : dry + 1;
    if (dry > longestDry) longestDry = dry, longestDryEnd = r.number;
  }
  char shares[256];
  // The overall share weighs each expedition by its frames: 1000 home frames of 4000 and 0 of 1000
  // give 20%, not the average of 25% and 0%.
  std::snprintf(shares, sizeof shares,
                "walk home: %ld%% of the dungeon frames (most %d%%, expedition %d); longest run of expeditions "
                "with only money: %d (to expedition %d)\n",
                inDungeons > 0 ? 100 * home / inDungeons : 0, worst, worstAt, longestDry, longestDryEnd);
  std::fputs(shares, stdout);
  std::string last;
  if (bot.finished)
    last = std::string("bot: ") + (bot.goal == GOAL_ENDING ? "ending" : "first gate") + " reached after " +
           std::to_string(bot.rows.size()) + " expeditions, " + std::to_string(frames) + " frames";
  else
    last = "bot: stuck: " + bot.stuck;
  if (!reportPath.empty()) writeReport(reportPath, std::string(totals) + shares, last, seed);
  std::printf("%s\n", last.c_str());
  return bot.finished ? 0 : 1;
}
