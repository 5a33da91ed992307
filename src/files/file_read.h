// The one door for a file the game reads: it opens only a regular file (a
// link to one counts), never blocks on a pipe or a device, caps the size and
// hands every failure back as a value that says what is true.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum FileReadFailure {
  FILE_READ_OK,
  FILE_READ_MISSING,     // nothing there (a dangling link counts)
  FILE_READ_UNREADABLE,  // there, but the system refused it (permission, a file on its path, ...)
  FILE_READ_NOT_A_FILE,  // a folder, a pipe, a device or a socket
  FILE_READ_TOO_LARGE,   // more bytes than the reader takes
  FILE_READ_IO_ERROR,    // opened, but a read failed
};

struct FileReadError {
  FileReadFailure failure = FILE_READ_OK;
  int error = 0;     // errno of the failed step, where there was one
  size_t cap = 0;    // the limit, for FILE_READ_TOO_LARGE
};

// One line for the player, without the file's name: "does not exist",
// "cannot be read: permission denied", "is a folder, not a file",
// "is larger than 1 MiB", ...
std::string describeFileReadError(const FileReadError& e);

// Opens path for reading ("rb") when it is a regular file; nullptr with *error
// set otherwise (error may be null). The caller closes it.
std::FILE* openFileForReading(const char* path, FileReadError* error);

// Reads the whole regular file at path, at most cap bytes: out holds the
// bytes on success; on failure out is empty and *error says why.
bool readWholeFile(const char* path, size_t cap, std::vector<uint8_t>& out, FileReadError* error);
bool readWholeText(const char* path, size_t cap, std::string& out, FileReadError* error);
