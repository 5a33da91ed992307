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

// The archive key the game is set up with: FENNROW_ARCHIVE_KEY when set,
// otherwise the key the default content is packed with.
const char* archiveKeySetting();
