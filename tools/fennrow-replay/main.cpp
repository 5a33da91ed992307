// fennrow-replay: runs the real game headless on virtual time, driven by a
// script of held keys, and writes screenshots on request.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/app.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "replay_script.h"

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

void report(int status) {
  replayFlushShots(script);
  std::printf("replay: frames=%d reads=%d scene=%d exit=%d\n", presentedFrames(), inputReads(), scene, status);
  std::fflush(stdout);
  // Real time varies from run to run, so it goes apart from the report line.
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "replay: %d frames in %.2f s of real time (%.0f frames per second%s)\n", presentedFrames(),
               secs, secs > 0 ? presentedFrames() / secs : 0.0, skipDrawing ? ", drawing only for shots" : "");
}

int usage() {
  std::fprintf(stderr, "usage: fennrow-replay --data DIR --input SCRIPT [--seed N] [--skip-drawing]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  const char* data = nullptr;
  const char* input = nullptr;
  unsigned long seed = 1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
    else if (!std::strcmp(argv[i], "--input") && i + 1 < argc) input = argv[++i];
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoul(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--skip-drawing")) skipDrawing = true;
    else return usage();
  }
  if (!data || !input) return usage();
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return 2;
  std::ifstream f(input[0] == '/' ? std::string(input) : std::string(cwd) + "/" + input);
  if (!f) {
    std::fprintf(stderr, "replay: cannot read %s\n", input);
    return 2;
  }
  std::stringstream text;
  text << f.rdbuf();
  std::string err;
  if (!parseReplayScript(text.str(), cwd, script, err)) {
    std::fprintf(stderr, "replay: %s: %s\n", input, err.c_str());
    return 2;
  }
  if (chdir(data) != 0) {
    std::fprintf(stderr, "replay: cannot enter %s\n", data);
    return 2;
  }
  setHeadless(1);
  setVirtualTime(1);
  seedRandom(static_cast<uint32_t>(seed));
  ReplayHooks hooks{nextInput, presented, nullptr};
  setReplayHooks(&hooks);
  if (skipDrawing) drawOnlyNearShots();
  setExitHook(report);
  started = std::chrono::steady_clock::now();
  int status = fennrowMain();
  report(status);
  return status;
}
