// Drawing a screen outside the dungeon changes nothing of the game either:
// the title, the town, the options, the tutorial list and the party screen
// drawn twice leave every screen record, the save, the pending events, the
// music flags, the scene and the kit's counters as they were, whatever the
// screen's state. The moves, the scene switches and the music belong to the
// frame's update steps.
#include "screens_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

#include "front/title.h"
#include "town/town.h"

namespace {

// Flattens what drawing must not touch into one byte vector, in a fixed order, so two calls can be
// compared with a single ==. A draw that changes any byte listed here makes the vectors differ;
// state left out of the list goes unnoticed, so a new screen's record has to be added here to be
// covered.
std::vector<uint8_t> records() {
  std::vector<uint8_t> b;
  // Appends n raw bytes. With the sizes taken by sizeof, a field added to one of these structs is
  // compared without a change here.
  auto add = [&b](const void* p, size_t n) {
    const uint8_t* c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  };
  add(&titleScreen, sizeof titleScreen);
  add(&townScreen, sizeof townScreen);
  add(&optionsMenu, sizeof optionsMenu);
  add(&tutorialList, sizeof tutorialList);
  add(&partyScreen, sizeof partyScreen);
  add(&saveData, sizeof saveData);
  add(&newMarks, sizeof newMarks);
  add(soundBank.musicPlaying, sizeof soundBank.musicPlaying);
  add(soundBank.introPlaying, sizeof soundBank.introPlaying);
  // Single values and query results are copied into an array first, since a call's result has no
  // address to pass to add. The counters and sound queries are read afresh at each snapshot, so a
  // draw that starts one of these four sounds also shows up.
  const int32_t loose[] = {scene,     inputBits, arrivalWipe, life, lifeMax, presentedFrames(), inputReads(),
                           isSoundPlaying(seCursor), isSoundPlaying(seDecide), isSoundPlaying(seCancel),
                           isSoundPlaying(seFailure)};
  add(loose, sizeof loose);
  return b;
}

class DrawingReadsOnly : public ScreenTest {};

TEST_F(DrawingReadsOnly, EveryScreenDrawnTwiceLeavesEveryRecordAsItWas) {
  // set runs before the snapshot and may change anything, update steps included. draw runs after
  // it and may hold drawing calls only.
  struct Case {
    const char* name;
    std::function<void()> set;  // the state, through the records and the update steps
    std::function<void()> draw; // the picture of one frame of that screen
  } cases[] = {
      {"the title's logo growing",
       [] {
         titleScreen.state = TITLE_LOGO_GROWING;
         titleScreen.logoHalfW = 100;
         titleScreen.logoHalfH = 75;
       },
       [] { drawTitleScreen(); }},
      {"the title's menu with a direction held",
       [] {
         titleScreen.state = TITLE_MENU;
         titleScreen.cursor = MENU_STAFF;
         // The held key is the bait: a draw that also moved the cursor would change
         // titleScreen.cursor, which is in the snapshot.
         inputBits = INPUT_DOWN;
       },
       [] { drawTitleScreen(); }},
      {"the title's new-game question fading in",
       [] {
         titleScreen.state = TITLE_CONFIRM;
         // A draw that advanced the fade would move this alpha away from 105.
         titleScreen.confirmAlpha = 105;
       },
       [] { drawTitleScreen(); }},
      {"the staff roll at its last fade",
       [] {
         titleScreen.state = TITLE_STAFF_CLOSING;
         titleScreen.staffState = 9;
         titleScreen.staffScroll = -400;
       },
       [] {
         drawTitleScreen();
         drawTitleStaffRoll();
       }},
      {"the title's wipe out half way",
       [] {
         titleScreen.state = TITLE_WIPE_OUT;
         titleScreen.targetScene = SCENE_TOWN;
         // The wipe is advanced through its own update step, six of the twelve that the town cases
         // below take. The step gets the state's address because it may change the state, which is
         // why it belongs in set and not in draw.
         for (int i = 0; i < 6; i++) stepScreenWipe(&titleScreen.state);
       },
       [] {
         drawTitleScreen();
         drawScreenWipe();
       }},
      {"the town's menu with a direction held",
       [] {
         townScreen.townState = TOWN_MENU;
         townScreen.menuSelection = TOWN_CMD_OPTIONS;
         inputBits = INPUT_UP;
       },
       [] { drawTownScreen(); }},
      {"the town's dungeon list",
       [] {
         townScreen.townState = TOWN_LIST;
         townScreen.listX = 115;
         townScreen.listSelection = 2;
       },
       [] { drawTownScreen(); }},
      {"the town asking before a departure",
       [] {
         townScreen.townState = TOWN_CONFIRM;
         townScreen.confirmTarget = SCENE_DUNGEON;
         townScreen.confirmAlpha = 255;
       },
       [] { drawTownScreen(); }},
      {"the town covered on its last wipe step, leaving",
       [] {
         townScreen.townState = TOWN_COVER;
         // With a target set and the wipe at its last step, a draw that carried out the departure
         // itself would change scene, one of the loose values.
         townScreen.confirmTarget = SCENE_RESULTS;
         for (int i = 0; i < 12; i++) stepScreenWipe(&townScreen.townState);
       },
       [] {
         drawTownScreen();
         drawScreenWipe();
       }},
      {"the town uncovering with events pending",
       [] {
         townScreen.townState = TOWN_UNCOVER;
         // A pending event gives the draw something to consume; clearing it would change newMarks.
         newMarks.eventPending[EVENT_DUNGEON_OPENED] = 1;
         for (int i = 0; i < 12; i++) stepScreenWipe(&townScreen.townState);
       },
       [] {
         drawTownScreen();
         drawScreenWipe();
       }},
      {"the options at rest",
       [] {
         optionsMenu.optionsPhase = OPTIONS_IDLE;
         optionsMenu.optionsX = 91;
         optionsMenu.optionsEntry = OPTIONS_SETTINGS;
         inputBits = INPUT_DOWN;
       },
       [] { drawOptionsScreen(); }},
      {"the options sliding in", [] { optionsMenu = OPTIONS_MENU_START; }, [] { drawOptionsScreen(); }},
      {"the tutorial list with a direction held",
       [] {
         tutorialList.tutorialPhase = TUTORIAL_LIST_IDLE;
         tutorialList.tutorialListX = 124;
         tutorialList.tutorialEntry = 4;
         inputBits = INPUT_DOWN;
       },
       [] { drawTutorialListScreen(); }},
      {"a tutorial window shown from the list",
       [] {
         tutorialList.tutorialPhase = TUTORIAL_WINDOW_SHOWN;
         tutorialList.tutorialWindowX = 48;
         tutorialList.shownWindow = 5;
       },
       [] { drawTutorialListScreen(); }},
      {"the party screen at rest on a companion, keys held",
       [] {
         partyScreen.partyPhase = PARTY_IDLE;
         partyScreen.rosterListX = 16;
         partyScreen.partyWindowX = 172;
         partyScreen.partyEntry = PARTY_LEADER_ENTRY;
         // Set by hand, so a draw that recounted the lives could overwrite the 4 and be caught.
         partyScreen.shownLives = 4;
         // Direction and decide together: a draw acting on either could move partyEntry or change
         // the party slots in saveData.
         inputBits = INPUT_DOWN | D;
       },
       [] {
         drawPartyScreenUpper();
         drawPartyScreenLower(true);
       }},
      {"the party screen sliding in",
       [] { partyScreen = PARTY_SCREEN_START; },
       [] {
         drawPartyScreenUpper();
         drawPartyScreenLower(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same screen records with no key held, so its set needs to name
    // only what differs. The scene and saveData carry over from case to case, and each case is
    // compared only with its own snapshot.
    titleScreen = TitleState{TITLE_MENU, MENU_NEW_GAME, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    townScreen = TownScreen{};
    townScreen.townState = TOWN_MENU;
    optionsMenu = OPTIONS_MENU_START;
    tutorialList = TUTORIAL_LIST_START;
    partyScreen = PARTY_SCREEN_START;
    newMarks = NewMarks{};
    inputBits = 0;
    c.set();
    // Taken after set, so the changes made there do not count.
    const std::vector<uint8_t> before = records();
    // Both passes compare with the same snapshot, so the second also catches a draw that changes
    // something only when repeated. clearScreen runs inside the compared span and must leave the
    // records alone too.
    for (int pass = 0; pass < 2; pass++) {
      clearScreen();
      c.draw();
      // EXPECT_TRUE around == keeps a failure short, where EXPECT_EQ would print the bytes; the
      // trace names the case.
      EXPECT_TRUE(records() == before) << "pass " << pass;
    }
  }
  // The keys are global, so the last case's held key is released before another test runs.
  inputBits = 0;
}

} // namespace
