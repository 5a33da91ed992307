// The parse loop of the map files and what it records per cell.
#include "dungeon/floor/map_files.h"

#include <cstdio>
#include <cstring>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/mover_kinds.h"
#include "dungeon/floor/tile_kinds.h"
#include "files/file_read.h"

uint8_t dungeonEventSeen = 0;

namespace {

constexpr int MAX_TOKEN = 3; // longer values are not part of the format
constexpr size_t MAP_FILE_CAP = 1u << 20;

// Per-floor tables with a capacity, for the overflow report.
enum TableId {
  // The ids lie end to end, so an id is its group's first id plus the kind: gears 0-3, walkers
  // 4-6, watchers 7-13, jump pads 14, scissors 15, catapults 16-19, landing points 20. TABLE_COUNT
  // is then 21 and sizes the report flags.
  TABLE_GEAR_FIRST = 0,
  TABLE_WALKER_FIRST = TABLE_GEAR_FIRST + GEAR_KINDS,
  TABLE_WATCHER_FIRST = TABLE_WALKER_FIRST + WALKER_KINDS,
  TABLE_JUMP_PADS = TABLE_WATCHER_FIRST + WATCHER_KINDS,
  TABLE_SCISSORS,
  TABLE_CATAPULT_FIRST,
  TABLE_LANDING = TABLE_CATAPULT_FIRST + CATAPULT_DIRECTIONS,
  TABLE_COUNT
};

const char* const CATAPULT_NAMES[CATAPULT_DIRECTIONS] = {"up", "right", "down", "left"};

// State of one parse of one file. Path and problem list belong to the caller and must outlive it;
// the flags start at 0 for each file.
struct ParseContext {
  const std::string* path;
  int32_t floor;
  std::vector<MapProblem>* problems;
  uint8_t overflowReported[TABLE_COUNT];
};

void addProblem(ParseContext& ctx, int32_t row, int32_t column, uint8_t fatal,
                const std::string& message) {
  ctx.problems->push_back(MapProblem{*ctx.path, row, column, message, fatal});
}

std::string describeTable(int table) {
  char text[96];
  // The ranges are tested in ascending order, so each test needs only its upper bound. Id 9 is not
  // below 7 but is below 14, so it names watchers of kind 2, code 42. Gears ask their kind record
  // for the code because 63, 64, 68 and 69 are not consecutive.
  if (table < TABLE_WALKER_FIRST)
    std::snprintf(text, sizeof text, "gears of kind %d (code %d)", table - TABLE_GEAR_FIRST,
                  gearKind(table - TABLE_GEAR_FIRST).code);
  else if (table < TABLE_WATCHER_FIRST)
    std::snprintf(text, sizeof text, "walkers of kind %d (code %d)", table - TABLE_WALKER_FIRST,
                  TILE_WALKER_FIRST + table - TABLE_WALKER_FIRST);
  else if (table < TABLE_JUMP_PADS)
    std::snprintf(text, sizeof text, "watchers of kind %d (code %d)",
                  table - TABLE_WATCHER_FIRST, TILE_WATCHER_FIRST + table - TABLE_WATCHER_FIRST);
  else if (table == TABLE_JUMP_PADS)
    std::snprintf(text, sizeof text, "jump and launch pads (codes 50-59 and 73)");
  else if (table == TABLE_SCISSORS)
    std::snprintf(text, sizeof text, "scissors traps (code 61)");
  else if (table < TABLE_LANDING)
    std::snprintf(text, sizeof text, "catapults pointing %s (code %d)",
                  CATAPULT_NAMES[table - TABLE_CATAPULT_FIRST],
                  TILE_CATAPULT_FIRST + table - TABLE_CATAPULT_FIRST);
  else
    std::snprintf(text, sizeof text, "landing points (code 74)");
  return text;
}

// Claims the next entry of a table; -1 (and one report per table and floor)
// when the table is full.
int32_t nextEntry(ParseContext& ctx, int table, int32_t* count, int32_t capacity, int32_t row,
                  int32_t column) {
  // Returns the old count as the index and then raises it. A full table keeps its count at the
  // capacity, so later loops over the count stay in bounds.
  if (*count < capacity)
    return (*count)++;
  if (!ctx.overflowReported[table]) {
    ctx.overflowReported[table] = 1;
    char text[64];
    std::snprintf(text, sizeof text, "; a floor holds at most %d", capacity);
    // Rows and columns count from 0 in the grid but from 1 in a report.
    addProblem(ctx, row + 1, column + 1, 1, "too many " + describeTable(table) + text);
  }
  return -1;
}

void recordSpawn(ParseContext& ctx, FloorSpawns& spawns, int table, int32_t row, int32_t column) {
  int32_t f = ctx.floor;
  int32_t n = nextEntry(ctx, table, &spawns.count[f], MAX_KIND_OBJECTS, row, column);
  if (n < 0)
    return;
  // Spawns are kept in floor pixels: column 5, row 2 becomes x 160, y 64.
  spawns.spawnX[f][n] = column * TILE_SIZE;
  spawns.spawnY[f][n] = row * TILE_SIZE;
  spawns.alive[f][n] = 1;
}

void recordGimmick(ParseContext& ctx, GimmickRecord* records, int32_t* count, int table, int32_t frame,
                   int32_t row, int32_t column) {
  int32_t n = nextEntry(ctx, table, count, MAX_KIND_OBJECTS, row, column);
  if (n < 0)
    return;
  // Unlike spawns, gimmicks keep their grid cell, not pixels; triggered, step and tick start at 0.
  records[n] = GimmickRecord{column, row, frame, 0, 0, 0};
}

// Stores the cell, then enters the value in the table of its family. Entries are appended in the
// order the cells are read, so a table's index order is the map's reading order.
void storeFront(ParseContext& ctx, int32_t row, int32_t column, int32_t value) {
  DungeonMap& m = dungeonMap;
  int32_t f = ctx.floor;
  FrontCode fc = frontCodeOf(value);
  MapCell& cell = m.floors[f][row][column];
  cell.walkable = fc.walkable;
  cell.code = fc.code;
  if (!fc.listed) {
    char text[96];
    std::snprintf(text, sizeof text, "unknown code %d loads as plain floor (99)", value);
    addProblem(ctx, row + 1, column + 1, 0, text);
    return;
  }
  MapPoint at{column * TILE_SIZE, row * TILE_SIZE};
  // Looks up the value as read, not cell.code, because frontCodeOf may store a different code for
  // it.
  const TileKind& kind = tileKindOf(value);
  // In a row that starts at 80, value 82 gives 2, the index of the catapults pointing down.
  const int32_t nth = value - kind.first; // the code's place in its row
  switch (kind.family) {
  case FAMILY_WAY_OUT:
  case FAMILY_STAIRS_UP:
    // If a floor has several such cells, the last one read becomes the entry point.
    m.entryPoint[f] = at;
    m.hasEntryPoint[f] = 1;
    break;
  case FAMILY_STAIRS_DOWN:
    m.returnPoint[f] = at;
    m.hasReturnPoint[f] = 1;
    break;
  case FAMILY_WATCHER: recordSpawn(ctx, m.watcherSpawns[nth], TABLE_WATCHER_FIRST + nth, row, column); break;
  case FAMILY_JUMP_PAD:
  case FAMILY_LAUNCH_PAD:
    recordGimmick(ctx, m.jumpPads[f], &m.jumpPadCount[f], TABLE_JUMP_PADS, 0, row, column);
    break;
  case FAMILY_SCISSORS:
    recordGimmick(ctx, m.scissorsTraps[f], &m.scissorsTrapCount[f], TABLE_SCISSORS, 0, row, column);
    break;
  case FAMILY_WALKER: recordSpawn(ctx, m.walkerSpawns[nth], TABLE_WALKER_FIRST + nth, row, column); break;
  case FAMILY_GEAR:
    // The gear codes have a gap, so the kind is found by comparing codes instead of using nth.
    for (int kind = 0; kind < GEAR_KINDS; kind++)
      if (gearKind(kind).code == value) recordSpawn(ctx, m.gearSpawns[kind], TABLE_GEAR_FIRST + kind, row, column);
    break;
  case FAMILY_LANDING: {
    int32_t n = nextEntry(ctx, TABLE_LANDING, &m.landingCount[f], MAX_LANDING_POINTS, row, column);
    if (n >= 0)
      m.landingPoints[f][n] = at;
    break;
  }
  case FAMILY_CATAPULT:
    recordGimmick(ctx, m.catapults[nth][f], &m.catapultCount[nth][f], TABLE_CATAPULT_FIRST + nth,
                  catapultFrameBase(nth), row, column);
    break;
  case FAMILY_MARKER:
    // One slot per code needs no capacity check; a repeated code moves the marker to the later
    // cell.
    m.markers[f][nth] = at;
    m.markerPlaced[f][nth] = 1;
    break;
  default: break;
  }
}

void storeBack(ParseContext& ctx, int32_t row, int32_t column, int32_t value) {
  BackCell& cell = dungeonMap.backFloors[ctx.floor][row][column];
  cell.code = backCodeOf(value);
  // A 52 written in the file is accepted without a report; only other values that end up as 52 are
  // reported.
  if (cell.code == BACK_UNKNOWN && value != BACK_UNKNOWN) {
    char text[96];
    std::snprintf(text, sizeof text, "unknown back code %d loads as 52", value);
    addProblem(ctx, row + 1, column + 1, 0, text);
  }
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The standard atoi conversion of a token of at most three characters.
int32_t convertToken(const char* token, int length) {
  // Skips leading space, takes one optional sign and reads digits up to the first other character.
  // "7x" gives 7, "-12" gives -12, and an empty token or one without digits gives 0. Three
  // characters cannot overflow the result.
  int i = 0;
  while (i < length && isSpace(token[i]))
    i++;
  int32_t sign = 1;
  if (i < length && (token[i] == '+' || token[i] == '-')) {
    if (token[i] == '-')
      sign = -1;
    i++;
  }
  int32_t value = 0;
  while (i < length && token[i] >= '0' && token[i] <= '9')
    value = value * 10 + (token[i++] - '0');
  return sign * value;
}

bool onlySpace(const char* text, size_t length) {
  for (size_t i = 0; i < length; i++)
    if (!isSpace(text[i]))
      return false;
  return true;
}

} // namespace

std::string mapFilePath(const char* root, int32_t layer, int32_t dungeon, int32_t floor) {
  char name[64];
  const char* pattern = layer == MAP_FRONT ? "map//map%d-%d.csv" : "map//backmap%d-%d.csv";
  if (root == nullptr || root[0] == '\0') {
    std::snprintf(name, sizeof name, pattern, dungeon, floor);
    return name;
  }
  std::snprintf(name, sizeof name, layer == MAP_FRONT ? "map/map%d-%d.csv" : "map/backmap%d-%d.csv",
                dungeon, floor);
  // The slash is added only if root lacks one, so "data" and "data/" both give data/map/map0-3.csv
  // for the front layer of dungeon 0, floor 3.
  std::string path = root;
  if (path.back() != '/')
    path += '/';
  return path + name;
}

// Clears counts and flags for all floors; old entries stay in the arrays but lie beyond the
// counts. Must run before a dungeon's front files are parsed, or the new entries would be appended
// to the old ones, and not between its floors, or the earlier ones would lose theirs.
void resetFloorTables() {
  DungeonMap& m = dungeonMap;
  for (FloorSpawns& s : m.gearSpawns)
    std::memset(s.count, 0, sizeof s.count);
  for (FloorSpawns& s : m.walkerSpawns)
    std::memset(s.count, 0, sizeof s.count);
  for (FloorSpawns& s : m.watcherSpawns)
    std::memset(s.count, 0, sizeof s.count);
  std::memset(m.jumpPadCount, 0, sizeof m.jumpPadCount);
  std::memset(m.scissorsTrapCount, 0, sizeof m.scissorsTrapCount);
  std::memset(m.catapultCount, 0, sizeof m.catapultCount);
  std::memset(m.landingCount, 0, sizeof m.landingCount);
  std::memset(m.hasEntryPoint, 0, sizeof m.hasEntryPoint);
  std::memset(m.hasReturnPoint, 0, sizeof m.hasReturnPoint);
  std::memset(m.markerPlaced, 0, sizeof m.markerPlaced);
}

// Cuts the text at commas and line feeds and stores each value at a running row and column. A line
// feed only ends a value and never realigns the column. Problems are collected while parsing goes
// on, so one pass reports them all; it stops at the last grid cell or the end of the text.
void parseMapText(const char* text, size_t length, const std::string& path, int32_t layer,
                  int32_t floor, std::vector<MapProblem>& problems, MapFileShape* shape) {
  ParseContext ctx{&path, floor, &problems, {}};
  char token[MAX_TOKEN + 1];
  int tokenLength = 0;
  bool tokenTooLong = false;
  size_t tokenStart = 0;
  int32_t row = 0, column = 0, stored = 0;
  int32_t line = 1, valuesInLine = 0;
  bool reportedLine = false;
  size_t i = 0;
  bool gridFull = false;
  for (; i < length; i++) {
    char c = text[i];
    // Text mode: a carriage return right before a line feed is not seen.
    if (c == '\r' && i + 1 < length && text[i + 1] == '\n')
      continue;
    if (c != ',' && c != '\n') {
      // Remembers where the value begins in the text, since token keeps only its first three
      // characters and the report quotes more.
      if (tokenLength == 0 && !tokenTooLong)
        tokenStart = i;
      if (tokenLength < MAX_TOKEN)
        token[tokenLength++] = c;
      else
        tokenTooLong = true;
      continue;
    }
    if (tokenTooLong) {
      // The carriage return skipped above is still in the raw text, so it is cut off here before
      // quoting.
      size_t end = i;
      if (end > tokenStart && text[end - 1] == '\r')
        end--;
      std::string shown(text + tokenStart, end - tokenStart > 16 ? 16 : end - tokenStart);
      for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f)
          ch = '?'; // keep the report on one readable line
      addProblem(ctx, row + 1, column + 1, 1,
                 "value \"" + shown + "\" is longer than three characters");
    }
    // An overlong value is still stored, from its first three characters: 1234 goes in as 123.
    // That way the cells after it keep their places. An empty value counts too, as 0.
    int32_t value = convertToken(token, tokenLength);
    if (layer == MAP_FRONT)
      storeFront(ctx, row, column, value);
    else
      storeBack(ctx, row, column, value);
    stored++;
    tokenLength = 0;
    tokenTooLong = false;
    valuesInLine++;
    if (c == '\n') {
      if (valuesInLine != MAP_SIZE && !reportedLine) {
        // Lines carry no structure, so one wrong line shifts every later cell;
        // only the first is worth reading about.
        reportedLine = true;
        char message[96];
        std::snprintf(message, sizeof message, "line %d holds %d values; every line must hold %d",
                      line, valuesInLine, MAP_SIZE);
        problems.push_back(MapProblem{path, line, 1, message, 0});
      }
      line++;
      valuesInLine = 0;
    }
    // Checked before the column advances, because one more value would be written past the grid.
    // The extra i++ steps over the separator, since break skips the loop's own.
    if (row == MAP_SIZE - 1 && column == MAP_SIZE - 1) {
      gridFull = true;
      i++;
      break;
    }
    if (++column == MAP_SIZE) {
      column = 0;
      row++;
    }
  }
  if (gridFull) {
    // Blank space or empty lines after the last value are accepted without a report.
    if (!onlySpace(text + i, length - i))
      problems.push_back(MapProblem{path, MAP_SIZE, MAP_SIZE,
                                    "text after the 3,600th value is never read", 0});
  } else {
    // Values are stored only when a separator follows. A file that lacks just the final line feed
    // stores 3,599 values and gets both this problem and the fatal one below.
    if (tokenLength > 0 || tokenTooLong)
      problems.push_back(MapProblem{path, row + 1, column + 1,
                                    "the last value has no line feed after it and is not stored", 0});
    // The cells from here on would keep another floor's walls and objects.
    char message[128];
    std::snprintf(message, sizeof message, "the file ends after %d of 3,600 values", stored);
    problems.push_back(MapProblem{path, row + 1, column + 1, message, 1});
  }
  // Callers that don't need the shape pass null, as the map checker does.
  if (shape) {
    shape->valuesStored = stored;
    shape->length = length;
  }
}

// Returns 0 if the file cannot be read and adds no problem for that, so the caller must report it.
// 1 means only that the text was parsed; fatal problems may still be in the list.
int readMapFile(const std::string& path, int32_t layer, int32_t floor,
                std::vector<MapProblem>& problems, MapFileShape* shape, FileReadError* error) {
  // A map file is about 12 KB; text after its 3,600th value is allowed but
  // never read, so the cap only keeps a huge file from filling memory.
  std::vector<uint8_t> text;
  if (!readContentFile(path.c_str(), MAP_FILE_CAP, text, error))
    return 0;
  // A pack's floor names the pack's file in its problems.
  parseMapText(reinterpret_cast<const char*>(text.data()), text.size(), contentFileShownAs(path.c_str()),
               layer, floor, problems, shape);
  return 1;
}

// Gives file:row:column: message. The numbers already count from 1 and are not adjusted here; 0:0
// is used for a problem of the whole file.
std::string formatMapProblem(const MapProblem& p) {
  return p.file + ":" + std::to_string(p.row) + ":" + std::to_string(p.column) + ": " + p.message;
}
