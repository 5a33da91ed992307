// Start-up and shutdown of the game.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/launch.h"
#include "app/settings.h"
#include "app/packs.h"
#include "archive/archive.h"
#include "archive/pack_archive.h"
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "land/land_screen.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/key_bindings.h"
#include "save/save_folder.h"
#include "save/save_game.h"
#include "script/conversation_images.h"
#include "town/character_screen.h"
#include "town/character_screen_images.h"
#include "town/key_config.h"
#include "front/new_game.h"
#include "ui/player_settings.h"
#include "ui/quit_window.h"
#include "ui/menu_images.h"
#include "ui/message_window.h"
#include "front/prologue.h"

namespace {

// Every save would fail without the folder: make it, and say at once when
// it cannot be made rather than at the first save.
void ensureSaveFolder() {
  if (ensureDirectory(saveFolder()) == 0 && isDirectory(saveFolder())) return;
  const std::string why = isDirectory(saveFolder()) ? std::strerror(errno)
                          : fileExists(saveFolder())  ? "a file stands at that name"
                                                      : std::strerror(errno);
  startupNotices.push_back("The save folder " + std::string(saveFolder()) + " cannot be made (" + why +
                           "): the game cannot be saved.");
}

// What went wrong before the window opened, each in a window of its own.
void showStartupNotices() {
  for (const std::string& text : startupNotices) showMessageWindow(text.c_str());
  startupNotices.clear();
}

// The first pictures of the front-end set, read and decoded as the title
// will: an archive whose table looks whole can still point at other bytes
// (a damaged data start), and then nothing would show.
bool firstPicturesDecode(std::string& why) {
  for (ImageId id : {IMG_HELP_STRIP, IMG_TITLE_LOGO, IMG_TITLE_MENU, IMG_BACKGROUND}) {
    const char* path = imagePath(id);
    std::vector<uint8_t> bytes;
    if (!readResourceFile(path, bytes, why)) return false;
    int image = loadImage(path);
    bool decodes = image >= 0 && imageDecodes(image);
    deleteImage(image);
    if (!decodes) {
      why = std::string(path) + " is not a picture the game can decode";
      return false;
    }
  }
  return true;
}

// Without its pictures and sounds the game would run on in a black window;
// better to say which file is at fault and stop.
void stopOnUnreadableContent() {
  std::string why;
  bool readable = checkArchiveFor("resource", why);
  if (readable && archiveServes("resource")) readable = firstPicturesDecode(why);
  if (!readable) stopWithMessage(("The game's pictures and sounds cannot be read: " + why).c_str());
}

void loadKeyBindingsOrTell() {
  std::string why;
  if (!loadKeyBindings(&why)) showMessageWindow((why + ". The default keys are used.").c_str());
}

} // namespace

// -1 until showLoadingScreen stores an image handle here.
int32_t loadingImage = -1;

int fennrowMain() {
  setWindowed(runSettings.fullscreen ? 0 : 1);
  setWindowScale(runSettings.scale);
  setWindowResizable(1, 1);
  setLogEnabled(0);
  setWindowTitle("Fennrow");
  if (!isHeadless()) setWindowIconFile(programIconPath().c_str());
  if (initKit() < 0) return -1;
  // The player's Escape asks before anything is lost.
  quitWindow.asks = 1;
  choicesFromSettings();
  applyPlayerSettings();
  setDrawTarget(DRAW_BACK_BUFFER);
  ensureSaveFolder();
  readSaveStatus();
  setArchiveExtension("qpk");
  setArchiveKey(archiveKeySetting());
  // The packs go on before anything is loaded, so that nothing is read
  // from under them.
  installPackArchiveReader();
  findPacks();
  turnOnPacks();
  if (defaultFont == 0) defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  showStartupNotices();
  stopOnUnreadableContent();
  createSoundBank();
  loadTitleTownMusic();
  life = lifeMax = 3;
  newMarks = NewMarks{};
  loadMenuImages();
  resetToNewGame();
  loadLandTables();
  setDefaultKeyBindings();
  loadKeyConfigImages();
  resetCharacterScreen();
  loadCharacterImages(0);
  loadCharacterScreenImages();
  loadKeyBindingsOrTell();
  runPrologue();
  runMainLoop();
  freeLandTables();
  shutdownKit();
  return 0;
}

void showLoadingScreen() {
  clearScreen();
  // The handle stays in loadingImage after the screen has been shown; it is not released here.
  loadingImage = loadAssetImage(IMG_LOADING);
  drawImage(0, 0, loadingImage, 0);
  presentFrame();
}
