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
  FILE_READ_DAMAGED,     // a pack archive's entry that does not decode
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

// Content names, as the game writes them ("map//map0-3.csv",
// "conv//Chara01.qpk"): read from the topmost pack that is on and holds the
// name, else from the content root (files/content_stack.h). With no pack on
// these read exactly as the functions above do.
bool readContentFile(const char* name, size_t cap, std::vector<uint8_t>& out, FileReadError* error);
bool readContentText(const char* name, size_t cap, std::string& out, FileReadError* error);
// A stream over the content file (an archive pack's entry is read whole into
// a temporary stream first); nullptr with *error set otherwise.
std::FILE* openContentForReading(const char* name, FileReadError* error);
// Where the name is read from, for a message: the name itself, or the
// pack's file ("packs/challenge-floor/map/map0-3.csv",
// "packs/ja.qpk:conv/Chara01.qpk").
std::string contentFileShownAs(const char* name);
// Whether the pack with this id is on.
bool contentPackOn(const char* id);
