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
bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  int e = errno;
  ::close(fd);
  errno = e;
  return ok;
}

// Copies the file at from to a new file at to, flushed to disk; a failure
// removes what was written and keeps errno.
bool copyFlushed(const char* from, const std::string& to) {
  int in = ::open(from, O_RDONLY);
  if (in < 0) return false;
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (out < 0) {
    int e = errno;
    ::close(in);
    errno = e;
    return false;
  }
  bool ok = true;
  uint8_t buf[8192];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!writeAll(out, buf, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  if (ok && ::fsync(out) != 0) ok = false;
  int e = errno;
  if (::close(out) != 0 && ok) {
    ok = false;
    e = errno;
  }
  ::close(in);
  if (!ok) ::unlink(to.c_str());
  errno = e;
  return ok;
}

// Gives the file at path a second name, backup, replacing the older backup
// only once the new name exists: at every moment one of them holds a whole
// good file. False with errno set (and the failed name in *failed) when the
// backup could not be made; the older backup is then as it was.
bool keepAsBackup(const char* path, const std::string& backup, std::string* failed) {
  const std::string pending = backup + ".tmp";
  // A pending link left by a run that stopped half-way is the game's own:
  // clear it and go on.
  if (::unlink(pending.c_str()) != 0 && errno != ENOENT) {
    *failed = pending;
    return false;
  }
  bool linked = ::link(path, pending.c_str()) == 0;
  // Some file systems have no hard links (FAT, the browser's): a flushed copy
  // serves as well, at the cost of the copy.
  if (!linked && (errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK))
    linked = copyFlushed(path, pending);
  if (!linked) {
    *failed = pending;
    return false;
  }
  if (::rename(pending.c_str(), backup.c_str()) != 0) {
    int e = errno;
    ::unlink(pending.c_str());
    errno = e;
    *failed = backup;
    return false;
  }
  return true;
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

int writeFileAtomic(const char* path, const void* data, size_t size, bool keepCurrentAsBackup,
                    std::string* failedPath) {
  const std::string temp = std::string(path) + ".tmp";
  const std::string backup = std::string(path) + ".bak";
  // The temporary name is the game's own: whatever stands there (a file left
  // by a crash, or a link planted to make the game write elsewhere) is
  // removed, and the new file is made afresh, never through a link.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return failedAt(failedPath, temp);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
  if (keepCurrentAsBackup) {
    std::string failed;
    if (!keepAsBackup(path, backup, &failed)) {
      // The file at path is the last good one: it is not replaced without
      // its backup unless the caller says so.
      dropTemp(temp);
      failedAt(failedPath, failed);
      return WRITE_BACKUP_NOT_KEPT;
    }
  }
  if (::rename(temp.c_str(), path) != 0) {
    dropTemp(temp);
    return failedAt(failedPath, path);
  }
  if (!syncFolder(folderOf(path)))
    std::fprintf(stderr, "fennrow: %s was written but its folder could not be flushed: %s\n", path,
                 std::strerror(errno));
#ifdef __EMSCRIPTEN__
  kitWebPersistFiles();
#endif
  return 0;
}
