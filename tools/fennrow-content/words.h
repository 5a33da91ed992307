// The game's words: every name, label and line of text drawn into the
// default content. Writers change them in words.cpp only. They hold English;
// the generator puts a language's translations in their place while it draws
// that language (words_list.cpp), so the tables are not const.
#pragma once

#include <string>
#include <vector>

struct CharacterWords {
  const char* name;
  const char* title;   // one-line role shown under the name
  const char* profile; // two or three sentences for the detail window
  const char* episodes[5];
};
extern CharacterWords CHARACTERS[12];
extern const char* UNKNOWN_NAME;   // a companion not yet met
extern const char* STRANGER_NAME;  // bust-up set 12

struct PlaceWords {
  const char* name;
  const char* line; // what opening it does
};
extern PlaceWords PLACES[9];

struct DungeonWords {
  const char* name;
  const char* motto; // one line on the name card
};
extern DungeonWords DUNGEONS[6];

struct TreasureWords {
  const char* name;
  int worth;
  const char* text;
};
extern TreasureWords TREASURES[36];

struct SkillWords {
  const char* name;
  const char* text;
  const char* uses; // "Uses: 4 per expedition", "Passive", ...
};
extern SkillWords SKILLS[29];

struct WindowWords {
  const char* title;
  const char* body;
};
extern WindowWords TUTORIALS[12];
extern WindowWords CHECKS[5];        // c_check_window frames 0..4
extern WindowWords BUILD_CHECK;
extern WindowWords EXIT_NOTICE;      // the way out used before floor 4      // town: open the land screen
extern WindowWords NEW_GAME_CHECKS[2]; // title: start a new game, without and with a save
extern WindowWords BUY_CHECK;        // land: buy this block
extern WindowWords EVENTS[13];       // event windows 0..12
extern const char* HELP_LINES[30];
extern const char* PARTY_FULL_LINE; // the party screen's line while no companion more fits   // help strip frames
extern const char* BUILD_HELP_LINE;  // the town's "build" help line
extern const char* TITLE_MENU[5];
extern const char* TOWN_MENU[6];
extern const char* OPTION_MENU[3];
extern const char* KEY_ACTIONS[6];
extern const char* KEY_HEADER;
extern WindowWords KIND_WINDOWS[10]; // land kind icons: place, level, price, life, gate; then owned
extern WindowWords BALLOONS[24];    // the guide's balloon frames
extern const char* ENDING_TEXTS[5];
// Short labels drawn into windows, panels and tiles. The key hints of the
// windows are not among them: the game writes those with the keys bound.
struct Labels {
  const char* dungeon;
  const char* floor;
  const char* clear;
  const char* treasure;
  const char* locked;
  const char* notSeen;
  const char* cleared;
  const char* floorMark;
  const char* moneyHud;
  const char* currency;
  const char* skillHud;
  const char* menuTitle;
  const char* treasures;
  const char* resultsTitle;
  const char* party;
  const char* treasuresFound;
  const char* levelsGained; // over the summary's "+n" beside each member
  const char* coins;
  const char* priceRate;
  const char* paid;
  const char* coinsPaid;
  const char* total;
  const char* dungeonNumber;
  const char* newMark;
  const char* profile;
  const char* skills;
  const char* level;
  const char* leader;
  const char* notYet;
  const char* myParty;
  const char* expeditionParty;
  const char* lives;
  const char* active;
  const char* passive;
  const char* companion;
  const char* alwaysInParty;
  const char* closeEntry;
  const char* loading;
  const char* presents;
  const char* price;
  const char* money;
  const char* exit;
  const char* rest;
  const char* toFind;
  const char* allFound;
  const char* about;
};
extern Labels LABEL;
extern const char* GAME_TITLE;
extern const char* GAME_SUBTITLE;
extern const char* VERSION_TEXT;
extern const char* STUDIO_NAME;

struct StaffLine {
  const char* role; // nullptr for a spacer
  const char* name;
};
extern std::vector<StaffLine>& staffRoll();

// One text of the tables above, as the translation template lists it.
struct WordEntry {
  const char** text;   // the table's field
  const char* context; // msgctxt where the English has two meanings, else nullptr
  std::string where;   // the field's name ("SKILLS[3].name"), for translators
  const char* note;    // what a translator should know (nullptr for nothing)
};
// Every text of the tables, in table order; empty texts are left out.
std::vector<WordEntry> wordEntries();
// The heading of the roll's cast, whom only the credits after the ending list.
extern const char* STAFF_CAST_HEADING;
