// The atomic write under the browser's file system, run under node by
// scripts/web-test.sh: it has no hard links, so keeping the current save as
// the backup must fall back to a copy. Exit status 0 when the second write
// left the first one as the backup.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

namespace {

std::string readAll(const char* path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return f ? s.str() : std::string("<missing>");
}

} // namespace

int main() {
  ::mkdir("/backup-check", 0777);
  const char* path = "/backup-check/save.sav";
  std::string failed;
  if (writeFileAtomic(path, "first", 5, false, &failed) != 0 || writeFileAtomic(path, "second", 6, true, &failed) != 0) {
    std::printf("backup check: the write failed at %s\n", failed.c_str());
    return 1;
  }
  const std::string now = readAll(path), backup = readAll("/backup-check/save.sav.bak");
  std::printf("backup check: save.sav holds \"%s\", save.sav.bak holds \"%s\"\n", now.c_str(), backup.c_str());
  return now == "second" && backup == "first" ? 0 : 1;
}
