// fennrow-replay: runs the real game headless on virtual time, driven by a
// script of held keys, and writes screenshots on request. The content root
// is DIR and the game saves in DIR/savedata, as a game started inside DIR.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/replay.h"
#include "platform/platform.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: fennrow-replay --data DIR --input SCRIPT [--seed N] [--skip-drawing]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  const char* data = nullptr;
  const char* input = nullptr;
  unsigned long seed = 1;
  bool skipDrawing = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
    else if (!std::strcmp(argv[i], "--input") && i + 1 < argc) input = argv[++i];
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoul(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--skip-drawing")) skipDrawing = true;
    else return usage();
  }
  if (!data || !input) return usage();
  std::string err;
  if (!loadReplayScript(input, err)) {
    std::fprintf(stderr, "replay: %s\n", err.c_str());
    return 2;
  }
  if (changeDirectory(data) != 0) {
    std::fprintf(stderr, "replay: cannot enter %s\n", data);
    return 2;
  }
  startReplay(static_cast<uint32_t>(seed), skipDrawing);
  int status = fennrowMain();
  finishReplay(status);
  return status;
}
