// pack.ini: what a content pack says about itself. One "key=value" a line,
// '#' or ';' starts a comment line; a byte order mark and carriage returns
// are let through. Keys: id, name, version, author, description and game
// (the oldest game version the pack works with, "1.0" or "1.0.0").
#pragma once

#include <string>
#include <vector>

struct PackInfo {
  std::string id;          // 1-32 of a-z, 0-9, '-', '_': how --pack and settings.ini name it
  std::string name;        // shown in the Packs list, at most 64 bytes
  std::string version;     // the pack's own, at most 32 bytes
  std::string author;      // may be empty, at most 64 bytes
  std::string description; // may be empty, at most 1000 bytes
  std::string game;        // the game version it needs
};

// Parses the text; false with every reason in problems ("line 3: ...", or a
// line without a number for what is missing). out is filled only on success.
bool parsePackIni(const std::string& text, PackInfo& out, std::vector<std::string>& problems);

// Reads the file (64 KiB at most) and parses it; a file that cannot be read
// gives one problem saying why.
bool readPackIni(const char* path, PackInfo& out, std::vector<std::string>& problems);

// Whether a game of version `game` ("1.0.0") plays a pack that needs
// `needed`: the same major version, not older. why says what does not fit.
bool packFitsGame(const std::string& needed, const std::string& game, std::string& why);
