// One play frame drawn from scratch: tiles, objects, the player, darkness, the
// HUD, the menu and the one-shot windows of first visits. Every cell and
// object already holds its screen position; only the shake is added.
#pragma once

#include <cstdint>

// Declared for the conversation player too (script/dungeon_backdrop.h).
void drawDungeonFrame();

// Handle n of a handle table, or -1 when the table or the entry is missing
// (drawing -1 draws nothing).
int32_t handleAt(const int32_t* table, int n, int size);

// The full-screen fade image at the expedition's fadeLevel.
void drawFadeOverlay();

// Number drawing of the HUD: right-aligned, no leading zeros (the units digit
// always), digits `step` pixels apart.
void drawNumberRight(int32_t value, int32_t endX, int32_t y, const int32_t* digits, int32_t step);
