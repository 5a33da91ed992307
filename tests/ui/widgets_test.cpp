/*
 * Runs the menu cursor, the screen wipe, the town map, the party column and the event and tutorial
 * windows a frame at a time, then checks pixels, save data and marks. Pictures are made as tiles
 * of known colour, so a single pixel tells which tile was drawn and where. Windows that wait for
 * keys take them from a scripted input, whose count of reads shows when each one closed. The
 * script has to be installed before such a window opens.
 */
#include "common/game_state.h"
#include "save/key_bindings.h"
#include "save/save_game.h"
#include "support/kit_fixture.h"
#include "front/new_game.h"
#include "ui/menu_images.h"
#include "ui/widgets.h"

#include <cstdio>


namespace {

constexpr int D = 16; // decide with the default bindings

class WidgetTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    setDefaultKeyBindings();
    resetToNewGame();
    // A tutorial already marked as shown opens no window and reads no input, so none can use up
    // reads a test counts. TutorialTest clears these again.
    for (int32_t& t : saveData.tutorialShown) t = 1;
  }
};

// Frames (1-based) in which the cursor moved while the given input was held.
std::vector<int> moveFrames(int32_t& cursor, int bits, int frames, int count = 4) {
  // Sets inputBits directly, with no input read. The repeat timing carries over between calls, so
  // callers run one frame with no keys first to make the next press a fresh one.
  std::vector<int> moved;
  for (int f = 1; f <= frames; ++f) {
    int32_t before = cursor;
    inputBits = bits;
    moveMenuCursor(&cursor, count);
    if (cursor != before) moved.push_back(f);
  }
  return moved;
}

TEST_F(WidgetTest, MenuCursorMovesAtOnceThenAfter18ThenEvery6Frames) {
  int32_t cursor = 1;
  moveFrames(cursor, 0, 1);
  // The first move comes on frame 1, the next 18 frames later on 19, then every 6: 25, 31, 37. The
  // one after would be 43, past the 40 frames run.
  EXPECT_EQ(moveFrames(cursor, INPUT_UP, 40), (std::vector<int>{1, 19, 25, 31, 37}));
  EXPECT_EQ(cursor, 4); // 1 wrapped to 4, then 3, 2, 1, 4
  moveFrames(cursor, 0, 1);
  EXPECT_EQ(moveFrames(cursor, INPUT_DOWN, 20), (std::vector<int>{1, 19}));
  EXPECT_EQ(cursor, 2); // 4 wrapped to 1, then 2
  // A fresh press after a release moves at once again, even mid-repeat.
  moveFrames(cursor, 0, 1);
  EXPECT_EQ(moveFrames(cursor, INPUT_DOWN, 1), (std::vector<int>{1}));
}

TEST_F(WidgetTest, MenuCursorIgnoresUpAndDownTogether) {
  int32_t cursor = 2;
  moveFrames(cursor, 0, 1);
  // Thirty frames go past the 18-frame wait, so a repeat would show up as well as a first move.
  EXPECT_TRUE(moveFrames(cursor, INPUT_UP | INPUT_DOWN, 30).empty());
  EXPECT_EQ(cursor, 2);
}

TEST_F(WidgetTest, MenuCursorDrawsAtItsRow) {
  writeTilePng("resource/c_cursol.png", 1, 1, 1, 16, 16);
  loadMenuImages();
  clearScreen();
  drawMenuCursor(220, 3, 316, 30);
  // Rows count from 1: row 3 starts at 316 + 2 * 30 = 376, and the line after this checks that row
  // 2, at 346, stays empty.
  EXPECT_EQ(pixel(221, 316 + 60 + 1), tileColour(1, 0));
  EXPECT_EQ(pixel(221, 316 + 30 + 1), 0u);
}

// Draws a white frame, runs one wipe step over it as a screen does: the step,
// the picture, the sheet, then the arrival windows (events when asked).
void wipeFrame(int32_t* state, bool events = false) {
  const bool uncovered = stepScreenWipe(state);
  clearScreen();
  drawBox(0, 0, SCREEN_W, SCREEN_H, colorOf(255, 255, 255), 1);
  drawScreenWipe();
  // Arrival windows come last because they open over the finished picture.
  if (uncovered) showArrivalWindows(events);
}

TEST_F(WidgetTest, WipeOutCoversFromTheLeftInThirteenFrames) {
  int32_t state = 1;
  for (int k = 1; k <= 12; ++k) {
    wipeFrame(&state);
    ASSERT_EQ(state, 1) << k;
    // The edge moves 50 pixels a step: 600 after step 12, still short of the 640-pixel width, so
    // it takes a thirteenth step to cover the rest and change the state.
    int edge = 50 * k;
    EXPECT_EQ(pixel(edge - 3, 240), 0u) << k;
    EXPECT_EQ(pixel(edge + 3, 240), 0xffffffu) << k;
  }
  wipeFrame(&state);
  EXPECT_EQ(state, 9);
  EXPECT_EQ(pixel(639, 479), 0u);
}

