// PNG output through SDL_image. Opaque images are written without an alpha
// channel; the pixels are the canvas's exactly, so the bytes are the same on
// every build.
#include "content.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

bool savePng(const Canvas& c, const std::string& file, std::string& err) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom((void*)c.px.data(), c.w, c.h, 32, c.w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    err = std::string("cannot wrap pixels: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    err = file + ": " + IMG_GetError();
    return false;
  }
  return true;
}
