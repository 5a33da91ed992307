#include "common/game_state.h"
#include "save/key_bindings.h"
#include "script/conversation.h"
#include "script/conversation_images.h"
#include "script/conversation_player.h"
#include "script/page_text.h"
#include "script/portraits.h"
#include "script/script_file.h"
#include "script_fixture.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "ui/player_settings.h"

#include <cstring>


namespace {

constexpr int D = 16, X = 32, Q = 1024, W = 2048, ESC = 4096;

// Samples of one presented frame: the read count when it was presented, a
// pixel only the left, centre and right portrait can cover, and one inside
// the left and the right place of the speaker's name plate.
struct Frame {
  size_t reads;
  uint32_t left, centre, right;
  uint32_t plateLeft, plateRight;
};

struct Player {
  std::vector<int> bits;
  size_t next = 0;
  std::vector<Frame> frames;
};

int playerNext(int* bits, int* escape, void* user) {
  Player& p = *static_cast<Player*>(user);
  if (p.next >= p.bits.size()) return 0;
  *bits = p.bits[p.next++];
  *escape = 0;
  return 1;
}

void playerPresent(int, void* user) {
  Player& p = *static_cast<Player*>(user);
  p.frames.push_back({p.next, pixel(100, 100), pixel(300, 100), pixel(600, 100), pixel(200, 348), pixel(440, 348)});
}

// Input built from runs of (bits, count).
std::vector<int> keys(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> v;
  for (auto [bits, n] : runs) v.insert(v.end(), n, bits);
  return v;
}

uint32_t portraitColour(int c, int e) { return tileColour(100 + c * 30 + e, 0); }
uint32_t backdropColour() { return tileColour(1, 0); }

class ConversationTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    setDefaultKeyBindings();
    inputBits = 0;
    advanceLatch = cancelLatch = 0;
    endingRequested = 0;
    scriptBlock = 0;
    writeTilePng("img/bg.png", 1, 1, 1, 640, 480);
    townBackdropImage = loadImage("img/bg.png");
    for (auto& row : bustUpImages)
      for (int32_t& h : row) h = -1;
    for (auto [c, e] : {std::pair{0, 1}, {1, 1}, {2, 1}, {5, 3}, {5, 7}, {6, 1}}) {
      std::string path = "img/bust" + std::to_string(c) + "_" + std::to_string(e) + ".png";
      writeTilePng(path, 100 + c * 30 + e, 1, 1, 288, 480);
      bustUpImages[c][e - 1] = loadImage(path.c_str());
    }
  }
  void TearDown() override {
    releaseScript();
    KitTest::TearDown();
  }

  // Loads text as the ending script and plays block `block` with the input.
  Player play(const std::string& text, std::vector<int> input, int block = 0, int mode = 0) {
    writeScript("danjonConv/danjonEnd/danjonEnd.qpk", text);
    loadScript(SCRIPT_ENDING);
    Player p;
    p.bits = std::move(input);
    hooks = {playerNext, playerPresent, &p};
    setReplayHooks(&hooks);
    scriptBlock = block;
    playBlock(mode);
    setReplayHooks(nullptr);
    scriptBlock = 0;
    return p;
  }

  std::vector<size_t> presentReads(const Player& p) {
    std::vector<size_t> v;
    for (const Frame& f : p.frames) v.push_back(f.reads);
    return v;
  }
};

TEST_F(ConversationTest, PagesLayOutInThreeRowsOfSixtyBytes) {
  const std::string kanji = "\x82\xa0";
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {std::string(61, 'x') + "\n", {std::string(60, 'x'), "x", ""}},
      {"ab%cd\n", {"ab", "cd", ""}},
      {"a%b%c%d\n", {"a", "b", "c"}},                      // a fourth row is never shown
      {std::string(200, 'y'), {std::string(60, 'y'), std::string(60, 'y'), std::string(60, 'y')}},
      {std::string(59, 'x') + kanji + "\n", {std::string(59, 'x'), kanji, ""}}, // no half characters
      {"abc\ndef\n", {"abc", "", ""}},
      {"no newline", {"no newline", "", ""}},
      {std::string(60, 'x') + "%z\n", {std::string(60, 'x'), "z", ""}}, // a full row swallows its "%"
  };
  for (const Case& c : cases) {
    PageRows page;
    layOutPage(&page, c.text.c_str());
    EXPECT_EQ((std::vector<std::string>{page.rows[0], page.rows[1], page.rows[2]}), c.rows) << c.text;
  }
}

