// The visits of the gallery: which saved game each starts from and the keys
// that walk it through its screens. Reads are frames; "@shot" lines name the
// pictures kept.
#include "gallery.h"

#include <cstring>

#include "story.h"

namespace {

// Prologue ended by a key and the title's zoom.
const std::string TO_TITLE = "20\n2 z\n30\n";
// From the title with no save: a new game, the wipe, the first town windows.
const std::string NEW_GAME = "1 z\n10\n1 z\n40\n3 z\n3\n3 z\n3\n";
// Continue from the title to the town.
const std::string CONTINUE = TO_TITLE + "1 z\n40\n";
// From the town menu on its first entry: command n chosen.
std::string command(int n) {
  std::string s;
  for (int i = 1; i < n; i++) s += "1 down\n1\n";
  return s + "1 z\n";
}
// From the town menu on its first entry: the dungeon list opened (the cursor
// wraps up to its last entry), row d chosen and confirmed, the title card.
std::string toDungeon(int d) {
  std::string s = "1 up\n1\n1 z\n20\n";
  for (int i = 0; i < d; i++) s += "1 down\n1\n";
  return s + "1 z\n10\n1 z\n20\n300\n";
}

// Every page typed out and turned; the pages listed in `keep` are shot.
std::string readPages(const std::string& name, const std::string& caption, int pages, std::vector<int> keep) {
  std::string s;
  for (int p = 1; p <= pages; ++p) {
    s += "400\n";
    for (int k : keep)
      if (k == p) s += "@shot " + name + "-" + std::to_string(p) + " | " + caption + ", page " + std::to_string(p) + "\n";
    s += "1 z\n";
  }
  return s;
}

std::string shot(const std::string& name, const std::string& caption) { return "@shot " + name + " | " + caption + "\n"; }

// The town's screens, from the town menu on its first entry back to it.
std::string townTour(const std::string& tag, const std::string& who) {
  std::string s = shot(tag + "-town", "Town (" + who + ")");
  s += "1 up\n1\n1 z\n20\n" + shot(tag + "-dungeon-list", "Dungeon list (" + who + ")") + "1 x\n20\n1 down\n1\n";
  s += "1 z\n45\n" + shot(tag + "-characters", "Character screen (" + who + ")") + "1 x\n45\n";
  s += "1 down\n1\n1 z\n30\n" + shot(tag + "-party", "Party formation (" + who + ")");
  // With three companions chosen, the cursor on one more (Lumi).
  if (tag == "full") s += "1 down\n2\n1 down\n2\n1 down\n2\n" + shot("party-full", "Party formation: no room for Lumi") + "1 x\n5\n";
  s += "1 x\n30\n1 up\n1\n";
  return s;
}

} // namespace

void applyPreset(Preset p, SaveData& s) {
  if (p == PRESET_NONE) return;
  for (int32_t& t : s.tutorialShown) t = 1;
  if (p == PRESET_ALONE) return;
  if (p == PRESET_LAND) {
    s.money = 3000;
    return;
  }
  s.money = 24680;
  s.priceRate = 1.3;
  for (int c = 0; c < CHARACTER_COUNT; c++) {
    CharacterRecord& r = s.characters[c];
    r.joined = 1;
    if (c > 0) r.level = 30;
    for (uint8_t& o : r.skillSlotOpen) o = 1;
    // Two episodes seen, one new, two still covered.
    for (int e = 0; e < 5; e++) r.episodeFlags[e] = e < 2 ? 2 : e == 2 ? 1 : 0;
  }
  for (int i = 0; i < PLACE_COUNT; i++) {
    s.town.placeOpened[i] = 1;
    s.town.placeBonusState[i] = 2;
  }
  for (uint8_t& o : s.town.dungeonOpened) o = 1;
  s.placesOpenedCount = PLACE_COUNT;
  s.dungeonsOpenedCount = 5;
  for (int d = 0; d < DUNGEON_COUNT; d++) {
    s.deepestFloor[d] = 3 + d;
    s.treasuresTaken[d] = d;
  }
  s.dungeonCleared[0] = 1;
  for (int t : {21, 31, 24, 9, 17, 3, 27, 6, 25, 12}) s.treasureFound[t] = s.treasurePaid[t] = 1;
  s.partySlots[0] = 1;
  s.partySlots[1] = 4;
  s.partySlots[2] = 9;
  if (p == PRESET_TWELVE) {
    // Nine active skills among the companions (the leader's own are passive).
    const int32_t actives[3][3] = {{0, 8, 3}, {14, 6, 7}, {9, 10, 16}};
    for (int k = 0; k < 3; k++)
      for (int l = 0; l < 3; l++) s.characters[s.partySlots[k]].skills[l] = actives[k][l];
  }
}

