// Start-up and footprint of the real game on the default content, headless:
//   launch   time from starting the process to its first presented frame;
//   title    resident memory at the title;
//   dungeon  resident memory (and the peak) with the busiest dungeon set loaded;
//   frames   the worst frame of a replay through the town, the character
//            screen, the land screen and an expedition.
// Each measurement runs the game in a fresh child process (this program again,
// with --child), so no run inherits another's memory or warm caches.
//
//   bench_startup [--runs N] [--content DIR]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "app/replay_script.h"
#include "front/new_game.h"
#include "save/save_game.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

int64_t clockNs(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}
int64_t monotonicNs() { return clockNs(CLOCK_MONOTONIC); }
// CPU time of the game's own thread: what a frame costs, whatever else the
// machine is busy with.
int64_t threadCpuNs() { return clockNs(CLOCK_THREAD_CPUTIME_ID); }

double processCpuMs() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// VmRSS or VmHWM of this process in MB.
double statusMb(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field) + 1) / 1024.0;
  return -1;
}

// Prologue ended by a key, the title's zoom, new game confirmed, the wipes and
// the two tutorial windows of the first town visit.
const char* NEW_GAME_TO_TOWN = "20\n2 z\n30\n1 z\n10\n1 z\n40\n3 z\n3\n3 z\n3\n";
// From the town menu on entry 1: command n, its confirmation accepted.
std::string confirmCommand(int command) {
  std::string s;
  for (int i = 1; i < command; i++) s += "1 down\n1\n";
  return s + "1 z\n10\n1 z\n20\n";
}
// From the town menu: the dungeon list, row `row`, confirmed; the dungeon set
// loads and the expedition hands over to the land screen.
std::string expedition(int row) {
  std::string s = "1 up\n1\n1 z\n10\n";
  for (int i = 0; i < row; i++) s += "1 down\n1\n";
  return s + "1 z\n10\n1 z\n20\n60\n3 z\n3\n60\n";
}
const char* LEAVE_LAND = "3 z\n3\n1 x\n1\n1 z\n40\n";

// ---------------------------------------------------------------- child side

ReplayScript script;
int64_t lastPresentNs = 0, lastPresentCpuNs = 0;
int lastLoadingImage = -1;
bool afterLoadingScreen = false;
struct Frame {
  double ms, cpuMs;
  int frame, scene;
  bool load;
};
std::vector<Frame> frames;

int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  return replayNextInput(script, bits);
}

void launchPresent(int, void*) {
  std::printf("first-frame-ns %lld\nfirst-frame-cpu-ms %.1f\n", static_cast<long long>(monotonicNs()), processCpuMs());
  std::fflush(stdout);
  std::_Exit(0);
}

void timedPresent(int frame, void*) {
  int64_t now = monotonicNs(), cpu = threadCpuNs();
  // The first frame carries the start-up, the frame after a loading screen a
  // whole resource set's load.
  frames.push_back(Frame{(now - lastPresentNs) / 1e6, (cpu - lastPresentCpuNs) / 1e6, frame, scene,
                         frame == 1 || afterLoadingScreen});
  afterLoadingScreen = loadingImage != lastLoadingImage;
  lastLoadingImage = loadingImage;
  // Frames come at the game's pace (60 a second), as in play, so that work
  // the game does between frames is not counted against the next one.
  constexpr int64_t FRAME_NS = 1000000000 / 60;
  timespec until{};
  int64_t at = now + FRAME_NS;
  until.tv_sec = at / 1000000000;
  until.tv_nsec = at % 1000000000;
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
  lastPresentNs = monotonicNs();
  lastPresentCpuNs = threadCpuNs();
}

double titleRss = 0, dungeonRss = 0;
void memoryPresent(int frame, void*) {
  if (scene == SCENE_TITLE && frame > 60) titleRss = statusMb("VmRSS:");
  if (scene == SCENE_RESULTS && dungeonRss == 0) dungeonRss = statusMb("VmRSS:");
}

// A saved game with every dungeon open and every tutorial seen, so that the
// list reaches the last dungeon.
void writeOpenedSave() {
  resetToNewGame();
  for (uint8_t& o : saveData.town.dungeonOpened) o = 1;
  for (int32_t& t : saveData.tutorialShown) t = 1;
  writeSaveGame();
}

