// Saves you can take with you: the saved game, the key file and settings.ini
// as one file, made by the browser's page ("Export saves") and read back by
// the page or by `fennrow --import FILE` on the desktop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file: the line "FENNROW SAVES 1", then for each file a line with its
// name and its size in bytes, the bytes, and a line end. save.sav is there
// once; KEY.sav and settings.ini at most once each.
constexpr const char* SAVE_TRANSFER_HEADER = "FENNROW SAVES 1\n";

struct SaveTransferFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The transfer file of these files.
std::vector<uint8_t> packSaveTransfer(const std::vector<SaveTransferFile>& files);

// Reads a transfer file and checks it: its layout, and save.sav through the
// game's own save check. False with one line for the player in *why.
bool unpackSaveTransfer(const std::vector<uint8_t>& bytes, std::vector<SaveTransferFile>& out, std::string* why);

// Imports the transfer file at path into the save folder: every file checked
// before any is written, each written atomically, the saved game it replaces
// kept as its backup. False with one line for the player in *why, the folder
// then as it was (or, should a later write fail, with the files before it
// written and their backups kept).
bool importSaveTransfer(const char* path, const std::string& folder, std::string* why);
