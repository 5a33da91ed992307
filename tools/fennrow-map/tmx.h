// Floors as Tiled maps: the small part of Tiled's XML that a floor needs
// (a 60 x 60 orthogonal map, tile layers "front" and "back" in CSV, external
// or embedded tilesets whose tiles carry the game's code as a property), the
// game's map files in their one canonical form, and Tiled's own CSV export.
// Every reader reports what is wrong as lines "file: message" or
// "file:row:col: message" (row and column counted from 1) and fills nothing
// on failure.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A parsed XML element: Tiled writes elements, attributes and character
// data; processing instructions and comments are skipped.
struct XmlNode {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlNode> children;
  std::string text; // character data directly inside, in order
  int line = 0;
};

// A document of at most 64 nested elements; err names the line.
bool parseXml(const std::string& text, XmlNode& root, std::string& err);
// The attribute's value, or nullptr.
const std::string* xmlAttribute(const XmlNode& node, const char* name);

constexpr int FLOOR_SIDE = 60;
constexpr int FLOOR_CELLS = FLOOR_SIDE * FLOOR_SIDE;
// Which layer a tile belongs to, as its "layer" property says.
enum TileLayer : int8_t { TILE_LAYER_NONE = -1, TILE_LAYER_FRONT = 0, TILE_LAYER_BACK = 1 };

// Where each code's tile sits in a dungeon's tileset: a front code at its
// own number, a back code at BACK_TILE_BASE plus its number, ten to a row, so
// the tileset reads like the code table (130-139 on one row).
constexpr int TILESET_COLUMNS = 10;
constexpr int BACK_TILE_BASE = 250;
constexpr int TILESET_TILES = BACK_TILE_BASE + 60;

// What a tileset's tiles stand for, by local tile id.
struct TilesetCodes {
  std::string name;
  std::vector<int8_t> layer; // TILE_LAYER_NONE: a tile without a code
  std::vector<int32_t> code;
};

struct TilesetRef {
  int32_t firstGid = 0;
  std::string file; // the .tsx as found (empty when embedded)
  TilesetCodes codes;
};

// A floor's two layers, in reading order, with the dungeon and floor the
// map says it is (-1 when it does not say).
struct FloorLayers {
  std::vector<int32_t> front, back;
  int32_t dungeon = -1, floor = -1;
};

// Codes the game's loader knows, per layer (the others it loads as 99 and 52).
bool isKnownCode(int layer, int32_t code);

// Reads a .tsx file (or an embedded <tileset> element).
bool readTilesetFile(const std::string& path, TilesetCodes& out, std::vector<std::string>& errors);
bool readTilesetNode(const XmlNode& node, const std::string& path, TilesetCodes& out,
                     std::vector<std::string>& errors);

// Reads a Tiled map into the two layers. Refused: not 60 x 60, infinite, not
// orthogonal, a layer missing or twice, an encoding other than CSV, an empty,
// flipped or unknown tile, a front tile in the back layer and the reverse.
bool readTmxFile(const std::string& path, FloorLayers& out, std::vector<std::string>& errors);
// The same from text already read; path names it and its folder is where
// external tilesets are looked for.
bool readTmxText(const std::string& text, const std::string& path, FloorLayers& out, std::vector<std::string>& errors);

// The map text for a floor drawn with one tileset; tilesetSource is the
// .tsx path as the map should name it (relative to the map's folder). Fails
// on a code the tileset has no tile for, naming the cell in the layer's file
// (frontFile, backFile: the map files the layers came from).
bool tmxText(const FloorLayers& floor, const TilesetCodes& tileset, const std::string& tilesetSource,
             const std::string& frontFile, const std::string& backFile, std::string& out,
             std::vector<std::string>& errors);

// One tile of a tileset to write: its local id and what it stands for.
struct TilesetTile {
  int32_t id;
  int8_t layer;
  int32_t code;
};
std::string tilesetText(const std::string& name, const std::string& imageSource, int imageWidth,
                        int imageHeight, const std::vector<TilesetTile>& tiles);

// The game's map files, strictly: 60 lines of 60 numbers from 0 to 999, each
// line ended by a line feed (a carriage return before it is let through).
bool readMapCsv(const std::string& path, std::vector<int32_t>& out, std::vector<std::string>& errors);
// The form the generator writes: "%d," and "%d\n" at each row's end.
std::string mapCsvText(const std::vector<int32_t>& grid);

// A layer of Tiled's CSV export (local tile ids, -1 empty) read through the
// tileset it was drawn with.
bool readTiledCsv(const std::string& path, const TilesetCodes& tileset, int layer, std::vector<int32_t>& out,
                  std::vector<std::string>& errors);

// "map<d>-<f>": the dungeon and floor a file name gives, or false.
bool floorFromName(const std::string& path, int32_t& dungeon, int32_t& floor);

// Writes both map files of a floor under root/map (made when missing): both
// or neither. Paths written are appended to written.
bool writeFloorFiles(const std::string& root, const FloorLayers& floor, std::vector<std::string>& written,
                     std::string& err);
