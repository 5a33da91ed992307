/*
 * Checks the kit's image calls by the pixels they leave behind. A typical test writes a PNG with
 * known colours, turns its path into a handle with loadImage or loadImageStrip, draws it, and
 * reads the back buffer as 0xRRGGBB without alpha. Draw target, blend mode, brightness and the
 * loaded images are state of the kit, not of a test, so the fixture resets them before each one.
 * The later tests turn to when pixels get decoded: damage caught at load, data that fails only on
 * decoding, and decoded pixels dropped and made again.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/fixtures.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <zlib.h>

namespace fs = std::filesystem;

class KitImages : public ::testing::Test {
protected:
  // Runs once for the whole suite, so what one test leaves in the kit is still there for the next
  // until SetUp clears it.
  static void SetUpTestSuite() { startHeadlessKit(); }
  void SetUp() override {
    root = fixtures::tempDir("images");
    // The tests load by relative paths such as resource/red.png, which resolve against this
    // folder.
    fs::current_path(root);
    deleteAllImages();
    setBlendMode(BLEND_NONE, 0);
    setDrawBrightness(255, 255, 255);
    // Must come before clearScreen, which clears the current target; a test that ended on an
    // off-screen image would otherwise leave the back buffer dirty.
    setDrawTarget(DRAW_BACK_BUFFER);
    clearScreen();
  }
  fs::path root;
};

TEST_F(KitImages, FreedHandlesStayInvalidAndAreNeverReused) {
  fixtures::writeSolidPng(root / "resource/red.png", 4, 4, 0xFFFF0000);
  int a = loadImage("resource/red.png");
  ASSERT_NE(a, -1);
  EXPECT_EQ(deleteImage(a), 0);
  EXPECT_EQ(getImageSize(a, nullptr, nullptr), -1);
  EXPECT_EQ(deleteImage(a), -1);
  drawImage(0, 0, a, 0);
  EXPECT_EQ(backBufferPixel(0, 0), 0u) << "a freed handle must draw nothing";
  // Loading the same file again would expose a handle that is recycled or looked up by path.
  int b = loadImage("resource/red.png");
  EXPECT_NE(b, a);
  int strip[4];
  ASSERT_EQ(loadImageStrip("resource/red.png", 4, 2, 2, 2, 2, strip), 0);
  deleteAllImages();
  for (int h : {b, strip[0], strip[3]}) EXPECT_EQ(getImageSize(h, nullptr, nullptr), -1);
}

TEST_F(KitImages, BadHandlesAreNoOps) {
  // The sevens are markers: a failed size query must leave the caller's variable as it was.
  int w = 7, h = 7;
  EXPECT_EQ(getImageSize(-1, &w, &h), -1);
  EXPECT_EQ(w, 7);
  drawImage(0, 0, -1, 1);
  drawImageStretched(0, 0, 10, 10, -1, 1);
  drawImageMirrored(0, 0, 12345, 1);
  captureScreen(0, 0, 10, 10, -1);
  setDrawTarget(-1);
  drawBox(0, 0, 2, 2, colorOf(0, 255, 0), 1);
  EXPECT_EQ(backBufferPixel(1, 1), 0x00FF00u) << "an invalid draw target leaves the back buffer current";
  EXPECT_EQ(loadImage("resource/missing.png"), -1);
  // Starts at 5 so that the -1 found in each entry must have been written by the failed call.
  int strip[3] = {5, 5, 5};
  EXPECT_EQ(loadImageStrip("resource/missing.png", 3, 3, 1, 2, 2, strip), -1);
  for (int s : strip) EXPECT_EQ(s, -1);
}

TEST_F(KitImages, StripsAreCutRowByRow) {
  // A 3 x 2 grid of 2 x 2 tiles, each tile a different colour.
  auto colourOfTile = [](int t) { return 0xFF000000u | static_cast<uint32_t>(t * 40 + 10) << 16; };
  // Pixel (5, 3) falls in tile (3 / 2) * 3 + 5 / 2 = 5, whose red is 5 * 40 + 10 = 210, still
  // within a byte.
  fixtures::writePng(root / "resource/tiles.png", 6, 4, [&](int x, int y) { return colourOfTile((y / 2) * 3 + x / 2); });
  int tiles[6];
  ASSERT_EQ(loadImageStrip("resource/tiles.png", 6, 3, 2, 2, 2, tiles), 0);
  for (int t = 0; t < 6; ++t) {
    drawImage(10 * t, 0, tiles[t], 0);
    EXPECT_EQ(backBufferPixel(10 * t + 1, 1), colourOfTile(t) & 0xFFFFFF) << "tile " << t;
    int w, h;
    ASSERT_EQ(getImageSize(tiles[t], &w, &h), 0);
    // Packs both sizes into one check: 2 * 100 + 2 = 202.
    EXPECT_EQ(w * 100 + h, 202);
  }
  int tooMany[4];
  EXPECT_EQ(loadImageStrip("resource/tiles.png", 4, 4, 1, 2, 2, tooMany), -1) << "image narrower than 4 tiles";
}

TEST_F(KitImages, SeparatorsAndCaseNameTheSameFile) {
  fixtures::writeSolidPng(root / "resource/Sub/Pic.png", 2, 2, 0xFF0000FF);
  // The last spelling differs from the file on disk in folder and extension case, so it needs a
  // lookup that ignores case even where the file system does not.
  for (const char* p : {"resource//Sub//Pic.png", "resource\\Sub\\Pic.png", "resource/Sub/Pic.png",
                        "resource///sub/pic.PNG"}) {
    int h = loadImage(p);
    EXPECT_NE(h, -1) << p;
  }
}

TEST_F(KitImages, TransparencyBlendingBrightnessAndMirroring) {
  // Left column opaque white, right column fully transparent.
  fixtures::writePng(root / "resource/half.png", 2, 1, [](int x, int) { return x == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
  int img = loadImage("resource/half.png");
  drawBox(0, 0, 10, 10, colorOf(0, 0, 200), 1);
  drawImage(0, 0, img, 1);
  EXPECT_EQ(backBufferPixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(backBufferPixel(1, 0), 0x0000C8u) << "transparent pixel must keep the background";
  // The transparent pixel still carries white as its colour, which is what shows here once alpha
  // is ignored.
  drawImage(0, 1, img, 0);
  EXPECT_EQ(backBufferPixel(1, 1), 0xFFFFFFu) << "opaque draw ignores alpha";
  drawImageMirrored(4, 0, img, 1);
  EXPECT_EQ(backBufferPixel(4, 0), 0x0000C8u);
  EXPECT_EQ(backBufferPixel(5, 0), 0xFFFFFFu);
  // At 128 of 255, white over (0, 0, 200) gives red 255 * 128 / 255 = 128 and blue 200 + 55 * 128
  // / 255, about 228.
  setBlendMode(BLEND_ALPHA, 128);
  drawImage(0, 2, img, 1);
  uint32_t mixed = backBufferPixel(0, 2);
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 228, 2);
  // Blending has to be off again, or the blue background would mix into the brightness check.
  setBlendMode(BLEND_NONE, 0);
  setDrawBrightness(255, 0, 0);
  drawImage(0, 3, img, 1);
  EXPECT_EQ(backBufferPixel(0, 3), 0xFF0000u);
}

TEST_F(KitImages, StretchOffscreenAndCapture) {
  fixtures::writePng(root / "resource/two.png", 2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
  int img = loadImage("resource/two.png");
  // Two pixels over 8 columns take 4 each: column 3 is the last red one, column 4 the first green
  // one, with no smoothing between them.
  drawImageStretched(0, 0, 8, 4, img, 0);
  EXPECT_EQ(backBufferPixel(3, 3), 0xFF0000u);
  EXPECT_EQ(backBufferPixel(4, 0), 0x00FF00u);
  EXPECT_EQ(backBufferPixel(8, 0), 0u);
  int off = makeOffscreen(8, 4);
  captureScreen(0, 0, 8, 4, off);
  // Clearing after the capture shows that the off-screen image holds its own copy of the pixels.
  clearScreen();
  drawImage(100, 100, off, 0);
  EXPECT_EQ(backBufferPixel(107, 103), 0x00FF00u);
  setDrawTarget(off);
  clearScreen();
  drawBox(0, 0, 8, 4, colorOf(9, 9, 9), 1);
  setDrawTarget(DRAW_BACK_BUFFER);
  EXPECT_EQ(backBufferPixel(105, 101), 0x00FF00u) << "drawing into the off-screen image must not touch the screen";
  drawImage(0, 0, off, 0);
  EXPECT_EQ(backBufferPixel(0, 0), 0x090909u);
  deleteImage(off);
  drawBox(-5, -5, 3000, 3000, colorOf(1, 2, 3), 1);
  EXPECT_EQ(backBufferPixel(639, 479), 0x010203u) << "boxes clip to the screen";
}

TEST_F(KitImages, TextRendersShiftJisAndRepeatsIdentically) {
  int font = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_NE(font, -1) << "a Japanese-capable font must be installed";
  // "テスト" in Shift-JIS.
  const char text[] = "\x83\x65\x83\x58\x83\x67 %d";
  std::vector<uint32_t> first(SCREEN_W * SCREEN_H), second(SCREEN_W * SCREEN_H);
  drawFormattedText(0, 0, colorOf(255, 255, 255), font, text, 42);
  copyBackBuffer(first.data());
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) lit += first[y * SCREEN_W + x] != 0xFF000000u;
  EXPECT_GT(lit, 30);
  // Without this the antialiased edges would blend over the first text and come out brighter, and
  // the two buffers would differ.
  clearScreen();
  drawFormattedText(0, 0, colorOf(255, 255, 255), font, text, 42);
  copyBackBuffer(second.data());
  EXPECT_EQ(first, second);
  clearScreen();
  drawFormattedText(0, 0, colorOf(255, 255, 255), -1, "x");
  EXPECT_EQ(backBufferPixel(2, 8), 0u);
}

TEST_F(KitImages, DamagedPngsFailAtLoadNotAtTheirFirstDraw) {
  fixtures::writeSolidPng(root / "resource/good.png", 16, 16, 0xFF112233);
  std::string good = fixtures::readFile(root / "resource/good.png");
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  // One bit changes while the stored checksum stays, so the two no longer match.
  flipped[good.size() / 2] ^= 0x40; // inside the image data
  // The cut of 20 bytes takes the 12-byte IEND chunk and 8 bytes of the chunk before it. A PNG
  // opens with an 8-byte signature and a 25-byte IHDR chunk, so resuming at 8 + 25 = 33 leaves out
  // just the header.
  const Case cases[] = {
      {"truncated.png", good.substr(0, good.size() - 20)},
      {"flipped.png", flipped},
      {"noheader.png", good.substr(0, 8) + good.substr(33)},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load reads them.
    std::ofstream(root / "resource" / c.name, std::ios::binary) << c.bytes;
    std::string path = std::string("resource/") + c.name;
    EXPECT_EQ(loadImage(path.c_str()), -1) << c.name;
    int strip[2] = {0, 0};
    // Two 8 x 8 tiles would fit the 16 x 16 picture, so only the damage can make this fail.
    EXPECT_EQ(loadImageStrip(path.c_str(), 2, 2, 1, 8, 8, strip), -1) << c.name;
    EXPECT_EQ(strip[1], -1) << c.name;
  }
  int ok = loadImage("resource/good.png");
  int w = 0, h = 0;
  EXPECT_EQ(getImageSize(ok, &w, &h), 0);
  EXPECT_EQ(w, 16);
  drawImage(0, 0, ok, 0);
  EXPECT_EQ(backBufferPixel(15, 15), 0x112233u);
}

// Chunks with checksums that match, around image data that does not
// inflate: the load takes it, the decode fails later, on the background
// thread when it gets there first. The sanitized build's leak check holds
// that thread to freeing what SDL kept of the failure.
TEST_F(KitImages, DataThatDoesNotInflateDrawsNothingWhicheverThreadDecodesIt) {
  fixtures::writeSolidPng(root / "resource/good.png", 64, 64, 0xFF112233);
  std::string png = fixtures::readFile(root / "resource/good.png");
  const size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // A chunk is a big-endian length, a type, the data and a checksum, so the length sits in the 4
  // bytes before the type. The casts keep bytes above 0x7F from turning negative.
  const size_t len = (uint8_t(png[idat - 4]) << 24) | (uint8_t(png[idat - 3]) << 16) | (uint8_t(png[idat - 2]) << 8) |
                     uint8_t(png[idat - 1]);
  // The first byte becomes 0xA5, whose low four bits are 5 where a zlib stream needs 8, so
  // inflating fails at once.
  for (size_t i = 0; i < len; ++i) png[idat + 4 + i] = char(0xA5 ^ i);
  // The checksum covers type and data but not the length, hence 4 + len bytes from the type on.
  const uint32_t crc =
      uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(png.data() + idat), uInt(4 + len)));
  for (int k = 0; k < 4; ++k) png[idat + 4 + len + k] = char(crc >> (24 - 8 * k));
  std::ofstream(root / "resource/garbled.png", std::ios::binary) << png;

  int garbled = loadImage("resource/garbled.png");
  ASSERT_NE(garbled, -1) << "the chunks are sound, so the load takes it";
  std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the background thread's turn
  // A known colour underneath tells "drew nothing" apart from "drew black".
  drawBox(0, 0, 64, 64, colorOf(7, 8, 9), 1);
  drawImage(0, 0, garbled, 0);
  EXPECT_EQ(backBufferPixel(10, 10), 0x070809u);
  // Asked before any draw, as the start-up check asks, the answer is the same.
  EXPECT_EQ(imageDecodes(loadImage("resource/garbled.png")), 0);
  EXPECT_EQ(imageDecodes(loadImage("resource/good.png")), 1);
  EXPECT_EQ(imageDecodes(-1), 0);
}

TEST_F(KitImages, PixelsDroppedForOthersComeBackAndDrawnIntoImagesKeepTheirs) {
  // Large images, drawn one after the other, outgrow the cache of decoded
  // pixels; the early ones are dropped and must draw the same again.
  const int n = 7, side = 1600;
  // At 4 bytes a pixel each image decodes to 1600 * 1600 * 4 = 10,240,000 bytes, about 72 MB for
  // all seven.
  int imgs[n];
  for (int i = 0; i < n; ++i) {
    fs::path p = root / ("resource/big" + std::to_string(i) + ".png");
    // Red reaches at most 6 * 40 = 240, and x + y at most 3198, which fits in green and blue
    // without touching red.
    fixtures::writePng(p, side, side, [i](int x, int y) { return 0xFF000000u | uint32_t(i * 40) << 16 | uint32_t(x + y); });
    imgs[i] = loadImage(p.string().c_str());
    ASSERT_NE(imgs[i], -1);
  }
  // Once drawn into, its pixels can no longer be recovered by decoding the file again, so dropping
  // them would lose the box.
  int canvas = loadImage("resource/big0.png");
  setDrawTarget(canvas);
  drawBox(0, 0, 4, 4, colorOf(7, 8, 9), 1);
  setDrawTarget(DRAW_BACK_BUFFER);
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < n; ++i) {
      // The offset of -1590 puts source pixel (1595, 1595) at screen (5, 5), so the low bits must
      // read 2 * 1595 = 3190.
      drawImage(-(side - 10), -(side - 10), imgs[i], 0);
      EXPECT_EQ(backBufferPixel(5, 5), (uint32_t(i * 40) << 16) + uint32_t(2 * (side - 5)))
          << "image " << i << " round " << round;
    }
  drawImage(0, 0, canvas, 0);
  EXPECT_EQ(backBufferPixel(1, 1), 0x070809u) << "an image drawn into keeps what was drawn";
}

// English is drawn in a proportional font made for Latin script (narrow
// letters narrow, a quote mark no wider than a letter), Japanese in the
// Japanese font, each glyph a full square.
TEST_F(KitImages, EnglishGetsALatinFontAndJapaneseKeepsItsOwn) {
  // At size 16 a full-width glyph is 16 wide and a half-width one 8. In the mixed text at the end,
  // the space and four letters add 5 * 8 = 40 to the 2 * 16 of the kanji.
  int font = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_NE(font, -1) << "a Japanese-capable font must be installed";
  const int narrow = textWidth(font, "iiiiiiiiii"), wide = textWidth(font, "MMMMMMMMMM");
  EXPECT_LT(narrow * 2, wide) << "English letters all the same width: " << narrow << " against " << wide;
  // An opening curly quote (Shift-JIS 0x8167) before a word, as the pages have it.
  const int quoted = textWidth(font, "\x81\x67Hello"), plain = textWidth(font, "Hello");
  EXPECT_LE(quoted - plain, 8) << "the quote mark is drawn full-width";
  // "日本語" in Shift-JIS: three full-width glyphs of the Japanese font.
  EXPECT_NEAR(textWidth(font, "\x93\xfa\x96\x7b\x8c\xea"), 3 * 16, 1);
  // Japanese and English in one text stay in the Japanese font, so the kana
  // do not turn into empty boxes.
  EXPECT_NEAR(textWidth(font, "\x93\xfa\x96\x7b iiii"), 2 * 16 + 5 * 8, 1);
}
