// fennrow-replay: runs the real game headless on virtual time, driven by a
// script of held keys, and writes screenshots on request.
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
// A game that keeps reading input long after the script ended without ever
// pumping messages would never stop; end it instead.
constexpr int MAX_READS_AFTER_END = 100000;

int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  int more = replayNextInput(script, bits);
  if (!more && ++script.readsAfterEnd > MAX_READS_AFTER_END) {
    std::fprintf(stderr, "replay: the game kept reading input after the script ended\n");
    endProcess(3);
  }
  return more;
}

void presented(int, void*) { replayOnPresent(script); }

void report(int status) {
  replayFlushShots(script);
  std::printf("replay: frames=%d reads=%d scene=%d exit=%d\n", presentedFrames(), inputReads(), scene, status);
  std::fflush(stdout);
}

int usage() {
  std::fprintf(stderr, "usage: fennrow-replay --data DIR --input SCRIPT [--seed N]\n");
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
  setExitHook(report);
  int status = fennrowMain();
  report(status);
  return status;
}
