// A pad's buttons drawn as small pictures in the look of the pad's own
// family (Xbox, PlayStation, Nintendo), for the help strips and the key
// lists, with the kit's boxes alone so that they stay crisp at 1x.
#pragma once

#include <cstdint>

// The whole D-pad (for "move" with the four directions), beside the pad
// controls (PAD_CONTROL + a button's number).
constexpr int PAD_GLYPH_DPAD = -2;
// Glyphs are 16 pixels high, the height of the default font's line.
constexpr int PAD_GLYPH_H = 16;

// The room the glyph takes along a line (its width and a pixel either side);
// 0 for a control that has no glyph (a key, the sticks' presses, Guide),
// which stays a name.
int padGlyphAdvance(int control, int padKind);
// Draws it with its top-left corner at (x, y); returns padGlyphAdvance.
int drawPadGlyph(int x, int y, int control, int padKind);
