// The content check: every image and sound the game loads is present, large
// enough for the strips cut from it, and decodes; the land tables parse; the
// conversation scripts are all there and read back as written.
#pragma once

#include <string>
#include <vector>

// Appends one line per problem; returns the number of problems found.
int checkContent(const std::string& root, std::vector<std::string>& problems);
