// Where the game's files live on this system: the player's data folder, the
// folder of the program, and the few folder and file operations the shell
// needs to choose between them.
#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/file_read.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Takes an SDL-allocated path, "" for none.
std::string takeSdlPath(char* p) {
  if (!p) return "";
  std::string s = p;
  SDL_free(p);
  return s;
}

} // namespace

std::string userDataFolder() { return takeSdlPath(SDL_GetPrefPath("", "fennrow")); }

std::string programFolder() { return takeSdlPath(SDL_GetBasePath()); }

int isDirectory(const char* path) {
  std::error_code ec;
  return fs::is_directory(path, ec) ? 1 : 0;
}

int fileExists(const char* path) {
  std::error_code ec;
  return fs::exists(path, ec) ? 1 : 0;
}

int makeDirectories(const char* path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (isDirectory(path)) return 0;
  errno = ec ? ec.value() : ENOTDIR;
  return -1;
}

int changeDirectory(const char* path) { return ::chdir(path) == 0 ? 0 : -1; }

std::string currentDirectory() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string canonicalPath(const char* path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? std::string() : p.string();
}

int copyFileAtomic(const char* from, const char* to, std::string* failedPath, std::string* why) {
  // The files copied are a save and a key file: anything much larger is not one.
  constexpr size_t COPY_CAP = 1 << 20;
  std::vector<uint8_t> bytes;
  FileReadError e;
  if (!readWholeFile(from, COPY_CAP, bytes, &e)) {
    if (failedPath) *failedPath = from;
    if (why) *why = describeFileReadError(e);
    errno = e.error ? e.error : EIO;
    return -1;
  }
  // Only files the destination lacks are copied: there is nothing to keep.
  int r = writeFileAtomic(to, bytes.data(), bytes.size(), false, failedPath);
  if (r != 0 && why) *why = std::strerror(errno);
  return r;
}

std::string userDataFolderProblem() {
  // SDL names the folder from XDG_DATA_HOME, else HOME; say which of them
  // stands in the way.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base = xdg && *xdg ? std::string(xdg) : home && *home ? std::string(home) + "/.local/share" : "";
  if (base.empty()) return "neither XDG_DATA_HOME nor HOME is set";
  const std::string named = xdg && *xdg ? "XDG_DATA_HOME (" + base + ")" : base;
  struct stat st;
  if (::stat(base.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return named + " is a file, not a folder";
  const std::string folder = base + "/fennrow";
  if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return folder + " is a file, not a folder";
  if (makeDirectories(folder.c_str()) != 0) return folder + " cannot be made: " + std::strerror(errno);
  return "the system gave no reason";
}
