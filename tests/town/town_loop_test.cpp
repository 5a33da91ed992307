// The town and the land screen under the real main loop: the departure to the
// land screen saves, the land screen loads its set and plays its music, and
// leaving it brings the town and its music back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/app.h"
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "land/land_screen.h"
#include "platform/platform.h"
#include "save/save_data.h"
#include "save/save_game.h"
#include "support/fixtures.h"
#include "support/scripted_steps.h"
#include "front/new_game.h"
#include "town/town.h"

namespace fs = std::filesystem;

namespace {

using scripted::check;
using scripted::hold;
using scripted::nextInput;
using scripted::stepAt;
using scripted::steps;

constexpr int Z = 16, X = 32;

TEST(TownLoop, BuildingTheTownGoesToTheLandScreenAndBack) {
  fs::path root = fixtures::tempDir("townloop");
  // The game opens its resources and its save by relative path, so the working directory has to be
  // the temporary folder before anything is loaded.
  fs::current_path(root);
  fixtures::writeLandTables(root);
  fixtures::writeWav(root / "resource/result_01.mp3", 300); // the land intro
  fixtures::writeWav(root / "resource/result_02.mp3", 2000);
  fixtures::writeWav(root / "resource/town.mp3", 2000);
  for (const char* ui : {"choice", "ok", "cansel", "failure"})
    fixtures::writeWav(root / "resource" / (std::string(ui) + ".wav"), 100);

  startHeadlessKit();
  // Static because the kit is handed the address, which has to stay valid until the hooks are
  // taken away at the end.
  static ReplayHooks hooks{nextInput, nullptr, nullptr};
  setReplayHooks(&hooks);
  createSoundBank();
  loadTitleTownMusic();
  loadUiSounds();
  newMarks = NewMarks{};
  NewMarks& marks = newMarks;
  loadLandTables();
  resetToNewGame();
  // With every tutorial marked as shown, no tutorial window opens and swallows the scripted keys.
  for (int32_t& t : saveData.tutorialShown) t = 1;
  gameInitState = GAME_INIT_DUE;
  townScreen = TownScreen{};
  scene = SCENE_TOWN;
  fs::path save = root / "savedata/save.sav";

  // A check takes no read itself: nextInput runs it when the next read is asked for, after the
  // frames of the holds before it. The single empty reads between keys release them, so that two
  // downs are two presses and reach the third command.
  steps = {
      hold(20), // the wipe uncovers the town
      check([&] {
        EXPECT_EQ(townScreen.townState, TOWN_MENU);
        EXPECT_EQ(soundBank.musicPlaying[0], 1);
      }),
      hold(1, INPUT_DOWN), hold(1), hold(1, INPUT_DOWN), hold(1), hold(1, Z), hold(10), hold(1, Z),
      check([&] {
        EXPECT_TRUE(fs::exists(save)) << "saved on accepting the confirmation";
        EXPECT_EQ(landLoadPending, LAND_LOAD_REQUESTED);
        EXPECT_EQ(soundBank.musicPlaying[0], 0) << "the town music stops";
      }),
      hold(20),
      check([&] {
        EXPECT_EQ(scene, SCENE_RESULTS);
        EXPECT_EQ(landLoadPending, LAND_LOAD_DONE);
        EXPECT_EQ(soundBank.introPlaying[3], 1) << "the land music starts with its intro";
        // Removed so that the file found after the loop can only come from the second save.
        fs::remove(save);
      }),
      hold(40),
      check([&] { EXPECT_EQ(soundBank.musicPlaying[10], 1) << "then loops"; }),
      hold(1, X), hold(1), hold(1, Z), hold(2),
      check([&] {
        EXPECT_EQ(scene, SCENE_TOWN);
        EXPECT_EQ(landLoadPending, LAND_LOAD_NONE);
        EXPECT_EQ(soundBank.musicPlaying[10], 0);
        EXPECT_EQ(soundBank.introPlaying[3], 0);
        EXPECT_EQ(soundBank.musicPlaying[0], 1) << "the town music is back";
        // Only two reads after the confirmation the wipe is still running; the menu is back after
        // the next hold.
        EXPECT_EQ(townScreen.townState, TOWN_UNCOVER);
      }),
      hold(20), // the wipe uncovers the town again
      check([&] { EXPECT_EQ(townScreen.townState, TOWN_MENU); }),
  };
  stepAt = 0;
  // Returns once nextInput finds no step left and answers 0, which happens after the last check
  // has run, so stepAt then equals the number of steps.
  runMainLoop();
  EXPECT_EQ(stepAt, steps.size()) << "the whole script ran";
  EXPECT_EQ(fixtures::readFile(save).size(), 1580u) << "saved again on leaving the land screen";

  // Hooks and marks are global and would otherwise carry over into the next test of the program.
  setReplayHooks(nullptr);
  newMarks = NewMarks{};
}

} // namespace
