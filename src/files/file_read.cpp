/*
 * Opens regular files, as a stream or read whole under a byte cap, and turns each failure into a
 * value and a phrase for the player. The stream opener and the whole-file reader both start at
 * openRegular, which checks the open descriptor and not the path, so the file that was checked is
 * the file that is read. Failures go through fail; success resets the caller's error to its
 * default.
 */
#include "files/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Always returns false, so a caller can report and return in one statement. Callers copy errno
// before closing the descriptor, since close may overwrite it, and this puts the copy back.
bool fail(FileReadError* error, FileReadFailure failure, int err, size_t cap = 0) {
  if (error) *error = FileReadError{failure, err, cap};
  errno = err;
  return false;
}

std::string lowerFirst(std::string s) {
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = char(s[0] - 'A' + 'a');
  return s;
}

// Uses a larger unit only when it divides evenly: 65536 gives "64 KiB", while 1536 stays "1536
// bytes".
std::string sizeText(size_t n) {
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n >= 1024 && n % 1024 == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + " bytes";
}

// An open descriptor of a regular file, or -1 with *error set. O_NONBLOCK
// keeps a FIFO planted at the name from stalling the open; it is cleared
// again once the file is known to be regular.
int openRegular(const char* path, FileReadError* error) {
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    fail(error, e == ENOENT ? FILE_READ_MISSING : FILE_READ_UNREADABLE, e);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    fail(error, FILE_READ_UNREADABLE, e);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    fail(error, FILE_READ_NOT_A_FILE, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

} // namespace

std::string describeFileReadError(const FileReadError& e) {
  switch (e.failure) {
  case FILE_READ_OK: return "was read";
  case FILE_READ_MISSING: return "does not exist";
  case FILE_READ_UNREADABLE:
    if (e.error == ENOTDIR) return "cannot be read: a folder on its path is a file";
    return "cannot be read: " + lowerFirst(std::strerror(e.error));
  case FILE_READ_NOT_A_FILE:
    return e.error == EISDIR ? "is a folder, not a file" : "is not a regular file (a pipe, socket or device)";
  case FILE_READ_TOO_LARGE: return "is larger than " + sizeText(e.cap) + ", more than it can hold";
  case FILE_READ_IO_ERROR: return "could not be read to the end: " + lowerFirst(std::strerror(e.error));
  case FILE_READ_DAMAGED: return "is damaged in its pack's archive";
  }
  return "cannot be read";
}

std::FILE* openFileForReading(const char* path, FileReadError* error) {
  int fd = openRegular(path, error);
  if (fd < 0) return nullptr;
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours to
  // close.
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    int e = errno;
    ::close(fd);
    fail(error, FILE_READ_UNREADABLE, e);
    return nullptr;
  }
  if (error) *error = FileReadError{};
  return f;
}

bool readWholeFile(const char* path, size_t cap, std::vector<uint8_t>& out, FileReadError* error) {
  out.clear();
  int fd = openRegular(path, error);
  if (fd < 0) return false;
  // The size on disk is only a hint (a file may grow while it is read, and
  // /proc reports 0): reading stops one byte past the cap either way.
  struct stat st;
  // Reserving only within the cap keeps a huge file from claiming memory before it is refused.
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && uint64_t(st.st_size) <= cap) out.reserve(size_t(st.st_size));
  uint8_t buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal arrived before any byte was read, so the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      ::close(fd);
      out.clear();
      return fail(error, FILE_READ_IO_ERROR, e);
    }
    if (n == 0) break;
    // Checked before the append, so out never outgrows cap; a file of exactly cap bytes still
    // passes.
    if (out.size() + size_t(n) > cap) {
      ::close(fd);
      out.clear();
      return fail(error, FILE_READ_TOO_LARGE, EFBIG, cap);
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  if (error) *error = FileReadError{};
  return true;
}

bool readWholeText(const char* path, size_t cap, std::string& out, FileReadError* error) {
  std::vector<uint8_t> bytes;
  bool ok = readWholeFile(path, cap, bytes, error);
  // A failed read leaves bytes empty, so this also clears what out held before.
  out.assign(bytes.begin(), bytes.end());
  return ok;
}
