// Help strips after a pad press: each family's buttons drawn as their glyphs
// in the strip (colour and shape where the button stands), the words after
// them moved right by the glyph's room; the keyboard's strip keeps its names.
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "support/headless_kit.h"
#include "ui/key_names.h"
#include "ui/pad_glyphs.h"

namespace {

constexpr int STRIP_Y = 450, TEXT_X = 14, TEXT_Y = STRIP_Y + 7;
// The pad's A (south) and B (east) buttons, as the keymap numbers them.
constexpr int PAD_SOUTH = PAD_CONTROL + 0, PAD_EAST = PAD_CONTROL + 1;
constexpr uint32_t WHITE = 0xF0F0F0, OUTLINE = 0x1E1E22;

uint32_t at(int x, int y) { return backBufferPixel(x, y) & 0xFFFFFF; }

// The strip's pixels in the line of text, from x over w columns.
std::vector<uint32_t> lineAt(int x, int w) {
  std::vector<uint32_t> p;
  for (int y = TEXT_Y; y < TEXT_Y + 16; ++y)
    for (int i = 0; i < w; ++i) p.push_back(at(x + i, y));
  return p;
}

class PadGlyphTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    startHeadlessKit();
    defaultFont = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  }
  void SetUp() override {
    setDefaultKeyBindings();
    setKeymapPreset(KEYMAP_DEFAULT);
    setLastInputDevice(0, PAD_KIND_XBOX);
  }
  void TearDown() override { setLastInputDevice(0, PAD_KIND_XBOX); }
};

// Pixels inside a 15-pixel button drawn one pixel in from the text's start:
// (dx, dy) from the button's top-left corner.
struct Dot {
  int dx, dy;
  uint32_t colour;
};

