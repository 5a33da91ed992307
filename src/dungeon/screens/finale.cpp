// The last dungeon's finale: five text pictures fade in and out over a slowly
// shrinking background while the results music plays. It blocks the loop and
// takes no input; closing the window ends it at once.
#include "dungeon/screens/finale.h"

#include <algorithm>
#include <cstdint>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/dungeon_images.h"
#include "dungeon/screens/dungeon_wait.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/tile_state.h"
#include "platform/platform.h"

namespace {

constexpr int HOLD_MS = 3000;
constexpr int PICTURE_STEP = 6;
constexpr int LAST_PICTURE_OUT_STEP = 4;
constexpr int SCROLL_STEP = 8;
constexpr int SCROLL_END = -480;

int32_t zoomX = 0; // 0..320
int32_t zoomY = 0; // 0..240

// Gives -1 as the handle while endingTexts is null.
int32_t text(int n) { return endingTexts ? endingTexts[n] : -1; }

void drawAlpha(int x, int y, int32_t image, int alpha) {
  setBlendMode(BLEND_ALPHA, alpha);
  drawImage(x, y, image, 1);
  // Blending is switched off again so that the draws that follow are not blended by accident.
  setBlendMode(BLEND_NONE, 0);
}

// One frame: clear, answer the window, draw, present. False once the window
// was closed.
template <typename Draw> bool frame(Draw draw, bool present = true) {
  clearScreen();
  // Returns before draw runs. The callers advance their fades and steps inside draw, so a closed
  // window leaves them where they were.
  if (pumpMessages() != 0) return false;
  draw();
  if (present) presentFrame();
  return true;
}

// Picture n fades in, shows for three seconds and fades out, all over the
// zooming background.
bool showPicture(int n, int outStep) {
  int32_t& fade = screenFade.level;
  const int32_t image = text(n);
  // Each picture takes two step numbers: one while fading in, the next while held and fading out.
  // The value set at the end, fadingIn + 2, is already the fade-in step of the next picture.
  const int32_t fadingIn = FINALE_PICTURES + 2 * (n - 2);
  expedition.finaleStep = fadingIn;
  for (bool in = false; !in;) {
    if (!frame([&] {
          drawFinaleBackground();
          drawAlpha(0, 0, image, fade);
          advanceFinaleBackground();
          fade += PICTURE_STEP;
          // The fade is stepped after the draw: from 0 the picture is drawn at 0, 6, up to 252,
          // and 255 first appears in the hold below.
          if (fade > 254) {
            fade = 255;
            expedition.finaleStep = fadingIn + 1;
            in = true;
          }
        }))
      return false;
  }
  // Unlike holdFrame, which keeps a still picture, this draws new frames for the whole time so
  // that the background goes on zooming.
  const int start = nowMillis();
  while (nowMillis() - start < HOLD_MS) {
    if (!frame([&] {
          drawFinaleBackground();
          drawAlpha(0, 0, image, 255);
          advanceFinaleBackground();
        }))
      return false;
  }
  for (bool out = false; !out;) {
    if (!frame([&] {
          drawFinaleBackground();
          drawAlpha(0, 0, image, fade);
          advanceFinaleBackground();
          // Tested before subtracting, so the level never drops below 0. From 255 both steps in
          // use end on a frame drawn at 3, after 43 frames by 6 or 64 frames by 4.
          if (fade - outStep < 0) {
            fade = 0;
            expedition.finaleStep = fadingIn + 2;
            out = true;
          } else {
            fade -= outStep;
          }
        }))
      return false;
  }
  return true;
}

} // namespace

