// Screenshots read back for the replay tests: whole pictures as ARGB, and
// whether a part of a source picture shows unchanged in a shot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace pictures {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  uint32_t at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? argb[y * w + x] : 0; }
};

// An empty picture when the file cannot be read.
inline Picture readPng(const std::filesystem::path& path) {
  Picture p;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  p.argb.resize(static_cast<size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; y++)
    std::memcpy(&p.argb[static_cast<size_t>(y) * p.w], static_cast<uint8_t*>(s->pixels) + y * s->pitch, 4 * p.w);
  SDL_FreeSurface(s);
  return p;
}

// Whether a screenshot shows the source picture's region (sx, sy, w, h) at
// (x, y): every fully opaque source pixel appears unchanged.
inline bool shows(const Picture& shot, int x, int y, const Picture& source, int sx, int sy, int w, int h) {
  int compared = 0;
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      uint32_t src = source.at(sx + i, sy + j);
      if ((src >> 24) != 0xff) continue;
      if ((shot.at(x + i, y + j) & 0xffffff) != (src & 0xffffff)) return false;
      compared++;
    }
  return compared > 0;
}

// Mean of the red, green and blue values over the whole picture (0..255).
inline double brightness(const Picture& p) {
  if (p.argb.empty()) return -1;
  double sum = 0;
  for (uint32_t c : p.argb) sum += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff);
  return sum / (3.0 * p.argb.size());
}

} // namespace pictures
