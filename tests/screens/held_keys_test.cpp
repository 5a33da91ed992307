// A key held when a screen comes into view is not a press there: every screen,
// run through the main loop's own scene frame, waits for the key's release,
// plays no sound meanwhile, and takes the next fresh press.
#include "screens_fixture.h"

#include <functional>
#include <vector>

#include "front/title.h"
#include "land/land_images.h"
#include "land/land_screen.h"
#include "land/land_state.h"
#include "land/land_tables.h"
#include "town/character_screen.h"
#include "town/town.h"

namespace {

constexpr int USE = 256; // use skill with the default bindings

class HeldKeys;

struct Arrival {
  const char* name;
  // Brings the screen into view with the held key already down.
  std::function<void(HeldKeys&)> open;
  int held, frames; // the key(s) held on, and for how many frames
  // Checked after each held frame (counted from 1); may be empty.
  std::function<void(int)> whileHeld;
  // The screen as it stood: after the hold and on every frame of the release.
  std::function<void()> unmoved;
  std::vector<int> press; // a fresh press, frame by frame
  std::function<void()> acted;
  const char* pressSound; // the sound of the press's first frame, or nullptr
};

void PrintTo(const Arrival& a, std::ostream* os) { *os << a.name; }

// The screens' own waiting loops read the keys the frame holds. A question
// window (the key configuration asks before its pass) that has waited long
// with nothing held is answered by a press of decide.
int heldNow(int* bits, int* escape, void*) {
  static int idleReads = 0;
  *bits = inputBits;
  *escape = 0;
  idleReads = *bits == 0 ? idleReads + 1 : 0;
  if (idleReads > 30) {
    idleReads = 0;
    *bits = keyBindings[KEY_DECIDE];
  }
  return 1;
}

class HeldKeys : public ScreenTest, public ::testing::WithParamInterface<Arrival> {
public:
  using ScreenTest::frame;
  using ScreenTest::frames;
  using ScreenTest::framesUntil;

protected:
  void SetUp() override {
    ScreenTest::SetUp();
    fixtures::startSoundBank();
    // Nothing modal opens on the way: every tutorial read, the leader known.
    for (int32_t& t : saveData.tutorialShown) t = 1;
    newMarks.memberKnown[0] = 1;
    hooks = {heldNow, nullptr, nullptr};
    setReplayHooks(&hooks);
  }
};

void toOptionsAtRest(HeldKeys& s) {
  optionsMenu = OPTIONS_MENU_START;
  tutorialList = TUTORIAL_LIST_START;
  scene = SCENE_OPTIONS;
  ASSERT_EQ(s.framesUntil(0, [] { return optionsMenu.optionsPhase == OPTIONS_IDLE; }), 8);
  ASSERT_EQ(optionsMenu.optionsX, 91);
}

// The options open the tutorial list on the press of decide, held on there.
void toTutorialListWithDecideHeld(HeldKeys& s) {
  scene = SCENE_OPTIONS;
  optionsMenu.optionsPhase = OPTIONS_IDLE;
  optionsMenu.optionsEntry = OPTIONS_TUTORIALS;
  s.frames(0, 2);
  s.frame(D);
  ASSERT_EQ(scene, SCENE_TUTORIAL_LIST);
}

const Arrival ARRIVALS[] = {
    {"TitleThroughItsZoom",
     [](HeldKeys&) {
       titleScreen = TitleState{TITLE_LOGO_GROWING, MENU_CONTINUE, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
       gameInitState = GAME_INIT_DUE;
       scene = SCENE_TITLE;
     },
     D, 24,
     [](int f) {
       EXPECT_EQ(titleScreen.state, f < 11 ? TITLE_LOGO_GROWING : f < 14 ? TITLE_LOGO_SHRINKING : TITLE_MENU) << f;
     },
     [] { EXPECT_EQ(titleScreen.state, TITLE_MENU); }, {D},
     [] { EXPECT_EQ(titleScreen.state, TITLE_CONFIRM) << "no save: the cursor is on new game"; }, nullptr},
    {"TownMenu",
     [](HeldKeys&) {
       townScreen = TownScreen{};
       townScreen.townState = TOWN_MENU;
       townScreen.decideArmed = 0;
       gameInitState = GAME_INIT_DUE;
       landLoadPending = LAND_LOAD_NONE;
       scene = SCENE_TOWN;
     },
     D, 5, nullptr, [] { EXPECT_EQ(townScreen.townState, TOWN_MENU); }, {D},
     [] { EXPECT_EQ(townScreen.townState, TOWN_PANELS_OUT); }, "decide"},
    {"LandScreen",
     [](HeldKeys&) {
       landKind[5][5] = LAND_START; // where the cursor starts
       loadLandImages();
       landScreen = LandScreen{};
       resetLandScreenStart();
       landScreen.fadeIn = 1.0;
       landLoadPending = LAND_LOAD_NONE;
       scene = SCENE_RESULTS;
     },
     D | X, 3, nullptr, [] { EXPECT_EQ(landScreen.landState, LAND_BROWSE); }, {X},
     [] { EXPECT_EQ(landScreen.landState, LAND_CONFIRM_LEAVE); }, nullptr},
    {"CharacterScreen",
     [](HeldKeys&) {
       CharacterRecord& mason = saveData.characters[1];
       mason.joined = 1;
       mason.level = 10;
       mason.episodeFlags[0] = 1;
       saveData.characters[0].skillSlotOpen[0] = 1;
       resetCharacterScreen();
       scene = SCENE_CHARACTERS;
     },
     D | X | USE, 20, nullptr,
     [] {
       EXPECT_EQ(scene, SCENE_CHARACTERS);
       EXPECT_EQ(characterScreen.skillWindowOpen, 0);
     },
     {X}, [] { EXPECT_EQ(characterScreen.screenPhase, CHAR_SLIDE_OUT); }, nullptr},
    {"PartyFromTheTown",
     [](HeldKeys&) {
       partyScreen = PARTY_SCREEN_START;
       scene = SCENE_PARTY;
     },
     D | X, 20, nullptr,
     [] {
       EXPECT_EQ(scene, SCENE_PARTY);
       EXPECT_EQ(partyScreen.partyPhase, PARTY_IDLE);
     },
     {D}, [] { EXPECT_EQ(partyScreen.partyPhase, PARTY_SLIDE_OUT); }, "decide"},
    {"OptionsWithCancelHeldFromTheTutorialList",
     [](HeldKeys& s) {
       toOptionsAtRest(s);
       s.frame(INPUT_DOWN);
       s.frame(0);
       ASSERT_EQ(optionsMenu.optionsEntry, OPTIONS_TUTORIALS);
       s.frame(D);
       ASSERT_EQ(scene, SCENE_TUTORIAL_LIST);
       s.frame(0);
       ASSERT_GT(s.framesUntil(0, [] { return tutorialList.tutorialPhase == TUTORIAL_LIST_IDLE; }), 0);
       s.frame(0);
       // Cancel leaves the list and stays held well into the options.
       s.frame(X);
       ASSERT_GT(s.framesUntil(X, [] { return scene == SCENE_OPTIONS; }), 0);
     },
     X, 20, nullptr,
     [] {
       EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_IDLE);
       EXPECT_EQ(scene, SCENE_OPTIONS);
     },
     {X}, [] { EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_SLIDE_OUT); }, nullptr},
    {"OptionsWithDecideHeldSinceTheLastVisit",
     [](HeldKeys& s) {
       toOptionsAtRest(s);
       s.frame(D); // marked held on entry 1
       s.frame(D | X);
       ASSERT_EQ(optionsMenu.optionsPhase, OPTIONS_SLIDE_OUT);
       ASSERT_GT(s.framesUntil(D, [] { return scene == SCENE_TOWN; }), 0);
       scene = SCENE_OPTIONS;
     },
     D, 8, nullptr,
     [] {
       EXPECT_EQ(optionsMenu.optionsPhase, OPTIONS_IDLE);
       EXPECT_EQ(scene, SCENE_OPTIONS) << "the release does not open the key configuration";
     },
     {D, 0}, [] { EXPECT_EQ(scene, SCENE_KEY_CONFIG); }, nullptr},
    {"TutorialListWithDecideHeldFromTheOptions",
     [](HeldKeys& s) {
       optionsMenu = OPTIONS_MENU_START;
       tutorialList = TUTORIAL_LIST_START;
       toTutorialListWithDecideHeld(s);
     },
     D, 20, nullptr, [] { EXPECT_EQ(tutorialList.tutorialPhase, TUTORIAL_LIST_IDLE); }, {X},
     [] { EXPECT_EQ(tutorialList.tutorialPhase, TUTORIAL_LIST_OUT); }, nullptr},
    {"TutorialListOnALaterVisit",
     [](HeldKeys& s) {
       optionsMenu = OPTIONS_MENU_START;
       tutorialList = TUTORIAL_LIST_START;
       toTutorialListWithDecideHeld(s);
       // Decide released and the list left, so that it was armed on the way out.
       s.frames(D, 20);
       s.frame(0);
       s.frame(X);
       ASSERT_EQ(tutorialList.tutorialPhase, TUTORIAL_LIST_OUT);
       ASSERT_GT(s.framesUntil(0, [] { return scene == SCENE_OPTIONS; }), 0);
       toTutorialListWithDecideHeld(s);
     },
     D, 20, nullptr, [] { EXPECT_EQ(tutorialList.tutorialPhase, TUTORIAL_LIST_IDLE); }, {X},
     [] { EXPECT_EQ(tutorialList.tutorialPhase, TUTORIAL_LIST_OUT); }, nullptr},
};

} // namespace

TEST_P(HeldKeys, WaitForTheirRelease) {
  const Arrival& c = GetParam();
  c.open(*this);
  if (HasFatalFailure()) return;
  for (int f = 1; f <= c.frames; f++) {
    frame(c.held);
    EXPECT_EQ(played(), "") << "held frame " << f;
    if (c.whileHeld) c.whileHeld(f);
  }
  c.unmoved();
  for (int f = 1; f <= 3; f++) {
    frame(0);
    EXPECT_EQ(played(), "") << "released frame " << f;
    c.unmoved();
  }
  for (size_t i = 0; i < c.press.size(); i++) {
    frame(c.press[i]);
    if (i == 0 && c.pressSound) EXPECT_EQ(played(), c.pressSound);
  }
  c.acted();
}

INSTANTIATE_TEST_SUITE_P(Screens, HeldKeys, ::testing::ValuesIn(ARRIVALS),
                         [](const ::testing::TestParamInfo<Arrival>& info) { return std::string(info.param.name); });
