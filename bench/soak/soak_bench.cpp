// An hour of play without growth: random held keys (never Escape) drive the
// real game through the title, the town, its screens, conversations, the
// dungeons and the land screen for one hour of the game's own clock, drawing every
// frame. Resident memory is read at every minute of that clock. It rises and
// falls with the decoded pictures of the screens played (a cache with a
// budget, given back to the system as it is trimmed), so growth is read on
// the peaks: the highest figure of the last ten minutes may exceed the highest
// of minutes 10 to 19 by 5 MB at most. A leak raises every later peak.
// When the random player quits from the title, the game starts again.
//
//   bench_soak [--minutes N] [--seed S] [--content DIR]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "town/town.h"

namespace fs = std::filesystem;

namespace {

constexpr double ALLOWED_GROWTH_MB = 5.0;
constexpr int SETTLING_MINUTES = 10;

double residentMb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

uint32_t rng = 1;
uint32_t nextRandom() {
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  return rng;
}

int heldBits = 0, holdLeft = 0;
int minutes = 60;
std::vector<double> rssByMinute; // index: minute of the game clock
bool timeUp = false;
int sceneFrames[100] = {};

// Mostly decide and walking, so that the player gets somewhere; the other
// buttons now and then, every one of the eight (the key configuration may
// have moved the actions to any of them).
int randomHold() {
  uint32_t r = nextRandom() % 100;
  int bits = 0;
  if (r < 35) bits = 16;                          // decide
  else if (r < 65) bits = 1 << (nextRandom() % 4); // a direction
  else if (r < 73) bits = 32;                      // cancel
  else if (r < 85) bits = 16 << (nextRandom() % 8);
  if (nextRandom() % 4 == 0) bits |= 1 << (nextRandom() % 4);
  return bits;
}

// Random keys alone rarely find the way from the town into a dungeon, so
// after two minutes of the town's clock a walk that reads the town's screen
// takes the player there: up the command menu to "Go to a dungeon", a random
// row of the list, confirmed. Each key is tapped (pressed, then released) so
// that the menus see a fresh press.
int townSince = -1;
bool walking = false;
int walkTap = 0;
int walkRow = 1;

int tap(int bits) { return (walkTap++ % 2 == 0) ? bits : 0; }

int walkToDungeon() {
  const TownScreen& t = townScreen;
  switch (t.townState) {
  case TOWN_MENU:
    return tap(t.menuSelection == TOWN_CMD_DUNGEON ? keyBindings[KEY_DECIDE] : INPUT_UP);
  case TOWN_LIST:
    if (t.listSelection == walkRow) return tap(keyBindings[KEY_DECIDE]);
    return tap(t.listSelection < walkRow ? INPUT_DOWN : INPUT_UP);
  case TOWN_CONFIRM:
    return tap(keyBindings[KEY_DECIDE]);
  default:
    // A screen opened from the menu (or a window): back out of it.
    return t.townState == TOWN_COVER || t.townState == TOWN_COVERED ? 0 : tap(keyBindings[KEY_CANCEL]);
  }
}

int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  if (timeUp) return 0; // closes the window: the game ends
  if (scene != SCENE_TOWN) {
    townSince = -1;
    walking = false;
  } else if (townSince < 0) {
    townSince = nowMillis();
  }
  if (scene == SCENE_TOWN && !walking && nowMillis() - townSince > 120000) {
    walking = true;
    // A random one of the open dungeons (the first is always open).
    int open[6], count = 0;
    for (int row = 0; row < 6; row++)
      if (row == 0 || saveData.town.dungeonOpened[row - 1] == 1) open[count++] = row;
    walkRow = 1 + open[nextRandom() % count];
  }
  if (walking) {
    *bits = walkToDungeon();
    return 1;
  }
  if (holdLeft == 0) {
    heldBits = randomHold();
    // Short taps mostly; now and then a long walk or a released pause.
    holdLeft = 1 + static_cast<int>(nextRandom() % (nextRandom() % 8 == 0 ? 90 : 6));
    if (nextRandom() % 3 == 0) heldBits = 0;
  }
  holdLeft--;
  *bits = heldBits;
  return 1;
}

