// The loaded conversation script: its file form, the line scrambling and the
// block structure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/file_read.h"

// One row per line read: at most 179 bytes (newline included) plus the
// terminating zero, in a zero-filled row.
constexpr int SCRIPT_ROW_SIZE = 181;
constexpr int SCRIPT_READ_SIZE = 179;
// More lines than any talk needs; beyond it a file is cut off with a warning,
// so a damaged file cannot ask for gigabytes.
constexpr int SCRIPT_MAX_LINES = 65536;

struct ScriptBuffer {
  int32_t lineCount;
  char (*lines)[SCRIPT_ROW_SIZE];
};

extern ScriptBuffer scriptBuffer;

// Writes the file name of a script kind into out; -1 for an unknown kind.
int scriptPath(int kind, char* out, size_t size);
// Scrambles or unscrambles (the permutation is its own inverse) one line held
// as a zero-terminated string, in place: three-byte groups from the start,
// stopping at the first group holding a byte of 0 to 32.
void scrambleLine(char* line);
inline void unscrambleLine(char* line) { scrambleLine(line); }
// Reads one line piece the way the loader does: at most 179 bytes, ending
// after a newline; a carriage return before a newline is dropped. Returns the
// number of bytes stored (0 at the end of the file); buf gets a zero after them.
int readScriptPiece(void* file, char* buf);
// Reads a script file into scriptBuffer. 0 on success, -1 when the file
// cannot be read (missing, a folder, a pipe, ...: *error, when given, says
// which); the buffer is then left as it was.
int readScriptFile(const char* path, FileReadError* error = nullptr);
// Reads an open script file (which must allow rewinding) into scriptBuffer;
// name is only for messages.
void readScriptStream(void* file, const char* name);
// Releases the loaded script (lineCount 0).
void releaseScript();
// Line i of the loaded script, or "" outside it.
const char* scriptLine(int i);
// First line of block k: 0 for block 0, else the line after the k-th empty
// line counted from line 1 on; -1 when the script has no such block.
int blockStartLine(int block);
// A line whose first byte is the newline separates blocks.
inline bool isEmptyScriptLine(const char* line) { return line[0] == '\n'; }
