#include "common/game_state.h"
#include "save/key_bindings.h"
#include "save/save_game.h"
#include "script/conversation.h"
#include "script/conversation_images.h"
#include "script/conversation_player.h"
#include "script/script_fixture.h"
#include "support/help_strip.h"
#include "support/kit_fixture.h"
#include "town/character_screen.h"
#include "town/character_screen_images.h"
#include "front/new_game.h"

#include <deque>


namespace {

constexpr int D = 16, X = 32;

// Keys for the screen's own modal loops and the conversations: queued reads
// first, then whatever is held.
struct Keys {
  std::deque<int> queued;
  int held = 0;
};

int keysNext(int* bits, int* escape, void* user) {
  Keys& k = *static_cast<Keys*>(user);
  if (!k.queued.empty()) {
    *bits = k.queued.front();
    k.queued.pop_front();
  } else {
    *bits = k.held;
  }
  *escape = 0;
  return 1;
}

class CharacterScreenTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    setDefaultKeyBindings();
    resetToNewGame();
    hooks = {keysNext, nullptr, &keys};
    setReplayHooks(&hooks);
    scene = SCENE_CHARACTERS;
  }

  void join(int c, int level, std::array<int, 5> episodes) {
    CharacterRecord& r = saveData.characters[c];
    r.joined = 1;
    r.level = level;
    for (int e = 0; e < 5; ++e) r.episodeFlags[e] = episodes[e];
  }

  // One main-loop frame with the given keys held.
  void frame(int bits) {
    keys.held = bits;
    inputBits = bits;
    clearScreen();
    runCharacterScreen();
  }
  void frames(int bits, int n) {
    for (int i = 0; i < n; ++i) frame(bits);
  }

  // Enters the screen and lets it settle.
  void enter() {
    resetCharacterScreen();
    frames(0, 20);
  }

  void writeTalks(int c) {
    std::string plain;
    for (int e = 0; e < 5; ++e) plain += "$E" + std::to_string(e) + "\nhi\n\n";
    writeScript("conv/Chara" + std::string(c < 10 ? "0" : "") + std::to_string(c) + ".qpk", plain);
  }

  // Opens the talk menu of the highlighted companion and lets it slide in.
  void openTalk() {
    frame(D);
    frames(0, 16);
    ASSERT_EQ(characterScreen.talkOpen, 1);
    ASSERT_EQ(characterScreen.talkPhase, 1);
  }

  // Plays the highlighted episode: a decide press, the page typed, a fresh press.
  void talk() {
    keys.queued = {0, 0, D};
    frame(D);
    frames(0, 2);
  }

  Keys keys;
};

TEST_F(CharacterScreenTest, PanelsSlideInToTheirRestingPlaces) {
  resetCharacterScreen();
  const CharacterScreen& s = characterScreen;
  EXPECT_EQ(s.rosterX, -164);
  EXPECT_EQ(s.beltB, -41);
  int before = presentedFrames();
  frame(0); // the first bust-up glides in over nine presented frames
  EXPECT_EQ(presentedFrames() - before, 9);
  EXPECT_EQ(s.bustPhase, BUST_SHOWN);
  frames(0, 4); // fourteen slide-in steps in all
  EXPECT_EQ(s.screenPhase, CHAR_SLID_IN);
  frame(0);
  EXPECT_EQ(s.screenPhase, CHAR_IDLE);
  EXPECT_EQ(s.slideSpeed, 0);
  EXPECT_EQ((std::vector<int>{s.rosterX, s.cursorX, s.beltB, s.characterWindowX, s.detailX, s.skillNameX,
                              s.skillIconX, s.levelUnitsX}),
            (std::vector<int>{16, 2, 484, 156, 19, 210, 184, 308}));
}

TEST_F(CharacterScreenTest, TheRosterWalksJoinedCharactersWithTheMenuRepeat) {
  join(3, 10, {1, 0, 0, 0, 0});
  join(7, 10, {1, 0, 0, 0, 0});
  enter();
  std::vector<int> seen;
  for (int f = 1; f <= 26; ++f) {
    int before = talkCharacter;
    frame(INPUT_DOWN);
    if (talkCharacter != before) seen.push_back(talkCharacter);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 7, 0})); // frames 1, 19 and 25
  EXPECT_EQ(characterScreen.bustPhase, BUST_GONE); // the old bust-up left at the first move
  frame(0);                                        // released: the new one enters
  EXPECT_EQ(characterScreen.bustPhase, BUST_SHOWN);
  frame(INPUT_UP);
  EXPECT_EQ(talkCharacter, 7); // from 0 up wraps to the last joined one
}

