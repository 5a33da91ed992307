// Headless runs on virtual time driven by a replay script.
#include "app/replay.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/replay_script.h"
#include "common/game_state.h"
#include "files/file_read.h"
#include "platform/platform.h"

namespace {

ReplayScript script;
bool skipDrawing = false;
// With drawing skipped, drawing resumes this many reads (a second) before a
// shot, so that the shot's frame is drawn whole, and so is the picture a
// popup keeps under it when it opened within that second.
constexpr int DRAW_AHEAD_READS = 60;
// A recorded whole game is a few MiB of script; far more is no script.
constexpr size_t SCRIPT_CAP = size_t(64) << 20;

void drawOnlyNearShots() {
  const int64_t reads = readsBeforeNextShot(script);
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
  const std::string full = path[0] == '/' ? std::string(path) : cwd + "/" + path;
  std::string text;
  FileReadError failed;
  if (!readWholeText(full.c_str(), SCRIPT_CAP, text, &failed)) {
    err = std::string(path) + ": " + describeFileReadError(failed);
    return false;
  }
  std::string why;
  if (!parseReplayScript(text, cwd, script, why)) {
    err = std::string(path) + ": " + why;
    return false;
  }
  return true;
}

bool parseSeed(const std::string& text, uint32_t& seed) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (v > UINT32_MAX) return false;
  seed = static_cast<uint32_t>(v);
  return true;
}

void startReplay(uint32_t seed, bool skip) {
  skipDrawing = skip;
  setHeadless(1);
  setVirtualTime(1);
  seedRandom(seed);
  static const ReplayHooks hooks{nextInput, presented, nullptr, 0};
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
