/*
 * Builds the save, backup and key file paths from one folder name and hands them out as C strings,
 * which stay valid until setSaveFolder runs again.
 */
#include "save/save_folder.h"

#include <string>

namespace {

std::string folder = "savedata";
std::string save = "savedata/save.sav";
std::string backup = "savedata/save.sav.bak";
std::string keys = "savedata/KEY.sav";

} // namespace

void setSaveFolder(const char* f) {
  folder = f && *f ? f : ".";
  // A trailing slash (as the system's data folder comes) would double up.
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  save = folder + "/save.sav";
  // Built from save, which has to be set first.
  backup = save + ".bak";
  keys = folder + "/KEY.sav";
}

const char* saveFolder() { return folder.c_str(); }
const char* savePath() { return save.c_str(); }
const char* saveBackupPath() { return backup.c_str(); }
const char* keyFilePath() { return keys.c_str(); }
