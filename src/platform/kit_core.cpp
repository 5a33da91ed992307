// The kit's life cycle, window, presenting, time and random numbers.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/frame_pacing.h"
#include "platform/kit_internal.h"

// Starts and stops SDL, the window and the kit's other parts, and carries each finished frame from
// the back buffer to the display. The shared kit object links it all: the setters fill in its
// settings, initKit and openWindow act on them, and presentFrame and the clock functions update
// its counters. Headless mode must therefore be chosen before initKit. Time comes from SDL, or
// from a virtual clock that moves only when frames are presented or sleeps are asked for, so a run
// need not depend on real speed.
KitState kit;

namespace {

FramePacer pacer;
double lastPresentTicks = 0;

// xoshiro128** seeded by splitmix32: the same seed gives the same game.
uint32_t rngState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

// k must be 1 to 31, since a shift by 32 is undefined for this type.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t nextRandom() {
  uint32_t result = rotl(rngState[1] * 5, 7) * 9;
  // Saved now because rngState[1] is overwritten before t is mixed in.
  uint32_t t = rngState[1] << 9;
  rngState[2] ^= rngState[0];
  rngState[3] ^= rngState[1];
  rngState[1] ^= rngState[2];
  rngState[0] ^= rngState[3];
  rngState[2] ^= t;
  rngState[3] = rotl(rngState[3], 11);
  return result;
}

double realMillis() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency(); }

void toggleFullscreen() {
  if (!kit.window) return;
  Uint32 flags = SDL_GetWindowFlags(kit.window);
  const bool leaving = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // The setting changes only when SDL made the switch, so isFullscreen does not report a change
  // that failed.
  if (SDL_SetWindowFullscreen(kit.window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
    kit.settings.windowed = leaving ? 1 : 0;
}

int openWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = SDL_WINDOW_SHOWN | (kit.settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
#ifdef __EMSCRIPTEN__
  // The page scales the canvas; a resizable window would resize its pixels.
  flags &= ~SDL_WINDOW_RESIZABLE;
#endif
  if (!kit.settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const bool sized = kit.settings.width > 0 && kit.settings.height > 0;
  kit.window = SDL_CreateWindow(kit.settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                sized ? kit.settings.width : SCREEN_W * kit.settings.scale,
                                sized ? kit.settings.height : SCREEN_H * kit.settings.scale, flags);
  if (!kit.window) {
    std::fprintf(stderr, "fennrow: cannot open a window: %s\n", SDL_GetError());
    return -1;
  }
  // A window without its icon still plays.
  if (!kit.settings.iconPath.empty()) kitApplyWindowIcon();
#ifdef __EMSCRIPTEN__
  // The page draws the back buffer into the canvas itself (kitWebShowFrame):
  // no renderer, whose texture upload costs more than the frame.
  return 0;
#endif
  SDL_DisplayMode mode;
  kit.refreshHz = SDL_GetWindowDisplayMode(kit.window, &mode) == 0 ? mode.refresh_rate : 0;
  // Vsync only helps when the display runs at about 60 Hz; elsewhere the kit
  // paces itself and must not also wait for a different blank.
  const bool wantVsync = !pacingNeedsSoftware(1, kit.refreshHz);
  kit.renderer = SDL_CreateRenderer(kit.window, -1, wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!kit.renderer) kit.renderer = SDL_CreateRenderer(kit.window, -1, SDL_RENDERER_SOFTWARE);
  if (!kit.renderer) {
    std::fprintf(stderr, "fennrow: cannot create a renderer: %s\n", SDL_GetError());
    return -1;
  }
  SDL_RendererInfo info;
  kit.vsync = SDL_GetRendererInfo(kit.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) ? 1 : 0;
  SDL_RenderSetLogicalSize(kit.renderer, SCREEN_W, SCREEN_H);
  SDL_RenderSetIntegerScale(kit.renderer, kit.settings.integerScale ? SDL_TRUE : SDL_FALSE);
  kit.texture = SDL_CreateTexture(kit.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_W,
                                  SCREEN_H);
  if (!kit.texture) {
    std::fprintf(stderr, "fennrow: cannot create the screen texture: %s\n", SDL_GetError());
    return -1;
  }
  pacerStart(&pacer, kit.vsync, kit.refreshHz);
  lastPresentTicks = realMillis();
  return 0;
}

// With the pause chosen, the game stands still while another window has the
// focus; a scripted run never waits.
void waitForFocus() {
#ifndef __EMSCRIPTEN__
  if (!kit.settings.pauseOnFocusLoss || kit.hasHooks || kit.virtualTime) return;
  kitPauseSound(1);
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT) {
      kit.closed = 1;
      break;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) break;
  }
  kitPauseSound(0);
  // The game's clock does not count the pause as frames late.
  lastPresentTicks = realMillis();
#endif
}

} // namespace

