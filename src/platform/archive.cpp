// Plain-file resource reader. Stands in until the archive reader exists: it
// normalises the path and reads the plain file, trying an ASCII-case-insensitive
// match when the exact name is missing.
#include "platform/archive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>

namespace {

std::string normalisePath(const char* path) {
  std::string out;
  for (const char* p = path; *p; ++p) {
    char c = (*p == '\\') ? '/' : *p;
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  return out;
}

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return true;
}

// Walks the path component by component, matching each name without regard
// to ASCII case.
bool findIgnoringCase(const std::string& path, std::string& found) {
  std::string cur = path.size() && path[0] == '/' ? "/" : "";
  size_t i = cur.size();
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string comp = path.substr(i, j - i);
    i = j + 1;
    if (comp.empty()) continue;
    DIR* d = opendir(cur.empty() ? "." : cur.c_str());
    if (!d) return false;
    std::string match;
    while (dirent* e = readdir(d)) {
      if (strcasecmp(e->d_name, comp.c_str()) == 0) {
        match = e->d_name;
        if (match == comp) break;
      }
    }
    closedir(d);
    if (match.empty()) return false;
    cur += (cur.empty() || cur.back() == '/' ? "" : "/") + match;
  }
  found = cur;
  return true;
}

} // namespace

bool readResourceFile(const char* path, std::vector<uint8_t>& out, std::string& err) {
  std::string p = normalisePath(path);
  if (readWhole(p, out)) return true;
  int e = errno;
  std::string alt;
  if (findIgnoringCase(p, alt) && readWhole(alt, out)) return true;
  err = p + ": " + std::strerror(e);
  return false;
}

void setArchiveExtension(const char*) {}
void setArchiveKey(const char*) {}
const char* archiveKeySetting() { return "fennro"; }