int runFinale() {
  int32_t& fade = screenFade.level;
  zoomX = 0;
  zoomY = 0;
  stopDungeonMusic();
  pollMusic(MUSIC_LAND);

  // The white left by the way out clears over the first picture.
  expedition.finaleStep = FINALE_WHITE_CLEARS;
  for (bool cleared = false; !cleared;) {
    if (!frame([&] {
          drawImage(0, 0, text(0), 1);
          // At zero life the white clears at a third of the usual pace.
          whiteFlash.level -= life <= 0 ? 1 : 3;
          if (whiteFlash.level < 0) {
            whiteFlash.level = 0;
            expedition.finaleStep = FINALE_FIRST_HOLD;
            whiteFlash.rising = 1;
            cleared = true;
          }
          drawAlpha(0, 0, whiteFlashImage, whiteFlash.level);
        }))
      return 0;
  }
  if (!holdFrame(HOLD_MS)) return 0;
  fade = 0;
  // Alpha 0 on a cleared screen takes the first picture away at once, and the second then fades in
  // from the empty screen.
  if (!frame([&] { drawAlpha(0, 0, text(0), fade); })) return 0;
  expedition.finaleStep = FINALE_SECOND_IN;

  for (bool in = false; !in;) {
    if (!frame([&] {
          drawAlpha(0, 0, text(1), fade);
          pollMusic(MUSIC_LAND);
          fade += PICTURE_STEP;
          if (fade > 254) {
            fade = 255;
            expedition.finaleStep = FINALE_SHEET;
            in = true;
          }
        }))
      return 0;
  }

  // The white sheet slides up over the second picture.
  fade = 0;
  // Keeps the last presented frame, so resetting the fade for the sheet does not show yet.
  if (!holdFrame(HOLD_MS)) return 0;
  for (int o = 0;;) {
    bool done = false;
    const bool open = frame(
        [&] {
          if (o != SCROLL_END) drawImage(0, 0, text(1), 1);
          drawAlpha(0, o, finaleWhiteImage, fade);
          pollMusic(MUSIC_LAND);
          o -= SCROLL_STEP;
          // The sheet is drawn at 0, -8, down to -472. The step that reaches the end leaves the
          // loop before presenting, which is why frame is told not to present by itself.
          if (o <= SCROLL_END) done = true;
          else fade = std::min(fade + 12, 255);
        },
        false);
    if (!open) return 0;
    if (done) break;
    presentFrame();
  }
  for (bool done = false; !done;) {
    if (!frame([&] {
          drawFinaleBackground();
          drawAlpha(0, SCROLL_END, finaleWhiteImage, fade);
          advanceFinaleBackground();
          if (fade - PICTURE_STEP < 0) done = true;
          else fade -= PICTURE_STEP;
        }))
      return 0;
  }

  // The loop above stops with 3 left, and showPicture fades in from whatever level it finds.
  fade = 0;
  for (int n = 2; n < 5; n++)
    if (!showPicture(n, n == 4 ? LAST_PICTURE_OUT_STEP : PICTURE_STEP)) return 0;

  fade = 0;
  expedition.finaleStep = FINALE_LAST_FADE;
  for (bool dark = false; !dark;) {
    if (!frame([&] {
          drawFinaleBackground();
          drawAlpha(0, 0, fadeImage, fade);
          advanceFinaleBackground();
          fade += 1;
          if (fade > 254) {
            fade = 255;
            expedition.finaleStep = FINALE_DONE;
            dark = true;
          }
        }))
      return 0;
  }

  // Only a finale that ran to its end gets here; after a closed window the phase and the floor
  // objects stay as they were. The fade level is left at 255.
  releaseFloorObjects();
  expedition.dungeonPhase = PHASE_SUMMARY;
  player.invulnerable = 0;
  player.hit = 0;
  return 1;
}

void drawFinaleBackground() {
  // The corner arguments start at -320, -240 and end at 0, 0, while the other two go from 960, 720
  // to 640, 480.
  drawImageStretched(zoomX - 320, zoomY - 240, 960 - zoomX, 720 - zoomY, finaleEventImage, 0);
}

void advanceFinaleBackground() {
  pollMusic(MUSIC_LAND);
  const int32_t f = expedition.frameCount;
  // 25 of every 105 frames move the zoom: 21 multiples of 5 and 5 multiples of 21, with one
  // shared.
  if (f % 5 == 0 || f % 21 == 0) {
    zoomY++;
    zoomX++;
    // The extra step keeps the axes at 4 to 3: when zoomY is 3, zoomX is 4, and they reach 240 and
    // 320 together.
    if (zoomY % 3 == 0) zoomX++;
  }
  zoomX = std::min(zoomX, 320);
  zoomY = std::min(zoomY, 240);
  // The count decides when the zoom moves, so this has to run once per frame. runFinale does not
  // reset it.
  expedition.frameCount++;
}

void resetFinale() {
  zoomX = 0;
  zoomY = 0;
}
