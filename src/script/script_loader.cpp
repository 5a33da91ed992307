// loadScript: which file a script kind names, and what happens when it is
// missing.
#include <cstdio>
#include <string>

#include "files/file_read.h"

#include "platform/platform.h"
#include "script/conversation.h"
#include "script/script_file.h"
#include "ui/message_window.h"

int32_t scriptBlock = 0;
int32_t talkCharacter = 0;
int32_t telopNumber = 0;
int32_t lithographNumber = 0;
uint8_t scriptLoaded = 0;

namespace {

constexpr const char* READ_ERROR = "ファイル読み込みエラー";

// Without its file the conversation cannot be played, but the game can go on:
// an inscription must not cost the expedition. The player is told which file
// and why; the old message stays on stderr.
void tellMissingScript(const char* path, const FileReadError& error) {
  std::fprintf(stderr, "%s\n", READ_ERROR);
  showMessageWindow(tell(N_("%s: the conversation %s cannot be read (it %s) and is skipped."),
                         {READ_ERROR, path, describeFileReadError(error)}));
}

} // namespace

bool loadScript(int kind) {
  char path[128];
  if (scriptPath(kind, path, sizeof path) != 0) {
    std::fprintf(stderr, "fennrow: unknown script kind %d\n", kind);
    releaseScript();
    return false;
  }
  FileReadError error;
  if (readScriptFile(path, &error) == 0) return true;
  // Nothing of the script before may play in its place.
  releaseScript();
  tellMissingScript(path, error);
  return false;
}
