// Resource archives: every file the kit loads goes through here, so that a
// resource directory can be served from one packed archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the resource file at path (as the game names it: mixed separators,
// relative to the working directory) from an archive where one applies,
// otherwise from the plain file. Returns false with a one-line reason in err.
bool readResourceFile(const char* path, std::vector<uint8_t>& out, std::string& err);

// The extension and key archives are looked for with (the kit declares
// these to the game as well).
void setArchiveExtension(const char* ext);
void setArchiveKey(const char* key);

// The archive key the game and the packer use: FENNROW_ARCHIVE_KEY when set,
// otherwise the built-in key.
const char* archiveKeySetting();

// Resource files opened one at a time. Compressed archive entries are decoded
// whole at open; plain entries and plain files are read as they are asked
// for. At most MAX_OPEN_RESOURCES are open at once.
constexpr int MAX_OPEN_RESOURCES = 512;
constexpr int MAX_OPEN_ARCHIVES = 512;
int openResource(const char* path, std::string& err); // handle, or -1 with err
int64_t resourceSize(int handle);                        // -1 for a bad handle
// Reads up to n bytes; returns the count (0 at the end) or -1 on failure.
int64_t readResource(int handle, void* buf, size_t n);
void closeResource(int handle);

// The path mapping: the absolute path with "." and ".." resolved, empty
// components dropped and "/" as the one separator.
std::string normaliseResourcePath(const char* path);
// Checks the archive standing in for directory dir (as the game names it),
// when there is one: that it is a regular file that opens, its table, and
// that every entry's data lies inside the file. False with a one-line reason
// naming the archive when it cannot be read and no plain folder serves
// instead (something at the archive's name that is no file counts as an
// archive that cannot be read).
bool checkArchiveFor(const char* dir, std::string& err);
// Whether a regular file stands at dir's archive name, so that it, and not
// the plain folder, serves the files under dir.
bool archiveServes(const char* dir);
// Closes every archive not in use and forgets the remembered prefix.
void closeUnusedArchives();
// How many archives are open (in use or kept for reuse).
int openArchiveCount();
