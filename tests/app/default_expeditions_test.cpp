// A whole expedition into each default dungeon through the real start-up and
// main loop: from a saved game to the town's dungeon list, three floors down and
// back up to the way out with the party's skills in use, the summary, the land
// screen and back to the town. A small pilot plays: it finds its way over the
// loaded floor (breadth first over the cells) and steers the player along it,
// so the run follows the default floors as they change. Screenshots go to
// build/expedition-shots/; the frames per second are printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/dungeon_records.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "save/save_game.h"
#include "support/fixtures.h"
#include "support/floor_way.h"
#include "front/title.h"
#include "town/town.h"
#include "ui/widgets.h"

namespace fs = std::filesystem;

namespace {

constexpr int GOAL_DEPTH = 3; // the way out lets the party leave from the fourth floor on
constexpr int MAX_READS = 40000;   // the whole run, town and dungeon
constexpr int SKILL_EVERY = 240;   // reads between two skill uses
constexpr int STUCK_READS = 40;    // reads without moving before a detour

struct Pilot {
  int dungeon = 0;
  bool skipDrawing = false;
  fs::path shots;
  // Progress.
  int reads = 0;
  int tap = 0;           // alternates pressed / released reads for menus
  bool returning = false;
  bool expeditionDone = false;
  int deepest = 0;
  int lastFloor = -1;
  int skillsUsed = 0;
  int skillClock = 0;
  int stuckReads = 0, detourReads = 0, detourBits = 0;
  int lastX = 0, lastY = 0;
  int enteredDungeon = -1;
  // Screenshots: names wait for the next presented frames, one each.
  std::deque<std::string> pendingShots;
  int summaryReads = 0;
  int resultReads = 0;
  std::vector<std::string> shotNames;
};

Pilot pilot;

int tapKey(int bits) { return (pilot.tap++ % 4) < 2 ? bits : 0; }

void requestShot(const std::string& name) {
  pilot.pendingShots.push_back(name);
  // Draw the frame that will be shot (the floor is redrawn whole each frame).
  setDrawingSkipped(0);
}


// Keys toward the player position that stands on cell (r, c).
int steerTo(int r, int c) {
  const int dx = cellLeft(c) - 2 - player.x, dy = cellTop(r) - 17 - player.y;
  const bool horizontal = std::abs(dx) > std::abs(dy);
  // Line up across the way first, so the corners do not catch the player.
  if (horizontal) {
    if (std::abs(dy) > 3) return dy < 0 ? INPUT_UP : INPUT_DOWN;
    return dx < 0 ? INPUT_LEFT : INPUT_RIGHT;
  }
  if (std::abs(dx) > 3) return dx < 0 ? INPUT_LEFT : INPUT_RIGHT;
  return dy < 0 ? INPUT_UP : INPUT_DOWN;
}

int dungeonKeys() {
  if (pilot.enteredDungeon < 0) pilot.enteredDungeon = selectedDungeon;
  const int f = expedition.currentFloor;
  const bool playing = expedition.dungeonPhase == PHASE_PLAY && titleCard.state == CARD_DONE &&
                       player.floorEvent == EVENT_NORMAL && life > 0;
  if (!playing) {
    // The expedition is ending (the way out, or a game over's fade): a shot
    // of it, then the summary is confirmed.
    if (expedition.dungeonPhase == PHASE_SUMMARY && ++pilot.summaryReads <= 3) {
      if (pilot.summaryReads == 2) requestShot("leaving");
      return 0;
    }
    return tapKey(keyBindings[KEY_DECIDE]);
  }
  if (f != pilot.lastFloor) {
    pilot.lastFloor = f;
    pilot.deepest = std::max(pilot.deepest, f);
    requestShot("floor" + std::to_string(f) + (pilot.returning ? "-up" : "-down"));
  }
  if (!pilot.returning && f >= GOAL_DEPTH) pilot.returning = true;

  // The party's skills, one after the other: the next skill, then use it;
  // never on the stairs or the way out, which the mark would cover.
  int feetRow, feetCol;
  const bool onExit = gridPosAt(player.x + 18, player.y + 33, &feetRow, &feetCol) &&
                      (dungeonMap.floors[f][feetRow][feetCol].code == TILE_WAY_OUT ||
                       dungeonMap.floors[f][feetRow][feetCol].code == TILE_STAIRS_UP ||
                       dungeonMap.floors[f][feetRow][feetCol].code == TILE_STAIRS_DOWN);
  if (!skillState.skillPose && !onExit && ++pilot.skillClock >= SKILL_EVERY) {
    if (pilot.skillClock == SKILL_EVERY) return keyBindings[KEY_NEXT_SKILL];
    if (pilot.skillClock == SKILL_EVERY + 1) return 0;
    pilot.skillClock = 0;
    pilot.skillsUsed++;
    if (pilot.skillsUsed <= 6) requestShot("skill" + std::to_string(pilot.skillsUsed));
    return keyBindings[KEY_USE_SKILL];
  }
  if (skillState.skillPose) return 0;

  int r, c;
  if (!gridPosAt(player.x + 18, player.y + 33, &r, &c)) return 0;
  const int32_t goal = pilot.returning ? (f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP) : TILE_STAIRS_DOWN;
  int nr = r, nc = c;
  if (dungeonMap.floors[f][r][c].code == goal) {
    // Arrived on the stairs it now wants to take: step off, then back on.
    const int dr[] = {0, 1, 0, -1}, dc[] = {1, 0, -1, 0};
    for (int k = 0; k < 4; k++) {
      const MapCell& n = cellAtGrid(r + dr[k], c + dc[k]);
      if (n.walkable && !fixtures::hazard(n.code)) return steerTo(r + dr[k], c + dc[k]);
    }
  }
  if (!fixtures::nextStep(f, r, c, goal, &nr, &nc)) {
    // No open way down: turn back from here.
    if (!pilot.returning) pilot.returning = true;
    return tapKey(keyBindings[KEY_DECIDE]);
  }
  if (pilot.detourReads > 0) {
    pilot.detourReads--;
    return pilot.detourBits;
  }
  if (player.x == pilot.lastX && player.y == pilot.lastY) {
    if (++pilot.stuckReads > STUCK_READS) {
      // Something in the way (a gear, a door): step aside for a moment.
      pilot.stuckReads = 0;
      const int turns[] = {INPUT_UP, INPUT_RIGHT, INPUT_DOWN, INPUT_LEFT};
      pilot.detourBits = turns[(pilot.reads / 7) % 4];
      pilot.detourReads = 12;
      return keyBindings[KEY_DECIDE];
    }
  } else {
    pilot.stuckReads = 0;
  }
  pilot.lastX = player.x;
  pilot.lastY = player.y;
  return steerTo(nr, nc);
}

int townKeys() {
  const TownScreen& t = townScreen;
  if (pilot.expeditionDone) return -1;
  if (t.townState == TOWN_MENU)
    return tapKey(t.menuSelection == TOWN_CMD_DUNGEON ? keyBindings[KEY_DECIDE] : INPUT_UP);
  if (t.townState == TOWN_LIST)
    return tapKey(t.listSelection - 1 < pilot.dungeon ? INPUT_DOWN : keyBindings[KEY_DECIDE]);
  if (t.townState == TOWN_CONFIRM) return tapKey(keyBindings[KEY_DECIDE]);
  return 0;
}

int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  *bits = 0;
  if (++pilot.reads > MAX_READS) return 0;
  int keys = 0;
  switch (scene) {
  case SCENE_TOWN:
    keys = townKeys();
    if (keys < 0) return 0; // back in the town: the run is over
    break;
  case SCENE_DUNGEON:
    keys = dungeonKeys();
    break;
  case SCENE_RESULTS:
    // The land screen: close its window, then leave it and confirm.
    pilot.expeditionDone = true;
    if (++pilot.resultReads == 30) requestShot("land");
    keys = tapKey((pilot.tap / 4) % 3 == 1 ? keyBindings[KEY_CANCEL] : keyBindings[KEY_DECIDE]);
    break;
  default:
    keys = tapKey(keyBindings[KEY_DECIDE]);
    break;
  }
  *bits = keys;
  return 1;
}

