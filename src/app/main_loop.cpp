// The main loop: one scene per frame, and the loading steps between the
// front-end, dungeon and land resource sets.
#include "app/app.h"
#include "app/language.h"
#include "app/launch.h"
#include "dungeon/dungeon_loop.h"
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "land/land_images.h"
#include "land/land_screen.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/expedition_start.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/save_data.h"
#include "save/save_game.h"
#include "script/conversation.h"
#include "script/conversation_images.h"
#include "town/character_screen.h"
#include "town/character_screen_images.h"
#include "town/key_config.h"
#include "town/options_menu.h"
#include "town/party_screen.h"
#include "town/keymap_screen.h"
#include "town/settings_screen.h"
#include "town/town.h"
#include "town/tutorial_list.h"
#include "ui/actions.h"
#include "ui/menu_images.h"
#include "front/title.h"
#include "ui/quit_window.h"

// Each pass of the loop runs the one scene that `scene` names, and a scene hands over by assigning
// it, so the change takes effect on the next frame. Entering the dungeon frees every image and
// sound and loads the dungeon and land sets together; landStep runs the land screen and, once that
// screen changes `scene`, brings the front-end set back. dungeonLoaded keeps the dungeon load to
// one per visit: dungeonLoadStep sets it and landStep clears it.
int32_t dungeonLoaded = 0;

namespace {

constexpr int MAX_LEVEL = 99;

// Runs before the scene in every frame, so a level of 120 left by one frame is 99 when the next
// scene reads it.
void clampLevels() {
  for (CharacterRecord& c : saveData.characters)
    if (c.level > MAX_LEVEL) c.level = MAX_LEVEL;
}

void loadLandSounds() { loadLandMusic(); }

int keyConfigBackground = -1;

// Loads an image once and again only after a bulk free made its handle stale.
int cachedImage(int* handle, ImageId image) {
  // The size query serves as a test of the handle: nonzero means it names no image, so the picture
  // is loaded and the caller's handle replaced.
  if (getImageSize(*handle, nullptr, nullptr) != 0) *handle = loadAssetImage(image);
  return *handle;
}

void dungeonLoadStep() {
  dungeonLoaded = 1;
  showLoadingScreen();
  // The bulk frees must come before the loads, or they would take the new set with them.
  deleteAllSounds();
  deleteAllImages();
  loadCharacterImages(1);
  loadDungeonTiles();
  loadDungeonImages();
  startExpedition();
  loadLandImages();
  // Copied only after loadLandImages, which renews the handles in landImages.
  summaryHelpFrames = landImages.help;
  loadUiSounds();
  loadDungeonSounds(selectedDungeon);
  loadLandSounds();
}

// Plays the ending conversation and fades the town out; returns 0 when the
// window was closed during the fade.
int endingHandOver() {
  showLoadingScreen();
  loadTitleTownMusic();
  loadCharacterImages(0);
  loadCharacterScreenImages();
  bool ending = loadScript(SCRIPT_ENDING);
  pollMusic(MUSIC_ENDING);
  // Without the script the conversation is skipped, but the fade and the title still follow.
  if (ending) playBlock(0);
  int background = loadAssetImage(IMG_BACKGROUND);
  // Draws alpha 255 down to 1; after the draw at 1 the count reaches 0 and the loop breaks, so 254
  // frames are presented here.
  for (int alpha = 255; alpha > 0;) {
    clearScreen();
    if (pumpMessages() == -1) return 0;
    setBlendMode(BLEND_ALPHA, alpha);
    drawImage(0, 0, background, 0);
    setBlendMode(BLEND_NONE, 0);
    --alpha;
    if (alpha == 0) break;
    presentFrame();
  }
  stopMusic(MUSIC_ENDING);
  scene = SCENE_TITLE;
  titleScreen.endingCredits = 1;
  return 1;
}

// Returns 0 when the main loop must end at once.
int landStep() {
  // Loads once per request; without one the screen uses the set already in memory, such as the one
  // dungeonLoadStep loaded.
  if (landLoadPending == LAND_LOAD_REQUESTED) {
    landLoadPending = LAND_LOAD_DONE;
    showLoadingScreen();
    deleteAllSounds();
    deleteAllImages();
    loadLandImages();
    loadUiSounds();
    loadLandSounds();
    resetLandScreenStart();
  }
  if (dungeonLoaded == 1) dungeonLoaded = 0;
  pollMusic(MUSIC_LAND);
  runLandScreen();
  // The player is still on the land screen; everything below runs once, in the frame that leaves
  // it.
  if (scene == SCENE_RESULTS) return 1;
  // Leaving the land screen.
  if (soundBank.musicPlaying[MUSIC_LAND]) {
    // Flag and sound are reset together, and before deleteAllSounds makes the handle stale.
    soundBank.musicPlaying[MUSIC_LAND] = 0;
    stopSound(soundBank.musicHandles[MUSIC_LAND]);
  }
  if (soundBank.introPlaying[INTRO_LAND]) {
    soundBank.introPlaying[INTRO_LAND] = 0;
    stopSound(soundBank.introHandles[INTRO_LAND]);
  }
  deleteAllImages();
  deleteAllSounds();
  landLoadPending = LAND_LOAD_NONE;
  if (endingRequested == 1 && !endingHandOver()) return 0;
  showLoadingScreen();
  releaseDungeonTables();
  loadMenuImages();
  loadKeyConfigImages();
  resetCharacterScreen();
  // After an ending, endingHandOver has already loaded these and the title comes next, so no town
  // music starts.
  if (endingRequested == 0) {
    loadCharacterImages(0);
    loadCharacterScreenImages();
    loadTitleTownMusic();
    if (!soundBank.musicPlaying[MUSIC_TOWN]) {
      soundBank.musicPlaying[MUSIC_TOWN] = 1;
      playSound(soundBank.musicHandles[MUSIC_TOWN], PLAY_LOOP, 1);
    }
  }
  // Cleared last, since both tests above depend on it.
  endingRequested = 0;
  return 1;
}

} // namespace

