// fennrow-script: turns a plain conversation script into the scrambled form
// the game reads, checking it on the way, and back.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "script/page_text.h"
#include "script/script_file.h"

namespace {

constexpr int LONGEST_LINE = SCRIPT_READ_SIZE - 1; // bytes before the newline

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

// Converts between encodings; false at the first byte that does not convert.
bool convert(const char* to, const char* from, const std::string& in, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->assign(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out->data();
  size_t dstLeft = out->size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  out->resize(out->size() - dstLeft);
  return true;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool digitsAt(const std::string& s, size_t at, size_t n) {
  if (s.size() < at + n) return false;
  for (size_t i = at; i < at + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Problems the game would not refuse but that show wrongly; errors are the
// lines it would split.
int checkLine(const char* path, int number, const std::string& line, bool inBlock, int* errors) {
  int warnings = 0;
  auto say = [&](const char* kind, const std::string& what) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", path, number, kind, what.c_str());
  };
  if (static_cast<int>(line.size()) > LONGEST_LINE) {
    say("error", "line has " + std::to_string(line.size()) + " bytes; the game reads at most " +
                     std::to_string(LONGEST_LINE) + " and would split it");
    ++*errors;
    return 0;
  }
  if (line.empty() || !inBlock) return 0;
  char mark = line[0];
  if (mark == '&' || mark == '!' || mark == '#') {
    if (line.compare(1, 3, "del") == 0) return 0;
    if (!digitsAt(line, 1, 2) || line.size() < 5 || !digitsAt(line, 4, 1)) {
      say("warning", "portrait command should read like \"" + std::string(1, mark) + "05 03\"");
      return 1;
    }
    int c = std::stoi(line.substr(1, 2)), e = std::atoi(line.c_str() + 4);
    if (c > 12 || e < 1 || e > 25) {
      say("warning", "portrait " + std::to_string(c) + ", expression " + std::to_string(e) +
                         " does not exist (characters 00-12, expressions 1-25)");
      ++warnings;
    }
    return warnings;
  }
  if (mark == '$') return 0;
  PageRows page;
  PageTyping t;
  clearPage(&page, &t);
  std::string text = line + "\n";
  while (typeNextByte(&page, &t, text.c_str()) != PAGE_DONE) {
  }
  if (text[t.pos] != '\n') {
    say("warning", "text beyond the third row is not shown");
    ++warnings;
  }
  return warnings;
}

int scramble(const char* in, const char* out, bool utf8) {
  std::string text;
  if (!readAll(in, &text)) {
    std::fprintf(stderr, "fennrow-script: cannot read %s\n", in);
    return 1;
  }
  if (utf8) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::string sjis;
    if (!convert("CP932", "UTF-8", text, &sjis)) {
      std::fprintf(stderr, "fennrow-script: %s holds text that Shift-JIS cannot express\n", in);
      return 1;
    }
    text = sjis;
  }
  std::vector<std::string> lines = splitLines(text);
  int errors = 0, warnings = 0;
  std::string result;
  for (size_t i = 0; i < lines.size(); ++i) {
    bool inBlock = !(lines[i].empty() && i > 0);
    warnings += checkLine(in, static_cast<int>(i + 1), lines[i], inBlock, &errors);
    char piece[SCRIPT_ROW_SIZE] = {};
    std::string l = lines[i].substr(0, LONGEST_LINE) + "\n";
    std::memcpy(piece, l.data(), l.size());
    scrambleLine(piece);
    result += piece;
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
    unscrambleLine(piece);
    text += piece;
  }
  std::fclose(f);
  if (utf8) {
    std::string u;
    if (!convert("UTF-8", "CP932", text, &u)) {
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
      usage();
      return 2;
    } else
      files.push_back(argv[i]);
  }
  if (files.size() != 2) {
    usage();
    return 2;
  }
  return decode ? unscramble(files[0], files[1], utf8) : scramble(files[0], files[1], utf8);
}
