// Any bytes as a Tiled map for fennrow-map's importer: the XML reader, the
// embedded or external tilesets, the layers and their cells; a map read
// whole is written back as a map with its own first tileset.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tmx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FloorLayers floor;
  std::vector<std::string> errors;
  if (!readTmxText(text, "fuzz.tmx", floor, errors)) return 0;
  XmlNode root;
  std::string err, again;
  if (!parseXml(text, root, err)) return 0;
  for (const XmlNode& c : root.children) {
    TilesetCodes set;
    if (c.name == "tileset" && readTilesetNode(c, "fuzz.tmx", set, errors)) {
      tmxText(floor, set, "fuzz.tsx", "front", "back", again, errors);
      break;
    }
  }
  return 0;
}
