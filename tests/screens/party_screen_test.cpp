#include "screens_fixture.h"

#include <vector>

#include "front/new_game.h"
#include "town/party_screen.h"

namespace {

class PartyTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    partyScreen = PARTY_SCREEN_START;
    scene = SCENE_PARTY;
  }
  // Sets the joined flag alone; levels, skill slots and party slots stay as they were.
  void join(std::initializer_list<int> companions) {
    for (int c : companions) saveData.characters[c].joined = 1;
  }
  // The screen at rest with both keys armed.
  void arrive() {
    // The exact count holds from PARTY_SCREEN_START, so a test that arrives more than once puts
    // that state back first.
    ASSERT_EQ(framesUntil(0, [] { return partyScreen.partyPhase == PARTY_IDLE; }), 11);
    frame(0);
  }
  void press(int bits) {
    frame(bits);
    frame(0);
  }
  int entry() const { return partyScreen.partyEntry; }
  std::vector<int> slots() const { return {saveData.partySlots[0], saveData.partySlots[1], saveData.partySlots[2]}; }
};

TEST_F(PartyTest, SlidesInIgnoringKeysAndLeavesFromTheFirstEntry) {
  join({1});
  saveData.partySlots[0] = 1;
  // Keys pressed during the slide do nothing.
  frame(INPUT_DOWN);
  frame(D);
  frame(X);
  frame(0);
  EXPECT_EQ(entry(), PARTY_CLOSE_ENTRY);
  EXPECT_EQ(played(), "");
  // Four frames have already run above, and 4 + 7 = 11.
  EXPECT_EQ(framesUntil(0, [] { return partyScreen.partyPhase == PARTY_IDLE; }), 7) << "11 frames in all";
  EXPECT_EQ(partyScreen.rosterListX, 16);
  EXPECT_EQ(partyScreen.partyWindowX, 172);
  EXPECT_EQ(partyScreen.rosterListSpeed, 55);
  EXPECT_EQ(partyScreen.partyWindowSpeed, 70);
  frame(0);
  // On the first entry cancel leaves just as decide does, and with the decide sound.
  for (int key : {D, X}) {
    frame(key);
    EXPECT_EQ(played(), "decide") << key;
    EXPECT_EQ(partyScreen.partyPhase, PARTY_SLIDE_OUT) << key;
    EXPECT_EQ(framesUntil(key, [] { return scene == SCENE_TOWN; }), 14) << key;
    EXPECT_EQ(partyScreen.rosterListX, -282);
    EXPECT_EQ(partyScreen.partyWindowX, 650);
    EXPECT_EQ(partyScreen.partyPhase, PARTY_SLIDE_IN);
    EXPECT_EQ(slots(), (std::vector<int>{1, 99, 99})) << "leaving changes nothing";
    // Neither key, held into the next visit, does anything there.
    scene = SCENE_PARTY;
    // The key held here is the one that was up during the slide out, so an armed state kept from
    // the last visit would show. Twenty frames outlast the slide in.
    frames(key == D ? X : D, 20);
    EXPECT_EQ(scene, SCENE_PARTY) << key;
    EXPECT_EQ(partyScreen.partyPhase, PARTY_IDLE) << key;
    // The released frame arms both keys for the next round, which starts with a press.
    frame(0);
  }
}

TEST_F(PartyTest, CursorSkipsCompanionsWhoHaveNotJoined) {
  struct Case {
    std::vector<int> joined;
    int key;
    std::vector<int> entries; // after each press
  } cases[] = {
      {{}, INPUT_DOWN, {2, 1, 2}},
      {{}, INPUT_UP, {2, 1, 2}},
      {{3, 7}, INPUT_DOWN, {2, 5, 9, 1}},
      {{3, 7}, INPUT_UP, {9, 5, 2, 1}},
      {{11}, INPUT_UP, {13, 2, 1}},
  };
  // With companions 3 and 7 joined, down goes from entry 1 to the leader at 2, skips 3 and 4,
  // stops at 5, skips to 9 and wraps to 1. Up walks the same entries backwards, starting with the
  // wrap.
  for (const Case& c : cases) {
    // Clears the joined flags of the case before; otherwise its companions would still be stops
    // for the cursor.
    resetToNewGame();
    gameInitState = GAME_INIT_DONE;
    for (int j : c.joined) saveData.characters[j].joined = 1;
    partyScreen = PARTY_SCREEN_START;
    arrive();
    std::vector<int> seen;
    for (size_t i = 0; i < c.entries.size(); ++i) {
      frame(c.key);
      EXPECT_EQ(played(), "cursor");
      frame(0);
      seen.push_back(entry());
    }
    EXPECT_EQ(seen, c.entries) << "key " << c.key << ", " << c.joined.size() << " joined";
  }
}

