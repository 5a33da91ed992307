// The byte form of "savedata/save.sav": 1580 bytes, little-endian on every
// machine, written field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "save/save_data.h"

// Offsets of the parts of the file.
constexpr int SAVE_OFFSET_BLOCK = 4;       // 224-byte block: reserved word .. priceRate
constexpr int SAVE_OFFSET_TOWN = 228;      // TownProgress, 768 bytes
constexpr int SAVE_OFFSET_CHARACTERS = 996; // 12 records of 48 bytes
constexpr int SAVE_OFFSET_COUNTERS = 1572;
constexpr int SAVE_TOWN_SIZE = 768;
constexpr int SAVE_CHARACTER_SIZE = 48;

void encodeSave(const SaveData& data, uint8_t out[1580]);

// Decodes a whole file image into out and checks every value that the game
// later uses as an index or a count. Returns false with a short reason in
// why when the size, the magic number or a value is wrong; out is then
// unspecified.
bool decodeSave(const uint8_t* bytes, size_t size, SaveData& out, std::string& why);
