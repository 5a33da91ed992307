// The main loop loads the dungeon set on the first dungeon frame only, and
// again for the next expedition once the land screen has been left.
#include "app/app.h"
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "land/land_screen.h"
#include "dungeon/dungeon_assets.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "save/save_game.h"
#include "support/kit_fixture.h"
#include "support/scripted_steps.h"
#include "front/new_game.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>



namespace fs = std::filesystem;

namespace {

using scripted::check;
using scripted::hold;
using scripted::nextInput;
using scripted::stepAt;
using scripted::steps;

constexpr int Z = 16, X = 32;

class DungeonLoadStepTest : public KitTest {};

TEST_F(DungeonLoadStepTest, LoadsOncePerExpedition) {
  fs::path content;
  // The first root with a resource folder wins, so content-plain is preferred when both are built.
  for (const char* root : {"content-plain", "content"})
    if (content.empty() && fs::is_directory(fs::path(FENNROW_BINARY_DIR) / root / "resource"))
      content = fs::path(FENNROW_BINARY_DIR) / root;
  if (content.empty()) GTEST_SKIP() << "the default content is not built";
  // The links go into the working directory, where relative paths then reach the built content.
  // Creating one throws if the name already exists there.
  fs::create_directory_symlink(content / "resource", "resource");
  fs::create_directory_symlink(content / "map", "map");
  fs::create_directories("savedata");

  // Static because setReplayHooks is given its address, which must stay valid while the loop runs.
  static ReplayHooks replay{nextInput, nullptr, nullptr};
  setReplayHooks(&replay);
  createSoundBank();
  setDefaultKeyBindings();
  resetToNewGame();
  loadLandTables();
  for (int32_t& t : saveData.tutorialShown) t = 1;
  dungeonLoaded = 0;
  landLoadPending = LAND_LOAD_NONE;
  resetLandScreenStart();
  scene = SCENE_DUNGEON;
  // Lives outside the steps because later checks compare against the handle that the first one
  // stores.
  int32_t firstHandle = -1;

  steps = {
      hold(1),
      check([&] {
        EXPECT_EQ(dungeonLoaded, 1);
        ASSERT_NE(playerFrames, nullptr);
        firstHandle = playerFrames[0];
        EXPECT_EQ(getImageSize(firstHandle, nullptr, nullptr), 0);
        // Serves as the trace of a load: every entry was set to 1 above, and loading puts this one
        // back to 0. Setting it to 1 again lets the next check tell whether another load took
        // place.
        EXPECT_EQ(saveData.tutorialShown[10], 0);
        saveData.tutorialShown[10] = 1;
      }),
      hold(2),
      check([&] {
        EXPECT_EQ(saveData.tutorialShown[10], 1) << "the second dungeon frame loaded nothing";
        EXPECT_EQ(getImageSize(firstHandle, nullptr, nullptr), 0) << "the first frame's images are still there";
        scene = SCENE_RESULTS;
      }),
      hold(60), hold(1, X), hold(1), hold(1, Z), hold(1),
      check([&] {
        EXPECT_EQ(scene, SCENE_TOWN);
        EXPECT_EQ(dungeonLoaded, 0);
        EXPECT_EQ(playerFrames, nullptr) << "leaving the land screen releases the tables";
        scene = SCENE_DUNGEON;
      }),
      hold(1),
      check([&] {
        EXPECT_EQ(dungeonLoaded, 1);
        ASSERT_NE(playerFrames, nullptr);
        EXPECT_EQ(saveData.tutorialShown[10], 0) << "the next expedition loads again";
        EXPECT_EQ(getImageSize(playerFrames[0], nullptr, nullptr), 0);
        // A different handle shows that the images were loaded anew, not kept from the first
        // expedition.
        EXPECT_NE(playerFrames[0], firstHandle);
      }),
  };
  stepAt = 0;
  runMainLoop();
  // The expectations sit inside the steps, so a loop that ended early would skip them silently;
  // this catches that.
  EXPECT_EQ(stepAt, steps.size()) << "the whole script ran";
  releaseDungeonTables();
  freeLandTables();
}

} // namespace
