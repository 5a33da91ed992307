// The dungeon of the current expedition: the 14 floors with both layers and
// the per-floor tables the map loader fills. One long-lived record.
#pragma once

#include <cstdint>

#include "dungeon/records/switch_state.h" // SWITCH_COUNT

constexpr int FLOOR_COUNT = 14;
constexpr int MAP_SIZE = 60;
constexpr int TILE_SIZE = 32;
constexpr int MAX_KIND_OBJECTS = 50;
constexpr int MAX_LANDING_POINTS = 20;
constexpr int MARKER_COUNT = 10;
constexpr int GEAR_KINDS = 4;
constexpr int WALKER_KINDS = 3;
constexpr int WATCHER_KINDS = 7;
constexpr int CATAPULT_DIRECTIONS = 4;
constexpr int CELLS_PER_FLOOR = MAP_SIZE * MAP_SIZE;

// Front-layer codes the model, the drawing, the content generator and the
// tools refer to; what each code is lives in its row of the tile kinds
// (tile_kinds.h), and the families are asked only through the rows or the
// helpers below.
enum TileCode : int32_t {
  TILE_FLOOR = 0,
  TILE_WAY_OUT = 1,
  TILE_STAIRS_UP = 2,
  TILE_STAIRS_DOWN = 3,
  TILE_EVENT = 4,
  TILE_FOOTSTEP = 5, // floor that sounds under the player's feet
  TILE_WALL_SET_0 = 10, // pieces 10-17; tile sets 1-4 use 160-167 to 190-197
  TILE_WALL_SET_1 = 160,
  TILE_REST_GAUGE_2 = 20,
  TILE_REST_GAUGE_4 = 21,
  TILE_REST_GAUGE_3 = 22,
  TILE_ELECTRIC_DOOR = 23,
  TILE_BARRIER = 24,
  TILE_INSCRIPTION = 25, // telop 0; 100-129 show telops 1-30
  TILE_SWITCH_FIRST = 30, // 30-39 work the doors 130-139 and 140-149
  TILE_WATCHER_FIRST = 40,
  TILE_SPIKES_B = 47,
  TILE_JUMP_PAD_FIRST = 50,
  TILE_NEEDLES = 60,
  TILE_SCISSORS = 61,
  TILE_SPIKES_A = 62,
  TILE_GEAR_0 = 63,
  TILE_GEAR_1 = 64,
  TILE_WALKER_FIRST = 65,
  TILE_GEAR_2 = 68,
  TILE_GEAR_3 = 69,
  TILE_SPEED_FIRST = 70, // slow, fast, normal
  TILE_SPEED_SLOW = 70,
  TILE_SPEED_FAST = 71,
  TILE_SPEED_NORMAL = 72,
  TILE_LAUNCH_PAD = 73,
  TILE_LANDING = 74,
  TILE_HOLE = 75,
  TILE_LIGHT_SWITCH = 76,
  TILE_SWITCH_SPECIAL = 77, // works the doors of code 246
  TILE_COIN_5 = 78,
  TILE_CATAPULT_FIRST = 80, // up, right, down, left
  TILE_COIN_10 = 84,
  TILE_COIN_50 = 85,
  TILE_COIN_100 = 86,
  TILE_COIN_500 = 87,
  TILE_LAMP = 88,
  TILE_WALL_MARK = 89, // set at play time on a wall the breaker can break
  TILE_HOOK_POST = 93, // solid; the chain hook pulls the player to it
  TILE_SLIDE_STRAIGHT = 97, // slides the player until blocked
  TILE_SLIDE_STEERABLE = 98, // always moves, turns freely; the fire shot melts it
  TILE_UNKNOWN = 99,
  TILE_INSCRIPTION_FIRST = 100,
  TILE_INSCRIPTION_LAST = 129,
  TILE_INSCRIPTION_PLAIN_LAST = 125, // 126-129 look like the event tablet
  TILE_DOOR_CLOSED_FIRST = 130,
  TILE_DOOR_OPEN_FIRST = 140,
  TILE_MARKER_FIRST = 150,
  TILE_CHEST_FIRST = 200,
  TILE_CHEST_LAST = 235,
  // The last dungeon's own set, laid out like the wall pieces 0-5.
  TILE_LAST_TOP = 240,
  TILE_LAST_FACE = 241,
  TILE_CLEARED = 242, // walkable: an opened barrier, a broken wall, a taken post, melted ice
  TILE_LAST_CRACKED_FACE = 243,
  TILE_LAST_ARCH = 244, // walkable, see-through
  TILE_LAST_PILLAR = 245,
  TILE_SPECIAL_DOOR = 246,
};

// Back-layer codes besides the wall-set pieces 0-47.
enum BackCode : int32_t {
  BACK_SLIDE_STRAIGHT = 50,
  BACK_SLIDE_STEERABLE = 51, // melts with the front's 98
  BACK_UNKNOWN = 52,
};

constexpr int32_t CHEST_CODES = TILE_CHEST_LAST - TILE_CHEST_FIRST + 1;

