/*
 * Works out what quitting would lose and puts the quit question to the player. The loss depends on
 * the scene: nothing on the title, the dungeon's own account during an expedition, otherwise a
 * comparison of the game in memory with the save on disk. The answer either ends the process or
 * returns to the loop that was reading input.
 */
#include "ui/quit_window.h"

#include <cstring>
#include <vector>

#include "common/game_state.h"
#include "common/translation.h"
#include "files/file_read.h"
#include "platform/platform.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "save/save_folder.h"
#include "save/save_game.h"
#include "ui/message_window.h"

QuitWindow quitWindow;

namespace {

// Whether the record in memory is the save on disk. Loading puts the
// leader's fixed skills in, so those are taken from memory on both sides.
bool sameAsSaveOnDisk(bool* saveThere, int32_t* moneyOnDisk) {
  std::vector<uint8_t> bytes;
  FileReadError e;
  SaveData disk;
  std::string why;
  *saveThere = readWholeFile(savePath(), SAVE_FILE_SIZE + 1, bytes, &e) &&
               decodeSave(bytes.data(), bytes.size(), disk, why);
  // An unreadable or undecodable save counts as none, and moneyOnDisk is left as the caller set
  // it.
  if (!*saveThere) return false;
  *moneyOnDisk = disk.money;
  std::memcpy(disk.characters[0].skills, saveData.characters[0].skills, sizeof disk.characters[0].skills);
  disk.characters[0].joined = saveData.characters[0].joined;
  // Both sides are compared as encoded bytes, so padding inside SaveData cannot make equal games
  // look different.
  uint8_t a[SAVE_FILE_SIZE], b[SAVE_FILE_SIZE];
  encodeSave(disk, a);
  encodeSave(saveData, b);
  return std::memcmp(a, b, sizeof a) == 0;
}

} // namespace

int escapeEnds() { return !quitWindow.asks && isKeyDown(KEY_ESCAPE) == 1 ? 1 : 0; }

static Telling quitLoss() {
  if (scene == SCENE_TITLE) return {};
  if (scene == SCENE_DUNGEON && quitWindow.dungeonLoss) return quitWindow.dungeonLoss();
  bool there = false;
  int32_t money = 0;
  if (sameAsSaveOnDisk(&there, &money)) return tell(N_("Nothing is lost: the game is saved."));
  if (!there) return tell(N_("This game has not been saved yet: all of it is lost."));
  if (money != saveData.money)
    return tell(N_("What you did since the last save is lost (%s coins then, %s now)."),
                {std::to_string(money), std::to_string(saveData.money)});
  return tell(N_("What you did since the last save is lost."));
}

std::string quitLossLine() { return quitLoss().english; }

void askToQuit() {
  // The question's own loop reads input too, and an Escape there would call this again; the flag
  // keeps a second question from opening inside the first.
  if (quitWindow.open) return;
  quitWindow.open = 1;
  Telling text = tell(N_("Quit Fennrow?"));
  const Telling loss = quitLoss();
  if (!loss.english.empty()) {
    text.english += "\n" + loss.english;
    text.shown += "\n" + loss.shown;
  }
  const bool yes = askQuitQuestion(text);
  quitWindow.open = 0;
  if (yes) endProcess(0);
}
