// loadScript: which file a script kind names, and what happens when it is
// missing.
#include <cstdio>

#include "platform/platform.h"
#include "script/conversation.h"
#include "script/script_file.h"

int32_t scriptBlock = 0;
int32_t talkCharacter = 0;
int32_t telopNumber = 0;
int32_t lithographNumber = 0;
uint8_t scriptLoaded = 0;

namespace {

constexpr const char* READ_ERROR = "ファイル読み込みエラー";
constexpr const char* READ_ERROR_CAPTION = "メッセージ";

// The conversation cannot go on without its text: tell the player and end.
[[noreturn]] void missingScript(const char* path) {
  std::fprintf(stderr, "%s\n", READ_ERROR);
  std::fprintf(stderr, "fennrow: cannot read the script file %s\n", path);
  showErrorBox(READ_ERROR_CAPTION, READ_ERROR);
  endProcess(1);
}

} // namespace

void loadScript(int kind) {
  char path[128];
  if (scriptPath(kind, path, sizeof path) != 0) {
    std::fprintf(stderr, "fennrow: unknown script kind %d\n", kind);
    releaseScript();
    return;
  }
  if (readScriptFile(path) != 0) missingScript(path);
}
