// Drives the town's sub-screens frame by frame on the headless kit and tells
// which interface sounds a frame played.
#pragma once

#include "support/kit_fixture.h"

#include "support/fixtures.h"

#include <string>

#include "app/app.h"
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "save/key_bindings.h"
#include "save/save_game.h"
#include "town/key_config.h"
#include "front/new_game.h"
#include "town/options_menu.h"
#include "town/party_screen.h"
#include "town/tutorial_list.h"
#include "ui/menu_images.h"
#include "ui/widgets.h"

constexpr int D = 16; // decide with the default bindings
constexpr int X = 32; // cancel

class ScreenTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    for (const char* name : {"choice", "ok", "cansel", "failure"})
      fixtures::writeWav(std::string("resource/") + name + ".wav", 400);
    loadUiSounds();
    setDefaultKeyBindings();
    resetToNewGame();
    gameInitState = GAME_INIT_DONE;
    // The cursor's key-repeat state is shared by every menu: start released.
    int32_t dummy = 1;
    inputBits = 0;
    moveMenuCursor(&dummy, 2);
  }
  void TearDown() override {
    deleteAllSounds();
    KitTest::TearDown();
  }

  // One frame of the current scene, as the main loop runs it.
  void frame(int bits) {
    for (int32_t s : {seCursor, seDecide, seCancel, seFailure}) stopSound(s);
    inputBits = bits;
    clearScreen();
    runSceneFrame();
  }
  void frames(int bits, int n) {
    for (int i = 0; i < n; ++i) frame(bits);
  }
  // Runs frames until the given condition holds; how many it took, or -1
  // after limit frames.
  template <typename F> int framesUntil(int bits, F done, int limit = 100) {
    for (int n = 1; n <= limit; ++n) {
      frame(bits);
      if (done()) return n;
    }
    return -1;
  }

  // The interface sounds the last frame played, e.g. "decide" or "".
  static std::string played() {
    std::string out;
    const std::pair<int32_t, const char*> sounds[] = {
        {seCursor, "cursor"}, {seDecide, "decide"}, {seCancel, "cancel"}, {seFailure, "failure"}};
    for (const auto& [handle, name] : sounds) {
      if (isSoundPlaying(handle) != 1) continue;
      if (!out.empty()) out += "+";
      out += name;
    }
    return out;
  }
};
