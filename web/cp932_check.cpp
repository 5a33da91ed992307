// The browser build's code page 932 decoder, run under node by
// web/cp932_check.py: each input line (hex bytes) is decoded and written back
// as hex UTF-8, one line each.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/kit_internal.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string bytes;
    for (size_t i = 0; i + 1 < line.size(); i += 2) bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
    std::string out = kitWebCp932ToUtf8(bytes);
    for (unsigned char c : out) std::printf("%02x", c);
    std::printf("\n");
  }
  return 0;
}