void setWindowed(int windowed) { kit.settings.windowed = windowed; }
void setWindowResizable(int resizable, int) { kit.settings.resizable = resizable; }
void setLogEnabled(int) {}
void setWindowScale(int scale) { kit.settings.scale = scale < 1 ? 1 : scale; }
int isFullscreen() { return kit.settings.windowed ? 0 : 1; }

void setFullscreen(int on) {
  if (!kit.window) kit.settings.windowed = on ? 0 : 1;
  else if (isFullscreen() != (on ? 1 : 0)) toggleFullscreen();
}

void resizeWindow(int scale) {
  kit.settings.scale = std::clamp(scale, 1, 8);
  // A chosen scale replaces the size the window was dragged to.
  kit.settings.width = kit.settings.height = 0;
#ifndef __EMSCRIPTEN__
  // A fullscreen window takes the size when it leaves fullscreen.
  if (kit.window) SDL_SetWindowSize(kit.window, SCREEN_W * kit.settings.scale, SCREEN_H * kit.settings.scale);
#endif
}

int windowScale() { return kit.settings.scale; }

void setWindowSize(int width, int height) {
  const bool ok = width >= SCREEN_W / 4 && height >= SCREEN_H / 4 && width <= 16384 && height <= 16384;
  kit.settings.width = ok ? width : 0;
  kit.settings.height = ok ? height : 0;
}

void windowSize(int* width, int* height) {
  if (width) *width = kit.settings.width;
  if (height) *height = kit.settings.height;
}

void setIntegerScaling(int on) {
  kit.settings.integerScale = on ? 1 : 0;
  if (kit.renderer) SDL_RenderSetIntegerScale(kit.renderer, on ? SDL_TRUE : SDL_FALSE);
}

int integerScaling() { return kit.settings.integerScale; }

void setPauseOnFocusLoss(int on) { kit.settings.pauseOnFocusLoss = on ? 1 : 0; }
int pauseOnFocusLoss() { return kit.settings.pauseOnFocusLoss; }
void setWindowTitle(const char* title) {
  kit.settings.title = title ? title : "";
  if (kit.window) SDL_SetWindowTitle(kit.window, kit.settings.title.c_str());
}

void setHeadless(int headless) { kit.headless = headless; }
int isHeadless() { return kit.headless; }
void setVirtualTime(int enabled) { kit.virtualTime = enabled; }
void resetVirtualClock() {
  kit.virtualTicks = 0;
  kit.frames = 0;
  kit.reads = 0;
}
void setReplayHooks(const ReplayHooks* hooks) {
  // The window closed because the last script ran out: that lasts only as
  // long as the script's hooks, so that another run can follow in the process.
  if (kit.closedByScript) kit.closed = kit.closedByScript = 0;
  // Nor is a key held at the old script's last read held in the new one.
  kit.replayBits = 0;
  holdReplayControls({});
  kit.hasHooks = hooks != nullptr;
  kit.hooks = hooks ? *hooks : ReplayHooks{};
}
void setDrawingSkipped(int skipped) { kit.skipDrawing = skipped != 0; }
int drawingSkipped() { return kit.skipDrawing; }
int presentedFrames() { return kit.frames; }
int inputReads() { return kit.reads; }