void onPresent(int, void*) {
  if (pilot.pendingShots.empty()) return;
  std::string name = "dungeon" + std::to_string(pilot.dungeon) + "-" + pilot.pendingShots.front() + ".png";
  if (saveLastFrame((pilot.shots / name).c_str()) == 0) pilot.shotNames.push_back(name);
  pilot.pendingShots.pop_front();
  if (pilot.skipDrawing && pilot.pendingShots.empty()) setDrawingSkipped(1);
}

// A save with every dungeon open and a full party whose skills are all open:
// the leader and three companions, each with skills the pilot can use
// anywhere without ending the expedition.
void writePilotSave(const fs::path& data) {
  SaveData s{};
  s.partySlots[0] = 1, s.partySlots[1] = 2, s.partySlots[2] = 3;
  s.priceRate = 1.0;
  for (int32_t& t : s.tutorialShown) t = 1;
  for (uint8_t& o : s.town.dungeonOpened) o = 1;
  s.dungeonsOpenedCount = 5;
  const int32_t skills[4][3] = {{SKILL_HEAL, SKILL_LIGHT, SKILL_SPEED_UP},
                                {SKILL_SUPER_ARMOR, SKILL_MARK, SKILL_STEALTH},
                                {SKILL_FIRE_SHOT, SKILL_ICE_SHOT, SKILL_COMPASS},
                                {SKILL_ROSE_SHOT, SKILL_TREASURE_SEARCH, SKILL_EXTRA_LIFE}};
  for (int c = 0; c < CHARACTER_COUNT; c++) {
    CharacterRecord& ch = s.characters[c];
    ch.joined = 1;
    ch.level = 10;
    for (int k = 0; k < 3; k++) {
      ch.skills[k] = c < 4 ? skills[c][k] : SKILL_HEAL;
      ch.skillSlotOpen[k] = 1;
    }
  }
  uint8_t bytes[SAVE_FILE_SIZE];
  encodeSave(s, bytes);
  fs::create_directories(data / "savedata");
  std::ofstream(data / "savedata/save.sav", std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The title's and the town's records as the program started (both are set
// before any code runs, so these copies see their start values).
const TitleState titleAtStart = titleScreen;
const TownScreen townAtStart = townScreen;

// Each run starts as a fresh program would: the last run ended in the town,
// with the title long gone, the town's list on its dungeon, the town's wipe
// half done and the dungeon's kept records (the menu cursor, the spike
// clocks) where that expedition left them.
class DefaultExpedition : public testing::TestWithParam<std::tuple<int, bool>> {
protected:
  void SetUp() override {
    scene = SCENE_TITLE;
    titleScreen = titleAtStart;
    townScreen = townAtStart;
    resetSharedWidgets();
    resetDungeonRecords();
  }
};

} // namespace

TEST_P(DefaultExpedition, FromTheTownDownAndBack) {
  const fs::path content = fs::path(FENNROW_BINARY_DIR) / "content";
  if (!fs::exists(content / "map/result.csv")) GTEST_SKIP() << "the default content is not built";
  pilot = Pilot{};
  pilot.dungeon = std::get<0>(GetParam());
  pilot.skipDrawing = std::get<1>(GetParam());
  pilot.shots = fs::path(FENNROW_BINARY_DIR) / "expedition-shots";
  fs::create_directories(pilot.shots);

  char templ[] = "/tmp/fennrow_expedition_XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const fs::path data = templ;
  fixtures::linkContent(content, data);
  writePilotSave(data);
  const fs::path before = fs::current_path();
  ASSERT_EQ(chdir(data.c_str()), 0);

  setHeadless(1);
  setVirtualTime(1);
  seedRandom(7);
  setDrawingSkipped(pilot.skipDrawing);
  ReplayHooks hooks{nextInput, onPresent, nullptr};
  setReplayHooks(&hooks);
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  const int framesBefore = presentedFrames();
  fennrowMain();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  const int frames = presentedFrames() - framesBefore;
  std::printf("dungeon %d: %d frames in %.2f s (%.2f s of CPU), %.0f frames per second (%.0f per CPU second; %s); "
              "deepest floor %d, %d skills used, %zu shots\n",
              pilot.dungeon, frames, secs, cpu, frames / secs, frames / cpu,
              pilot.skipDrawing ? "drawing only the shots" : "every frame drawn", pilot.deepest, pilot.skillsUsed,
              pilot.shotNames.size());

  SaveData saved{};
  std::string why;
  std::ifstream in(data / "savedata/save.sav", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(chdir(before.c_str()), 0);
  fs::remove_all(data);

  EXPECT_EQ(pilot.enteredDungeon, pilot.dungeon);
  EXPECT_LT(pilot.reads, MAX_READS) << "the run did not get back to the town";
  EXPECT_TRUE(pilot.expeditionDone);
  EXPECT_EQ(scene, SCENE_TOWN);
  EXPECT_GE(pilot.deepest, 1) << "the pilot found no way down from the first floor";
  EXPECT_GE(pilot.skillsUsed, 3);
  ASSERT_TRUE(decodeSave(bytes.data(), bytes.size(), saved, why)) << why;
  EXPECT_GE(saved.deepestFloor[pilot.dungeon], pilot.deepest + 1);
  EXPECT_GE(saved.characters[0].level, 11) << "the expedition's level gain is saved";
}

// Every dungeon drawing only its shots (fast), and dungeon 0 drawing every
// frame as the game does.
INSTANTIATE_TEST_SUITE_P(SixDungeons, DefaultExpedition,
                         testing::Combine(testing::Range(0, DUNGEON_COUNT), testing::Values(true)),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& i) {
                           return "Dungeon" + std::to_string(std::get<0>(i.param)) + "DrawingShotsOnly";
                         });
INSTANTIATE_TEST_SUITE_P(EveryFrameDrawn, DefaultExpedition, testing::Values(std::make_tuple(0, false)),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& i) {
                           return "Dungeon" + std::to_string(std::get<0>(i.param)) +
                                  (std::get<1>(i.param) ? "DrawingShotsOnly" : "DrawingEveryFrame");
                         });
