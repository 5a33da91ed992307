// fennrow-content-check DIR: checks a content root; prints one line per
// problem and exits 1 when there is any.
#include "check.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fennrow-content-check DIR\n");
    return 2;
  }
  std::vector<std::string> problems;
  int n = checkContent(argv[1], problems);
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (n == 0) std::printf("content check: %s is complete\n", argv[1]);
  return n == 0 ? 0 : 1;
}