int initKit() {
  if (kit.initialised) return 0;
#if defined(__GLIBC__)
  // Decoded pictures are large and come and go as screens change. A fixed
  // threshold keeps each in its own mapping, given back to the system when
  // dropped; the C library's moving threshold would soon put them on the
  // heap, where freed space is seldom returned and the process grows for
  // hours.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  if (kit.headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  Uint32 systems = SDL_INIT_TIMER | SDL_INIT_EVENTS | (kit.headless ? 0 : SDL_INIT_VIDEO);
  if (SDL_Init(systems) != 0) {
    std::fprintf(stderr, "fennrow: SDL_Init: %s\n", SDL_GetError());
    return -1;
  }
  if (kitInitImages() != 0 || kitInitText() != 0) return -1;
  if (!kit.headless && openWindow() != 0) return -1;
  kitInitSound();
  kitInitInput();
  // Cleared so that a restart after a closed window does not report closing at once.
  kit.closed = 0;
  kit.initialised = 1;
  return 0;
}

int shutdownKit() {
  if (!kit.initialised) return 0;
  kitShutdownInput();
  kitShutdownSound();
  kitShutdownText();
  kitShutdownImages();
  if (kit.texture) SDL_DestroyTexture(kit.texture);
  if (kit.renderer) SDL_DestroyRenderer(kit.renderer);
  if (kit.window) SDL_DestroyWindow(kit.window);
  kit.texture = nullptr;
  kit.renderer = nullptr;
  kit.window = nullptr;
  kit.iconShown = 0;
  SDL_Quit();
  kit.initialised = 0;
#ifdef __EMSCRIPTEN__
  // A main that has waited for frames returns to no one: the page is told.
  kitWebGameEnded();
#endif
  return 0;
}

int pumpMessages() {
  if (!kit.headless) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        kit.closed = 1;
      } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        waitForFocus();
      } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESIZED && kit.window &&
                 !(SDL_GetWindowFlags(kit.window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
        // The player's own size, kept for the next start; a size that is a
        // whole scale is that scale.
        const int w = e.window.data1, h = e.window.data2;
        if (w == SCREEN_W * kit.settings.scale && h == SCREEN_H * kit.settings.scale) setWindowSize(0, 0);
        else setWindowSize(w, h);
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                        (e.key.keysym.mod & KMOD_ALT);
        if (altEnter || e.key.keysym.sym == SDLK_F11) toggleFullscreen();
      } else {
        kitInputEvent(&e);
      }
    }
  }
  return kit.closed ? -1 : 0;
}

void presentFrame() {
  // Must run before the counter goes up, since it recognises the first frame by a count of 0.
  kitFinishPrewarm();
  // With drawing skipped the back buffer holds no new picture, so the last drawn one is kept for
  // restoreLastFrame and saveLastFrame.
  if (!kit.skipDrawing) kit.lastFrame = kit.backBuffer;
  ++kit.frames;
  if (kit.virtualTime) kitAdvanceTime(1000.0 / 60.0);
#ifdef __EMSCRIPTEN__
  // The page shows the frame, then the game waits for the next one.
  if (kit.window) {
    kitWebShowFrame(kit.backBuffer.data());
    if (!kit.virtualTime) kitWebAwaitFrame();
  }
#endif
  if (kit.renderer && kit.texture) {
    SDL_UpdateTexture(kit.texture, nullptr, kit.backBuffer.data(), SCREEN_W * 4);
    SDL_SetRenderDrawColor(kit.renderer, 0, 0, 0, 255);
    SDL_RenderClear(kit.renderer);
    SDL_RenderCopy(kit.renderer, kit.texture, nullptr, nullptr);
    if (!kit.virtualTime) {
      double wait = pacerWaitBeforePresent(&pacer, realMillis());
      if (wait > 0) {
        double until = realMillis() + wait;
        // SDL_Delay may oversleep, so it gets a shortened wait and the loop below spins through
        // the rest: for 10 ms it sleeps 8 and spins about 2.
        if (wait > 2) SDL_Delay(static_cast<Uint32>(wait - 1.5));
        while (realMillis() < until) {
        }
      }
    }
    SDL_RenderPresent(kit.renderer);
    double now = realMillis();
    // The pacer returns 1 only at the moment it switches, so the message is not repeated on each
    // frame.
    if (!kit.virtualTime && pacerObserveInterval(&pacer, now - lastPresentTicks) && kit.renderer)
      std::fprintf(stderr, "fennrow: the display does not pace at 60 Hz; pacing frames in software\n");
    lastPresentTicks = now;
  }
  if (kit.hasHooks && kit.hooks.onPresent) kit.hooks.onPresent(kit.frames, kit.hooks.user);
}

