// Directories and whole-file writes that must survive a crash or power cut.
#include "platform/platform.h"
#include "platform/kit_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// The folder holding path ("." for a bare name).
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes a rename inside the folder survive a power cut.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Removes the temporary file without losing the errno that explains the failure.
void dropTemp(const std::string& temp) {
  int e = errno;
  ::unlink(temp.c_str());
  errno = e;
}

// Names the failed step for the caller, keeping the errno that explains it.
int failedAt(std::string* failedPath, const std::string& step) {
  int e = errno;
  if (failedPath) *failedPath = step;
  errno = e;
  return -1;
}

} // namespace

int ensureDirectory(const char* path) {
  if (::mkdir(path, 0777) == 0 || errno == EEXIST) return 0;
  return -1;
}

int writeFileAtomic(const char* path, const void* data, size_t size, std::string* failedPath) {
  const std::string temp = std::string(path) + ".tmp";
  const std::string backup = std::string(path) + ".bak";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    return failedAt(failedPath, temp);
  }
  if (!writeAll(fd, static_cast<const uint8_t*>(data), size) || ::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    dropTemp(temp);
    return failedAt(failedPath, temp);
  }
  if (::close(fd) != 0) {
    dropTemp(temp);
    return failedAt(failedPath, temp);
  }
  // The backup is a second name for the old file: the file itself never
  // disappears on the way.
  if (::access(path, F_OK) == 0) {
    ::unlink(backup.c_str());
    if (::link(path, backup.c_str()) != 0)
      std::fprintf(stderr, "could not keep %s as %s: %s\n", path, backup.c_str(), std::strerror(errno));
  }
  if (::rename(temp.c_str(), path) != 0) {
    dropTemp(temp);
    return failedAt(failedPath, path);
  }
  syncFolder(folderOf(path));
#ifdef __EMSCRIPTEN__
  kitWebPersistFiles();
#endif
  return 0;
}