TEST_F(ConversationTest, TypingRedrawsEveryTwoBytesAndNeverHalfACharacter) {
  struct Case {
    std::string text;
    std::vector<size_t> presents; // read counts at the page's presents
  } cases[] = {
      {"abcd\n", {2, 4}},
      {"abcde\n", {2, 4, 5}},                            // the last byte is shown too
      {"a\x82\xa0\x82\xa2" "b\n", {3, 5, 6}},            // waits for the trail byte
      {"ab%cd\n", {2, 5}},                               // the "%" takes a read of its own
      {"%%%%\n", {3}},                                   // nothing typed: shown once
  };
  for (const Case& c : cases) {
    size_t typed = c.presents.back();
    Player p = play(c.text, keys({{0, static_cast<int>(typed)}, {D, 1}}));
    ASSERT_EQ(p.frames.size(), c.presents.size() + 18) << c.text; // then the closing passes
    std::vector<size_t> reads = presentReads(p);
    reads.resize(c.presents.size());
    EXPECT_EQ(reads, c.presents) << c.text;
    EXPECT_EQ(p.next, typed + 1) << c.text;
  }
}

// The Settings screen's text speed is the page's pace: the reads at which
// an eight-byte page is presented while it types.
TEST_F(ConversationTest, TextSpeedSetsTheReadsPerCharacter) {
  struct Case {
    TextSpeed speed;
    std::vector<size_t> presents;
  } cases[] = {
      {TEXT_SLOW, {4, 8, 12, 16}},  // a byte every second read
      {TEXT_NORMAL, {2, 4, 6, 8}},  // a byte a read, shown every two
      {TEXT_FAST, {1, 2, 3, 4}},    // two bytes a read
      {TEXT_INSTANT, {1}},          // the whole page at once
  };
  for (const Case& c : cases) {
    playerSettings.textSpeed = c.speed;
    const size_t typed = c.presents.back();
    Player p = play("abcdefgh\n", keys({{0, static_cast<int>(typed)}, {D, 1}}));
    std::vector<size_t> reads = presentReads(p);
    ASSERT_EQ(reads.size(), c.presents.size() + 18) << c.speed; // then the closing passes
    reads.resize(c.presents.size());
    EXPECT_EQ(reads, c.presents) << c.speed;
    EXPECT_EQ(p.next, typed + 1) << c.speed << ": the page waits for decide once typed";
  }
  playerSettings = PlayerSettings{};
}

TEST_F(ConversationTest, APressCompletesThePageAndOnlyAFreshPressTurnsIt) {
  // Decide, and bindings 4 and 5 alike: held on, they never turn the page.
  for (int key : {D, Q, W}) {
    Player p = play("abcdefgh\nijkl\n", keys({{0, 1}, {key, 4}, {0, 1}, {key, 1}, {0, 4}, {key, 1}}));
    std::vector<size_t> reads = presentReads(p);
    ASSERT_GE(reads.size(), 3u) << key;
    EXPECT_EQ(reads[0], 2u) << key;                  // completed at once by the press
    EXPECT_EQ(reads[1], 9u) << key;                  // page 2 only after release and a new press
    EXPECT_EQ(reads[2], 11u) << key;
    EXPECT_EQ(p.next, 12u) << key;
    EXPECT_EQ(advanceLatch, 1) << key;
  }
}

TEST_F(ConversationTest, HoldingCancelRunsThroughTheBlock) {
  Player p = play("$Guide\none\ntwo\nthree\n\nnext block\n", keys({{X, 50}}));
  EXPECT_EQ(p.next, 6u); // one read completes a page, one more turns it
  EXPECT_EQ(p.frames.size(), 3u + 18u);
  EXPECT_EQ(cancelLatch, 1);
  EXPECT_STREQ(speakerName, "Guide");
}

