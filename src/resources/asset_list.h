// Every image and sound the game loads: the path the game passes and, for an
// image, the geometry of the file as strips of equal tiles (a single image is
// one tile). The loaders cut their strips with this geometry and the content
// generator draws every file to it, so a size lives only here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImageAsset {
  std::string path;                    // as the game writes it, e.g. "resource//d_blo_01.png"
  int32_t tiles, perRow, rows, tw, th; // the file is perRow * tw x rows * th pixels
};

struct SoundAsset {
  std::string path; // as the game writes it
  int32_t music;    // 1 for a tune, 0 for an effect
};

// In the order of their sets: front end, town, character screen, dungeon, land.
const std::vector<ImageAsset>& imageAssets();
// Effects first, then the tunes.
const std::vector<SoundAsset>& soundAssets();

// "resource//x", "resource/x" and "resource\\x" all name resource/x.
std::string resourceFile(const std::string& gamePath);
// The entry of the file a path names, whatever its separators; null if the
// list has none.
const ImageAsset* findImageAsset(const char* path);

// Cuts the first n tiles (all of them for n = 0) of the listed image into
// out[0..n-1]. An image the list lacks, or one that fails to load, leaves
// every tile at -1 and returns -1.
int32_t loadAssetStrip(const char* path, int32_t* out, int32_t n = 0);