void kitAdvanceTime(double ms) {
  if (kit.virtualTime && ms > 0) {
    kit.virtualTicks += std::llround(ms * 60.0);
    kitMixCapture();
  }
}

double kitVirtualMillis() { return kit.virtualTicks / 60.0; }

// Virtual time is cut to whole milliseconds: after one, two and three frames from zero it reads
// 16, 33 and 50. The mask keeps real time non-negative in an int, wrapping after about 24.8 days.
int nowMillis() {
  if (kit.virtualTime) return static_cast<int>(kit.virtualTicks / 60);
  return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFF);
}

void sleepMillis(int ms) {
  if (ms <= 0) return;
  if (kit.virtualTime) {
    kitAdvanceTime(ms);
    return;
  }
#ifdef __EMSCRIPTEN__
  kitWebSleep(ms);
#else
  SDL_Delay(static_cast<Uint32>(ms));
#endif
}

void waitMillis(int ms) {
  int start = nowMillis();
  // Sleeping a millisecond at a time keeps the wait exact on virtual time.
  while (nowMillis() - start < ms) sleepMillis(1);
}

void seedRandom(uint32_t seed) {
  // splitmix32 spreads any seed over the whole state.
  for (uint32_t& s : rngState) {
    seed += 0x9E3779B9u;
    uint32_t z = seed;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    s = z ^ (z >> 16);
  }
  // From an all-zero state nextRandom would return 0 forever.
  if (!(rngState[0] | rngState[1] | rngState[2] | rngState[3])) rngState[0] = 1;
}

// The result runs from 0 to n inclusive. For n = 5 the range is 6 and limit is 4294967291, so the
// top four of the 2^32 possible draws are rejected and each remainder is equally frequent. The
// range is 64-bit because n + 1 could overflow an int. An n of 0 or less draws nothing from the
// generator.
int randomUpTo(int n) {
  if (n <= 0) return 0;
  // Rejection sampling keeps every value equally likely.
  uint64_t range = static_cast<uint64_t>(n) + 1;
  uint32_t limit = static_cast<uint32_t>((0x100000000ull / range) * range - 1);
  uint32_t r;
  do {
    r = nextRandom();
  } while (r > limit);
  return static_cast<int>(r % range);
}

namespace {
void (*exitHook)(int) = nullptr;
}

void setExitHook(void (*hook)(int status)) { exitHook = hook; }

// The hook runs first, while the kit is still up. It stays set during the call, so it must not
// call endProcess itself.
void endProcess(int status) {
  if (exitHook) exitHook(status);
  std::fflush(stdout);
  shutdownKit();
  std::exit(status);
}

// The memory is zero-filled, and callers need no null check because failure ends the process. Pass
// nonzero sizes: calloc may return null for zero, which counts as failure here.
void* allocateOrExit(size_t count, size_t size) {
  void* p = std::calloc(count, size);
  if (!p) {
    std::printf("メモリが確保できません\n");
    endProcess(1);
  }
  return p;
}

// A headless run counts only while replay hooks are installed.
int playerCanAnswer() { return kit.initialised && (!kit.headless || kit.hasHooks) ? 1 : 0; }

void showErrorBox(const char* caption, const char* message) {
  if (!isHeadless()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, message, nullptr);
}
