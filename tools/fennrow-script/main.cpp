// fennrow-script: turns a plain conversation script into the scrambled form
// the game reads, checking it on the way, and back.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "script/script_file.h"
#include "platform/platform.h"
#include "script/script_writer.h"

namespace {

// Converts conversation scripts between plain text and the scrambled form. The arguments are
// sorted into two flags and exactly two file names, which go to one of two converters. Both do
// their script work on Shift-JIS bytes and convert only the plain side when UTF-8 is asked for.
// Each builds its result in memory before opening the output, so a failed conversion or check
// leaves an existing output file as it was.
void usage() {
  std::fprintf(stderr,
               "usage: fennrow-script [--utf8] PLAIN SCRIPT       scramble a plain script\n"
               "       fennrow-script --decode [--utf8] SCRIPT PLAIN   unscramble a script\n"
               "PLAIN is Shift-JIS text, or UTF-8 with --utf8.\n");
}

bool readAll(const char* path, std::string* out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  *out = s.str();
  return true;
}

bool writeAll(const char* path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  return static_cast<bool>(f);
}

int scramble(const char* in, const char* out, bool utf8) {
  std::string text;
  if (!readAll(in, &text)) {
    std::fprintf(stderr, "fennrow-script: cannot read %s\n", in);
    return 1;
  }
  if (utf8) {
    // Drops a UTF-8 byte order mark, a character that code page 932 cannot express. A text shorter
    // than three bytes simply compares unequal.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::string sjis;
    if (!convertText("CP932", "UTF-8", text, &sjis)) {
      std::fprintf(stderr, "fennrow-script: %s holds text that Shift-JIS cannot express\n", in);
      return 1;
    }
    text = sjis;
  }
  std::vector<ScriptIssue> issues;
  std::string result = scrambleScript(splitScriptLines(text), &issues);
  int errors = 0, warnings = 0;
  for (const ScriptIssue& i : issues) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", in, i.line, i.error ? "error" : "warning", i.message.c_str());
    // Picks the counter to raise. Every issue is printed before the count decides: one error stops
    // the write, while warnings alone do not.
    ++(i.error ? errors : warnings);
  }
  if (errors) {
    std::fprintf(stderr, "fennrow-script: %d error(s); %s not written\n", errors, out);
    return 1;
  }
  if (!writeAll(out, result)) {
    std::fprintf(stderr, "fennrow-script: cannot write %s\n", out);
    return 1;
  }
  if (warnings) std::fprintf(stderr, "fennrow-script: %d warning(s)\n", warnings);
  return 0;
}

int unscramble(const char* in, const char* out, bool utf8) {
  std::FILE* f = std::fopen(in, "rb");
  if (!f) {
    std::fprintf(stderr, "fennrow-script: cannot read %s\n", in);
    return 1;
  }
  std::string text;
  char piece[SCRIPT_READ_SIZE + 1];
  while (readScriptPiece(f, piece) > 0) {
    // Works in place on piece, which is then appended as a C string, up to its first zero byte.
    unscrambleLine(piece);
    text += piece;
  }
  std::fclose(f);
  // Converted only once all pieces are joined, so it does not matter if a piece ends inside a
  // double-byte character.
  if (utf8) {
    std::string u;
    if (!convertText("UTF-8", "CP932", text, &u)) {
      std::fprintf(stderr, "fennrow-script: %s is not valid Shift-JIS text\n", in);
      return 1;
    }
    text = u;
  }
  if (!writeAll(out, text)) {
    std::fprintf(stderr, "fennrow-script: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  bool decode = false, utf8 = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--decode") == 0)
      decode = true;
    else if (std::strcmp(argv[i], "--utf8") == 0)
      utf8 = true;
    else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      // Any other argument that starts with '-' ends here, except a lone "-", which counts as a
      // file name.
      usage();
      return 2;
    } else
      files.push_back(argv[i]);
  }
  // Flags may stand before, between or after the names, so the count is checked only after the
  // loop.
  if (files.size() != 2) {
    usage();
    return 2;
  }
  return decode ? unscramble(files[0], files[1], utf8) : scramble(files[0], files[1], utf8);
}