// Returns 0 only when landStep does, on a window closed during the ending's fade; runMainLoop then
// returns at once.
int runSceneFrame() {
  switch (scene) {
  case SCENE_TITLE:
    runTitle();
    break;
  case SCENE_LOAD_GAME:
    loadSaveGame();
    refreshUnlocks();
    scene = SCENE_TOWN;
    break;
  case SCENE_TOWN:
    if (!soundBank.musicPlaying[MUSIC_TOWN]) {
      soundBank.musicPlaying[MUSIC_TOWN] = 1;
      playSound(soundBank.musicHandles[MUSIC_TOWN], PLAY_LOOP, 1);
    }
    runTown();
    break;
  case SCENE_CHARACTERS:
    runCharacterScreen();
    break;
  case SCENE_PARTY:
    runPartyScreen();
    break;
  case SCENE_DUNGEON:
    if (dungeonLoaded == 0) dungeonLoadStep();
    newMarks.inDungeon = 1;
    runDungeon();
    break;
  case SCENE_RESULTS:
    return landStep();
  case SCENE_OPTIONS:
    runOptionsMenu();
    break;
  case SCENE_KEY_CONFIG:
    drawImage(0, 0, cachedImage(&keyConfigBackground, IMG_BACKGROUND), 0);
    runKeyConfig();
    break;
  case SCENE_TUTORIAL_LIST:
    runTutorialList();
    break;
  case SCENE_SETTINGS:
    runSettingsScreen();
    break;
  case SCENE_KEYMAP:
    runKeymapScreen();
    break;
  default:
    scene = SCENE_QUIT;
    break;
  }
  return 1;
}

// Leaves the sounds alone, so music plays on; keyConfigBackground goes stale here and cachedImage
// reloads it at its next use.
void reloadFrontEndImages() {
  deleteAllImages();
  loadMenuImages();
  loadKeyConfigImages();
  loadCharacterImages(0);
  loadCharacterScreenImages();
}

void runMainLoop() {
  while (pumpMessages() == 0) {
    clearScreen();
    readFrameInput();
    clampLevels();
    if (!runSceneFrame()) return;
    if (escapeEnds() || scene == SCENE_QUIT) break;
    presentFrame();
    keepSettingsChanges();
    // Another language chosen in Settings: the next frame is drawn in it.
    switchRequestedLanguage();
  }
}
