// What the floor tools' tests share: where the built content and its Tiled
// project are, running a program with its output kept, and reading a file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace maptest {

namespace fs = std::filesystem;

inline const fs::path BUILD = FENNROW_BINARY_DIR;
inline const fs::path CONTENT = BUILD / "content";
inline const fs::path PROJECT = BUILD / "tiled";
inline const fs::path MAP_TOOL = BUILD / "fennrow-map";

inline std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::string floorName(int d, int f) { return std::to_string(d) + "-" + std::to_string(f); }

inline std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs a shell command line; Qt programs run without a display.
inline ToolRun run(const std::string& command, const fs::path& scratch) {
  const fs::path out = scratch / "run.out", err = scratch / "run.err";
  std::string line = "QT_QPA_PLATFORM=offscreen " + command + " > " + quote(out.string()) + " 2> " + quote(err.string());
  int rc = std::system(line.c_str());
  ToolRun r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

inline fs::path scratchDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("fennrow-map-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

} // namespace maptest
