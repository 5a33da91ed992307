// The pieces of the conversation player that the tests reach.
#pragma once

#include "script/page_text.h"
#include "script/script_file.h"

// The name above the text: the last "$" line, kept from block to block.
extern char speakerName[SCRIPT_ROW_SIZE];

// Types one text page out and waits for the player to advance it.
void showPage(const char* text, int mode);
// Draws rows 0..lastRow of a page.
void drawPageRows(int lastRow, const PageRows* rows);
