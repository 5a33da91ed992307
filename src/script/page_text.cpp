// Text page layout shared by typing and by completing a page at once.
#include "script/page_text.h"

#include <cstring>

void clearPage(PageRows* page, PageTyping* t) {
  std::memset(page, 0, sizeof *page);
  *t = {0, 0, 0};
}

PageStep typeNextByte(PageRows* page, PageTyping* t, const char* text) {
  unsigned char b = static_cast<unsigned char>(text[t->pos]);
  if (t->row >= PAGE_ROWS || b == '\n' || b == '\0') return PAGE_DONE;
  // A double-byte character that would not fit whole moves to the next row.
  bool full = t->col >= PAGE_ROW_BYTES || (t->col == PAGE_ROW_BYTES - 1 && isLeadByte(b));
  if (full || b == '%') {
    if (b == '%') ++t->pos;
    ++t->row;
    t->col = 0;
    return PAGE_ROW_ENDED;
  }
  page->rows[t->row][t->col] = static_cast<char>(b);
  ++t->col;
  ++t->pos;
  return PAGE_BYTE_STORED;
}

bool rowEndsWhole(const PageRows* page, const PageTyping* t) {
  if (t->row >= PAGE_ROWS) return true;
  const char* row = page->rows[t->row];
  int i = 0;
  while (i < t->col) i += isLeadByte(static_cast<unsigned char>(row[i])) ? 2 : 1;
  return i == t->col;
}

void layOutPage(PageRows* page, const char* text) {
  PageTyping t;
  clearPage(page, &t);
  while (typeNextByte(page, &t, text) != PAGE_DONE) {
  }
}