TEST_F(CharacterScreenTest, WithOnlyTheLeaderNothingOpens) {
  enter();
  frames(INPUT_DOWN, 30);
  frames(INPUT_UP, 30);
  EXPECT_EQ(talkCharacter, 0);
  frame(0);
  frame(D);
  frames(0, 3);
  EXPECT_EQ(characterScreen.talkOpen, 0);
}

TEST_F(CharacterScreenTest, AFirstTalkRaisesTheLevelOnce) {
  join(3, 0, {1, 0, 0, 0, 0});
  writeTalks(3);
  enter();
  frame(INPUT_DOWN);
  frames(0, 2);
  ASSERT_EQ(talkCharacter, 3);
  openTalk();
  talk();
  EXPECT_STREQ(speakerName, "E0");
  EXPECT_EQ(saveData.characters[3].level, 5);
  EXPECT_EQ(saveData.characters[3].episodeFlags[0], 2);
  talk(); // seen before: no level
  EXPECT_EQ(saveData.characters[3].level, 5);
  // Near the top the level stops at 99.
  saveData.characters[3].level = 97;
  saveData.characters[3].episodeFlags[0] = 1;
  talk();
  EXPECT_EQ(saveData.characters[3].level, 99);
}

TEST_F(CharacterScreenTest, TheEpisodeCursorSkipsLockedEpisodesAndWraps) {
  join(2, 0, {2, 0, 1, 0, 2}); // level 0: the rules open nothing more
  writeTalks(2);
  enter();
  frame(INPUT_DOWN);
  frames(0, 2);
  openTalk();
  std::vector<int> down, up;
  for (int i = 0; i < 3; ++i) {
    frame(INPUT_DOWN);
    down.push_back(scriptBlock);
    frame(0);
  }
  for (int i = 0; i < 3; ++i) {
    frame(INPUT_UP);
    up.push_back(scriptBlock);
    frame(0);
  }
  EXPECT_EQ(down, (std::vector<int>{2, 4, 0}));
  EXPECT_EQ(up, (std::vector<int>{4, 2, 0}));
  frame(INPUT_DOWN);
  frame(0);
  talk();
  EXPECT_STREQ(speakerName, "E2"); // the highlighted episode is the block played
}

TEST_F(CharacterScreenTest, CancelClosesTheTalkMenuThenTheScreen) {
  join(5, 10, {1, 0, 0, 0, 0});
  writeTalks(5);
  enter();
  frame(INPUT_DOWN);
  frames(0, 2);
  openTalk();
  // A cancel that ran through a conversation does not also close the menu.
  keys.queued = {X, X};
  frame(D);
  EXPECT_EQ(cancelLatch, 1);
  frames(X, 3);
  EXPECT_EQ(characterScreen.talkPhase, 1);
  frame(0);
  frame(X);
  EXPECT_EQ(characterScreen.talkPhase, 2);
  frames(X, 20); // held on: the menu closes, the screen stays
  EXPECT_EQ(characterScreen.talkOpen, 0);
  EXPECT_EQ(scene, SCENE_CHARACTERS);
  frame(0);
  int n = 0, presentedBefore = presentedFrames();
  for (frame(X); scene == SCENE_CHARACTERS && n < 40; ++n) frame(0);
  EXPECT_EQ(scene, SCENE_TOWN);
  EXPECT_EQ(n, 2); // the bust-up's nine-frame exit runs the slide-out fast
  EXPECT_EQ(presentedFrames() - presentedBefore, 9); // and no bust-up enters again on the way out
  EXPECT_EQ(talkCharacter, 0);
  EXPECT_EQ(characterScreen.screenPhase, CHAR_SLIDE_IN);
}

