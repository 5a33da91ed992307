/*
 * Turns a pad control into a small picture built from filled boxes, or tells how much room that
 * picture takes. A control is first mapped to a face. The face alone sets the width and picks the
 * routine that draws it, while the kind of pad picks colours and marks. Measuring and drawing both
 * start from the same mapping, so a line laid out with one fits the other. A control without a
 * face takes no room and draws nothing. Nothing is remembered between calls.
 */
#include "ui/pad_glyphs.h"

#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

// The few letters the buttons print, 5 x 7, a row a byte (bit 4 leftmost):
// the default font is too big to sit inside a 15-pixel button.
struct Letter {
  char c;
  uint8_t rows[7];
};
constexpr Letter LETTERS[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
};

// One pixel: the right and bottom edges given to drawBox are not filled themselves, which all the
// box arithmetic below counts on.
void dot(int x, int y, uint32_t c) { drawBox(x, y, x + 1, y + 1, c, 1); }

// Each character takes a cell of 6 pixels, five for the letter and one for the gap. A character
// missing from LETTERS leaves its cell blank, so a new button name needs its letters added to the
// table.
void drawLetters(int x, int y, const std::string& text, uint32_t c) {
  for (char ch : text) {
    for (const Letter& l : LETTERS)
      if (l.c == ch)
        for (int r = 0; r < 7; ++r)
          for (int b = 0; b < 5; ++b)
            if (l.rows[r] & (0x10 >> b)) dot(x + b, y + r, c);
    x += 6;
  }
}

// The gap after the last letter is not counted, so that centring comes out even: two letters are 2
// * 6 - 1 = 11 pixels wide.
int lettersWidth(const std::string& text) { return text.empty() ? 0 : static_cast<int>(text.size()) * 6 - 1; }

// A 15-pixel round button: rows of the disc whose pixel centres lie within
// the radius, an outline ring around the fill.
void drawDisc(int x, int y, uint32_t outline, uint32_t fill) {
  for (int r = 0; r < 15; ++r) {
    const int dy = r - 7;
    // Both grow to the widest half-row that still fits. The middle row gets outer 7 and inner 6,
    // so 15 pixels with a 13-pixel fill. The top row (dy = -7) gets outer 2, and inner stays -1
    // because 49 is over 42, which marks a row of outline only.
    int outer = 0, inner = -1;
    while ((outer + 1) * (outer + 1) + dy * dy <= 56) ++outer;
    while ((inner + 1) * (inner + 1) + dy * dy <= 42) ++inner;
    drawBox(x + 7 - outer, y + r, x + 8 + outer, y + r + 1, outline, 1);
    if (inner >= 0) drawBox(x + 7 - inner, y + r, x + 8 + inner, y + r + 1, fill, 1);
  }
}

// A rectangle w x h with its corners cut by `cut` pixels (a shoulder's
// rounded box, or a pill when the cut is most of the height), outlined.
void drawRounded(int x, int y, int w, int h, int cut, uint32_t outline, uint32_t fill) {
  for (int r = 0; r < h; ++r) {
    // How far this row is drawn in at each end. With h = 12 and cut = 2 the rows give 2, 1, then 0
    // for rows 2 to 9, then 1, 2.
    const int edge = r < cut ? cut - r : r >= h - cut ? r - (h - cut) + 1 : 0;
    drawBox(x + edge, y + r, x + w - edge, y + r + 1, outline, 1);
    // The first and last rows stay all outline; in the others the fill leaves one outline pixel at
    // each end.
    if (r > 0 && r < h - 1) {
      const int in = edge + 1;
      drawBox(x + in, y + r, x + w - in, y + r + 1, fill, 1);
    }
  }
}

const uint32_t DARK = 0x1E1E22, WHITE = 0xF0F0F0;

enum Face { NONE, SOUTH, EAST, WEST, NORTH, BACK, START, LEFT_SHOULDER, RIGHT_SHOULDER, DUP, DDOWN, DLEFT, DRIGHT, DPAD };

