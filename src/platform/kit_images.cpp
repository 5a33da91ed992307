// Images and drawing into the software back buffer (or an off-screen image).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "archive/archive.h"
#include "platform/kit_internal.h"

namespace {

struct Pixels {
  std::vector<uint32_t> px; // ARGB8888, straight alpha
  int w = 0, h = 0;
};

// An image is a rectangle of shared pixels: strips cut one load into tiles.
struct Image {
  std::shared_ptr<Pixels> pixels;
  int ox = 0, oy = 0, w = 0, h = 0;
};

// Handles count up and are never reused, so a freed handle stays invalid.
std::unordered_map<int32_t, Image> images;
int32_t nextImageHandle = 0x10000;

int drawTarget = DRAW_BACK_BUFFER;
int blendMode = BLEND_NONE;
int blendAlpha = 255;
int brightR = 255, brightG = 255, brightB = 255;

Image* findImage(int h) {
  if (h < 0) return nullptr;
  auto it = images.find(h);
  return it == images.end() ? nullptr : &it->second;
}

int32_t addImage(Image img) {
  int32_t h = nextImageHandle++;
  images.emplace(h, std::move(img));
  return h;
}

std::shared_ptr<Pixels> decodeImage(const char* path) {
  std::vector<uint8_t> bytes;
  std::string err;
  if (!readResourceFile(path, bytes, err)) {
    std::fprintf(stderr, "fennrow: cannot load image %s\n", err.c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    std::fprintf(stderr, "fennrow: cannot decode image %s: %s\n", path, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) {
    std::fprintf(stderr, "fennrow: cannot convert image %s: %s\n", path, SDL_GetError());
    return nullptr;
  }
  auto p = std::make_shared<Pixels>();
  p->w = conv->w;
  p->h = conv->h;
  p->px.resize(static_cast<size_t>(p->w) * p->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < p->h; ++y)
    std::memcpy(&p->px[static_cast<size_t>(y) * p->w], static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                static_cast<size_t>(p->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return p;
}

inline uint32_t mixChannel(uint32_t s, uint32_t d, uint32_t a) { return (s * a + d * (255 - a) + 127) / 255; }

// Clips a w x h rectangle at (x, y) against a canvas; returns false when empty.
bool clip(const Canvas& c, int& x, int& y, int& w, int& h, int& sx, int& sy) {
  sx = sy = 0;
  if (x < 0) { sx = -x; w += x; x = 0; }
  if (y < 0) { sy = -y; h += y; y = 0; }
  if (x + w > c.w) w = c.w - x;
  if (y + h > c.h) h = c.h - y;
  return w > 0 && h > 0;
}

} // namespace

int kitInitImages() {
  kit.backBuffer.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0xFF000000u);
  kit.lastFrame.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0xFF000000u);
  int flags = IMG_INIT_PNG;
  if ((IMG_Init(flags) & flags) != flags) {
    std::fprintf(stderr, "fennrow: SDL_image: %s\n", IMG_GetError());
    return -1;
  }
  return 0;
}

void kitShutdownImages() {
  images.clear();
  IMG_Quit();
}

Canvas kitTarget() {
  if (drawTarget != DRAW_BACK_BUFFER) {
    if (Image* img = findImage(drawTarget)) {
      Pixels& p = *img->pixels;
      return Canvas{p.px.data() + static_cast<size_t>(img->oy) * p.w + img->ox, p.w, img->w, img->h};
    }
  }
  if (kit.backBuffer.empty()) kit.backBuffer.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0xFF000000u);
  return Canvas{kit.backBuffer.data(), SCREEN_W, SCREEN_W, SCREEN_H};
}

namespace {

// The per-pixel work of a blit, specialised so that the common case (no
// mirroring, no tint, no global alpha) runs without per-pixel branches on them.
template <bool Mirrored, bool Tinted, bool GlobalAlpha>
void blitRows(const uint32_t* src, int srcStride, int sw, int sx, int sy, uint32_t* dst, int dstStride, int w, int h,
              bool trans, uint32_t globalA) {
  for (int row = 0; row < h; ++row) {
    const uint32_t* s = src + static_cast<size_t>(sy + row) * srcStride;
    uint32_t* d = dst + static_cast<size_t>(row) * dstStride;
    for (int col = 0; col < w; ++col) {
      uint32_t p = Mirrored ? s[sw - 1 - (sx + col)] : s[sx + col];
      uint32_t a = trans ? (p >> 24) : 255u;
      if (GlobalAlpha) a = (a * globalA + 127) / 255;
      if (a == 0) continue;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (Tinted) {
        r = r * brightR / 255;
        g = g * brightG / 255;
        b = b * brightB / 255;
      }
      if (a == 255) {
        d[col] = 0xFF000000u | (r << 16) | (g << 8) | b;
      } else {
        uint32_t q = d[col];
        d[col] = 0xFF000000u | (mixChannel(r, (q >> 16) & 0xFF, a) << 16) | (mixChannel(g, (q >> 8) & 0xFF, a) << 8) |
                 mixChannel(b, q & 0xFF, a);
      }
    }
  }
}

} // namespace

void kitBlit(const uint32_t* src, int srcStride, int sw, int sh, int dx, int dy, int trans, int mirrored) {
  Canvas c = kitTarget();
  int x = dx, y = dy, w = sw, h = sh, sx, sy;
  if (!clip(c, x, y, w, h, sx, sy)) return;
  const bool tinted = brightR != 255 || brightG != 255 || brightB != 255;
  const uint32_t globalA = blendMode == BLEND_ALPHA ? static_cast<uint32_t>(std::clamp(blendAlpha, 0, 255)) : 255u;
  if (globalA == 0) return;
  uint32_t* d = c.px + static_cast<size_t>(y) * c.stride + x;
  const bool t = trans != 0;
  if (!mirrored && !tinted && globalA == 255) {
    blitRows<false, false, false>(src, srcStride, sw, sx, sy, d, c.stride, w, h, t, globalA);
  } else if (mirrored) {
    blitRows<true, true, true>(src, srcStride, sw, sx, sy, d, c.stride, w, h, t, globalA);
  } else {
    blitRows<false, true, true>(src, srcStride, sw, sx, sy, d, c.stride, w, h, t, globalA);
  }
}

void clearScreen() {
  Canvas c = kitTarget();
  for (int y = 0; y < c.h; ++y) std::fill_n(c.px + static_cast<size_t>(y) * c.stride, c.w, 0xFF000000u);
}

void setDrawTarget(int target) {
  if (target == DRAW_BACK_BUFFER || findImage(target)) drawTarget = target;
}

int loadImage(const char* path) {
  auto p = decodeImage(path);
  if (!p) return -1;
  Image img{p, 0, 0, p->w, p->h};
  return addImage(std::move(img));
}

int loadImageStrip(const char* path, int n, int perRow, int rows, int w, int h, int* out) {
  if (!out || n <= 0) return -1;
  for (int i = 0; i < n; ++i) out[i] = -1;
  if (perRow <= 0 || rows <= 0 || w <= 0 || h <= 0) return -1;
  auto p = decodeImage(path);
  if (!p) return -1;
  if (p->w < perRow * w || p->h < rows * h) {
    std::fprintf(stderr, "fennrow: image %s is %dx%d, too small for %d x %d tiles of %dx%d\n", path, p->w, p->h,
                 perRow, rows, w, h);
    return -1;
  }
  for (int i = 0; i < n && i < perRow * rows; ++i) out[i] = addImage(Image{p, (i % perRow) * w, (i / perRow) * h, w, h});
  return 0;
}

void drawImage(int x, int y, int image, int trans) {
  Image* img = findImage(image);
  if (!img) return;
  Pixels& p = *img->pixels;
  kitBlit(p.px.data() + static_cast<size_t>(img->oy) * p.w + img->ox, p.w, img->w, img->h, x, y, trans, 0);
}

void drawImageMirrored(int x, int y, int image, int trans) {
  Image* img = findImage(image);
  if (!img) return;
  Pixels& p = *img->pixels;
  kitBlit(p.px.data() + static_cast<size_t>(img->oy) * p.w + img->ox, p.w, img->w, img->h, x, y, trans, 1);
}

void drawImageStretched(int x1, int y1, int x2, int y2, int image, int trans) {
  Image* img = findImage(image);
  if (!img) return;
  int dw = x2 - x1, dh = y2 - y1;
  if (dw <= 0 || dh <= 0 || dw > 16 * SCREEN_W || dh > 16 * SCREEN_H) return;
  // Nearest-neighbour scale into a scratch rectangle, then blit it.
  static std::vector<uint32_t> scratch;
  scratch.resize(static_cast<size_t>(dw) * dh);
  Pixels& p = *img->pixels;
  for (int y = 0; y < dh; ++y) {
    int sy = img->oy + static_cast<int>(static_cast<int64_t>(y) * img->h / dh);
    for (int x = 0; x < dw; ++x) {
      int sx = img->ox + static_cast<int>(static_cast<int64_t>(x) * img->w / dw);
      scratch[static_cast<size_t>(y) * dw + x] = p.px[static_cast<size_t>(sy) * p.w + sx];
    }
  }
  kitBlit(scratch.data(), dw, dw, dh, x1, y1, trans, 0);
}

void setBlendMode(int mode, int alpha) {
  blendMode = mode == BLEND_ALPHA ? BLEND_ALPHA : BLEND_NONE;
  blendAlpha = std::clamp(alpha, 0, 255);
}

void setDrawBrightness(int r, int g, int b) {
  brightR = std::clamp(r, 0, 255);
  brightG = std::clamp(g, 0, 255);
  brightB = std::clamp(b, 0, 255);
}

uint32_t colorOf(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         static_cast<uint32_t>(b & 0xFF);
}

void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  uint32_t px = 0xFF000000u | colour;
  // A solid rectangle is a one-pixel-wide source repeated (stride 0).
  static std::vector<uint32_t> solid;
  auto span = [&](int x, int y, int len, int hh) {
    if (len <= 0 || hh <= 0) return;
    solid.assign(static_cast<size_t>(len), px);
    kitBlit(solid.data(), 0, len, hh, x, y, 0, 0);
  };
  if (fill) {
    span(x1, y1, w, h);
  } else {
    span(x1, y1, w, 1);
    span(x1, y2 - 1, w, 1);
    span(x1, y1, 1, h);
    span(x2 - 1, y1, 1, h);
  }
}

