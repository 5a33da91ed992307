// Script files made on the spot for the script tests: a scrambler written
// from the file format, and the content root of a test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

// The file form of one line piece (as the loader reads it: at most 179
// bytes, newline included): three-byte groups from the start have their first
// and last bytes swapped, until a group holds a byte of 0 to 32.
inline std::string scrambledPiece(std::string piece) {
  for (size_t o = 0; o + 2 < piece.size() && o <= 177; o += 3) {
    bool plain = true;
    for (size_t k = o; k < o + 3; ++k) plain = plain && static_cast<unsigned char>(piece[k]) > 32;
    if (!plain) break;
    std::swap(piece[o], piece[o + 2]);
  }
  return piece;
}

// Scrambles plain text line by line (lines must fit one piece).
inline std::string scrambledText(const std::string& plain) {
  std::string out;
  size_t start = 0;
  while (start < plain.size()) {
    size_t end = plain.find('\n', start);
    end = end == std::string::npos ? plain.size() : end + 1;
    out += scrambledPiece(plain.substr(start, end - start));
    start = end;
  }
  return out;
}

inline void writeRaw(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void writeScript(const std::string& path, const std::string& plain) { writeRaw(path, scrambledText(plain)); }