int runChild(const std::string& mode, const std::string& data) {
  if (chdir(data.c_str()) != 0) return 2;
  fs::remove_all("savedata");
  fs::create_directories("savedata");
  std::string text;
  ReplayHooks hooks{nextInput, nullptr, nullptr};
  if (mode == "launch") {
    text = "1000\n";
    hooks.onPresent = launchPresent;
  } else if (mode == "title") {
    text = "20\n2 z\n200\n";
    hooks.onPresent = memoryPresent;
  } else if (mode == "dungeon") {
    writeOpenedSave();
    text = "20\n2 z\n30\n1 z\n40\n" + expedition(5);
    hooks.onPresent = memoryPresent;
  } else if (mode == "frames") {
    text = std::string(NEW_GAME_TO_TOWN) + "1 z\n20\n3 z\n3\n60\n1 x\n1\n40\n" + // character screen and back
           confirmCommand(3) + "30\n3 z\n3\n40\n" + LEAVE_LAND +                  // land screen and back
           "3 z\n3\n" + expedition(0) + LEAVE_LAND + "60\n";                      // an expedition and back
    hooks.onPresent = timedPresent;
  } else {
    return 2;
  }
  std::string err;
  if (!parseReplayScript(text, data, script, err)) return 2;
  setHeadless(1);
  setVirtualTime(1);
  seedRandom(1);
  setReplayHooks(&hooks);
  lastPresentNs = monotonicNs();
  fennrowMain();
  if (mode == "title") std::printf("title-rss-mb %.1f\n", titleRss);
  if (mode == "dungeon") std::printf("dungeon-rss-mb %.1f\npeak-rss-mb %.1f\n", dungeonRss, statusMb("VmHWM:"));
  if (mode == "frames") {
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
    int shown = 0;
    for (const Frame& f : frames) {
      if (f.load) continue;
      if (shown++ == 0) std::printf("worst-frame-cpu-ms %.2f\n", f.cpuMs);
      if (shown <= 5) std::printf("  frame %d scene %d: %.2f ms CPU, %.2f ms wall\n", f.frame, f.scene, f.cpuMs, f.ms);
    }
    for (const Frame& f : frames)
      if (f.load) std::printf("  load frame %d scene %d: %.2f ms CPU, %.2f ms wall\n", f.frame, f.scene, f.cpuMs, f.ms);
    std::printf("frames %zu\n", frames.size());
  }
  std::printf("scene %d\n", scene);
  return 0;
}

// --------------------------------------------------------------- parent side

// Runs this program as a child; returns its standard output.
std::string spawnChild(const std::string& mode, const std::string& data, int64_t* startNs) {
  int out[2];
  if (pipe(out) != 0) return "";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<std::string> args = {self, "--child", mode, data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  *startNs = monotonicNs();
  int rc = posix_spawn(&pid, self.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  while (rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
  close(out[0]);
  if (rc == 0) waitpid(pid, nullptr, 0);
  return text;
}

double valueOf(const std::string& text, const std::string& key) {
  size_t at = text.find(key + " ");
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + key.size() + 1);
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 4 && !std::strcmp(argv[1], "--child")) return runChild(argv[2], argv[3]);
  int runs = 11;
  fs::path content = fs::path(FENNROW_BINARY_DIR) / "content";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--content")) content = argv[i + 1];
  }
  if (!fs::exists(content / "map/result.csv")) {
    std::fprintf(stderr, "no default content in %s (build it first)\n", content.c_str());
    return 1;
  }
  // A root that shares the content but has its own savedata.
  fs::path data = fs::temp_directory_path() / ("fennrow-bench-startup-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  for (const fs::directory_entry& e : fs::directory_iterator(content))
    if (e.path().filename() != "savedata") fs::create_symlink(e.path(), data / e.path().filename());

  std::vector<double> launch, launchCpu;
  for (int i = 0; i < runs; i++) {
    int64_t start;
    std::string out = spawnChild("launch", data.string(), &start);
    double ns = valueOf(out, "first-frame-ns");
    if (ns > 0) launch.push_back((ns - double(start)) / 1e6);
    if (ns > 0) launchCpu.push_back(valueOf(out, "first-frame-cpu-ms"));
  }
  std::sort(launch.begin(), launch.end());
  std::sort(launchCpu.begin(), launchCpu.end());
  if (!launch.empty())
    std::printf("launch to first frame: median %.0f ms, best %.0f ms, worst %.0f ms (%zu runs)\n",
                launch[launch.size() / 2], launch.front(), launch.back(), launch.size());
  if (!launchCpu.empty())
    std::printf("CPU time to first frame: median %.0f ms, best %.0f ms\n", launchCpu[launchCpu.size() / 2],
                launchCpu.front());

  int64_t start;
  std::string title = spawnChild("title", data.string(), &start);
  std::printf("resident at the title: %.1f MB\n", valueOf(title, "title-rss-mb"));
  std::string dungeon = spawnChild("dungeon", data.string(), &start);
  std::printf("resident with the busiest dungeon set loaded: %.1f MB (peak of the run %.1f MB)\n",
              valueOf(dungeon, "dungeon-rss-mb"), valueOf(dungeon, "peak-rss-mb"));
  std::string frames = spawnChild("frames", data.string(), &start);
  std::printf("worst frame of the replay, resource set loads aside: %.2f ms CPU\n%s", valueOf(frames, "worst-frame-cpu-ms"),
              frames.c_str());
  fs::remove_all(data);
  return 0;
}