int makeOffscreen(int w, int h) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return -1;
  auto p = std::make_shared<Pixels>();
  p->w = w;
  p->h = h;
  p->px.assign(static_cast<size_t>(w) * h, 0xFF000000u);
  return addImage(Image{p, 0, 0, w, h});
}

void captureScreen(int x1, int y1, int x2, int y2, int image) {
  Image* img = findImage(image);
  if (!img) return;
  if (kit.backBuffer.empty()) return;
  Pixels& p = *img->pixels;
  for (int y = y1; y < y2; ++y) {
    int ty = y - y1;
    if (y < 0 || y >= SCREEN_H || ty >= img->h) continue;
    for (int x = x1; x < x2; ++x) {
      int tx = x - x1;
      if (x < 0 || x >= SCREEN_W || tx >= img->w) continue;
      p.px[static_cast<size_t>(img->oy + ty) * p.w + img->ox + tx] =
          kit.backBuffer[static_cast<size_t>(y) * SCREEN_W + x] | 0xFF000000u;
    }
  }
}

int getImageSize(int image, int* w, int* h) {
  Image* img = findImage(image);
  if (!img) return -1;
  if (w) *w = img->w;
  if (h) *h = img->h;
  return 0;
}

int deleteImage(int image) {
  if (image < 0) return -1;
  if (image == drawTarget) drawTarget = DRAW_BACK_BUFFER;
  return images.erase(image) ? 0 : -1;
}

void deleteAllImages() {
  images.clear();
  drawTarget = DRAW_BACK_BUFFER;
}

uint32_t backBufferPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H || kit.backBuffer.empty()) return 0;
  return kit.backBuffer[static_cast<size_t>(y) * SCREEN_W + x] & 0xFFFFFFu;
}

void copyBackBuffer(uint32_t* out) {
  if (!out || kit.backBuffer.empty()) return;
  std::copy(kit.backBuffer.begin(), kit.backBuffer.end(), out);
}

int saveLastFrame(const char* path) {
  if (kit.lastFrame.empty()) return -1;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(kit.lastFrame.data(), SCREEN_W, SCREEN_H, 32, SCREEN_W * 4,
                                                      SDL_PIXELFORMAT_XRGB8888);
  if (!s) return -1;
  int r = IMG_SavePNG(s, path);
  SDL_FreeSurface(s);
  if (r != 0) std::fprintf(stderr, "fennrow: cannot write %s: %s\n", path, IMG_GetError());
  return r == 0 ? 0 : -1;
}
