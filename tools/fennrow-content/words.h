// The game's words: every name, label and line of text drawn into the
// default content. Writers change them in words.cpp only.
#pragma once

#include <string>
#include <vector>

struct CharacterWords {
  const char* name;
  const char* title;   // one-line role shown under the name
  const char* profile; // two or three sentences for the detail window
  const char* episodes[5];
};
extern const CharacterWords CHARACTERS[12];
extern const char* const UNKNOWN_NAME;   // a companion not yet met
extern const char* const STRANGER_NAME;  // bust-up set 12

struct PlaceWords {
  const char* name;
  const char* line; // what opening it does
};
extern const PlaceWords PLACES[9];

struct DungeonWords {
  const char* name;
  const char* motto; // one line on the name card
};
extern const DungeonWords DUNGEONS[6];

struct TreasureWords {
  const char* name;
  int worth;
  const char* text;
};
extern const TreasureWords TREASURES[36];

struct SkillWords {
  const char* name;
  const char* text;
  const char* uses; // "Uses: 4 per expedition", "Passive", ...
};
extern const SkillWords SKILLS[29];

struct WindowWords {
  const char* title;
  const char* body;
};
extern const WindowWords TUTORIALS[12];
extern const WindowWords CHECKS[5];        // c_check_window frames 0..4
extern const WindowWords BUILD_CHECK;
extern const WindowWords EXIT_NOTICE;      // the way out used before floor 4      // town: open the land screen
extern const WindowWords NEW_GAME_CHECKS[2]; // title: start a new game, without and with a save
extern const WindowWords BUY_CHECK;        // land: buy this block
extern const WindowWords EVENTS[13];       // event windows 0..12
extern const char* const HELP_LINES[30];
extern const char* const PARTY_FULL_LINE; // the party screen's line while no companion more fits   // help strip frames
extern const char* const BUILD_HELP_LINE;  // the town's "build" help line
extern const char* const TITLE_MENU[5];
extern const char* const TOWN_MENU[6];
extern const char* const OPTION_MENU[3];
extern const char* const KEY_ACTIONS[6];
extern const char* const KEY_HEADER;
extern const WindowWords KIND_WINDOWS[10]; // land kind icons: place, level, price, life, gate; then owned
extern const WindowWords BALLOONS[24];    // the guide's balloon frames
extern const char* const ENDING_TEXTS[5];
// Short labels drawn into windows, panels and tiles.
struct Labels {
  const char* keyDecide;
  const char* yesNo;
  const char* dungeon;
  const char* floor;
  const char* clear;
  const char* treasure;
  const char* locked;
  const char* notSeen;
  const char* cleared;
  const char* close;
  const char* floorMark;
  const char* moneyHud;
  const char* currency;
  const char* skillHud;
  const char* menuTitle;
  const char* treasures;
  const char* menuClose;
  const char* resultsTitle;
  const char* party;
  const char* treasuresFound;
  const char* levelsGained; // over the summary's "+n" beside each member
  const char* coins;
  const char* priceRate;
  const char* paid;
  const char* coinsPaid;
  const char* total;
  const char* next;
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
extern const Labels LABEL;
extern const char* const GAME_TITLE;
extern const char* const GAME_SUBTITLE;
extern const char* const VERSION_TEXT;
extern const char* const STUDIO_NAME;

struct StaffLine {
  const char* role; // nullptr for a spacer
  const char* name;
};
extern const std::vector<StaffLine>& staffRoll();
// The heading of the roll's cast, whom only the credits after the ending list.
extern const char* const STAFF_CAST_HEADING;