TEST_F(ConversationTest, PortraitsEnterCrossFadeAndReplace) {
  const uint32_t bg = backdropColour();
  // Same character: the left portrait cross-fades in 32 frames.
  Player fade = play("&05 03\nab\n&05 07\ncd\n", keys({{0, 2}, {D, 1}, {0, 2}, {D, 1}}));
  ASSERT_EQ(fade.frames.size(), 9u + 1 + 32 + 1 + 18);
  EXPECT_EQ(fade.frames[0].left, bg);                       // enters from off-screen, transparent
  EXPECT_EQ(fade.frames[9].left, portraitColour(5, 3));     // the first page
  EXPECT_EQ(fade.frames[10].left, portraitColour(5, 3));    // fade starts from the old expression
  EXPECT_EQ(fade.frames[42].left, portraitColour(5, 7));    // the second page
  // In between, the new expression over the old one, never the backdrop
  // showing through the figure.
  for (int f = 1; f < 32; ++f) {
    const int oldRed = portraitColour(5, 3) >> 16, newRed = portraitColour(5, 7) >> 16;
    const int red = static_cast<int>(fade.frames[10 + f].left >> 16);
    EXPECT_NEAR(red, oldRed + (newRed - oldRed) * 8 * f / 255, 3) << "fade frame " << f;
  }
  EXPECT_EQ(fade.frames.back().left, bg);                   // gone at the end

  // Another character: the old one leaves, then the new one enters.
  Player swap = play("&05 03\nab\n&06:01\ncd\n", keys({{0, 2}, {D, 1}, {0, 2}, {D, 1}}));
  ASSERT_EQ(swap.frames.size(), 9u + 1 + 9 + 9 + 1 + 18);
  EXPECT_EQ(swap.frames[10].left, portraitColour(5, 3));    // leaving starts from the old one
  EXPECT_EQ(swap.frames[28].left, portraitColour(6, 1));
}

// "$Name" puts the name plate over the left portrait, "$>Name" over the right
// one; the side lasts until the next speaker line.
TEST_F(ConversationTest, TheNamePlateStandsOverTheSideThatSpeaks) {
  const uint32_t plate = 0xFF204060u;
  fixtures::writePng("img/plate.png", 640, 119,
                     [&](int x, int y) { return x >= 92 && x < 316 && y < 34 ? plate : 0u; });
  talkWindowImages[1] = loadImage("img/plate.png");
  Player p = play("&00 01\n!01 01\n$Rowan\nab\n$>Brigid\ncd\nef\n$Rowan\ngh\n",
                  keys({{0, 2}, {D, 1}, {0, 2}, {D, 1}, {0, 2}, {D, 1}, {0, 2}, {D, 1}}));
  ASSERT_EQ(p.frames.size(), 9u + 4 + 18);
  const uint32_t shown = plate & 0xFFFFFF;
  const struct {
    size_t frame;
    bool right;
  } pages[] = {{9, false}, {10, true}, {11, true}, {12, false}};
  for (const auto& page : pages) {
    const Frame& f = p.frames[page.frame];
    EXPECT_EQ(f.plateLeft == shown, !page.right) << "page at frame " << page.frame;
    EXPECT_EQ(f.plateRight == shown, page.right) << "page at frame " << page.frame;
  }
  EXPECT_STREQ(speakerName, "Rowan");
  // An old script without the mark keeps the plate on the left.
  Player old = play("!01 01\n$Brigid\nab\n", keys({{0, 2}, {D, 1}}));
  talkWindowImages[1] = -1;
  ASSERT_EQ(old.frames.size(), 9u + 1 + 18);
  EXPECT_EQ(old.frames[9].plateLeft, shown);
  EXPECT_NE(old.frames[9].plateRight, shown);
}

TEST_F(ConversationTest, RightDelOnlyRemovesAShownPortrait) {
  const uint32_t bg = backdropColour();
  Player p = play("!del\nab\n!01 01\ncd\n!del\nef\n", keys({{0, 2}, {D, 1}, {0, 2}, {D, 1}, {0, 2}, {D, 1}}));
  ASSERT_EQ(p.frames.size(), 1u + 10 + 10 + 18);
  EXPECT_EQ(p.frames[0].right, bg);
  EXPECT_EQ(p.frames[10].right, portraitColour(1, 1));
  EXPECT_EQ(p.frames[11].right, portraitColour(1, 1)); // leaves from its place
  EXPECT_EQ(p.frames[20].right, bg);
  EXPECT_EQ(portraitSlots[RIGHT].phase, PORTRAIT_EMPTY);
}

TEST_F(ConversationTest, TheCentreWaitsForTheSidesAndLeavesLast) {
  const uint32_t bg = backdropColour();
  Player p = play("&00 01\n!01 01\n#02 01\nab\n", keys({{0, 2}, {D, 1}}));
  ASSERT_EQ(p.frames.size(), 9u + 9 + 1 + 18);
  EXPECT_EQ(p.frames[8].centre, bg);       // sides enter together first
  EXPECT_NE(p.frames[8].right, bg);
  const Frame& page = p.frames[18];
  EXPECT_EQ(page.left, portraitColour(0, 1));
  EXPECT_EQ(page.centre, portraitColour(2, 1));
  EXPECT_EQ(page.right, portraitColour(1, 1));
  EXPECT_EQ(p.frames[27].centre, portraitColour(2, 1)); // the centre stays while the sides leave
  EXPECT_EQ(p.frames[28].left, bg);
  EXPECT_EQ(p.frames[28].right, bg);
  const Frame& last = p.frames.back();
  EXPECT_EQ(last.left, bg);
  EXPECT_EQ(last.right, bg);
}

