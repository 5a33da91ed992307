// The one-file form of the saves, and its import.
#include "app/save_transfer.h"

#include <cerrno>
#include <cstring>

#include "files/file_read.h"
#include "platform/platform.h"
#include "save/save_data.h"
#include "save/save_file.h"

namespace {

// This caps the whole transfer file at 1 MiB, before any of it is parsed.
constexpr size_t TRANSFER_CAP = size_t(1) << 20;
// The key file and settings.ini are small text or tables; more is not theirs.
constexpr size_t SMALL_FILE_CAP = size_t(64) << 10;
const char* const NAMES[] = {"save.sav", "KEY.sav", "settings.ini"};

// The match is exact, including case. A name with a directory in it matches none, so an import
// writes only these names inside the save folder.
bool knownName(const std::string& name) {
  for (const char* n : NAMES)
    if (name == n) return true;
  return false;
}

// Returning false lets a caller set the message and fail in one statement; why may be null.
bool refuse(std::string* why, const std::string& what) {
  if (why) *why = what;
  return false;
}

} // namespace

// Three bytes of save.sav become "save.sav 3\n", the bytes and "\n". As the size is given, the
// bytes may contain line ends themselves.
std::vector<uint8_t> packSaveTransfer(const std::vector<SaveTransferFile>& files) {
  std::string head = SAVE_TRANSFER_HEADER;
  std::vector<uint8_t> out(head.begin(), head.end());
  for (const SaveTransferFile& f : files) {
    const std::string line = f.name + " " + std::to_string(f.bytes.size()) + "\n";
    out.insert(out.end(), line.begin(), line.end());
    out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    out.push_back('\n');
  }
  return out;
}

// On failure out may hold the files read so far, so callers use it only when this returns true.
bool unpackSaveTransfer(const std::vector<uint8_t>& bytes, std::vector<SaveTransferFile>& out, std::string* why) {
  out.clear();
  const size_t headSize = std::strlen(SAVE_TRANSFER_HEADER);
  if (bytes.size() < headSize || std::memcmp(bytes.data(), SAVE_TRANSFER_HEADER, headSize) != 0)
    return refuse(why, "it is not a file of saves exported from Fennrow");
  size_t at = headSize;
  while (at < bytes.size()) {
    size_t end = at;
    while (end < bytes.size() && end - at < 64 && bytes[end] != '\n') ++end;
    // The scan stops at a line end, at the end of the data or after 64 bytes; only the first is a
    // proper name line.
    if (end >= bytes.size() || bytes[end] != '\n') return refuse(why, "it is cut short or damaged");
    const std::string line(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(end));
    // Without a space the whole line is taken as the name and the size stays empty, which is
    // refused below.
    const size_t space = line.find(' ');
    const std::string name = line.substr(0, space);
    const std::string size = space == std::string::npos ? "" : line.substr(space + 1);
    if (!knownName(name)) return refuse(why, "it holds a file the game does not keep (" + name.substr(0, 20) + ")");
    // Digits only and at most seven of them, so std::stoul can neither throw nor overflow.
    if (size.empty() || size.size() > 7 || size.find_first_not_of("0123456789") != std::string::npos)
      return refuse(why, "it is damaged (the size of " + name + ")");
    const size_t n = std::stoul(size);
    at = end + 1;
    // The order keeps the unsigned subtractions from wrapping: n is compared with what is left
    // before it is subtracted. One byte must remain for the line end, so with 10 bytes left n may
    // be 9 at most.
    if (n > bytes.size() - at || bytes.size() - at - n < 1 || bytes[at + n] != '\n')
      return refuse(why, "it is cut short or damaged (" + name + ")");
    for (const SaveTransferFile& f : out)
      if (f.name == name) return refuse(why, "it holds " + name + " twice");
    if (name != "save.sav" && n > SMALL_FILE_CAP) return refuse(why, "its " + name + " is too large to be one");
    out.push_back({name, std::vector<uint8_t>(bytes.begin() + static_cast<long>(at),
                                              bytes.begin() + static_cast<long>(at + n))});
    at += n + 1;
  }
  const SaveTransferFile* save = nullptr;
  for (const SaveTransferFile& f : out)
    if (f.name == "save.sav") save = &f;
  if (!save) return refuse(why, "it holds no saved game");
  // The decoded save is used only for this check and then dropped. The other two files are checked
  // by name and size, not by content.
  SaveData data;
  std::string bad;
  if (!decodeSave(save->bytes.data(), save->bytes.size(), data, bad))
    return refuse(why, "its saved game is damaged: " + bad);
  return true;
}

bool importSaveTransfer(const char* path, const std::string& folder, std::string* why) {
  std::vector<uint8_t> bytes;
  FileReadError e;
  if (!readWholeFile(path, TRANSFER_CAP, bytes, &e)) return refuse(why, describeFileReadError(e));
  // Everything is unpacked and checked here before the folder is even made, so a bad file leaves
  // nothing behind.
  std::vector<SaveTransferFile> files;
  if (!unpackSaveTransfer(bytes, files, why)) {
    if (why) *why += "; nothing was changed";
    return false;
  }
  if (ensureDirectory(folder.c_str()) != 0) return refuse(why, "the save folder " + folder + " cannot be made");
  for (const SaveTransferFile& f : files) {
    const std::string to = folder + "/" + f.name;
    std::string failed;
    // The saved game keeps the one it replaces as its backup, as every save
    // does; the key file and the settings have none.
    const bool backup = f.name == "save.sav" && fileExists(to.c_str());
    const int r = writeFileAtomic(to.c_str(), f.bytes.data(), f.bytes.size(), backup, &failed);
    // This code is not 0 either, so it has to be tested before the general failure to get its own
    // message.
    if (r == WRITE_BACKUP_NOT_KEPT) return refuse(why, to + " was not replaced: its backup could not be kept");
    if (r != 0) return refuse(why, to + " cannot be written (" + failed + ": " + std::strerror(errno) + ")");
  }
  return true;
}
