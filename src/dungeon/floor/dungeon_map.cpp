/*
 * Defines the single dungeon map and the starting direction, speed and size of gears and walkers,
 * indexed by kind.
 */
#include "dungeon/floor/dungeon_map.h"

DungeonMap dungeonMap;

// code, direction, speed, width, height
const SpawnKindInfo GEAR_KIND_INFO[GEAR_KINDS] = {
    {63, 1, 3, 24, 12}, // horizontal
    {64, 1, 5, 24, 12},
    {68, 0, 3, 24, 24}, // vertical
    {69, 0, 5, 24, 24},
};

const SpawnKindInfo WALKER_KIND_INFO[WALKER_KINDS] = {
    {65, 1, 1, 32, 32},
    {66, 1, 2, 32, 32},
    {67, 1, 2, 32, 32},
};
