// One play frame drawn from scratch: tiles, objects, the player, darkness, the
// HUD, the menu and the one-shot windows of first visits. Every cell and
// object already holds its screen position; only the shake is added.
#pragma once

#include <cstdint>

// Declared for the conversation player too (script/dungeon_backdrop.h).
void drawDungeonFrame();

// Number drawing of the HUD: right-aligned, no leading zeros (the units digit
// always), digits `step` pixels apart.
void drawNumberRight(int32_t value, int32_t endX, int32_t y, const int32_t* digits, int32_t step);