Face faceOf(int control) {
  // The whole D-pad is a number of its own and not a button, so it is answered before the lookup
  // by name.
  if (control == PAD_GLYPH_DPAD) return DPAD;
  if (control < PAD_CONTROL) return NONE;
  static const struct {
    const char* name;
    Face face;
  } FACES[] = {{"a", SOUTH},           {"b", EAST},         {"x", WEST},    {"y", NORTH},
               {"back", BACK},         {"start", START},    {"dpup", DUP},  {"dpdown", DDOWN},
               {"leftshoulder", LEFT_SHOULDER}, {"rightshoulder", RIGHT_SHOULDER}, {"dpleft", DLEFT},
               {"dpright", DRIGHT}};
  // The lookup goes by the name used in files, which does not depend on the kind of pad, so a
  // control keeps its face on every pad. A name not in the table ends as NONE.
  const std::string name = controlFileName(control);
  for (const auto& f : FACES)
    if (name == f.name) return f.face;
  return NONE;
}

// These must match what the drawing routines fill: 21 for a shoulder, 17 for a pill, 15 for a disc
// or the D-pad. The 0 is what padGlyphAdvance passes on as "no glyph".
int bodyWidth(Face f) {
  switch (f) {
  case NONE: return 0;
  case LEFT_SHOULDER:
  case RIGHT_SHOULDER: return 21;
  case BACK:
  case START: return 17;
  default: return 15;
  }
}

void drawFaceButton(int x, int y, Face f, int control, int kind) {
  if (kind == PAD_KIND_PLAYSTATION) {
    // A dark button with its shape in the shape's own colour.
    drawDisc(x, y, DARK, 0x34343C);
    if (f == SOUTH) {
      // Two diagonals over nine rows, starting at columns 3 and 11 and crossing at (7, 7), the
      // middle of the disc.
      for (int i = 0; i < 9; ++i) {
        dot(x + 3 + i, y + 3 + i, 0x84A8F0);
        dot(x + 11 - i, y + 3 + i, 0x84A8F0);
      }
    } else if (f == EAST) {
      // A ring around the middle pixel: squared distances from 12 to 20 are kept, so along the
      // axes only distance 4 (16) is lit, since 3 gives 9 and 5 gives 25.
      for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
          if (dx * dx + dy * dy >= 12 && dx * dx + dy * dy <= 20) dot(x + 7 + dx, y + 7 + dy, 0xF06464);
    } else if (f == WEST) {
      const uint32_t c = 0xF08CD2;
      drawBox(x + 4, y + 4, x + 11, y + 5, c, 1);
      drawBox(x + 4, y + 10, x + 11, y + 11, c, 1);
      drawBox(x + 4, y + 4, x + 5, y + 11, c, 1);
      drawBox(x + 10, y + 4, x + 11, y + 11, c, 1);
    } else {
      const uint32_t c = 0x5AD2A0;
      for (int k = 0; k < 7; ++k) {
        // The triangle's half-width grows 0, 1, 1, 2, 2, 3, 3 down the seven rows; the base below
        // them reaches 4 to each side and closes the shape.
        const int half = (k * 4 + 3) / 7;
        dot(x + 7 - half, y + 3 + k, c);
        dot(x + 7 + half, y + 3 + k, c);
      }
      drawBox(x + 3, y + 10, x + 12, y + 11, c, 1);
    }
    return;
  }
  const std::string letter = controlShownName(control, kind);
  uint32_t fill = 0x50505A, ink = WHITE;
  if (kind == PAD_KIND_XBOX) {
    // Each letter keeps its colour wherever it sits.
    const char c = letter.empty() ? ' ' : letter[0];
    fill = c == 'A' ? 0x3CAA3C : c == 'B' ? 0xD23232 : c == 'X' ? 0x2E6EDC : 0xEBBE1E;
    // The fill for Y is a light one, so its letter is drawn dark to stay readable.
    if (c == 'Y') ink = 0x2A2A1E;
  }
  drawDisc(x, y, DARK, fill);
  // Only the first character fits. A 5 x 7 letter in a 15-pixel disc leaves 5 columns and 4 rows
  // before it. An empty name gives an empty substr and draws no letter.
  drawLetters(x + 5, y + 4, letter.substr(0, 1), ink);
}

