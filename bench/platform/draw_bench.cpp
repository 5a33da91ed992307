// One dungeon-like frame: 1,200 visible 32 x 32 images with alpha, then present.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/platform.h"

namespace {

int makeTile() {
  auto dir = std::filesystem::temp_directory_path() / "fennrow-bench";
  std::filesystem::create_directories(dir);
  auto path = (dir / "tile.png").string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // A soft-edged disc: opaque, translucent and clear pixels all occur.
      int dx = x - 16, dy = y - 16, d = dx * dx + dy * dy;
      // Opaque within 12 pixels of the centre, half translucent out to 16, clear beyond: x 30, y
      // 16 gives d = 196 and alpha 128.
      uint32_t a = d < 144 ? 255 : d < 256 ? 128 : 0;
      // Indexing by y * 32 + x relies on rows of exactly 32 four-byte pixels, without padding.
      static_cast<uint32_t*>(s->pixels)[y * 32 + x] = (a << 24) | (uint32_t(x * 8) << 16) | (uint32_t(y * 8) << 8) | 90;
    }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return loadImage(path.c_str());
}

void BM_FrameOf1200AlphaDraws(benchmark::State& state) {
  setHeadless(1);
  setVirtualTime(1);
  initKit();
  int tile = makeTile();
  for (auto _ : state) {
    clearScreen();
    // Forty columns by thirty rows, 16 pixels apart, so neighbouring 32-pixel tiles overlap and
    // blend; the last lands at (624, 464).
    for (int i = 0; i < 1200; ++i) drawImage((i % 40) * 16, (i / 40) * 16, tile, 1);
    presentFrame();
  }
}
BENCHMARK(BM_FrameOf1200AlphaDraws)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
