// The default content: one table of every image and sound the game loads,
// shared by the generator and the content check.
#pragma once

#include "draw.h"
#include "land/land_tables.h"
#include "resources/asset_list.h"

#include <string>
#include <vector>

// An image the game loads, with its path and geometry from the game's asset
// list and what draws it.
struct ImageEntry {
  std::string path;                // as the game writes it, e.g. "resource//d_blo_01.png"
  int tiles, perRow, rows, tw, th; // strip geometry; the file is at least perRow*tw x rows*th
  bool transparent;                // drawn with transparency by the game
  void (*draw)(Canvas&, const ImageEntry&);
  int arg;                         // variant for shared drawers
  std::string group;               // heading on the contact sheet
};

enum SoundKind { SOUND_EFFECT, SOUND_MUSIC };

struct SoundEntry {
  std::string path; // as the game writes it
  SoundKind kind;
  int arg;          // effect recipe or tune number
};

const std::vector<ImageEntry>& imageTable();
const std::vector<SoundEntry>& soundTable();

// Land tables, written by land.cpp and read back by the check.
bool writeLandTables(const std::string& root, std::string& err);
// Reads both tables with the game's reader; appends one line per problem.
void checkLandTables(const std::string& root, std::vector<std::string>& problems);

// The dungeon floors, "map/map<d>-<f>.csv" and "map/backmap<d>-<f>.csv" for
// all six dungeons and fourteen floors; the same bytes on every run.
bool writeDungeonMaps(const std::string& root, std::string& err);

// The Tiled project (tiled.cpp): dungeon<d>.tsx and .png, map<d>-<f>.tmx.
bool writeTiledProject(const std::string& dir, std::string& err);

// PNG output.
bool savePng(const Canvas& c, const std::string& file, std::string& err);
