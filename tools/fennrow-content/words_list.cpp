// The one list of every text in words.cpp: the translation template is
// written from it, and a language's translations are put in place through it.
#include "words.h"

#include <cstring>

namespace {

// Gathers the entries while wordEntries walks the tables, so the order of its calls is the order
// of the list. An entry keeps the address of the table's own pointer, not a copy of the text:
// storing another string through it changes the word the table itself holds. The helpers below
// only build the field names and repeat the add call over whole tables.
struct Lister {
  std::vector<WordEntry> entries;
  // The text argument must point at a field, though the field itself may be null. Note comes
  // before context here, the reverse of their order in WordEntry, because many calls give a note
  // and few a context.
  void add(const char** text, const std::string& where, const char* note = nullptr, const char* context = nullptr) {
    // The null test has to come first, since the second test reads the first character. A skipped
    // text leaves no entry, but its neighbours keep their own table index in their names.
    if (*text && **text) entries.push_back(WordEntry{text, context, where, note});
  }
};

// Builds the name a translator sees: at("SKILLS", 3, "name") gives "SKILLS[3].name", and without a
// field at("HELP_LINES", 3) gives "HELP_LINES[3]".
std::string at(const char* table, int i, const char* field = nullptr) {
  std::string s = std::string(table) + "[" + std::to_string(i) + "]";
  return field ? s + "." + field : s;
}

// Nothing checks n against the table, so it must not exceed the table's length. A single window is
// passed by address with n = 1 and is then named with an index, as in "BUY_CHECK[0].title".
void addWindows(Lister& l, WindowWords* w, int n, const char* table, const char* note) {
  for (int i = 0; i < n; ++i) {
    l.add(&w[i].title, at(table, i, "title"), note);
    l.add(&w[i].body, at(table, i, "body"), note);
  }
}

void addLine(Lister& l, const char** line, int n, const char* table, const char* note = nullptr) {
  for (int i = 0; i < n; ++i) l.add(&line[i], at(table, i), note);
}

// Compares byte for byte, case included, with the names SKILLS holds at the time of the call.
// Neither text nor a skill's name may be null, as strcmp reads both.
bool isSkillName(const char* text) {
  for (const SkillWords& s : SKILLS)
    if (!std::strcmp(s.name, text)) return true;
  return false;
}

} // namespace

