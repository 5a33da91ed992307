// Writing conversation scripts: the plain text an author writes becomes the
// scrambled file the loader reads. The script tool and the content generator
// both write through here, so what they write is what the game reads.
#pragma once

#include <string>
#include <vector>

// The longest line the loader reads whole, newline not counted.
constexpr int SCRIPT_LONGEST_LINE = 178;

// One thing wrong with a plain script line. Errors are lines the loader would
// split; warnings are lines the game reads but shows wrongly.
struct ScriptIssue {
  int line; // 1-based
  bool error;
  std::string message;
};

// Lines of a plain text; a carriage return before a newline is dropped and a
// final newline does not start another line.
std::vector<std::string> splitScriptLines(const std::string& text);
// Checks one Shift-JIS line; inBlock is false for a block separator.
void checkScriptLine(int number, const std::string& line, bool inBlock, std::vector<ScriptIssue>* issues);
// Checks the lines of a Shift-JIS plain script and returns the scrambled file
// (every line ends with a newline). Issues are appended; with an error the
// result must not be written.
std::string scrambleScript(const std::vector<std::string>& lines, std::vector<ScriptIssue>* issues);