void drawDpad(int x, int y, Face f) {
  drawBox(x + 5, y, x + 10, y + 15, DARK, 1);
  drawBox(x, y + 5, x + 15, y + 10, DARK, 1);
  // Both fills come after both outlines; otherwise the second outline bar would cut across the
  // first arm's fill in the middle.
  drawBox(x + 6, y + 1, x + 9, y + 14, 0x6E6E78, 1);
  drawBox(x + 1, y + 6, x + 14, y + 9, 0x6E6E78, 1);
  // One direction: its arm lit.
  if (f == DUP) drawBox(x + 6, y + 1, x + 9, y + 5, WHITE, 1);
  if (f == DDOWN) drawBox(x + 6, y + 10, x + 9, y + 14, WHITE, 1);
  if (f == DLEFT) drawBox(x + 1, y + 6, x + 5, y + 9, WHITE, 1);
  if (f == DRIGHT) drawBox(x + 10, y + 6, x + 14, y + 9, WHITE, 1);
}

void drawPill(int x, int y, Face f, int kind) {
  // 17 x 9, a line lower than the buttons so that its middle is theirs.
  y += 3;
  drawRounded(x, y, 17, 9, 3, DARK, 0x5A5A64);
  if (kind == PAD_KIND_NINTENDO) {
    // A minus for BACK; START adds the upright that makes it a plus.
    drawBox(x + 6, y + 4, x + 11, y + 5, WHITE, 1);
    if (f == START) drawBox(x + 8, y + 2, x + 9, y + 7, WHITE, 1);
  } else if (f == START) {
    for (int r = 2; r <= 6; r += 2) drawBox(x + 5, y + r, x + 12, y + r + 1, WHITE, 1);
  } else if (kind == PAD_KIND_XBOX) {
    // View: two windows, one over the other.
    drawBox(x + 5, y + 2, x + 9, y + 5, WHITE, 1);
    drawBox(x + 8, y + 4, x + 12, y + 7, WHITE, 1);
    // Hollows out the front window with the pill's own fill colour, so this must change together
    // with the fill given to drawRounded above.
    drawBox(x + 9, y + 5, x + 11, y + 6, 0x5A5A64, 1);
  } else {
    // Share: an arrow up.
    drawBox(x + 8, y + 2, x + 9, y + 7, WHITE, 1);
    dot(x + 7, y + 3, WHITE);
    dot(x + 9, y + 3, WHITE);
  }
}

} // namespace

int padGlyphAdvance(int control, int padKind) {
  // The kind of pad plays no part in the width, so a layout stays right when the player changes
  // pads. A disc gives 15 + 2 = 17.
  const int w = bodyWidth(faceOf(control));
  return w ? w + 2 : 0;
}

int drawPadGlyph(int x, int y, int control, int padKind) {
  const Face f = faceOf(control);
  if (f == NONE) return 0;
  // One of the two spare pixels goes on the left here; the other is left over on the right by the
  // returned advance.
  const int bx = x + 1;
  switch (f) {
  case SOUTH:
  case EAST:
  case WEST:
  case NORTH: drawFaceButton(bx, y, f, control, padKind); break;
  case BACK:
  case START: drawPill(bx, y, f, padKind); break;
  case LEFT_SHOULDER:
  case RIGHT_SHOULDER: {
    const std::string name = controlShownName(control, padKind);
    drawRounded(bx, y + 2, 21, 12, 2, DARK, 0x5A5A64);
    // Centres the name in the 21-pixel box: two letters are 11 wide and start 5 pixels in.
    drawLetters(bx + (21 - lettersWidth(name)) / 2, y + 4, name, WHITE);
    break;
  }
  // NONE has already returned, so only the single directions and the whole D-pad get here; for the
  // whole one no arm is lit.
  default: drawDpad(bx, y, f); break;
  }
  return padGlyphAdvance(control, padKind);
}
