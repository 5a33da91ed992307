// State shared by the kit's own files; nothing outside src/platform uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;

struct KitSettings {
  int windowed = 1;
  int resizable = 1;
  int scale = 1; // the window is SCREEN_W x SCREEN_H times this
  // The size the player last gave the window by hand (0: the scale's).
  int width = 0, height = 0;
  int integerScale = 0;     // the picture grows by whole pixels only
  int pauseOnFocusLoss = 0; // losing the window's focus stops the game and its sound
  std::string title = "Fennrow";
  std::string iconPath; // a PNG for the window's icon, "" for none
};

struct KitState {
  KitSettings settings;
  int initialised = 0;
  int headless = 0;
  int virtualTime = 0;
  int closed = 0; // the window was closed (or the replay script ended)
  int closedByScript = 0; // closed because a replay script ended: a new script opens it again
  int iconShown = 0; // the icon is on the open window
  int skipDrawing = 0;
  ReplayHooks hooks{};
  int hasHooks = 0;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  _SDL_GameController* pad = nullptr;
  int vsync = 0;
  int refreshHz = 0;

  std::vector<uint32_t> backBuffer;  // XRGB8888, SCREEN_W x SCREEN_H
  std::vector<uint32_t> lastFrame;   // what the last presentFrame showed
  int frames = 0;
  int reads = 0;
  int replayBits = 0; // keys the script holds for the current read

  // Virtual time in sixtieths of a millisecond, so that frames (1000/60 ms)
  // add up exactly.
  int64_t virtualTicks = 0;
};

extern KitState kit;

// A drawing surface: the back buffer or an image's pixels.
struct Canvas {
  uint32_t* px;
  int stride;
  int w, h;
};

// Kit parts set up and torn down by initKit / shutdownKit.
int kitInitImages();
void kitShutdownImages();
int kitInitText();
void kitShutdownText();
int kitInitSound();
void kitShutdownSound();
// Puts the PNG at kit.settings.iconPath on the window; 0, or -1 (said on stderr).
int kitApplyWindowIcon();
// Pauses (1) or resumes (0) every sound, for the time the window has no focus.
void kitPauseSound(int paused);
void kitInitInput();
void kitShutdownInput();
// Handles a window or controller event for input (returns 1 if consumed).
void kitInputEvent(const void* sdlEvent);
// Advances virtual time by ms (no-op on real time).
void kitAdvanceTime(double ms);
// Virtual time in milliseconds.
double kitVirtualMillis();
// Mixes what sounds up to the virtual clock into the capture, when one is on.
void kitMixCapture();
// Called as a frame is presented: a frame that loaded images (a resource set
// behind a loading screen) helps the background thread decode them ahead, so
// that the frames after it do not stall on their first draws.
void kitFinishPrewarm();
// Canvas of the current draw target.
Canvas kitTarget();
#ifdef __EMSCRIPTEN__
// The browser build (kit_web.cpp): shows the back buffer in the page's canvas;
// waits for the next 60 Hz frame while the page runs; copies the saves to the
// browser's storage; fetches content sets when first needed; decodes code page 932; sleeps, keeping the time slept
// out of the frame's cost.
void kitWebAwaitFrame();
void kitWebSleep(int ms);
void kitWebShowFrame(const uint32_t* backBuffer);
void kitWebPersistFiles();
// Before a resource file is read: fetches the content set holding it when the
// page has not fetched that set yet.
void kitWebFetchContentFor(const char* path);
// An image whose content set is not here yet: true with its size (from the
// page's content list), and the page starts fetching the set meanwhile.
bool kitWebSizeOfComingImage(const char* path, int* w, int* h);
// The input bits the page's touch controls hold (the same bits as the keys
// they stand for).
int kitWebTouchBits();
// The kit is shut down: the page says the game has ended.
void kitWebGameEnded();
std::string kitWebCp932ToUtf8(const std::string& in);
// UTF-8 to code page 932 by the same table; false at the first character
// that does not convert (as iconv is), or at bytes that are no UTF-8.
bool kitWebUtf8ToCp932(const std::string& in, std::string* out);
#endif
// Draws ARGB pixels (straight alpha) honouring blend mode and brightness.
void kitBlit(const uint32_t* src, int srcStride, int sw, int sh, int dx, int dy, int trans, int mirrored);