TEST_F(PadGlyphTest, EachFamilyDrawsItsButtonsAndTheWordsMoveRight) {
  struct Case {
    const char* name;
    int kind;
    const char* mark;
    int control;
    std::vector<Dot> dots;
  } cases[] = {
      // Xbox: green A with a white A (its top bar at row 4, columns 6-8).
      {"Xbox A", PAD_KIND_XBOX, "{decide}", PAD_SOUTH, {{3, 7, 0x3CAA3C}, {7, 4, WHITE}, {5, 4, 0x3CAA3C}}},
      {"Xbox B", PAD_KIND_XBOX, "{cancel}", PAD_EAST, {{3, 7, 0xD23232}, {5, 4, WHITE}}},
      // PlayStation: the cross's middle and its arms' ends, nothing above
      // the middle; the circle's ring at its radius, its middle empty.
      {"PlayStation cross", PAD_KIND_PLAYSTATION, "{decide}", PAD_SOUTH,
       {{7, 7, 0x84A8F0}, {3, 3, 0x84A8F0}, {11, 11, 0x84A8F0}, {7, 4, 0x34343C}}},
      {"PlayStation circle", PAD_KIND_PLAYSTATION, "{cancel}", PAD_EAST,
       {{11, 7, 0xF06464}, {7, 3, 0xF06464}, {7, 7, 0x34343C}}},
      // Nintendo: grey buttons, the south one printed B (its top bar starts
      // at column 5, where an A's does not), the east one A.
      {"Nintendo B", PAD_KIND_NINTENDO, "{decide}", PAD_SOUTH, {{3, 7, 0x50505A}, {5, 4, WHITE}}},
      {"Nintendo A", PAD_KIND_NINTENDO, "{cancel}", PAD_EAST, {{3, 7, 0x50505A}, {5, 4, 0x50505A}, {6, 4, WHITE}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int advance = padGlyphAdvance(c.control, c.kind);
    ASSERT_EQ(advance, 17);
    // The words alone, where a keyboard strip puts them.
    setLastInputDevice(0, c.kind);
    clearScreen();
    drawHelpStrip(STRIP_Y, ": next");
    const std::vector<uint32_t> words = lineAt(TEXT_X, 60);
    ASSERT_NE(words, lineAt(300, 60)) << "the words are drawn (the band alone at x 300)";
    setLastInputDevice(1, c.kind);
    clearScreen();
    drawHelpStrip(STRIP_Y, (std::string(c.mark) + ": next").c_str());
    for (const Dot& d : c.dots)
      EXPECT_EQ(at(TEXT_X + 1 + d.dx, TEXT_Y + d.dy), d.colour) << "at " << d.dx << "," << d.dy;
    EXPECT_EQ(at(TEXT_X + 1 + 7, TEXT_Y), OUTLINE) << "the button's top edge";
    EXPECT_EQ(at(TEXT_X + 1, TEXT_Y), at(2, TEXT_Y)) << "a round button leaves its corners to the band";
    EXPECT_EQ(lineAt(TEXT_X + advance, 60), words) << "the words follow the glyph";
  }
}

// The directions on a pad are the D-pad's cross; the shoulders and Start
// take their own shapes.
TEST_F(PadGlyphTest, DirectionsShouldersAndStartHaveTheirShapes) {
  setLastInputDevice(1, PAD_KIND_XBOX);
  clearScreen();
  drawHelpStrip(STRIP_Y, "{arrows}: move");
  EXPECT_EQ(at(TEXT_X + 1 + 7, TEXT_Y), OUTLINE) << "the up arm's end";
  EXPECT_EQ(at(TEXT_X + 1 + 1, TEXT_Y + 1), at(2, TEXT_Y + 1)) << "no corner between the arms";
  EXPECT_EQ(at(TEXT_X + 1 + 7, TEXT_Y + 7), 0x6E6E78u) << "the middle";
  // Previous and next skill are the shoulders: a box with its letters.
  const int lb = PAD_CONTROL + 9;
  ASSERT_EQ(controlFileName(lb), "leftshoulder");
  clearScreen();
  const uint32_t band = at(TEXT_X, TEXT_Y);
  drawPadGlyph(TEXT_X, TEXT_Y, lb, PAD_KIND_PLAYSTATION);
  EXPECT_EQ(at(TEXT_X + 1, TEXT_Y + 2), band) << "a rounded corner";
  EXPECT_EQ(at(TEXT_X + 1 + 10, TEXT_Y + 2), OUTLINE);
  int ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 23; ++x) ink += at(TEXT_X + x, TEXT_Y + y) == WHITE;
  EXPECT_EQ(ink, 11 + 10) << "L1: the L's 11 pixels and the 1's 10";
  EXPECT_EQ(padGlyphAdvance(lb, PAD_KIND_XBOX), 23);
  // Start is a pill: Xbox and PlayStation with three bars, Nintendo a plus.
  const int start = PAD_CONTROL + 6;
  ASSERT_EQ(controlFileName(start), "start");
  EXPECT_EQ(padGlyphAdvance(start, PAD_KIND_XBOX), 19);
  struct Pill {
    int kind, dx, dy;
    uint32_t colour;
  } pills[] = {{PAD_KIND_XBOX, 5, 2, WHITE},     {PAD_KIND_XBOX, 5, 3, 0x5A5A64},     {PAD_KIND_XBOX, 11, 6, WHITE},
               {PAD_KIND_NINTENDO, 8, 2, WHITE}, {PAD_KIND_NINTENDO, 6, 4, WHITE},    {PAD_KIND_NINTENDO, 6, 2, 0x5A5A64},
               {PAD_KIND_PLAYSTATION, 0, 4, OUTLINE}, {PAD_KIND_PLAYSTATION, 0, 0, band}};
  for (const Pill& p : pills) {
    clearScreen();
    drawPadGlyph(TEXT_X, TEXT_Y, start, p.kind);
    // The pill stands three rows below the glyph's top.
    EXPECT_EQ(at(TEXT_X + 1 + p.dx, TEXT_Y + 3 + p.dy), p.colour) << "kind " << p.kind << " at " << p.dx << "," << p.dy;
  }
  // A stick's press has no glyph and keeps its name.
  EXPECT_EQ(padGlyphAdvance(PAD_CONTROL + 7, PAD_KIND_XBOX), 0);
  EXPECT_EQ(padGlyphAdvance(SDL_SCANCODE_Z, PAD_KIND_XBOX), 0);
}

// With the keyboard last, a marked strip is the plain text with the key
// names in, pixel for pixel, and no glyph is drawn.
TEST_F(PadGlyphTest, TheKeyboardStripKeepsItsNames) {
  setLastInputDevice(0, PAD_KIND_PLAYSTATION);
  clearScreen();
  drawHelpStrip(STRIP_Y, "{arrows}: move    {decide}: next");
  const std::vector<uint32_t> marked = lineAt(0, 640);
  clearScreen();
  drawHelpStrip(STRIP_Y, "Arrows: move    Z: next");
  EXPECT_EQ(lineAt(0, 640), marked);
  // The same words a pad player's strip has in its runs.
  setLastInputDevice(1, PAD_KIND_PLAYSTATION);
  EXPECT_EQ(withKeyNames("{arrows}: move    {decide}: next"), "D-pad: move    Cross: next");
  const std::vector<KeyRun> runs = keyRuns("{arrows}: move    {decide}: next");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].control, PAD_GLYPH_DPAD);
  EXPECT_EQ(runs[1].text, ": move    ");
  EXPECT_EQ(runs[2].control, PAD_SOUTH);
  EXPECT_EQ(runs[3].text, ": next");
}

} // namespace
