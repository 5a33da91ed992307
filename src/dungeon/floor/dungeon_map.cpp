/*
 * Defines the one dungeon record, zero-filled at program start.
 */
#include "dungeon/floor/dungeon_map.h"

DungeonMap dungeonMap;
