// What each front-layer code is, one row per code or family of codes
// (tile_kinds.cpp): the loader, the tile rules, the skills, the drawing, the
// bot and the content generator ask a code's row instead of testing ranges of
// codes. A new tile is one row there, plus the rule of its own in tiles/ or
// skills/ when it does something no property here says.
#pragma once

#include <cstdint>

#include "resources/asset_list.h" // ImageId

enum TileFamily : uint8_t {
  FAMILY_UNKNOWN, // 99 and every value the map files do not list
  FAMILY_FLOOR,
  FAMILY_WAY_OUT,
  FAMILY_STAIRS_UP,
  FAMILY_STAIRS_DOWN,
  FAMILY_EVENT,
  FAMILY_FOOTSTEP,
  FAMILY_WALL_SET,     // pieces 0-7 of the tile sets 0-4
  FAMILY_LAST_SET,     // the last dungeon's own walls: 240, 241, 243, 244, 245
  FAMILY_REST_POINT,   // 20-22
  FAMILY_ELECTRIC_DOOR,
  FAMILY_BARRIER,
  FAMILY_INSCRIPTION,  // 25 and 100-129
  FAMILY_SWITCH,       // 30-39
  FAMILY_SPECIAL_SWITCH,
  FAMILY_WATCHER,      // 40-46, spawn points
  FAMILY_WALKER,       // 65-67, spawn points
  FAMILY_GEAR,         // 63, 64, 68, 69, spawn points
  FAMILY_SPIKES,       // 47 and 62, each with its own clock
  FAMILY_NEEDLES,
  FAMILY_SCISSORS,
  FAMILY_JUMP_PAD,     // 50-59
  FAMILY_LAUNCH_PAD,
  FAMILY_LANDING,
  FAMILY_HOLE,
  FAMILY_CATAPULT,     // 80-83: up, right, down, left
  FAMILY_SPEED_PANEL,  // 70-72: slow, fast, normal
  FAMILY_LIGHT_SWITCH,
  FAMILY_LAMP,
  FAMILY_COIN,         // 78, 84-87
  FAMILY_WALL_MARK,
  FAMILY_HOOK_POST,
  FAMILY_SLIDE,        // 97, 98
  FAMILY_DOOR_CLOSED,  // 130-139
  FAMILY_DOOR_OPEN,    // 140-149
  FAMILY_SPECIAL_DOOR,
  FAMILY_MARKER,       // 150-159
  FAMILY_CHEST,        // 200-235
  FAMILY_CLEARED,
};

// How a cell hurts the player (tiles/hazards.cpp arms them).
enum HurtRule : uint8_t {
  HURTS_NEVER,
  // A probe cell of the code whose corner lies near the player's reference
  // point: the needles hurt, the scissors catch and hold.
  HURTS_NEAR_CORNER,
  HOLDS_NEAR_CORNER,
  // Under the feet while the spikes of its clock (A or B) are up.
  HURTS_WHEN_RAISED_A,
  HURTS_WHEN_RAISED_B,
};

enum SlideRule : uint8_t {
  SLIDES_NEVER,
  SLIDES_STRAIGHT,  // on until blocked
  SLIDES_STEERABLE, // always moving, turned freely; the fire shot melts it
};

// Who breaks a wall: the leader's passive with decide, the wall break skill.
enum BreakRule : uint8_t {
  BREAKS_NEVER = 0,
  BREAKS_BY_PASSIVE = 1,
  BREAKS_BY_SKILL = 2,
};

// Which record moves a drawn cell's frame in play; ANIM_NONE draws the row's
// frame for good.
enum TileAnimation : uint8_t {
  ANIM_NONE,
  ANIM_ELECTRIC_DOOR, // the door's state
  ANIM_SWITCH,        // the switch table entry of the slot
  ANIM_DOOR,          // the doors' frame of the slot
  ANIM_DOOR_OPEN,     // the doors' opposite frame of the slot
  ANIM_SPIKES_A,      // spike clock A's state
  ANIM_SPIKES_B,
  ANIM_NEEDLES,       // the gears' frame
  ANIM_SCISSORS,      // the scissors table, entry n for the n-th cell
  ANIM_JUMP_PAD,      // the jump pad table, entry n for the n-th cell
  ANIM_CATAPULT,      // its direction's catapult table, entry n for the n-th cell
  ANIM_LIGHT_SWITCH,  // on or off
  ANIM_LAMP,          // lit or out
  ANIM_WALL_MARK,     // the mark's variant
  ANIM_CHEST,         // taken or not, drawn 34 pixels taller than its cell
};

struct TileKind {
  int32_t first = 0, last = 0; // the codes of the row
  TileFamily family = FAMILY_UNKNOWN;
  uint8_t listed = 1;       // the map files may hold it; others load as 99
  int32_t loadsAs = -1;     // what the loader stores instead, -1 the code itself (68 becomes 69)
  uint8_t walkable = 0;     // as loaded; doors, barriers and breaks change it in play
  uint8_t opensInPlay = 0;  // solid when loaded, opened in play by a switch, the gauge or the countdown
  HurtRule hurts = HURTS_NEVER;
  SlideRule slides = SLIDES_NEVER;
  uint8_t breaks = BREAKS_NEVER; // BreakRule bits
  uint8_t seeThrough = 0;   // drawn half see-through while the player stands in one
  uint8_t stopsRun = 0;     // ends the dash and the rush
  uint8_t mayBeMarked = 1;  // the mark skill may leave its mark here
  int16_t worth = 0;        // what a coin pays when it is picked up
  // Drawn from this strip; frame is what a floor just entered shows (switches
  // up, doors closed, lamps out, spikes down) for the first code, and each
  // further code of the row adds frameStep.
  ImageId strip = IMAGE_NONE;
  int16_t frame = 0;
  int8_t frameStep = 0;
  TileAnimation animation = ANIM_NONE;
  int8_t slot = -1;      // switch and door table entry or telop of the first code, -1 none
  int8_t wallSet = -1;   // 0-4, -1 outside the wall sets
  int8_t wallPiece = -1; // 0-7, -1 outside the wall sets
  int8_t crumble = -1;   // the crumble animation a break shows, -1 unbreakable
};

// The row of a code; a value no row holds answers a row that is not listed,
// walkable and drawn as nothing.
const TileKind& tileKindOf(int32_t code);
// The frame a floor just entered shows for the code.
int32_t tileFrameOf(int32_t code);
// The switch or door table entry of a code, or the telop an inscription
// shows; -1 for none.
int32_t tileSlotOf(int32_t code);

// A trap is a cell that hurts or holds the player.
bool isTrap(int32_t code);
bool hurtsPlayer(int32_t code); // hurts, but does not hold
bool breaksBy(int32_t code, BreakRule who);
