// Headless runs on virtual time driven by a replay script.
#include "app/replay.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/replay_script.h"
#include "common/game_state.h"
#include "platform/platform.h"

namespace {

ReplayScript script;
bool skipDrawing = false;
// With drawing skipped, drawing resumes this many reads (a second) before a
// shot, so that the shot's frame is drawn whole, and so is the picture a
// popup keeps under it when it opened within that second.
constexpr int DRAW_AHEAD_READS = 60;

void drawOnlyNearShots() {
  const int reads = readsBeforeNextShot(script);
  setDrawingSkipped(script.filmLeft <= 0 && (reads < 0 || reads > DRAW_AHEAD_READS));
}
// A game that keeps reading input long after the script ended without ever
// pumping messages would never stop; end it instead.
constexpr int MAX_READS_AFTER_END = 100000;

int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  int more = replayNextInput(script, bits);
  if (skipDrawing) drawOnlyNearShots();
  if (!more && ++script.readsAfterEnd > MAX_READS_AFTER_END) {
    std::fprintf(stderr, "replay: the game kept reading input after the script ended\n");
    endProcess(3);
  }
  return more;
}

std::chrono::steady_clock::time_point started;

void presented(int, void*) { replayOnPresent(script); }

} // namespace

bool loadReplayScript(const char* path, std::string& err) {
  const std::string cwd = currentDirectory();
  std::ifstream f(path[0] == '/' ? std::string(path) : cwd + "/" + path);
  if (!f) {
    err = std::string("cannot read ") + path;
    return false;
  }
  std::stringstream text;
  text << f.rdbuf();
  std::string why;
  if (!parseReplayScript(text.str(), cwd, script, why)) {
    err = std::string(path) + ": " + why;
    return false;
  }
  return true;
}

void startReplay(uint32_t seed, bool skip) {
  skipDrawing = skip;
  setHeadless(1);
  setVirtualTime(1);
  seedRandom(seed);
  static const ReplayHooks hooks{nextInput, presented, nullptr};
  setReplayHooks(&hooks);
  if (skipDrawing) drawOnlyNearShots();
  setExitHook(finishReplay);
  started = std::chrono::steady_clock::now();
}

void finishReplay(int status) {
  replayFlushShots(script);
  std::printf("replay: frames=%d reads=%d scene=%d exit=%d\n", presentedFrames(), inputReads(), scene, status);
  std::fflush(stdout);
  // Real time varies from run to run, so it goes apart from the report line.
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "replay: %d frames in %.2f s of real time (%.0f frames per second%s)\n", presentedFrames(),
               secs, secs > 0 ? presentedFrames() / secs : 0.0, skipDrawing ? ", drawing only for shots" : "");
}
