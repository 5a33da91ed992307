// Helpers shared by the dungeon image loaders.
#pragma once

#include <cstdint>

// Allocates a table of n handles, all -1, into *table (freeing any table
// still there). An allocation failure ends the process.
int32_t* newHandleTable(int32_t** table, int n);
void freeHandleTable(int32_t** table);
// Loads a strip into out[0..n-1]; a strip that fails to load leaves every
// tile at -1.
void loadHandleStrip(const char* path, int n, int perRow, int rows, int w, int h, int32_t* out);
