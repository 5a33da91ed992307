// fennrow-bot: plays the real game in-process on the replay clock. Every
// read of the pad asks the bot for the keys a player would hold; the bot
// looks at the game's records to choose them and never writes one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "save/save_data.h"

// One expedition, as the report shows it.
struct BotRow {
  int number = 0;
  int dungeon = 0;
  int deepest = 0;     // floors reached this run (1-based, as the game counts)
  int coins = 0;       // money picked up on the floors (before the price rate)
  int chests = 0;      // chests opened this run
  int moneyBefore = 0; // in the town before leaving
  int moneyAfter = 0;  // after the land screen
  int landBought = 0;
  int joined = 0;   // companions who joined when the land screen was left
  int episodes = 0; // episodes read in the town before the next expedition
  int deaths = 0;   // 1 when the run ended with the lives spent
  bool cleared = false; // the dungeon was cleared for the first time on this run
  int frames = 0;
  int startFrame = 0;
  // Frames in the dungeon until the play ended (the way out, the escape or
  // the game over), and of those the ones after the bot turned for home.
  int dungeonFrames = 0;
  int homeFrames = 0;
  int homeStart = 0;
  bool fresh = false; // something besides money came of it (a floor, a chest, a gate, a companion...)
  // Where the game stood when the land screen was left.
  int gatesOpen = 0;
  int dungeonsCleared = 0;
  int companions = 0;
};

enum BotGoal { GOAL_ENDING, GOAL_FIRST_GATE };

// What the run set out to do, where it is, and what it has seen.
struct Bot {
  // Settings.
  BotGoal goal = GOAL_ENDING;
  long frameBudget = 4000000;
  int dryExpeditions = 8;
  bool fromSave = false; // Continue the saved game in the content root's save folder
  std::string savesDir;  // where the save each expedition started from is kept ("" for nowhere)
 // expeditions without anything new before giving up
  // Keys: one entry per input read, written as the replay script.
  std::vector<int> keys;
  long reads = 0;
  bool finished = false; // the goal was reached
  std::string stuck;     // why the bot gave up ("" while it plays)
  bool endingSeen = false;
  // Expeditions.
  std::vector<BotRow> rows;
  BotRow current;
  bool inExpedition = false;
  bool inLand = false;
  int dryRuns = 0;
  int planDungeon = 0;
  std::string heldUp; // the last floor the bot could not get past on the way down
  int chestsBefore = 0;
  bool clearedBefore = false;
  int deepestBefore = 0;
  // Runs in a row at a dungeon still to clear that got no deeper: after two
  // the next run keeps no lives for the walk home and pushes on.
  int stalledRuns = 0;
  // Runs back to a cleared dungeon for its chests that found none; after two
  // the bot leaves the rest there and goes on.
  int fruitlessFetches[DUNGEON_COUNT] = {};
  int joinedBefore = 0;
  // Town errands that were left on purpose (nothing to do there).
  bool partyChecked = false;
  bool charactersChecked = false;
  // Money the land screen may spend beside the next gate (a share of what
  // the expeditions brought), so the gate is still saved up for.
  int sideAllowance = 0;
  int incomeSeen = 0;
  // Saving for the next gate: the dungeon it opens (-1 for none), the
  // expeditions since it became the next one, and the best takings per frame
  // among them (money brought home, frames the expedition took).
  int savingGate = -1;
  int savingRuns = 0;
  int bestTakings = 0, bestTakingsFrames = 0;
  int moneyAtLand = 0; // the money when the land screen opened, the takings paid
  // The last key chosen by the menus' rhythm: pressed, then released.
  int tap = 0;
  // A menu whose arrows did nothing for a while has a window over it.
  int stillReads = 0;
  long lastSignature = 0;
};

extern Bot bot;

// Taps `bits`: held on one read, released on the next.
int tapKeys(int bits);
// Stops the run with a reason; the last line of the report says it.
void giveUp(const std::string& why);

int titleKeys();
int townKeys();
int partyKeys();
int characterKeys();
int landKeys();
int dungeonKeys();
// True once the pilot has turned for home on this expedition.
bool pilotReturning();

// Expedition planning, read by the town and the dungeon.
int chooseDungeon();
// True while a chest of dungeon d is still to be found.
bool chestsLeftIn(int d);
void chooseParty(int party[3]);
// The next block of land worth buying now, or false.
bool chooseLand(int* row, int* col);
// Why the economy cannot go on, or "" while it can: never (no money the
// game can hold buys the next gate), or not after many dry expeditions.
std::string economyImpossible();
std::string economyBlocked();
// After each expedition (its takings and frames): why the next gate cannot be
// bought in the frames left of the budget, even at the best takings per frame
// seen while saving for it; "" while it can, or while too few expeditions
// were seen to tell.
std::string gateBeyondBudget(int takings, int frames, long framesLeft);
// True while the money is short of the next gate that it can buy.
bool savingForGate();
// The report's picture of money and progress over the expeditions (PNG).
bool writePlot(const std::vector<BotRow>& rows, const std::string& title, const std::string& file, std::string& err);
// A short name for the scene, for messages.
const char* sceneName(int scene);
