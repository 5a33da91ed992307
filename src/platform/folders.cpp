// Where the game's files live on this system: the player's data folder, the
// folder of the program, and the few folder and file operations the shell
// needs to choose between them.
#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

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

int copyFileAtomic(const char* from, const char* to, std::string* failedPath) {
  std::ifstream in(from, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    if (failedPath) *failedPath = from;
    if (!errno) errno = EIO;
    return -1;
  }
  // Only files the destination lacks are copied: there is nothing to keep.
  return writeFileAtomic(to, bytes.data(), bytes.size(), false, failedPath);
}
