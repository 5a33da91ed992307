// Handle tables shared by the dungeon image loaders.
#pragma once

#include <cstdint>

// Allocates a table of n handles, all -1, into *table (freeing any table
// still there). An allocation failure ends the process.
int32_t* newHandleTable(int32_t** table, int n);
void freeHandleTable(int32_t** table);
