// Packs that are one .qpk archive: their entries are content names
// ("map/map0-3.csv"), read with the archive key the content root's archives
// use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Lists the pack archive's files (key form -> the entry's name) for the
// content stack, decoding every entry once. False, each problem naming the
// archive and the entry, when it is no archive, is damaged, holds a name that
// climbs out ("..") or one name twice.
bool listPackArchive(const std::string& archive, std::map<std::string, std::string>& files,
                     std::vector<std::string>& problems);

// One entry, whole (at most cap bytes: why is "too large" past that).
bool readPackArchiveEntry(const std::string& archive, const std::string& entry, size_t cap,
                          std::vector<uint8_t>& out, std::string& why);

// Hands readPackArchiveEntry to the content stack (setPackEntryReader).
void installPackArchiveReader();
