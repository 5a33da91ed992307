// Reading a conversation script: the file names, the line pieces, the
// unscrambling and the blocks.
#include "script/script_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "files/file_read.h"
#include "platform/platform.h"
#include "script/conversation.h"

// Loads a conversation script into one shared buffer of fixed-size rows and finds lines and blocks
// in it. readScriptStream goes over the file twice, first to count the pieces and then to fill the
// rows, unscrambling each piece as it is stored. scriptLine and blockStartLine look only at that
// buffer, so their answers change with the next load, and pointers into its rows end with
// releaseScript.
ScriptBuffer scriptBuffer = {0, nullptr};

int scriptPath(int kind, char* out, size_t size) {
  switch (kind) {
  case SCRIPT_CHARACTER:
    std::snprintf(out, size, "conv//Chara%02d.qpk", talkCharacter);
    return 0;
  case SCRIPT_TELOP:
    std::snprintf(out, size, "danjonConv//telop//telop%02d.qpk", telopNumber);
    return 0;
  case SCRIPT_LITHOGRAPH:
    std::snprintf(out, size, "danjonConv//Lithography//gra%02d.qpk", lithographNumber);
    return 0;
  case SCRIPT_ENDING:
    std::snprintf(out, size, "danjonConv//danjonEnd//danjonEnd.qpk");
    return 0;
  default:
    if (size > 0) out[0] = '\0';
    return -1;
  }
}

void scrambleLine(char* line) {
  // Without the cast, Shift-JIS bytes from 128 up would be negative where char is signed and would
  // end the scrambling early.
  auto plain = [](char c) { return static_cast<unsigned char>(c) > 32; };
  // The length check keeps the groups inside the string: a group that would
  // reach the terminating zero holds a byte of 0 and stops anyway.
  for (char* g = line; plain(g[0]) && plain(g[1]) && plain(g[2]); g += 3) std::swap(g[0], g[2]);
}

int readScriptPiece(void* file, char* buf) {
  std::FILE* f = static_cast<std::FILE*>(file);
  int n = 0;
  // A longer line goes on in the next call: 200 bytes and a newline come back as pieces of 179 and
  // 22.
  while (n < SCRIPT_READ_SIZE) {
    int c = std::getc(f);
    if (c == EOF) break;
    if (c == '\r') {
      int next = std::getc(f);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, f);
    }
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buf[n] = '\0';
  return n;
}

void releaseScript() {
  std::free(scriptBuffer.lines);
  scriptBuffer.lines = nullptr;
  scriptBuffer.lineCount = 0;
}

int readScriptFile(const char* path, FileReadError* error) {
  // The door opens only a regular file (a rewind needs one) and never waits
  // on a pipe; the line cap of readScriptStream bounds what is kept.
  std::FILE* f = openContentForReading(path, error);
  if (!f) return -1;
  readScriptStream(f, path);
  std::fclose(f);
  return 0;
}

void readScriptStream(void* file, const char* name) {
  std::FILE* f = static_cast<std::FILE*>(file);
  char piece[SCRIPT_READ_SIZE + 1];
  int count = 0;
  while (readScriptPiece(f, piece) > 0) {
    if (count == SCRIPT_MAX_LINES) {
      std::fprintf(stderr, "fennrow: %s has more than %d lines; the rest is ignored\n", name, SCRIPT_MAX_LINES);
      break;
    }
    ++count;
  }
  std::rewind(f);
  releaseScript();
  if (count > 0) {
    scriptBuffer.lines = static_cast<char(*)[SCRIPT_ROW_SIZE]>(allocateOrExit(count, SCRIPT_ROW_SIZE));
  }
  scriptBuffer.lineCount = count;
  // A file that shrank since it was counted leaves its last rows empty.
  for (int i = 0; i < count && readScriptPiece(f, piece) > 0; ++i) {
    unscrambleLine(piece);
    std::memcpy(scriptBuffer.lines[i], piece, std::strlen(piece) + 1);
  }
}

const char* scriptLine(int i) {
  if (i < 0 || i >= scriptBuffer.lineCount) return "";
  return scriptBuffer.lines[i];
}

int blockStartLine(int block) {
  if (block < 0) return -1;
  if (block == 0) return 0;
  int seen = 0;
  for (int i = 1; i < scriptBuffer.lineCount; ++i)
    if (isEmptyScriptLine(scriptBuffer.lines[i]) && ++seen == block) return i + 1;
  return -1;
}
