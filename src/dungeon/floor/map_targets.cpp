// Gimmicks that send the player somewhere: the loaded maps must supply that
// place, or the game would later pick a target from nothing.
#include <cstdio>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"

namespace {

// These values index the per-floor reported flags in checkMapTargets. RULE_JUMP_FIRST opens a
// block of MARKER_COUNT values, one per jump pad number, so a new rule has to go before it or it
// would share a flag with a pad.
enum TargetRule {
  RULE_HOLE_LAST,
  RULE_HOLE_NO_LANDING,
  RULE_LAUNCH_NO_LANDING,
  RULE_DOWN_LAST,
  RULE_UP_FIRST,
  RULE_DOWN_NO_ARRIVAL,
  RULE_JUMP_FIRST, // + marker slot
  RULE_COUNT = RULE_JUMP_FIRST + MARKER_COUNT
};

} // namespace

// Judges the codes and tables already in dungeonMap and opens no file, so all front layers must be
// loaded first: floor f is checked against the landing and entry tables of floor f + 1. The root
// and dungeon only build the path named in a problem.
void checkMapTargets(const char* root, int32_t dungeon, std::vector<MapProblem>& problems) {
  for (int32_t f = 0; f < FLOOR_COUNT; f++) {
    // Fresh for each floor, so a rule is reported once per floor, at its first cell in reading
    // order, however many cells break it.
    bool reported[RULE_COUNT] = {};
    std::string path = mapFilePath(root, MAP_FRONT, dungeon, f);
    bool last = f == FLOOR_COUNT - 1;
    for (int32_t r = 0; r < MAP_SIZE; r++) {
      for (int32_t c = 0; c < MAP_SIZE; c++) {
        int32_t code = dungeonMap.floors[f][r][c].code;
        int rule = -1;
        char text[128];
        if (code == TILE_HOLE && last) {
          rule = RULE_HOLE_LAST;
          std::snprintf(text, sizeof text, "hole (75) on the last floor: there is no floor below");
        } else if (code == TILE_HOLE && dungeonMap.landingCount[f + 1] == 0) {
          // Reading floor f + 1 stays inside the table because the branch above has already taken
          // holes on the last floor.
          rule = RULE_HOLE_NO_LANDING;
          std::snprintf(text, sizeof text,
                        "hole (75) leads to floor %d, which has no landing point (74)", f + 1);
        } else if (code == TILE_LAUNCH_PAD && dungeonMap.landingCount[f] == 0) {
          rule = RULE_LAUNCH_NO_LANDING;
          std::snprintf(text, sizeof text,
                        "launch pad (73) on a floor without landing points (74)");
        } else if (isJumpPad(code) &&
                   !dungeonMap.markerPlaced[f][code - TILE_JUMP_PAD_FIRST]) {
          // Pads and markers pair by offset: the third pad code gives k = 2 and needs marker code
          // TILE_MARKER_FIRST + 2.
          int k = code - TILE_JUMP_PAD_FIRST;
          rule = RULE_JUMP_FIRST + k;
          std::snprintf(text, sizeof text, "jump pad (%d) has no marker %d (code %d) on this floor",
                        code, k, TILE_MARKER_FIRST + k);
        } else if (code == TILE_STAIRS_DOWN && last) {
          rule = RULE_DOWN_LAST;
          std::snprintf(text, sizeof text, "stairs down (3) on the last floor: there is no floor below");
        } else if (code == TILE_STAIRS_UP && f == 0) {
          rule = RULE_UP_FIRST;
          std::snprintf(text, sizeof text, "stairs up (2) on the first floor: there is no floor above");
        } else if (code == TILE_STAIRS_DOWN && !dungeonMap.hasEntryPoint[f + 1]) {
          // The player would arrive wherever an earlier floor left the point.
          rule = RULE_DOWN_NO_ARRIVAL;
          std::snprintf(text, sizeof text,
                        "stairs down (3) lead to floor %d, which has no arrival point (1 or 2)", f + 1);
        }
        // A cell without a problem keeps rule at -1 and leaves text unset, so it must be skipped
        // before either is used.
        if (rule < 0 || reported[rule])
          continue;
        reported[rule] = true;
        problems.push_back(MapProblem{path, r + 1, c + 1, text, 1});
      }
    }
    if (f == 0 && !dungeonMap.hasEntryPoint[0])
      problems.push_back(MapProblem{
          path, 0, 0, "no entry point: floor 0 needs a way out (1), where the expedition starts", 1});
  }
}