TEST_F(PartyTest, DecideAddsAndRemovesCompanionsButNeverTheLeader) {
  join({1, 2, 3, 4, 5});
  arrive();
  struct Step {
    int entry;
    const char* sound;
    std::vector<int> slots;
  } steps[] = {
      {2, "failure", {99, 99, 99}}, // the leader always goes
      {3, "decide", {1, 99, 99}},   {4, "decide", {1, 2, 99}},     {5, "decide", {1, 2, 3}},
      {6, "failure", {1, 2, 3}},    // a fourth companion does not fit
      {3, "decide", {99, 2, 3}},    // slot 0 stays empty ...
      {7, "decide", {5, 2, 3}},     // ... and is filled first
      {4, "decide", {5, 99, 3}},    {4, "decide", {5, 2, 3}},
  };
  // The steps build on each other's slots. Decide on entry e toggles companion e - 2: a removal
  // leaves a gap instead of moving the others up, and an addition takes the first empty slot. So
  // companion 5 lands in slot 0, where companion 1 was.
  for (const Step& s : steps) {
    // Sets the entry directly, so no cursor sound or movement is involved.
    partyScreen.partyEntry = s.entry;
    frame(D);
    EXPECT_EQ(played(), s.sound) << "entry " << s.entry;
    EXPECT_EQ(slots(), s.slots) << "entry " << s.entry;
    frame(0);
  }
}

TEST_F(PartyTest, CancelGoesToTheFirstEntryBeforeLeaving) {
  join({1});
  arrive();
  press(INPUT_DOWN);
  press(INPUT_DOWN);
  ASSERT_EQ(entry(), 3);
  frame(X);
  EXPECT_EQ(played(), "cancel");
  EXPECT_EQ(entry(), PARTY_CLOSE_ENTRY);
  EXPECT_EQ(partyScreen.partyPhase, PARTY_IDLE);
  // Entry 1 is now highlighted, where a fresh cancel would leave; the held one must not go on to
  // do that.
  frames(X, 10);
  EXPECT_EQ(partyScreen.partyPhase, PARTY_IDLE) << "held on, cancel acts once";
  frame(0);
  frame(X);
  EXPECT_EQ(partyScreen.partyPhase, PARTY_SLIDE_OUT);
}

TEST_F(PartyTest, LivesCountSkills20And27InOpenSlotsOfTheParty) {
  join({1, 5, 10});
  saveData.town.lifeBonus = 1;
  refreshUnlocks(); // lifeMax 4
  CharacterRecord& c1 = saveData.characters[1]; // skills 0, 8, 20
  CharacterRecord& c5 = saveData.characters[5]; // skills 3, 20, 20
  CharacterRecord& c10 = saveData.characters[10]; // skills 2, 21, 27
  // The open lists hold slot indexes, not skill numbers. Lives are lifeMax plus one for each open
  // skill 20 and minus one for each open skill 27 in the party: companions 1 and 5 with three open
  // 20s give 4 + 3 = 7, and companion 10 with its 27 open gives 4 - 1 = 3.
  struct Case {
    std::vector<int> party;
    std::vector<int> open1, open5, open10;
    int lives;
  } cases[] = {
      {{}, {}, {}, {}, 4},
      {{1}, {0, 1}, {}, {}, 4},           // skill 20 in a closed slot
      {{1}, {2}, {}, {}, 5},
      {{1, 5}, {2}, {1, 2}, {}, 7},       // two companions, three times skill 20
      {{10}, {}, {}, {2}, 3},
      {{5, 10}, {}, {2}, {2}, 4},
      {{99, 10}, {2}, {}, {2}, 3},        // companion 1 is not in the party
  };
  for (const Case& c : cases) {
    // Closes every slot first, so that what counts is exactly what the case lists.
    for (CharacterRecord* r : {&c1, &c5, &c10})
      for (uint8_t& open : r->skillSlotOpen) open = 0;
    for (int l : c.open1) c1.skillSlotOpen[l] = 1;
    for (int l : c.open5) c5.skillSlotOpen[l] = 1;
    for (int l : c.open10) c10.skillSlotOpen[l] = 1;
    for (int i = 0; i < 3; ++i) saveData.partySlots[i] = i < (int)c.party.size() ? c.party[i] : EMPTY_SLOT;
    partyScreen = PARTY_SCREEN_START;
    // One frame is enough: the count is already right on the first frame of the slide in.
    frame(0);
    EXPECT_EQ(partyScreen.shownLives, c.lives) << c.party.size() << " companions";
  }
}