TEST_F(ConversationTest, DamagedBlocksPlaySafely) {
  const uint32_t bg = backdropColour();
  // A block past the end of the file shows nothing and reads no key.
  Player beyond = play("a\n\nb\n", {}, 5);
  EXPECT_EQ(beyond.frames.size(), 18u);
  EXPECT_EQ(beyond.next, 0u);
  // Unknown portraits run their passes but show nothing; short commands too.
  Player unknown = play("&99 00\n!\n#5\nab\n", keys({{0, 2}, {D, 1}}));
  EXPECT_EQ(unknown.frames.size(), 9u + 9 + 1 + 18);
  for (const Frame& f : unknown.frames) EXPECT_EQ(f.left, bg);
  // The last line of a file without its newline is a whole page.
  Player tail = play("$A name that runs on\nxyz", keys({{0, 3}, {D, 1}}));
  EXPECT_EQ(presentReads(tail).front(), 2u);
  EXPECT_EQ(tail.next, 4u);
  EXPECT_STREQ(speakerName, "A name that runs on");
  // Noise as a script, every block run through with cancel held.
  std::string noise;
  for (int i = 0; i < 6000; ++i) noise += static_cast<char>((i * 7919 + i / 13) % 256);
  for (int block = 0; block < 4; ++block) {
    Player p = play(noise, keys({{X, 20000}}), block);
    EXPECT_LT(p.next, 20000u) << block; // it ended on its own
  }
}

TEST_F(ConversationTest, CharacterImagesLoadWithOrWithoutTheScreenSet) {
  writeTilePng("resource/t_cha_bustup_12_25.png", 7, 1, 1, 288, 480);
  writeTilePng("resource/c_help.png", 8, 30, 1, 640, 30);
  writeTilePng("resource/t_bg_00.png", 9, 1, 1, 640, 480);
  testing::internal::CaptureStderr(); // the bust-ups a test leaves out are reported
  townBackdropImage = -1;
  loadCharacterImages(1);
  EXPECT_NE(bustUpImage(12, 25), -1);
  EXPECT_EQ(bustUpImage(11, 25), -1);
  EXPECT_EQ(bustUpImage(13, 1), -1);
  EXPECT_EQ(bustUpImage(12, 26), -1);
  EXPECT_EQ(bustUpImage(0, 0), -1);
  EXPECT_NE(talkHelpStrip[24], -1);
  EXPECT_EQ(townBackdropImage, -1); // the dungeon subset leaves the town out
  loadCharacterImages(0);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(townBackdropImage, -1);
  clearScreen();
  drawImage(0, 0, talkHelpStrip[24], 0);
  EXPECT_EQ(pixel(5, 5), tileColour(8, 24));
}

TEST_F(ConversationTest, TheSpeakerNameOutlivesTheBlockAndTheTalkFileIsMarkedUnloaded) {
  play("$Mira\nhi\n\nyo\n", keys({{0, 2}, {D, 1}}));
  scriptLoaded = 1;
  Player second = play("$Mira\nhi\n\nyo\n", keys({{0, 2}, {D, 1}}), 1);
  EXPECT_STREQ(speakerName, "Mira");
  EXPECT_EQ(second.next, 3u);
  EXPECT_EQ(scriptLoaded, 0);
}

void playUntilInputEnds(const std::vector<int>& input) {
  writeScript("danjonConv/danjonEnd/danjonEnd.qpk", "ab\ncd\n");
  loadScript(SCRIPT_ENDING);
  static Player p;
  p.bits = input;
  static ReplayHooks h;
  h = {playerNext, playerPresent, &p};
  setReplayHooks(&h);
  playBlock(0);
  std::exit(0); // not reached when the player ends the process
}

TEST_F(ConversationTest, EscapeOrAClosedWindowWhileWaitingEndsTheProcess) {
  EXPECT_EXIT(playUntilInputEnds(keys({{0, 4}, {ESC, 1}})), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(playUntilInputEnds(keys({{0, 3}})), testing::ExitedWithCode(1), "");
}

} // namespace