TEST_F(WidgetTest, WipeInUncoversToTheRightInThirteenFrames) {
  int32_t state = 2;
  for (int k = 1; k <= 12; ++k) {
    wipeFrame(&state);
    ASSERT_EQ(state, 2) << k;
    int edge = 50 * k;
    // The sheet leaves from the left, so the picture shows behind the edge and black is still
    // ahead of it, the reverse of covering.
    EXPECT_EQ(pixel(edge - 3, 240), 0xffffffu) << k;
    EXPECT_EQ(pixel(edge + 3, 240), 0u) << k;
  }
  wipeFrame(&state);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(pixel(639, 240), 0xffffffu);
  state = 0;
  wipeFrame(&state); // idle: draws nothing
  EXPECT_EQ(pixel(0, 240), 0xffffffu);
}

TEST_F(WidgetTest, WipeInShowsPendingEventsOnlyWhenAsked) {
  ScriptedInput in;
  in.bits = {0, D, 0, 0, 0};
  script(in);
  // The first pass must leave the event pending and read nothing; the two reads counted at the end
  // both belong to the second.
  for (int request = 0; request <= 1; ++request) {
    marks.eventPending[EVENT_DUNGEON_OPENED] = 1;
    int32_t state = WIPE_UNCOVER;
    for (int k = 0; k < 13; ++k) wipeFrame(&state, request == 1);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(marks.eventPending[EVENT_DUNGEON_OPENED], request ? 0 : 1) << request;
  }
  EXPECT_EQ(in.next, 2u); // released, pressed: the window closed
}

TEST_F(WidgetTest, TownProgressMapDrawsEachPlaceAtItsPosition) {
  for (int p = 0; p < 9; ++p) {
    char path[64];
    std::snprintf(path, sizeof path, "resource/t_qua_piece_%02d_01.png", p + 1);
    writeTilePng(path, 10 + p, 1, 1, 8, 8);
    std::snprintf(path, sizeof path, "resource/t_qua_piece_%02d_02.png", p + 1);
    writeTilePng(path, 20 + p, 1, 1, 8, 8);
  }
  loadMenuImages();
  const int pos[9][2] = {{240, 151}, {429, 189}, {193, 254}, {136, 190}, {481, 173},
                         {248, 259}, {388, 124}, {333, 232}, {535, 96}};
  // Even places are opened and should draw their _01 picture (tiles 10 + p), odd ones their _02
  // picture (tiles 20 + p).
  for (int p = 0; p < 9; ++p) saveData.town.placeOpened[p] = (p % 2 == 0) ? 1 : 0;
  clearScreen();
  drawTownProgressMap();
  for (int p = 0; p < 9; ++p) {
    uint32_t c = tileColour(p % 2 == 0 ? 10 + p : 20 + p, 0);
    EXPECT_EQ(pixel(pos[p][0], pos[p][1]), c) << "place " << p;
    // The far corner of the 8 by 8 picture, which shows it is drawn whole from that position.
    EXPECT_EQ(pixel(pos[p][0] + 7, pos[p][1] + 7), c) << "place " << p;
  }
}

TEST_F(WidgetTest, PartyColumnDrawsLeaderAndFilledSlots) {
  writeTilePng("resource/c_cha_banner_00.png", 3, 12, 1, 108, 46);
  loadMenuImages();
  saveData.partySlots[0] = 5;
  saveData.partySlots[1] = EMPTY_SLOT;
  saveData.partySlots[2] = 11;
  clearScreen();
  drawPartyColumn(100);
  EXPECT_EQ(pixel(103, 262), tileColour(3, 0));
  EXPECT_EQ(pixel(103, 309), tileColour(3, 5));
  // Slots stand 47 pixels apart, and an empty one keeps its gap: the third slot stays at 309 + 94
  // instead of moving up.
  EXPECT_EQ(pixel(103, 309 + 47), 0u);
  EXPECT_EQ(pixel(103, 309 + 94), tileColour(3, 11));
}

TEST_F(WidgetTest, MarkNewMembersAnnouncesOnlyUnknownJoins) {
  saveData.characters[4].joined = 1;
  // Marked as known so that this member cannot be what raises the event.
  marks.memberKnown[0] = 1;
  markNewMembers(&marks);
  EXPECT_EQ(marks.memberKnown[4], 1);
  EXPECT_EQ(marks.eventPending[EVENT_MEMBER_JOINED], 1);
  marks.eventPending[EVENT_MEMBER_JOINED] = 0;
  markNewMembers(&marks);
  EXPECT_EQ(marks.eventPending[EVENT_MEMBER_JOINED], 0);
}

class EventTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    writeTilePng("resource/t_event_window.png", 5, 13, 1, 384, 102);
    // A point inside the event window, so each sampled colour names the event on show.
    in.sampleX = 130;
    in.sampleY = 195;
  }
  // Sample colours as event numbers (-1 for anything else).
  std::vector<int> shown() const {
    std::vector<int> out;
    for (uint32_t c : in.samples) {
      int e = -1;
      for (int i = 0; i < 13; ++i)
        if (c == tileColour(5, i)) e = i;
      out.push_back(e);
    }
    return out;
  }
  ScriptedInput in;
};

TEST_F(EventTest, EachEventNeedsItsOwnFreshPress) {
  marks.eventPending[EVENT_MEMBER_JOINED] = 1;
  marks.eventPending[EVENT_DUNGEON_OPENED] = 1;
  // Held from before, released, pressed; held on, released, pressed.
  in.bits = {D, D, 0, D, D, D, 0, D, 0, 0};
  script(in);
  clearScreen();
  drawBox(0, 0, 20, 20, colorOf(255, 0, 0), 1);
  showEvents();
  // Each window takes four reads (held, held, released, pressed) but shows three frames, since the
  // read that closes it draws no more.
  EXPECT_EQ(in.next, 8u);
  EXPECT_EQ(shown(), (std::vector<int>{9, 9, 9, 10, 10, 10}));
  EXPECT_EQ(pixel(5, 5), 0xff0000u); // the screen behind stays
  EXPECT_EQ(marks.eventPending[EVENT_MEMBER_JOINED], 0);
  EXPECT_EQ(marks.eventPending[EVENT_DUNGEON_OPENED], 0);
}

TEST_F(EventTest, LeaderFirstSlotShowsWindowsElevenThenTwelve) {
  // An open slot not yet marked known is enough to bring up the windows; no pending flag is set
  // here.
  saveData.characters[0].skillSlotOpen[0] = 1;
  marks.slotKnown[0] = 0;
  marks.memberKnown[0] = 1;
  in.bits = {0, D, 0, D, 0};
  script(in);
  showEvents();
  EXPECT_EQ(shown(), (std::vector<int>{11, 12}));
  EXPECT_EQ(marks.slotKnown[0], 1);
  in.samples.clear();
  showEvents(); // nothing new: no window, no input read
  EXPECT_TRUE(in.samples.empty());
  EXPECT_EQ(in.next, 4u);
}

TEST_F(EventTest, EscapeLeavesTheRestPending) {
  marks.eventPending[EVENT_MEMBER_JOINED] = 1;
  marks.eventPending[EVENT_DUNGEON_OPENED] = 1;
  in.bits = {0, 0, 0};
  in.escape = {0, 1, 0};
  script(in);
  showEvents();
  // Escape arrives with the second read and ends showEvents there, with the join event still
  // flagged for a later call.
  EXPECT_EQ(in.next, 2u);
  EXPECT_EQ(marks.eventPending[EVENT_MEMBER_JOINED], 1);
}

class TutorialTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    writeTilePng("resource/t_tow_tutorial_win_05.png", 7, 1, 1, 40, 40);
    loadMenuImages();
    // Undoes the base fixture's marks, without which no tutorial window would open.
    for (int32_t& t : saveData.tutorialShown) t = 0;
  }
  ScriptedInput in;
};

TEST_F(TutorialTest, ClosesOnReleasePressReleaseAndOnlyOnce) {
  in.bits = {D, D, 0, D, 0, 0, 0};
  script(in);
  clearScreen();
  tutorialPopup(4);
  // Held, held, released, pressed, released: unlike an event window, this one closes on the
  // release after the press, the fifth read.
  EXPECT_EQ(in.next, 5u);
  EXPECT_EQ(saveData.tutorialShown[4], 1);
  EXPECT_EQ(pixel(50, 186), tileColour(7, 0)); // window 4 at (48, 184)
  tutorialPopup(4);
  EXPECT_EQ(in.next, 5u);
}

TEST_F(TutorialTest, WindowThreeWaitsForWindowTwo) {
  in.bits = {0, D, 0, 0, 0};
  script(in);
  tutorialPopup(3);
  // With window 2 not yet shown, the call returns without reading input or marking window 3, so it
  // can still appear later.
  EXPECT_EQ(in.next, 0u);
  EXPECT_EQ(saveData.tutorialShown[3], 0);
  saveData.tutorialShown[2] = 1;
  tutorialPopup(3);
  EXPECT_EQ(saveData.tutorialShown[3], 1);
}

void tutorialWithEscape() {
  // Static, as the hooks are handed over by pointer and must outlive this call.
  static ScriptedInput in;
  in.bits = {0, 0, 0};
  in.escape = {0, 1, 0};
  static ReplayHooks hooks{scriptedNext, scriptedPresent, &in};
  setReplayHooks(&hooks);
  tutorialPopup(0);
}

TEST_F(TutorialTest, EscapeEndsTheProgram) {
  // The death test runs the call in a child process, so the exit does not end the test run.
  EXPECT_EXIT(tutorialWithEscape(), testing::ExitedWithCode(1), "");
}

} // namespace