std::vector<Visit> galleryVisits() {
  std::vector<Visit> v;
  const char* FRONT = "Title and front end";
  const char* TOWN = "Town";
  const char* PEOPLE = "Characters and talks";
  const char* OPTIONS = "Options and key configuration";
  const char* DUNGEON = "Dungeons";
  const char* HUD = "Dungeon HUD, menu and talks";
  const char* ENDS = "Summary, finale and ending";
  const char* LAND = "Land development";

  // The title with no save: prologue, menu, staff roll, new game, the first
  // tutorial windows, then the town of a new game.
  v.push_back({FRONT, "title", PRESET_NONE, -1,
               "10\n" + shot("prologue", "Prologue") + "10\n2 z\n30\n" + shot("title", "Title menu") +
                   "1 down\n1\n1 down\n1\n1 z\n60\n" + shot("staff-roll-start", "Staff roll, opening") + "400\n" +
                   shot("staff-roll", "Staff roll, scrolling") + "1 x\n60\n1 x\n5\n1 z\n10\n" +
                   shot("new-game-check", "New game confirmation") + "1 z\n40\n" +
                   shot("tutorial-0", "Tutorial window 1") + "3 z\n3\n" + shot("tutorial-1", "Tutorial window 2") +
                   "3 z\n3\n20\n" + townTour("empty", "leader alone") + toDungeon(0) +
                   shot("tutorial-3", "First dungeon: tutorial window") + "2 z\n2\n5\n" +
                   shot("tutorial-2", "First dungeon: the next tutorial window") + "2 z\n2\n60\n" +
                   shot("first-floor", "First dungeon, a new game")});

  v.push_back({TOWN, "town-full", PRESET_FULL, -1, CONTINUE + "20\n" + townTour("full", "full roster")});

  // Characters: the leader, a companion at level 30, her skills, her talks,
  // one episode read.
  const int talkPages = storyTextPages("conv/Chara01.qpk", 2, galleryLanguage);
  v.push_back({PEOPLE, "characters", PRESET_FULL, -1,
               CONTINUE + "1 z\n45\n" + shot("leader", "Character screen: the leader") + "1 down\n45\n" +
                   shot("companion", "Character screen: a companion at level 30") + "1 s\n40\n" +
                   shot("skills", "Character screen: skill window") + "1 s\n40\n1 z\n45\n" +
                   shot("talk-menu", "Talk menu: two seen, one new, two locked") + "1 down\n1\n1 down\n1\n1 z\n" +
                   readPages("talk", "Talk", talkPages, {1, 2, 3, 4})});

  // Options, the key configuration asked for, before and while rebinding and
  // kept, the tutorial list and one window of it, the Settings screen and its
  // keyboard and pad screen, and a help strip with the pad's names.
  std::string keymap;
  // Keyboard and pad is the tenth row, below Language and Packs.
  for (int i = 1; i < 10; i++) keymap += "1 down\n1\n";
  keymap += "1 z\n10\n" + shot("keymap", "Keyboard and pad: every direction and button with its keys");
  for (int i = 0; i < 3; i++) keymap += "1 down\n1\n";
  keymap += "1 z\n1\n" + shot("keymap-waiting", "Keyboard and pad: waiting for Up's new key") + "1 key:X\n3\n" +
            shot("keymap-refused", "Keyboard and pad: X refused, cancel would have no key") + "1\n1 pad:b\n10\n" +
            shot("settings-pad", "Settings: the help strip shows an Xbox pad's buttons after a pad press") +
            "padkind playstation\n2\n" + shot("settings-pad-playstation", "Settings: a PlayStation pad's buttons") +
            "padkind nintendo\n2\n" + shot("settings-pad-nintendo", "Settings: a Nintendo pad's buttons") +
            "padkind xbox\n1\n";
  v.push_back({OPTIONS, "options", PRESET_FULL, -1,
               CONTINUE + command(4) + "20\n" + shot("options", "Options") + "1 z\n3\n" +
                   shot("keys-ask", "Key configuration: asked before the pass") + "1 z\n3\n" +
                   shot("keys-start", "Key configuration, before rebinding") + "1 z\n3\n1 x\n3\n" +
                   shot("keys-two", "Key configuration, two actions rebound") + "1 s\n3\n1 a\n3\n1 q\n3\n1 w\n3\n" +
                   "10\n" + shot("keys-keep", "Keep these keys? (No by itself after 10 s)") + "1 z\n5\n" +
                   "1 down\n1\n1 z\n30\n" + shot("tutorial-list", "Tutorial list") + "1 z\n30\n" +
                   shot("tutorial-list-window", "Tutorial list: a window read again") + "1 x\n30\n" +
                   "1 x\n30\n1 down\n1\n1 z\n10\n" + shot("settings", "Settings (help strip with keyboard names)") +
                   keymap + "1 pad:b\n5\n"});

  // Each dungeon's first floor with a full party; the menu in dungeon 2,
  // where a gauge runs.
  for (int d = 0; d < 6; d++) {
    std::string s = CONTINUE + toDungeon(d) + "60\n" + shot("dungeon-" + std::to_string(d), "Dungeon " + std::to_string(d) + ", first floor");
    if (d == 2) s += "1 a\n60\n" + shot("dungeon-2-menu", "Dungeon 2: the menu open over the gauge");
    if (d == 0) s += "1 esc\n2\n" + shot("quit-dungeon", "Escape in a dungeon: the quit question") + "1 x\n2\n";
    v.push_back({DUNGEON, "dungeon-" + std::to_string(d), PRESET_FULL, -1, s});
  }

  // The skill bar of the largest party; an inscription and the tablet read on
  // a small floor, the way out, the summary with the leader alone.
  v.push_back({HUD, "hud-full", PRESET_TWELVE, -1,
               CONTINUE + toDungeon(0) + "60\n" + shot("skill-bar", "Skill bar of the largest party") + "1 a\n60\n" +
                   shot("menu", "Dungeon menu") + "1 right\n30\n" + shot("menu-treasure", "Dungeon menu: a treasure explained")});
  const int telop = storyTextPages("danjonConv/telop/telop00.qpk", 0, galleryLanguage);
  const int tablet = storyTextPages("danjonConv/Lithography/gra00.qpk", 0, galleryLanguage);
  v.push_back({HUD, "story-alone", PRESET_ALONE, 0,
               CONTINUE + toDungeon(0) + "60\n" + shot("story-floor", "Dungeon 0, the leader alone") + "1 left\n10\n1 z\n" +
                   readPages("inscription", "Inscription", telop, {1, 2}) + "30\n8 right\n" +
                   readPages("tablet", "Tablet", tablet, {1}) + "30\n12 left\n60\n" + shot("cleared", "Dungeon cleared") +
                   "3 z\n3\n150\n" + shot("summary-alone", "Summary, the leader alone") + "300\n" +
                   shot("summary-alone-end", "Summary, the leader alone, paid") + "3 z\n3\n160\n" +
                   shot("land-after-run", "Land screen after the run")});
  // An inscription of the mine whose last page puts the leader, puzzled, on
  // the left.
  const int mine = storyTextPages("danjonConv/telop/telop08.qpk", 0, galleryLanguage);
  v.push_back({HUD, "story-puzzled", PRESET_FULL, 1,
               CONTINUE + toDungeon(1) + "60\n1 left\n10\n1 z\n" + readPages("puzzled", "Inscription", mine, {mine}), 107});
  v.push_back({ENDS, "story-party", PRESET_FULL, 0,
               CONTINUE + toDungeon(0) + "60\n8 right\n" + readPages("tablet-party", "Tablet", tablet, {}) +
                   "30\n12 left\n60\n3 z\n3\n150\n" + shot("summary-party", "Summary with a party") + "300\n" +
                   shot("summary-party-end", "Summary with a party, paid")});

  // The last dungeon's tablet, the finale filmed, the summary, the ending.
  const int lastTablet = storyTextPages("danjonConv/Lithography/gra05.qpk", 0, galleryLanguage);
  const int ending = storyTextPages("danjonConv/danjonEnd/danjonEnd.qpk", 0, galleryLanguage);
  v.push_back({ENDS, "ending", PRESET_FULL, 5,
               CONTINUE + toDungeon(5) + "60\n8 right\n" + readPages("last-tablet", "Last tablet", lastTablet, {1}) +
                   "30\n12 left\n30\n3 z\n@frames 2000 500 finale | Finale\n80\n" + shot("whiteout", "Finale, white-out") +
                   "300\n" + shot("farewell", "Summary after the finale") + "3 z\n3\n120\n" +
                   shot("last-summary", "Land screen after the finale") + "3 z\n3\n120\n" + "40\n1 x\n1\n1 z\n100\n" +
                   readPages("ending", "Ending", ending, {1, ending}) + "400\n" + shot("credits", "Credits after the ending") +
                   "3300\n" + shot("credits-cast", "Credits after the ending: the cast") + "1 x\n40\n" +
                   shot("back-to-title", "Back at the title")});

  // The land screen before and after a purchase.
  v.push_back({LAND, "land", PRESET_LAND, -1,
               CONTINUE + command(3) + "10\n1 z\n60\n" + shot("land-before", "Land screen, 3000 G to spend") +
                   "1 right\n1\n1 z\n5\n" + shot("land-confirm", "Land screen, buying") + "1 z\n5\n" +
                   shot("land-after", "Land screen, a block bought") + "1 x\n5\n" + shot("land-leave", "Land screen, leaving")});
  return v;
}
