// The Tiled project of the default content: one tileset per dungeon, cut
// from the tile pictures this generator draws, and every floor as a Tiled
// map with its back and front layers (written by the same code as
// `fennrow-map export`, so importing a map gives the floor's files back).
//
// A dungeon's tileset holds every code the game knows except the wall sets
// and back groups of other dungeons: a dungeon's own walls and floors are the
// ones its floors use. Each tile carries its code and layer as properties;
// the codes the game draws nothing for (spawn points, landing points,
// markers, the cleared floor, open doors, the back codes ending in 4) get
// labelled tiles; plain floor (0) alone stays see-through.
#include "content.h"
#include "tmx.h"

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/tile_kinds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int DUNGEONS = 6;
constexpr int TILE = 32;
constexpr int ROWS = TILESET_TILES / TILESET_COLUMNS;
// The "last set": the special tiles the last dungeon builds its walls from.
constexpr int LAST_SET = 5;

struct Strip {
  Canvas canvas;
  int perRow = 1, tw = TILE, th = TILE;
};

// A picture as the generator draws it for the game.
Strip drawStrip(ImageId id) {
  Strip s;
  const ImageAsset& a = imageAssets()[static_cast<size_t>(id)];
  for (const ImageEntry& e : imageTable()) {
    if (resourceFile(e.path) != resourceFile(a.path)) continue;
    s.canvas = makeCanvas(e.perRow * e.tw, e.rows * e.th);
    e.draw(s.canvas, e);
    if (!e.transparent)
      for (uint32_t& p : s.canvas.px) p |= 0xFF000000u;
    s.perRow = e.perRow;
    s.tw = e.tw;
    s.th = e.th;
  }
  return s;
}

struct Picture {
  ImageId strip = IMAGE_NONE;
  int frame = 0;
};

// What the dungeon drawing shows for a front code on a floor just entered:
// switches up, doors closed (open ones open), lamps and lights out, spikes
// down, catapults at their direction's first frame. Both read the code's row
// of the tile kinds; the rasterised-floor test compares them.
Picture frontPicture(int code) { return {tileKindOf(code).strip, tileFrameOf(code)}; }

Picture backPicture(int code) {
  if (code == BACK_SLIDE_STRAIGHT) return {IMG_BLOCK_TILES_C, 40};
  if (code == BACK_SLIDE_STEERABLE) return {IMG_BLOCK_TILES_C, 41};
  int g = code / 10, k = code % 10;
  if (k == 7) return {IMG_BLOCK_TILES_C, 42};
  if (k == 4) return {};
  return {IMG_BLOCK_TILES_C, 8 * g + k};
}

// Two short lines for a code the game draws nothing for.
const char* frontLabel(int code) {
  if (isWatcher(code)) return "eye";
  if (isGear(code)) return "gear";
  if (isWalker(code)) return "walk";
  if (code == TILE_LANDING) return "land";
  if (isMarker(code)) return "mark";
  if (code == TILE_CLEARED) return "clear";
  if (isDoorOpen(code)) return "open";
  return "?";
}

void labelTile(const View& v, int code, const char* word, Rgba colour) {
  fillRect(v, 0, 0, TILE, TILE, withAlpha(colour, 60));
  frameRect(v, 0, 0, TILE, TILE, colour);
  outlinedText(v, TILE / 2, 3, std::to_string(code), 11, rgb(255, 255, 255), rgb(0, 0, 0), CENTRE_ALIGN);
  outlinedText(v, TILE / 2, 17, word, 9, rgb(255, 255, 255), rgb(0, 0, 0), CENTRE_ALIGN);
}

// Copies frame `frame` of a strip into the tile; a tall chest shows the part
// the game draws over its own cell (it rises 34 pixels above it). False when
// the frame shows nothing (an open door).
bool pasteFrame(const View& v, const Strip& s, int frame) {
  const int fx = (frame % s.perRow) * s.tw, fy = (frame / s.perRow) * s.th;
  const int skip = s.th > TILE ? 34 : 0;
  bool seen = false;
  for (int y = 0; y < TILE; y++)
    for (int x = 0; x < TILE; x++) {
      const int sx = fx + x, sy = fy + skip + y;
      if (x >= s.tw || skip + y >= s.th || sx >= s.canvas.w || sy >= s.canvas.h) continue;
      uint32_t p = s.canvas.px[static_cast<size_t>(sy * s.canvas.w + sx)];
      v.c->px[static_cast<size_t>((v.oy + y) * v.c->w + v.ox + x)] = p;
      seen = seen || (p >> 24) != 0;
    }
  return seen;
}

// The wall sets (0-4, LAST_SET) and back groups (0-4) a dungeon's floors use.
bool readUse(const std::string& root, int d, bool sets[LAST_SET + 1], bool groups[5], std::string& err) {
  for (int f = 0; f < FLOOR_COUNT; f++) {
    std::vector<std::string> errors;
    std::vector<int32_t> front, back;
    if (!readMapCsv(mapFilePath(root.c_str(), MAP_FRONT, d, f), front, errors) ||
        !readMapCsv(mapFilePath(root.c_str(), MAP_BACK, d, f), back, errors)) {
      err = errors.empty() ? "a floor cannot be read" : errors[0];
      return false;
    }
    for (int32_t c : front) {
      if (isWallSetPiece(c)) sets[wallSetOf(c)] = true;
      if (tileKindOf(c).family == FAMILY_LAST_SET) sets[LAST_SET] = true;
    }
    for (int32_t c : back)
      if (c < 50) groups[c / 10] = true;
  }
  return true;
}