TEST_F(PartyTest, DamagedPartySlotsCountAsEmpty) {
  join({2});
  saveData.partySlots[0] = 57;
  saveData.partySlots[1] = 0;          // the leader a second time
  saveData.partySlots[2] = 4;          // a companion who has not joined
  // An open skill 20 on the companion who has not joined: if slot 2 counted, the lives would be
  // one above lifeMax.
  saveData.characters[4].skillSlotOpen[0] = 1;
  saveData.characters[4].skills[0] = 20;
  saveData.characters[2].level = -40;
  saveData.characters[2].skills[0] = 1000;
  saveData.characters[2].skillSlotOpen[0] = 1;
  arrive();
  EXPECT_EQ(partyScreen.shownLives, lifeMax);
  partyScreen.partyEntry = 4; // companion 2, with the damaged level and skill
  frame(D);
  EXPECT_EQ(played(), "decide");
  // The 57 in slot 0 counts as empty and is overwritten by companion 2. The other two bad values
  // stay in the save, but partyMemberAt reports -1 for them.
  EXPECT_EQ(slots(), (std::vector<int>{2, 0, 4}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(partyMemberAt(i), i == 0 ? 2 : -1);
}

// Entry 9 is companion 7. The fallback happens on the first frame, while the screen still slides
// in, and the same entry is kept once that companion has joined.
TEST_F(PartyTest, HighlightOnACompanionNoLongerInTheRosterFallsBackToTheFirstEntry) {
  partyScreen.partyEntry = 9;
  frame(0);
  EXPECT_EQ(entry(), PARTY_CLOSE_ENTRY);
  join({7});
  partyScreen.partyEntry = 9;
  frame(0);
  EXPECT_EQ(entry(), 9);
}

// Adds numbered tile images to the party set-up. The number given to writeTilePng is the one
// tileColour takes, together with a tile index, to tell which tile a pixel came from. The files
// must exist before loadMenuImages reads them.
class PartyDrawTest : public PartyTest {
protected:
  void SetUp() override {
    PartyTest::SetUp();
    writeTilePng("resource/c_cha_banner_00.png", 1, 12, 1, 108, 46);
    writeTilePng("resource/t_par_check.png", 2, 1, 1, 10, 10);
    writeTilePng("resource//c_num_04.png", 3, 10, 10, 10, 18);
    writeTilePng("resource/d_life.png", 4, 2, 2, 23, 19);
    writeTilePng("resource/c_skill.png", 5, 30, 10, 24, 24);
    writeTilePng("resource//t_cha_skill_00.png", 6, 29, 1, 126, 24);
    writeTilePng("resource/t_par_chara_name_00.png", 7, 14, 1, 133, 24);
    loadMenuImages();
  }
};

TEST_F(PartyDrawTest, LevelShowsOneOrTwoDigitsFromX250) {
  join({1, 2});
  saveData.characters[1].level = 7;
  saveData.characters[2].level = 42;
  partyScreen.partyEntry = 3;
  frame(0);
  EXPECT_EQ(pixel(251, 141), tileColour(3, 7));
  // A single digit stands where the tens digit would, with no zero after it.
  EXPECT_NE(pixel(266, 141), tileColour(3, 0));
  partyScreen.partyEntry = 4;
  frame(0);
  EXPECT_EQ(pixel(251, 141), tileColour(3, 4));
  EXPECT_EQ(pixel(266, 141), tileColour(3, 2));
}

TEST_F(PartyDrawTest, PartyWindowShowsMarksBannersSkillsAndLives) {
  join({3, 6});
  saveData.characters[3].level = 50; // skills 9, 1, 18: all active
  saveData.characters[6].level = 10; // skills 23, 13 open
  // Opens the skill slots that the levels set above have earned; the skill rows below depend on
  // it.
  refreshUnlocks();
  saveData.partySlots[1] = 3;
  saveData.partySlots[2] = 6;
  arrive();
  // Marks beside the leader and the two companions only.
  for (int c = 0; c < 12; ++c) {
    bool member = c == 0 || c == 3 || c == 6;
    EXPECT_EQ(pixel(27, 76 + 24 * c) == tileColour(2, 0), member) << "character " << c;
  }
  // Banners: the leader, nobody in slot 0, companions 3 and 6 in slots 1, 2.
  EXPECT_EQ(pixel(183, 293), tileColour(1, 0));
  // Companion 3 must not move left into the empty slot 0. Banners stand 110 apart: 183, 293, 403
  // and 513.
  EXPECT_NE(pixel(293, 293), tileColour(1, 3));
  EXPECT_EQ(pixel(403, 293), tileColour(1, 3));
  EXPECT_EQ(pixel(513, 293), tileColour(1, 6));
  // Upper row: 9, 1, 18, 13 in party order; lower row: 23.
  int upper[] = {9, 1, 18, 13};
  // Skill s is tile s + 1. Companion 6's two skills are split between the rows, 13 following
  // companion 3's three in the upper one.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(290 + 28 * i, 384), tileColour(5, upper[i] + 1)) << i;
  EXPECT_EQ(pixel(290, 415), tileColour(5, 24));
  EXPECT_NE(pixel(290 + 28, 415), tileColour(5, 24)) << "the leader's slots are closed";
  // Three lives, then nothing.
  ASSERT_EQ(partyScreen.shownLives, 3);
  // The window rests at x 172 and the icons are 23 apart, so x 219, 242 and 265 show a life and x
  // 288 must not.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(172 + 46 + 23 * i + 1, 361) == tileColour(4, 0), i < 3) << i;
  // The roster: a joined companion by name, the others covered.
  EXPECT_EQ(pixel(24, 46 + 24 * 4), tileColour(7, 4)) << "companion 3";
  // Row c + 1 belongs to companion c and shows tile c + 1 once joined; tile 13, the last of the
  // 14, covers the others.
  EXPECT_EQ(pixel(24, 46 + 24 * 5), tileColour(7, 13)) << "companion 4";
}

// With three companions in the party, the line under a fourth one says the
// party is full (Z only buzzes there); on a member, the leader or with a
// free slot it offers adding and removing as ever.
TEST_F(PartyDrawTest, AFullPartySaysSoOnACompanionWhoDoesNotFit) {
  writeTilePng("resource/t_par_full.png", 8, 1, 1, 640, 30);
  loadMenuImages();
  join({1, 2, 3, 4});
  saveData.partySlots[0] = 1;
  saveData.partySlots[1] = 2;
  arrive();
  const struct {
    int companionInSlot2, entry;
    bool full;
  } cases[] = {
      {99, 6, false}, // a free slot: companion 4 can be added
      {3, 6, true},   // companion 4 does not fit
      {3, 5, false},  // companion 3 is a member: Z removes
      {3, PARTY_LEADER_ENTRY, false},
      {3, PARTY_CLOSE_ENTRY, false},
  };
  for (const auto& c : cases) {
    saveData.partySlots[2] = c.companionInSlot2;
    partyScreen.partyEntry = c.entry;
    frame(0);
    EXPECT_EQ(pixel(5, 455) == tileColour(8, 0), c.full) << "entry " << c.entry;
  }
}

} // namespace