void onPresent(int, void*) {
  if (scene >= 0 && scene < 100) sceneFrames[scene]++;
  int minute = nowMillis() / 60000;
  while (static_cast<int>(rssByMinute.size()) <= minute) {
    rssByMinute.push_back(residentMb());
    if (static_cast<int>(rssByMinute.size()) % 10 == 1)
      std::fprintf(stderr, "soak: minute %zu, scene %d, %.1f MB\n", rssByMinute.size() - 1, scene,
                   rssByMinute.back());
  }
  if (minute >= minutes) timeUp = true;
}

} // namespace

int main(int argc, char** argv) {
  fs::path content = fs::path(FENNROW_BINARY_DIR) / "content";
  uint32_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--minutes")) minutes = std::max(SETTLING_MINUTES + 10, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--seed")) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (!std::strcmp(argv[i], "--content")) content = argv[i + 1];
  }
  if (!fs::exists(content / "map/result.csv")) {
    std::fprintf(stderr, "no default content in %s (build it first)\n", content.c_str());
    return 1;
  }
  fs::path data = fs::temp_directory_path() / ("fennrow-bench-soak-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data / "savedata");
  for (const fs::directory_entry& e : fs::directory_iterator(content))
    if (e.path().filename() != "savedata") fs::create_symlink(e.path(), data / e.path().filename());
  if (chdir(data.c_str()) != 0) return 1;

  rng = seed | 1;
  setHeadless(1);
  setVirtualTime(1);
  seedRandom(seed);
  ReplayHooks hooks{nextInput, onPresent, nullptr};
  setReplayHooks(&hooks);
  int games = 0;
  while (!timeUp) {
    ++games;
    scene = SCENE_TITLE;
    fennrowMain();
    if (presentedFrames() == 0) break;
  }
  fs::remove_all(data);

  if (static_cast<int>(rssByMinute.size()) <= minutes) {
    std::fprintf(stderr, "soak: the game stopped at minute %zu of %d\n", rssByMinute.size(), minutes);
    return 1;
  }
  auto peak = [](size_t from, size_t to) {
    double p = 0;
    for (size_t m = from; m < to && m < rssByMinute.size(); m++) p = std::max(p, rssByMinute[m]);
    return p;
  };
  const size_t end = static_cast<size_t>(minutes) + 1;
  const double settledPeak = peak(SETTLING_MINUTES, SETTLING_MINUTES + 10), lastPeak = peak(end - 10, end);
  const double growth = lastPeak - settledPeak;
  std::printf("soak: %d minutes of play (%d games started, %d frames), resident memory:\n", minutes, games,
              presentedFrames());
  for (int m : {1, 10, 30, 60})
    if (m < static_cast<int>(rssByMinute.size())) std::printf("  minute %2d: %.1f MB\n", m, rssByMinute[m]);
  std::printf("  frames by scene:");
  for (int sc = 0; sc < 100; sc++)
    if (sceneFrames[sc]) std::printf(" %d:%d", sc, sceneFrames[sc]);
  std::printf("\n  every minute:");
  for (size_t m = 0; m < end && m < rssByMinute.size(); m++) std::printf(" %.0f", rssByMinute[m]);
  std::printf("\n  highest of minutes %d-%d: %.1f MB; of minutes %zu-%zu: %.1f MB; growth %.1f MB (allowed %.1f)\n",
              SETTLING_MINUTES, SETTLING_MINUTES + 9, settledPeak, end - 10, end - 1, lastPeak, growth,
              ALLOWED_GROWTH_MB);
  return growth > ALLOWED_GROWTH_MB ? 1 : 0;
}