// The counts in the loops and calls below repeat the array sizes declared in words.h; a table that
// grows there needs its count raised here too, or its new rows stay out of the list.
std::vector<WordEntry> wordEntries() {
  Lister l;
  l.add((&GAME_TITLE), "GAME_TITLE", "the game's name on the title screen");
  l.add((&GAME_SUBTITLE), "GAME_SUBTITLE");
  l.add((&STUDIO_NAME), "STUDIO_NAME");
  l.add((&UNKNOWN_NAME), "UNKNOWN_NAME", "the name of a companion not met yet");
  l.add((&STRANGER_NAME), "STRANGER_NAME");
  for (int i = 0; i < 12; ++i) {
    CharacterWords& c = CHARACTERS[i];
    l.add(&c.name, at("CHARACTERS", i, "name"), "a character's name");
    l.add(&c.title, at("CHARACTERS", i, "title"), "one-line role shown under the name");
    l.add(&c.profile, at("CHARACTERS", i, "profile"), "the character's profile window");
    // An episode slot may be null, so it is tested before isSkillName reads it. The context keeps
    // an episode title apart from a skill with the same English, which would otherwise share one
    // translation.
    for (int e = 0; e < 5; ++e) {
      // An episode named like a skill ("Long Guard") may read otherwise.
      const char* context = c.episodes[e] && isSkillName(c.episodes[e]) ? "episode" : nullptr;
      // The second index is appended by hand because at writes only one: the last episode of
      // character 2 becomes "CHARACTERS[2].episodes[4]".
      l.add(&c.episodes[e], at("CHARACTERS", i, "episodes") + "[" + std::to_string(e) + "]",
            "the title of a conversation episode", context);
    }
  }
  for (int i = 0; i < 9; ++i) {
    l.add(&PLACES[i].name, at("PLACES", i, "name"), "a place in town");
    l.add(&PLACES[i].line, at("PLACES", i, "line"));
  }
  for (int i = 0; i < 6; ++i) {
    l.add(&DUNGEONS[i].name, at("DUNGEONS", i, "name"), "a dungeon's name");
    l.add(&DUNGEONS[i].motto, at("DUNGEONS", i, "motto"), "one line on the dungeon's name card");
  }
  // The worth of a treasure is a number, so only its name and text are listed.
  for (int i = 0; i < 36; ++i) {
    l.add(&TREASURES[i].name, at("TREASURES", i, "name"), "a treasure's name");
    l.add(&TREASURES[i].text, at("TREASURES", i, "text"));
  }
  for (int i = 0; i < 29; ++i) {
    l.add(&SKILLS[i].name, at("SKILLS", i, "name"), "a skill's name");
    l.add(&SKILLS[i].text, at("SKILLS", i, "text"));
    l.add(&SKILLS[i].uses, at("SKILLS", i, "uses"), "how often the skill can be used");
  }
  l.add(&EXIT_NOTICE.title, "EXIT_NOTICE.title");
  l.add(&EXIT_NOTICE.body, "EXIT_NOTICE.body");
  addWindows(l, TUTORIALS, 12, "TUTORIALS", "a tutorial window; a line break starts a new paragraph");
  addWindows(l, CHECKS, 5, "CHECKS", "a yes/no question window");
  addWindows(l, &BUILD_CHECK, 1, "BUILD_CHECK", "a yes/no question window");
  addWindows(l, NEW_GAME_CHECKS, 2, "NEW_GAME_CHECKS", "a yes/no question window");
  addWindows(l, &BUY_CHECK, 1, "BUY_CHECK", "a yes/no question window");
  addWindows(l, EVENTS, 13, "EVENTS", "an event window");
  addLine(l, HELP_LINES, 30, "HELP_LINES", "the help strip at the bottom of the screen, one line");
  l.add(&PARTY_FULL_LINE, "PARTY_FULL_LINE", "the help strip at the bottom of the screen, one line");
  l.add(&BUILD_HELP_LINE, "BUILD_HELP_LINE", "the help strip at the bottom of the screen, one line");
  addLine(l, TITLE_MENU, 5, "TITLE_MENU", "an entry of the title menu");
  addLine(l, TOWN_MENU, 6, "TOWN_MENU", "an entry of the town menu");
  addLine(l, OPTION_MENU, 3, "OPTION_MENU", "an entry of the options menu");
  addLine(l, KEY_ACTIONS, 6, "KEY_ACTIONS", "an action of the key configuration");
  l.add(&KEY_HEADER, "KEY_HEADER");
  addWindows(l, KIND_WINDOWS, 5, "KIND_WINDOWS", "the land screen's window for a kind of block");
  // The second half has a note of its own. It is not passed to addWindows as &KIND_WINDOWS[5],
  // because that counts from 0 and would name these windows "KIND_WINDOWS[0]" to "[4]" again.
  for (int i = 5; i < 10; ++i) {
    l.add(&KIND_WINDOWS[i].title, at("KIND_WINDOWS", i, "title"), "the land screen's window for a block owned");
    l.add(&KIND_WINDOWS[i].body, at("KIND_WINDOWS", i, "body"), "the land screen's window for a block owned");
  }
  addWindows(l, BALLOONS, 24, "BALLOONS", "the land screen guide's balloon");
  addLine(l, ENDING_TEXTS, 5, "ENDING_TEXTS", "a line of the ending");

  struct LabelField {
    const char** text;
    const char* name;
    const char* note;
    const char* context;
  };
  // This must be a reference: the rows below take addresses through it, and those of a local copy
  // would be dead once the function returns.
  Labels& b = LABEL;
  // A field added to Labels needs a row here to be listed, with its name spelled as in the struct,
  // since the name is plain text the compiler can't check against the field.
  const LabelField labels[] = {
      {&b.dungeon, "dungeon", nullptr, nullptr},
      {&b.floor, "floor", "column heading: the deepest floor reached", nullptr},
      {&b.clear, "clear", "column heading: the dungeon cleared", nullptr},
      {&b.treasure, "treasure", "column heading: treasures found", nullptr},
      {&b.locked, "locked", "a dungeon not open yet", nullptr},
      {&b.notSeen, "notSeen", "a dungeon open but never entered", nullptr},
      {&b.cleared, "cleared", "stamp on a cleared dungeon", nullptr},
      {&b.floorMark, "floorMark", "after a floor number on the dungeon screen (3F)", nullptr},
      {&b.moneyHud, "moneyHud", "dungeon screen, over the money", nullptr},
      {&b.currency, "currency", "after an amount of money", nullptr},
      {&b.skillHud, "skillHud", "dungeon screen, over the skill bar", nullptr},
      {&b.menuTitle, "menuTitle", nullptr, nullptr},
      {&b.treasures, "treasures", nullptr, nullptr},
      {&b.resultsTitle, "resultsTitle", nullptr, nullptr},
      {&b.party, "party", nullptr, nullptr},
      {&b.treasuresFound, "treasuresFound", nullptr, nullptr},
      {&b.levelsGained, "levelsGained", "heading over the levels each member gained", nullptr},
      {&b.coins, "coins", nullptr, nullptr},
      {&b.priceRate, "priceRate", nullptr, nullptr},
      {&b.paid, "paid", nullptr, nullptr},
      {&b.coinsPaid, "coinsPaid", nullptr, nullptr},
      {&b.total, "total", nullptr, nullptr},
      {&b.dungeonNumber, "dungeonNumber", "followed by the dungeon's number", nullptr},
      {&b.newMark, "newMark", "mark on something new", nullptr},
      {&b.profile, "profile", nullptr, nullptr},
      {&b.skills, "skills", nullptr, nullptr},
      {&b.level, "level", "before a level number (Lv 12)", nullptr},
      {&b.leader, "leader", nullptr, nullptr},
      {&b.notYet, "notYet", nullptr, nullptr},
      {&b.myParty, "myParty", nullptr, nullptr},
      {&b.expeditionParty, "expeditionParty", nullptr, nullptr},
      {&b.lives, "lives", nullptr, nullptr},
      {&b.active, "active", "kind of skill", nullptr},
      {&b.passive, "passive", "kind of skill", nullptr},
      {&b.companion, "companion", nullptr, nullptr},
      {&b.alwaysInParty, "alwaysInParty", nullptr, nullptr},
      {&b.closeEntry, "closeEntry", "menu entry that closes the party screen", nullptr},
      {&b.loading, "loading", nullptr, nullptr},
      {&b.presents, "presents", "the opening card: <studio> presents", nullptr},
      {&b.price, "price", nullptr, nullptr},
      {&b.money, "money", nullptr, nullptr},
      {&b.exit, "exit", "sign on the way out of a dungeon", nullptr},
      {&b.rest, "rest", "sign on a rest point", nullptr},
      {&b.toFind, "toFind", "after a number of chests still closed", nullptr},
      {&b.allFound, "allFound", nullptr, nullptr},
      {&b.about, "about", "followed by a character's name", nullptr},
  };
  for (const LabelField& f : labels) l.add(f.text, std::string("LABEL.") + f.name, f.note, f.context);
  l.add(&STAFF_CAST_HEADING, "STAFF_CAST_HEADING", "the staff roll: the heading of the cast");
  // Taken by reference so that the entries point into the roll itself. Adding or removing roll
  // lines later can move its elements, after which the list must be built again.
  std::vector<StaffLine>& roll = staffRoll();
  // A spacer's null role is dropped by add but still counts in the index: with a spacer at 3, the
  // line after it is still "staffRoll[4]".
  for (size_t i = 0; i < roll.size(); ++i) {
    l.add(&roll[i].role, "staffRoll[" + std::to_string(i) + "].role", "the staff roll");
    l.add(&roll[i].name, "staffRoll[" + std::to_string(i) + "].name", "the staff roll");
  }
  return l.entries;
}
