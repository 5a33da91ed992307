// Start-up and shutdown of the game.
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "app/app.h"
#include "app/globals.h"
#include "app/scenes.h"
#include "audio/sound_bank.h"
#include "platform/archive.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/key_bindings.h"
#include "save/save_game.h"

namespace {

// Every save would fail silently without the folder, so make it.
void ensureSaveFolder() {
  struct stat st;
  if (stat("savedata", &st) != 0 && mkdir("savedata", 0755) != 0)
    std::fprintf(stderr, "fennrow: cannot create savedata/: the game cannot be saved\n");
}

} // namespace

int fennrowMain() {
  setWindowed(1);
  setWindowResizable(1, 1);
  setLogEnabled(0);
  setWindowTitle("Fennrow");
  if (initKit() < 0) return -1;
  setDrawTarget(DRAW_BACK_BUFFER);
  ensureSaveFolder();
  readSaveStatus();
  setArchiveExtension("qpk");
  setArchiveKey(archiveKeySetting());
  createSoundBank();
  loadTitleTownMusic();
  life = lifeMax = 3;
  newMarks = static_cast<NewMarks*>(std::calloc(1, sizeof(NewMarks)));
  if (!newMarks) {
    std::printf("メモリが確保できません\n");
    endProcess(1);
  }
  loadMenuImages();
  resetProgress();
  loadLandTables();
  setDefaultKeyBindings();
  loadAssetStrip("resource//t_opt_key_num_01.png", keyNumImages);
  keyConfigImage = loadImage("resource//t_tow_key.png");
  resetCharacterScreen();
  loadCharacterImages(0);
  if (defaultFont == 0) defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  loadKeyBindings();
  runPrologue();
  runMainLoop();
  freeLandTables();
  std::free(newMarks);
  newMarks = nullptr;
  shutdownKit();
  return 0;
}

void showLoadingScreen() {
  clearScreen();
  loadingImage = loadImage("resource//load.png");
  drawImage(0, 0, loadingImage, 0);
  presentFrame();
}

void waitMillis(int ms) {
  int start = nowMillis();
  // Sleeping a millisecond at a time keeps the wait exact on virtual time.
  while (nowMillis() - start < ms) sleepMillis(1);
}
