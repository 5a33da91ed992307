// Laying a text page out in rows: "%" ends a row, a row holds 60 bytes, a
// page shows three rows and ends at its newline.
#pragma once

constexpr int PAGE_ROWS = 3;
constexpr int PAGE_ROW_BYTES = 60;

struct PageRows {
  char rows[PAGE_ROWS][PAGE_ROW_BYTES + 1];
};

// Where typing stands: row, column, and the read position in the text.
struct PageTyping {
  int row, col, pos;
};

enum PageStep { PAGE_DONE, PAGE_ROW_ENDED, PAGE_BYTE_STORED };

// True for the first byte of a Shift-JIS double-byte character.
inline bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

void clearPage(PageRows* page, PageTyping* t);
// One step of typing: ends the row, stores the next byte, or reports the page
// done (newline, end of text, or all rows used). text is a zero-terminated line.
PageStep typeNextByte(PageRows* page, PageTyping* t, const char* text);
// True when the stored bytes of the current row end between characters.
bool rowEndsWhole(const PageRows* page, const PageTyping* t);
// Lays the whole page out at once.
void layOutPage(PageRows* page, const char* text);
