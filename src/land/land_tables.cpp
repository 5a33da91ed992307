#include "land/land_tables.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "land/land_state.h"

const char* const LAND_KIND_PATH = "map//result.csv";
const char* const LAND_PRICE_PATH = "map//result2.csv";

int32_t landKind[LAND_ROWS][LAND_COLS];
int32_t landPrice[LAND_ROWS][LAND_COLS];
int32_t landOwned[LAND_ROWS][LAND_COLS];
int32_t initialResultTable[LAND_ROWS][LAND_COLS];
int32_t ninthPlaceRow = -1, ninthPlaceCol = -1;
int32_t finalGateRow = -1, finalGateCol = -1;

namespace {

// A row is read into a buffer of this size; only the first bytes of a kind
// line are looked at (16 cells of one character and a comma).
constexpr int LINE_BUFFER = 256;
constexpr int KIND_LINE_SPAN = 32;

bool endOfLine(char ch) { return ch == '\0' || ch == '\n' || ch == '\r'; }

// Reads one line into buf (at most LINE_BUFFER - 1 bytes) and drops the rest
// of an overlong line, so that its tail is not taken for the next row.
bool readRow(FILE* f, char* buf) {
  if (!std::fgets(buf, LINE_BUFFER, f)) {
    buf[0] = '\0';
    return false;
  }
  size_t n = std::strlen(buf);
  if (n > 0 && buf[n - 1] != '\n') {
    int ch;
    do {
      ch = std::fgetc(f);
    } while (ch != '\n' && ch != EOF);
  }
  return true;
}

// atoi with the value clamped to int32, so a huge number cannot overflow.
int32_t priceOf(const char* s) {
  while (*s == ' ' || *s == '\t') s++;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = (*s++ == '-');
  long long v = 0;
  while (*s >= '0' && *s <= '9') {
    v = v * 10 + (*s++ - '0');
    if (v > INT_MAX) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int32_t>(v);
}

} // namespace

int32_t landKindOfChar(char ch) {
  switch (ch) {
  case '1': return LAND_LEVEL_UP;
  case '2': return LAND_PRICE_UP;
  case '0': return LAND_PLAIN;
  case 'S': return LAND_START;
  case '3': return LAND_LIFE_PIECE;
  case '4': case '5': case '6': case '7': return LAND_GATE_FIRST + (ch - '4');
  default:
    if (ch >= 'a' && ch <= 'h') return LAND_PLACE_FIRST + (ch - 'a');
    return LAND_NONE; // "i", "8", and anything unknown
  }
}

void parseLandKindLine(const char* line, int row) {
  if (row < 0 || row >= LAND_ROWS) return;
  for (int c = 0; c < LAND_COLS; c++) landKind[row][c] = LAND_NONE;
  int col = 0;
  int i = 0;
  while (col < LAND_COLS && i < KIND_LINE_SPAN && !endOfLine(line[i])) {
    char ch = line[i];
    if (ch == ',') { // empty cell
      col++;
      i++;
      continue;
    }
    landKind[row][col] = landKindOfChar(ch);
    if (ch == 'i') {
      ninthPlaceRow = row;
      ninthPlaceCol = col;
    } else if (ch == '8') {
      finalGateRow = row;
      finalGateCol = col;
    }
    col++;
    if (endOfLine(line[i + 1])) break; // last cell without its comma
    i += 2;                             // the character and its comma
  }
}

void parseLandPriceLine(const char* line, int row) {
  if (row < 0 || row >= LAND_ROWS) return;
  const char* p = line;
  for (int c = 0; c < LAND_COLS; c++) {
    if (endOfLine(*p)) {
      landPrice[row][c] = 0;
      continue;
    }
    landPrice[row][c] = priceOf(p);
    while (!endOfLine(*p) && *p != ',') p++;
    if (*p == ',') p++;
  }
}

const char* readLandTables(const char* kindPath, const char* pricePath) {
  FILE* kinds = std::fopen(kindPath, "r");
  if (!kinds) return kindPath;
  FILE* prices = std::fopen(pricePath, "r");
  if (!prices) {
    std::fclose(kinds);
    return pricePath;
  }
  ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
  char buf[LINE_BUFFER];
  for (int r = 0; r < LAND_ROWS; r++) {
    readRow(kinds, buf); // a missing row reads as an empty line: no land
    parseLandKindLine(buf, r);
    readRow(prices, buf);
    parseLandPriceLine(buf, r);
  }
  std::fclose(kinds);
  std::fclose(prices);
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      initialResultTable[r][c] = landKind[r][c] == LAND_START ? 1 : 0;
      landOwned[r][c] = initialResultTable[r][c];
    }
  return nullptr;
}

void copyDefaultLandTable(int32_t out[LAND_ROWS][LAND_COLS]) {
  std::memcpy(out, initialResultTable, sizeof initialResultTable);
}

void clearLandFirstFrame() { landScreen.gridTaken = 0; }
