// The content stack: the packs that are on, over the content root (the
// working folder). Every content name the game reads ("resource//load.png",
// "map//map0-3.csv", "conv//Chara01.qpk", "danjonConv//...") is resolved by
// resolveContentName alone: the topmost pack that holds the name serves it,
// else the content root does. The resource reader (archive/) and the game's
// loaders (through readContentFile and its kin in files/file_read.h) both
// stand on it. The shell builds the stack once at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "files/pack_ini.h"

enum ContentPackKind {
  PACK_FOLDER,  // packs/<id>/: plain files below the folder
  PACK_ARCHIVE, // packs/<id>.qpk: one archive whose entries are content names
};

struct ContentPack {
  PackInfo info;
  ContentPackKind kind = PACK_FOLDER;
  std::string path; // the pack's folder or its archive file
  // The content names it holds: the key form (contentNameKey) -> the name as
  // the pack spells it, below its folder or inside its archive.
  std::map<std::string, std::string> files;
};

// Where one content name is read from.
struct ContentSource {
  int pack = -1;     // its index in contentStack(), -1 for the content root
  std::string path;  // the file to open: the name as asked (content root), the
                     // pack's file (folder pack) or the pack's archive
  std::string entry; // the entry inside the pack's archive; "" otherwise
};

// The form names are compared in: '/' and '\\' alike, empty and "." parts
// dropped, ASCII letters in lower case (as the archive compares them). False
// for a name the stack does not take: empty, absolute, or climbing out ("..").
bool contentNameKey(const char* name, std::string& key);

// The one resolver. A name that no pack holds, or that contentNameKey does
// not take (a tool's absolute path), is served as given.
ContentSource resolveContentName(const char* name);

// The packs that are on, bottom first: a later pack's file wins over an
// earlier one's, and every pack's over the content root. Empty by default,
// so with no pack on every name reads exactly as it always has.
void setContentStack(std::vector<ContentPack> packs);
const std::vector<ContentPack>& contentStack();

// Where a source is, for a message: the name, "<pack folder>/<file>", or
// "<pack archive>:<entry>".
std::string describeContentSource(const ContentSource& source);

// Reading an entry of a pack's archive is the archive layer's: it hands its
// reader in here (archive/pack_archive.h, installPackArchiveReader), so that
// this layer needs no archive code. False with a one-line reason in why.
using PackEntryReader = bool (*)(const std::string& archive, const std::string& entry, size_t cap,
                                 std::vector<uint8_t>& out, std::string& why);
void setPackEntryReader(PackEntryReader reader);

// Lists a folder pack's files into files (key form -> name below the folder).
// Refuses, naming each file in problems, what the stack must not serve: a
// link that leads out of the folder, something other than a regular file or
// folder, a name the key form does not take, two names of one key
// ("Map/map0-3.csv" beside "map/map0-3.csv"). False when anything is refused.
bool listFolderPack(const std::string& folder, std::map<std::string, std::string>& files,
                    std::vector<std::string>& problems);

// The packs in a packs/ folder, by name: each sub-folder (a link to one
// counts) and each file ending in ".qpk" (any case); stem is the name
// without ".qpk". Empty when there is no such folder; other files (a
// read-me) are passed over.
struct PackPlace {
  std::string path;
  std::string stem;
  ContentPackKind kind = PACK_FOLDER;
};
std::vector<PackPlace> packsInFolder(const std::string& folder);