TEST_F(CharacterScreenTest, TheSkillWindowOpensOnlyWithAnOpenSlot) {
  enter(); // the leader of a new game has no open slot
  frame(keyBindings[KEY_USE_SKILL]);
  EXPECT_EQ(characterScreen.skillWindowOpen, 0);
  EXPECT_EQ(characterScreen.skillKey, 4);
  frame(0);
  EXPECT_EQ(characterScreen.skillKey, 0);
  saveData.characters[0].skillSlotOpen[0] = 1;
  frame(keyBindings[KEY_USE_SKILL]);
  EXPECT_EQ(characterScreen.skillWindowOpen, 1);
  frames(0, 16);
  EXPECT_EQ(characterScreen.skillWindowX, 347);
  frame(keyBindings[KEY_USE_SKILL]);
  frames(keyBindings[KEY_USE_SKILL], 20);
  EXPECT_EQ(characterScreen.skillWindowOpen, 0);
  EXPECT_EQ(characterScreen.skillKey, 3);
  frame(0);
  EXPECT_EQ(characterScreen.skillKey, 0);
}

} // namespace

namespace {

TEST_F(CharacterScreenTest, TheScreenDrawsTheHighlightedCharacter) {
  writeTilePng("resource/t_bg_00.png", 1, 1, 1, 640, 480);
  writeTilePng("resource/t_par_name.png", 2, 13, 1, 148, 24);
  writeTilePng("resource/t_cha_window_01.png", 3, 12, 1, 190, 206);
  writeTilePng("resource/c_num_03.png", 4, 10, 10, 16, 19);
  writeTilePng("resource/t_cha_bustup_04_01.png", 5, 1, 1, 288, 480);
  writeTilePng("resource/c_help.png", 6, 30, 1, 640, 30);
  testing::internal::CaptureStderr(); // the images left out are reported
  loadCharacterImages(0);
  loadCharacterScreenImages();
  testing::internal::GetCapturedStderr();
  join(4, 37, {1, 0, 0, 0, 0});
  enter();
  frame(INPUT_DOWN);
  frames(0, 3);
  ASSERT_EQ(talkCharacter, 4);
  EXPECT_EQ(pixel(20, 44 + 22 * 4 + 5), tileColour(2, 4));  // a joined name
  EXPECT_EQ(pixel(20, 44 + 22 * 5 + 5), tileColour(2, 12)); // the rest are covered
  EXPECT_EQ(pixel(200, 150), tileColour(3, 4));             // the character window
  EXPECT_EQ(pixel(290, 220), tileColour(4, 3));             // level 37: tens
  EXPECT_EQ(pixel(310, 220), tileColour(4, 7));             // units
  EXPECT_EQ(pixel(400, 300), tileColour(5, 0));             // the bust-up at rest
  EXPECT_EQ(pixel(352, 300), tileColour(1, 0));
  EXPECT_EQ(pixel(5, 5), tileColour(6, 2));                 // help strips
  const std::vector<uint32_t> strip = stripAt(450);
  EXPECT_EQ(strip, stripOf(450, "Up/Down: choose    Z: talk    S: skills    X: back"))
      << "the help line, drawn from text";
}

// The bottom help line offers only the keys that do something for the
// highlighted character: no talk for the leader, no skills without an open
// slot, no choosing with the leader alone in the roster.
TEST_F(CharacterScreenTest, TheHelpLineOffersOnlyWhatWorks) {
  writeTilePng("resource/c_help.png", 6, 30, 1, 640, 30);
  testing::internal::CaptureStderr();
  loadCharacterImages(0);
  testing::internal::GetCapturedStderr();
  const struct {
    bool companionJoined, leaderSlot, companionSlot;
    int highlighted;
    const char* line;
  } cases[] = {
      {false, false, false, 0, "X: back"},
      {false, true, false, 0, "S: skills    X: back"},
      {true, false, false, 0, "Up/Down: choose    X: back"},
      {true, true, false, 0, "Up/Down: choose    S: skills    X: back"},
      {true, false, true, 4, "Up/Down: choose    Z: talk    S: skills    X: back"},
      {true, true, false, 4, "Up/Down: choose    Z: talk    X: back"},
  };
  for (const auto& c : cases) {
    resetToNewGame();
    saveData.characters[0].skillSlotOpen[0] = c.leaderSlot;
    if (c.companionJoined) {
      join(4, c.companionSlot ? 5 : 0, {1, 0, 0, 0, 0}); // slots open by level
      saveData.characters[4].skillSlotOpen[0] = c.companionSlot;
    }
    enter();
    if (c.highlighted == 4) {
      frame(INPUT_DOWN);
      frames(0, 3);
    }
    ASSERT_EQ(talkCharacter, c.highlighted) << c.line;
    const std::vector<uint32_t> strip = stripAt(450);
    EXPECT_EQ(strip, stripOf(450, c.line)) << c.line;
  }
}

} // namespace
