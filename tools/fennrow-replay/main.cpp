// fennrow-replay: runs the real game headless on virtual time, driven by a
// script of held keys, and writes screenshots on request. The content root
// is DIR and the game saves in DIR/savedata, as a game started inside DIR;
// --pack turns on a pack of DIR/packs, as the game's own option does.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/packs.h"
#include "app/replay.h"
#include "platform/platform.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: fennrow-replay --data DIR --input SCRIPT [--seed N] [--skip-drawing] [--pack ID]...\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  const char* data = nullptr;
  const char* input = nullptr;
  uint32_t seed = 1;
  bool skipDrawing = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
    else if (!std::strcmp(argv[i], "--input") && i + 1 < argc) input = argv[++i];
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      if (!parseSeed(argv[++i], seed)) {
        std::fprintf(stderr, "replay: --seed %s: not a whole number from 0 to %u\n", argv[i], UINT32_MAX);
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--skip-drawing")) skipDrawing = true;
    else if (!std::strcmp(argv[i], "--pack") && i + 1 < argc) packsAsked.push_back(argv[++i]);
    else return usage();
  }
  if (!data || !input) return usage();
  std::string err;
  if (!loadReplayScript(input, err)) {
    std::fprintf(stderr, "replay: --input %s\n", err.c_str());
    return 2;
  }
  if (changeDirectory(data) != 0) {
    std::fprintf(stderr, "replay: cannot enter %s\n", data);
    return 2;
  }
  startReplay(seed, skipDrawing);
  int status = fennrowMain();
  finishReplay(status);
  return status;
}