// The families of front codes, read from the tile kinds (tile_kinds.cpp).
bool isSwitchCode(int32_t code);       // 30-39
bool isAnySwitch(int32_t code);        // 30-39 and the special 77
int32_t switchSlotOf(int32_t code);    // switchTable entry, -1 if no switch
bool isDoorClosed(int32_t code);       // 130-139
bool isDoorOpen(int32_t code);         // 140-149
bool isJumpPad(int32_t code);          // 50-59
bool usesJumpPadTable(int32_t code);   // 50-59 and the launch pad 73
bool isCatapult(int32_t code);         // 80-83
bool isSpeedPanel(int32_t code);       // 70-72
bool isCoinCode(int32_t code);         // 78, 84-87
int32_t coinWorth(int32_t code);       // 0 for no coin
bool isChestCode(int32_t code);        // 200-235
bool isMarker(int32_t code);           // 150-159
bool isWatcher(int32_t code);          // 40-46
bool isWalker(int32_t code);           // 65-67
bool isGear(int32_t code);             // 63, 64, 68, 69
bool isInscription(int32_t code);      // 25 and 100-129
bool isPassageOrEvent(int32_t code);   // 1-4: way out, stairs, event
bool isWallSetPiece(int32_t code);     // 10-17 and 160-197, pieces 0-7
int32_t wallSetOf(int32_t code);       // 0-4, -1 if no wall-set piece
int32_t wallPieceOf(int32_t code);     // 0-7, -1 if no wall-set piece
bool isLastDungeonSolid(int32_t code); // 240, 241, 243, 245

// Floor position of a cell's top-left corner; the camera makes it a screen
// position.
constexpr int32_t cellLeft(int32_t column) { return column * TILE_SIZE; }
constexpr int32_t cellTop(int32_t row) { return row * TILE_SIZE; }

// A cell of the front layer, at (cellLeft(column), cellTop(row)) of its grid;
// walkable 1 lets the player and moving objects in.
struct MapCell {
  int32_t walkable;
  int32_t code;
};

struct BackCell {
  int32_t code;
};

typedef MapCell FloorGrid[MAP_SIZE][MAP_SIZE];
typedef BackCell BackGrid[MAP_SIZE][MAP_SIZE];

struct MapPoint {
  int32_t x;
  int32_t y;
};

// A jump pad, scissors trap or catapult of a floor, at its grid cell.
struct GimmickRecord {
  int32_t column;
  int32_t row;
  int32_t frame;
  int32_t triggered;
  int32_t step;
  int32_t tick;
};

// Where the objects of one kind start on each floor, and which of them are
// still alive in this expedition.
struct FloorSpawns {
  int32_t count[FLOOR_COUNT];
  int32_t spawnX[FLOOR_COUNT][MAX_KIND_OBJECTS];
  int32_t spawnY[FLOOR_COUNT][MAX_KIND_OBJECTS];
  uint8_t alive[FLOOR_COUNT][MAX_KIND_OBJECTS];
};

struct SwitchRecord {
  int32_t frame;
  int32_t pressed;
  int32_t phase;
  int32_t tick;
};

struct DungeonMap {
  FloorGrid floors[FLOOR_COUNT];
  BackGrid backFloors[FLOOR_COUNT];
  MapPoint entryPoint[FLOOR_COUNT];  // codes 1 and 2, load-time pixels
  MapPoint returnPoint[FLOOR_COUNT]; // code 3
  uint8_t hasEntryPoint[FLOOR_COUNT];
  uint8_t hasReturnPoint[FLOOR_COUNT];

  FloorSpawns gearSpawns[GEAR_KINDS];       // codes 63, 64, 68, 69
  FloorSpawns walkerSpawns[WALKER_KINDS];   // codes 65, 66, 67
  FloorSpawns watcherSpawns[WATCHER_KINDS]; // codes 40 to 46

  GimmickRecord jumpPads[FLOOR_COUNT][MAX_KIND_OBJECTS]; // codes 50-59 and 73
  int32_t jumpPadCount[FLOOR_COUNT];
  GimmickRecord scissorsTraps[FLOOR_COUNT][MAX_KIND_OBJECTS];
  int32_t scissorsTrapCount[FLOOR_COUNT];
  // Up, right, down, left (codes 80 to 83).
  GimmickRecord catapults[CATAPULT_DIRECTIONS][FLOOR_COUNT][MAX_KIND_OBJECTS];
  int32_t catapultCount[CATAPULT_DIRECTIONS][FLOOR_COUNT];

  MapPoint landingPoints[FLOOR_COUNT][MAX_LANDING_POINTS];
  int32_t landingCount[FLOOR_COUNT];
  MapPoint markers[FLOOR_COUNT][MARKER_COUNT]; // slot = code - 150
  uint8_t markerPlaced[FLOOR_COUNT][MARKER_COUNT];

  SwitchRecord switchTable[FLOOR_COUNT][SWITCH_COUNT];
  int32_t electricDoorState; // 0 closed .. 3 open, also the door frame
};

extern DungeonMap dungeonMap;

// What each spawn kind is and does: floor/mover_kinds.h.
constexpr int32_t CHARACTER_SIZE = 32;

// Catapult frame of each direction's first image in the strip.
constexpr int32_t catapultFrameBase(int direction) { return direction * 4; }