bool inDungeonSet(int layer, int code, const bool sets[LAST_SET + 1], const bool groups[5]) {
  if (!isKnownCode(layer, code)) return false;
  if (layer == TILE_LAYER_BACK) return code >= 50 || groups[code / 10];
  if (isWallSetPiece(code)) return sets[wallSetOf(code)];
  if (tileKindOf(code).family == FAMILY_LAST_SET) return sets[LAST_SET];
  return true;
}

bool writeText(const std::string& path, const std::string& text, std::string& err) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) err = path + ": cannot be written";
  return static_cast<bool>(out);
}

} // namespace

bool writeTiledProject(const std::string& dir, std::string& err) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string floors = dir + "/.floors";
  fs::remove_all(floors, ec);
  fs::create_directories(floors + "/map", ec);
  if (ec) {
    err = "cannot create " + floors + ": " + ec.message();
    return false;
  }
  if (!writeDungeonMaps(floors, err)) return false;

  const ImageId strips[] = {IMG_BLOCK_TILES_A, IMG_BLOCK_TILES_B, IMG_BLOCK_TILES_C, IMG_ELECTRIC_DOORS,
                            IMG_SWITCHES, IMG_DAMAGE, IMG_GEARS, IMG_SCISSORS, IMG_LIGHT_SWITCH, IMG_LAMPS,
                            IMG_SWITCH_DOORS, IMG_SPEED_PANELS, IMG_JUMP_PADS, IMG_CATAPULTS, IMG_TREASURE};
  std::vector<Strip> drawn(IMAGE_COUNT);
  for (ImageId id : strips) drawn[static_cast<size_t>(id)] = drawStrip(id);

  bool ok = true;
  for (int d = 0; ok && d < DUNGEONS; d++) {
    bool sets[LAST_SET + 1] = {}, groups[5] = {};
    if (!readUse(floors, d, sets, groups, err)) return false;
    Canvas sheet = makeCanvas(TILESET_COLUMNS * TILE, ROWS * TILE);
    std::vector<TilesetTile> tiles;
    TilesetCodes codes;
    codes.name = "dungeon" + std::to_string(d);
    codes.layer.assign(TILESET_TILES, TILE_LAYER_NONE);
    codes.code.assign(TILESET_TILES, 0);
    for (int id = 0; id < TILESET_TILES; id++) {
      const int layer = id < BACK_TILE_BASE ? TILE_LAYER_FRONT : TILE_LAYER_BACK;
      const int code = layer == TILE_LAYER_FRONT ? id : id - BACK_TILE_BASE;
      if (!inDungeonSet(layer, code, sets, groups)) continue;
      View v = tileView(sheet, id, TILESET_COLUMNS, TILE, TILE);
      Picture p = layer == TILE_LAYER_FRONT ? frontPicture(code) : backPicture(code);
      // Plain floor stays see-through: it is most of every floor, and the
      // back layer is what the game shows there.
      const bool shown = p.strip != IMAGE_NONE && pasteFrame(v, drawn[static_cast<size_t>(p.strip)], p.frame);
      if (!shown && layer == TILE_LAYER_FRONT && code != TILE_FLOOR)
        labelTile(v, code, frontLabel(code), rgb(240, 200, 40));
      else if (!shown && layer == TILE_LAYER_BACK)
        labelTile(v, code, "none", rgb(80, 200, 240));
      tiles.push_back(TilesetTile{id, static_cast<int8_t>(layer), code});
      codes.layer[static_cast<size_t>(id)] = static_cast<int8_t>(layer);
      codes.code[static_cast<size_t>(id)] = code;
    }
    const std::string name = "dungeon" + std::to_string(d);
    if (!savePng(sheet, dir + "/" + name + ".png", err)) return false;
    if (!writeText(dir + "/" + name + ".tsx", tilesetText(name, name + ".png", sheet.w, sheet.h, tiles), err))
      return false;
    for (int f = 0; ok && f < FLOOR_COUNT; f++) {
      FloorLayers floor;
      floor.dungeon = d;
      floor.floor = f;
      std::vector<std::string> errors;
      std::string text;
      const std::string front = mapFilePath(floors.c_str(), MAP_FRONT, d, f);
      const std::string back = mapFilePath(floors.c_str(), MAP_BACK, d, f);
      ok = readMapCsv(front, floor.front, errors) && readMapCsv(back, floor.back, errors) &&
           tmxText(floor, codes, name + ".tsx", front, back, text, errors);
      if (!ok) err = errors.empty() ? "a floor cannot be exported" : errors[0];
      char file[64];
      std::snprintf(file, sizeof file, "/map%d-%d.tmx", d, f);
      ok = ok && writeText(dir + file, text, err);
    }
  }
  fs::remove_all(floors, ec);
  return ok;
}
