// The screen gallery: scripted visits to every screen a player meets, played
// by fennrow-replay on the default content, laid out as one contact sheet
// per area and an HTML page.
#pragma once

#include <string>
#include <vector>

#include "save/save_data.h"

// The saved game a visit starts from.
enum Preset {
  PRESET_NONE,        // no save: the visit starts with a new game
  PRESET_ALONE,       // a new game saved at once: the leader alone, the tutorials read
  PRESET_FULL,        // every companion joined at level 30, every place and dungeon open
  PRESET_TWELVE,      // as full, with a party of four bringing twelve active skills
  PRESET_LAND,        // a new game with money to spend on land
};

// One visit: a replay script whose "@shot NAME | CAPTION" lines become
// screenshots. storyDungeon >= 0 replaces that dungeon's floors by a small
// floor with an inscription, a tablet and the way out (for the talks, the
// summary and the ending).
struct Visit {
  std::string area;
  std::string name;
  Preset preset;
  int storyDungeon;
  std::string script;
  int inscription = 25; // the code of the story floor's inscription (25, or 99 + n for telop n)
};

struct Shot {
  std::string file;    // full-size screenshot
  std::string caption;
};

struct Area {
  std::string name;
  std::string slug;
  std::vector<Shot> shots;
};

std::vector<Visit> galleryVisits();
// The language the gallery plays in ("" English): --language, passed to
// fennrow-replay, and the story's page counts taken from its scripts.
extern std::string galleryLanguage;
void applyPreset(Preset p, SaveData& s);

// Contact sheet of one area, scaled to half size, with captions.
bool writeSheet(const Area& a, const std::string& file, std::string& err);
// A before/after pair: the same region of two screenshots, written as
// STEM-before.png and STEM-after.png.
bool writePair(const std::string& before, const std::string& after, int x, int y, int w, int h,
               const std::string& stem, std::string& err);
// The page that shows every sheet, with the contrast table.
void writeIndex(const std::vector<Area>& areas, const std::vector<std::string>& contrastLines,
                const std::vector<std::string>& pairs, const std::string& file);
