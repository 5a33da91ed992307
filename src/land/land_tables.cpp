#include "land/land_tables.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/file_read.h"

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

namespace {

// A land table is under a kilobyte; anything near this is not one.
constexpr size_t TABLE_FILE_CAP = 64 * 1024;

// The rows of a table file as a line reader with a LINE_BUFFER-byte buffer
// sees them: at most LAND_ROWS, each cut at LINE_BUFFER - 1 bytes, the rest of
// an overlong line dropped. A last line without its line feed counts.
std::vector<std::string> splitRows(const std::string& text) {
  std::vector<std::string> rows;
  size_t i = 0;
  while (i < text.size() && rows.size() < size_t(LAND_ROWS)) {
    size_t end = text.find('\n', i);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    rows.push_back(text.substr(i, std::min(next - i, size_t(LINE_BUFFER - 1))));
    i = next;
  }
  return rows;
}

std::string at(const char* path, size_t line, const std::string& what) {
  return contentFileShownAs(path) + ":" + std::to_string(line) + ": " + what;
}

bool readTable(const char* path, std::vector<std::string>& rows, std::string* why) {
  std::string text;
  FileReadError error;
  if (!readContentText(path, TABLE_FILE_CAP, text, &error)) {
    *why = contentFileShownAs(path) + " " + describeFileReadError(error);
    return false;
  }
  rows = splitRows(text);
  char need[48];
  std::snprintf(need, sizeof need, "the land needs %d rows", LAND_ROWS);
  if (rows.empty()) {
    *why = std::string(path) + " is empty; " + need;
    return false;
  }
  if (rows.size() < size_t(LAND_ROWS)) {
    *why = at(path, rows.size() + 1, "the file ends after line " + std::to_string(rows.size()) + "; " + need);
    return false;
  }
  return true;
}

// The part of a kind line the parser looks at must be text: a control byte or
// one above ASCII is no map character a person wrote (random bytes, a binary
// file under the name).
bool checkKindRow(const char* path, size_t line, const std::string& row, std::string* why) {
  for (size_t i = 0; i < row.size() && i < size_t(KIND_LINE_SPAN); i++) {
    unsigned char ch = static_cast<unsigned char>(row[i]);
    if (ch == '\n' || ch == '\r') break;
    if ((ch < 0x20 && ch != '\t') || ch >= 0x7f) {
      char text[80];
      std::snprintf(text, sizeof text, "byte 0x%02X in column %zu is not a land character", ch, i + 1);
      *why = at(path, line, text);
      return false;
    }
  }
  return true;
}

bool landBlock(int r, int c) {
  return landKind[r][c] != LAND_NONE || (r == ninthPlaceRow && c == ninthPlaceCol) ||
         (r == finalGateRow && c == finalGateCol);
}

// Each of the first LAND_COLS values of a price line is empty (0) or a whole
// number from 0 to INT_MAX, and every block of the row has one: a line cut
// short would give the rest of its blocks away for nothing.
bool checkPriceRow(const char* path, size_t line, int row, const std::string& text, std::string* why) {
  const char* p = text.c_str();
  int values = 0;
  for (; values < LAND_COLS && !endOfLine(*p); values++) {
    const char* start = p;
    while (!endOfLine(*p) && *p != ',') p++;
    std::string value(start, p);
    if (*p == ',') p++;
    size_t b = value.find_first_not_of(" \t"), e = value.find_last_not_of(" \t");
    std::string number = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
    if (number.empty()) continue;
    size_t digits = number[0] == '+' || number[0] == '-' ? 1 : 0;
    bool whole = digits < number.size() && number.find_first_not_of("0123456789", digits) == std::string::npos;
    char what[160];
    if (!whole) {
      std::string shown = number.substr(0, 16);
      for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
      std::snprintf(what, sizeof what, "value %d, \"%s\", is not a price", values + 1, shown.c_str());
      *why = at(path, line, what);
      return false;
    }
    long long v = 0;
    bool tooLarge = false;
    for (size_t k = digits; k < number.size() && !tooLarge; k++) {
      v = v * 10 + (number[k] - '0');
      tooLarge = v > INT_MAX;
    }
    if (number[0] == '-' && v != 0) {
      std::snprintf(what, sizeof what, "value %d, %.20s, is below 0", values + 1, number.c_str());
      *why = at(path, line, what);
      return false;
    }
    if (tooLarge) {
      std::snprintf(what, sizeof what, "value %d, %.20s, is larger than a price can be (%d)", values + 1,
                    number.c_str(), INT_MAX);
      *why = at(path, line, what);
      return false;
    }
  }
  for (int c = values; c < LAND_COLS; c++)
    if (landBlock(row, c)) {
      *why = at(path, line,
                "the line holds " + std::to_string(values) + (values == 1 ? " price" : " prices") +
                    "; the block in column " +
                    std::to_string(c + 1) + " needs one");
      return false;
    }
  return true;
}

bool hasStartBlock() {
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++)
      if (landKind[r][c] == LAND_START) return true;
  return false;
}

} // namespace

bool readLandTables(const char* kindPath, const char* pricePath, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  std::vector<std::string> kinds, prices;
  if (!readTable(kindPath, kinds, why) || !readTable(pricePath, prices, why)) return false;
  for (int r = 0; r < LAND_ROWS; r++)
    if (!checkKindRow(kindPath, r + 1, kinds[r], why)) return false;

  // Parsed into the tables, then put back if the land is refused.
  int32_t oldKind[LAND_ROWS][LAND_COLS], oldPrice[LAND_ROWS][LAND_COLS];
  std::memcpy(oldKind, landKind, sizeof landKind);
  std::memcpy(oldPrice, landPrice, sizeof landPrice);
  int32_t oldPlace[2] = {ninthPlaceRow, ninthPlaceCol}, oldGate[2] = {finalGateRow, finalGateCol};
  ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
  bool ok = true;
  for (int r = 0; r < LAND_ROWS; r++) parseLandKindLine(kinds[r].c_str(), r);
  if (!hasStartBlock()) {
    *why = std::string(kindPath) + " has no start block S; the land needs one";
    ok = false;
  }
  for (int r = 0; ok && r < LAND_ROWS; r++) {
    ok = checkPriceRow(pricePath, r + 1, r, prices[r], why);
    if (ok) parseLandPriceLine(prices[r].c_str(), r);
  }
  if (!ok) {
    std::memcpy(landKind, oldKind, sizeof landKind);
    std::memcpy(landPrice, oldPrice, sizeof landPrice);
    ninthPlaceRow = oldPlace[0];
    ninthPlaceCol = oldPlace[1];
    finalGateRow = oldGate[0];
    finalGateCol = oldGate[1];
    return false;
  }
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      initialResultTable[r][c] = landKind[r][c] == LAND_START ? 1 : 0;
      landOwned[r][c] = initialResultTable[r][c];
    }
  why->clear();
  return true;
}

void copyDefaultLandTable(int32_t out[LAND_ROWS][LAND_COLS]) {
  std::memcpy(out, initialResultTable, sizeof initialResultTable);
}

void clearLandFirstFrame() { landScreen.gridTaken = 0; }
