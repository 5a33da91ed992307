// Drawing on plain ARGB pixel buffers: the few primitives the content
// generator needs, all clipped to a view (a rectangle of a canvas), so one
// tile of a strip can be drawn as if it were an image of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  uint8_t r, g, b, a;
};

constexpr Rgba rgb(int r, int g, int b, int a = 255) {
  return Rgba{(uint8_t)r, (uint8_t)g, (uint8_t)b, (uint8_t)a};
}
Rgba mix(Rgba a, Rgba b, double t);
Rgba shade(Rgba c, double f); // f < 1 darker, > 1 lighter
Rgba withAlpha(Rgba c, int a);

struct Canvas {
  int w = 0, h = 0;
  std::vector<uint32_t> px; // 0xAARRGGBB, straight alpha
};

Canvas makeCanvas(int w, int h);

// A clipped window onto a canvas; coordinates are relative to (ox, oy).
struct View {
  Canvas* c;
  int ox, oy, w, h;
};

View whole(Canvas& c);
// Tile i of a strip cut into tiles of tw x th, perRow per row.
View tileView(Canvas& c, int i, int perRow, int tw, int th);
View sub(const View& v, int x, int y, int w, int h);

void blendPixel(const View& v, int x, int y, Rgba c);
void setPixel(const View& v, int x, int y, Rgba c); // no blending
void fillRect(const View& v, int x, int y, int w, int h, Rgba c);
void clearRect(const View& v, int x, int y, int w, int h);
void frameRect(const View& v, int x, int y, int w, int h, Rgba c, int t = 1);
void roundRect(const View& v, int x, int y, int w, int h, int r, Rgba c);
void gradientV(const View& v, int x, int y, int w, int h, Rgba top, Rgba bottom);
void gradientH(const View& v, int x, int y, int w, int h, Rgba left, Rgba right);
void disc(const View& v, double cx, double cy, double r, Rgba c);
void ring(const View& v, double cx, double cy, double r, double t, Rgba c);
void ellipse(const View& v, double cx, double cy, double rx, double ry, Rgba c);
void line(const View& v, double x0, double y0, double x1, double y1, Rgba c, double t = 1.0);
void polygon(const View& v, const std::vector<double>& xy, Rgba c);
void triangle(const View& v, double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);
// Soft radial glow: alpha falls from c.a at the centre to 0 at r.
void glow(const View& v, double cx, double cy, double r, Rgba c);
// Arc of a circle from angle a0 to a1 (radians, 0 = right, clockwise on screen).
void arc(const View& v, double cx, double cy, double r, double a0, double a1, Rgba c, double t);
// Star with n points.
void star(const View& v, double cx, double cy, double r0, double r1, int n, double rot, Rgba c);
// Window panel: border, fill, inner highlight.
void panel(const View& v, int x, int y, int w, int h, Rgba fill, Rgba border);
// Copies src onto v at (x, y) with alpha blending; mirrored when flip.
void blit(const View& v, const Canvas& src, int x, int y, bool flip = false);

// Text, rendered with a real font (see font.cpp). Returns the width drawn.
enum Align { LEFT_ALIGN, CENTRE_ALIGN, RIGHT_ALIGN };
bool openFont(std::string& err);
void closeFont();
int text(const View& v, int x, int y, const std::string& s, int size, Rgba c, Align al = LEFT_ALIGN,
         bool bold = false);
// Text with a one-pixel dark outline, for labels over busy art.
int outlinedText(const View& v, int x, int y, const std::string& s, int size, Rgba c, Rgba edge,
                 Align al = LEFT_ALIGN);
int textWidth(const std::string& s, int size);
// The lines a text breaks into at a width: at spaces, and Japanese between
// characters by the line-break rules (common/line_break.h).
std::vector<std::string> wrapText(const std::string& s, int size, int w);
// Word-wrapped text in a box; returns the height used.
int textBox(const View& v, int x, int y, int w, const std::string& s, int size, Rgba c, int lineGap = 2);
// Shrinks the size until s fits in w, down to the smallest size still
// readable (8 for Latin text, 10 for Japanese); a text that does not fit even
// then is a text problem.
int fitSize(const std::string& s, int size, int w);

// What went wrong with the text of the pictures drawn so far: a character
// the font has no glyph for, a text drawn (partly) outside its picture or
// tile, a label that does not fit at the readable size. Each names the
// picture (setTextOwner) and the text. The generator fails on any. Pictures
// whose glyphs are drawing rather than words (digit strips cut to their
// tiles, a clock's numerals) are not checked for their edges.
void setTextOwner(const std::string& picture, bool checkEdges = true);
std::vector<std::string>& textProblems();
// The font file the pictures are drawn with.
const std::string& pictureFontPath();
// The characters of s (UTF-8) that the font file at path has no glyph for,
// as "'X' (U+XXXX)" each; empty when the font has them all. A font that
// cannot be opened lacks everything.
std::vector<std::string> missingGlyphs(const std::string& fontFile, const std::string& s);
