// Runs a program as a player would: from a working directory of its own,
// with HOME and XDG_DATA_HOME where the test says, its output kept.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/story_runner.h"

namespace launch {

namespace fs = std::filesystem;

struct Run {
  int status = -1;
  std::string out, err;
};

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// env: "NAME=value" entries; HOME and XDG_DATA_HOME are unset unless given.
inline Run run(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
               const std::vector<std::string>& env) {
  const fs::path out = cwd.parent_path() / (cwd.filename().string() + ".stdout");
  const fs::path err = cwd.parent_path() / (cwd.filename().string() + ".stderr");
  std::string cmd = "cd " + quoted(cwd.string()) + " && env -u HOME -u XDG_DATA_HOME";
  for (const std::string& e : env) cmd += " " + quoted(e);
  cmd += " " + quoted(program.string());
  for (const std::string& a : args) cmd += " " + quoted(a);
  cmd += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
  Run r;
  int rc = std::system(cmd.c_str());
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1000;
  r.out = fixtures::readFile(out);
  r.err = fixtures::readFile(err);
  return r;
}

// The last line of a program's output, without its line end.
inline std::string lastLine(const std::string& out) {
  std::string s = out;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  size_t nl = s.rfind('\n');
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

inline int lineCount(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// Every file under dir with its size and time, for "nothing changed here".
inline std::string treeListing(const fs::path& dir) {
  std::vector<std::string> rows;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
    std::string row = fs::relative(e.path(), dir).string();
    if (e.is_regular_file())
      row += " " + std::to_string(e.file_size()) + " " +
             std::to_string(e.last_write_time().time_since_epoch().count());
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  std::string s;
  for (const std::string& r : rows) s += r + "\n";
  return s;
}

// Prologue ended by a key, the title's zoom, new game confirmed, the wipes,
// the first town visit's tutorials, then the dungeon list, the first
// dungeon and its confirmation: the game saves on departure.
inline const std::string NEW_GAME_TO_FIRST_SAVE = story::NEW_GAME_TO_TOWN + story::toDungeon();

} // namespace launch
