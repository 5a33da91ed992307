// Every word of the default content. Change the text here; the art adapts
// (long lines wrap or shrink to fit their windows).
#include "words.h"

// Supplies the game's displayed text as global strings and fixed-size tables, plus a staff roll
// built on first use. Apart from the roll, the data is string literals and a few numbers, with no
// logic. Rows are reached by position, so a row's place is part of its meaning and reordering one
// table can break its match with another. Names are typed out again wherever a sentence needs
// them, so a rename means searching the other tables too. The tables are not const, so code that
// includes the header can also replace entries while the program runs.
const char* GAME_TITLE = "Fennrow";
const char* GAME_SUBTITLE = "The Town Beneath the Fens";
// The version of project() in CMakeLists.txt, the one `fennrow --version` prints.
const char* VERSION_TEXT = "version " FENNROW_VERSION;
// The first five credits in staffRoll() spell this name out instead of using the variable, so a
// change here has to be repeated there.
const char* STUDIO_NAME = "The Fennrow Project";
const char* UNKNOWN_NAME = "? ? ?";
const char* STRANGER_NAME = "Stranger";

// Row 0 is the leader, Rowan; rows 1 to 11 are the companions, each with five talk titles. The
// cast in staffRoll() lists the same twelve people in the same order but as separate text, so a
// new name or trade has to be entered in both. Long descriptions are split into neighbouring
// literals that the compiler joins with nothing between them: the space before the closing quote
// of "digs for the money " is what keeps "money" and "that" apart.
CharacterWords CHARACTERS[12] = {
    {"Rowan", "Founder",
     "A young surveyor who came to the fens with a map, a lantern and a debt. Rowan digs for the money "
     "that turns a muddy crossing into a town.",
     {"", "", "", "", ""}},
    {"Brigid", "Stonemason",
     "Strong, blunt and proud of her quarry. Brigid can open a wall with one good swing, and says so often.",
     {"Dust and Chisels", "The Cracked Lintel", "A Wall for Rowan", "Mortar and Memory", "The Keystone"}},
    {"Lumi", "Lamplighter",
     "Lumi keeps the lamps of Fennrow burning and fears nothing but the dark. Her chain and roses are never "
     "far from hand.",
     {"Wick and Flint", "The Longest Night", "Rose Garden", "Lights Out", "Every Lamp at Once"}},
    {"Tobias", "Courier",
     "The fastest legs in the fens. Tobias runs the post between Fennrow and the world, and brings the news "
     "before it happens.",
     {"Special Delivery", "A Letter Never Sent", "The Race", "Lost Parcel", "Home Run"}},
    {"Sable", "Scout",
     "Quiet and watchful, Sable sees through walls and shadows alike. Nobody knows where she sleeps.",
     {"From the Tower", "Footprints", "The Unseen Guest", "Old Scars", "Sunrise Watch"}},
    {"Mirren", "Herbalist",
     "Mirren grows the herbs that close wounds and the tea that opens hearts. Gentle, until you skip a meal.",
     {"Bitter Leaves", "The Healing Bed", "Nightshade", "Mirren's Garden", "A Cure for Two"}},
    {"Oswin", "Cartographer",
     "Oswin maps every step the party takes and marks every chest. He has never once been lost, he claims.",
     {"North by Nowhere", "Ink Stains", "The Blank Corner", "True Bearings", "The Last Map"}},
    {"Greta", "Trapper",
     "Greta sets snares in the marsh and springs them in the dungeons. She knows every trap by its click.",
     {"Snap!", "The Lodge Fire", "Fuse and Powder", "The Big Catch", "Open Season"}},
    {"Pell", "Warden",
     "A broad, calm warden of the chapel who takes a hit so others do not. He counts coins twice.",
     {"Bells at Dusk", "Iron Skin", "Tithe", "The Vigil", "A Warden's Oath"}},
    {"Ysolde", "Elementalist",
     "A student of fire and frost from the academy. Ysolde is brilliant, impatient and often singed.",
     {"Sparks", "Frostbite", "The Exam", "Both Hands", "Equilibrium"}},
    {"Corvin", "Clockmaker",
     "Corvin mends the town clock and bends time a little on the side. It costs him, and his purse.",
     {"Tick", "Borrowed Minutes", "The Stopped Clock", "Wound Too Tight", "Midnight"}},
    {"Nessa", "Wanderer",
     "An old traveller who has walked out of every dungeon she ever entered. Careful, and a little sad.",
     {"The Road In", "Long Guard", "Exits", "What the Deep Took", "The Road Home"}},
};

// The order matches the first nine rows of EVENTS, so one place number fits both tables: 0 is the
// Post House here and "Post House opened!" there. BALLOONS follows another order and has the Post
// House at row 9, so a place number cannot be used there directly.
PlaceWords PLACES[9] = {
    {"Post House", "Letters come and go; travellers stop to rest."},
    {"Hunters' Lodge", "Trappers trade furs and tips on traps."},
    {"Quarry", "Stone for the town, and a mason who wants work."},
    {"Lamp Works", "Oil and wicks to light the fens at night."},
    {"Watchtower", "A view over the marsh, and a scout to share it."},
    {"Herb Garden", "Healing herbs grow in neat rows."},
    {"Academy", "Maps, books and a lecture hall of spells."},
    {"Chapel", "Bells, quiet, and a warden at the door."},
    {"Clock Tower", "The heart of the town keeps time at last."},
};

// Row numbers start at 0 while the texts count from one: DUNGEONS[1], the Lanternless Mine, is
// called "the second dungeon" in BALLOONS[13]. The five dungeons after the first are named again
// in the gate rows of BALLOONS, so renaming one means editing both tables.
DungeonWords DUNGEONS[6] = {
    {"Fennrow Caves", "Where every founder starts to dig."},
    {"Lanternless Mine", "Keep your lamps lit."},
    {"Sandwind Ruins", "The heat wears down even the strong."},
    {"Ember Depths", "The air itself burns. Rest when you can."},
    {"Thunder Works", "The doors open only while the power holds."},
    {"The Deep Heart", "The fens began here. So will the end."},
};

// The rows are not sorted by their number: row 0 has 10, the smallest, and row 1 has 55500, the
// largest. Numbers also repeat, with 12000 on the Ember Ruby, the Frost Sapphire and the Dragon
// Scale, so a treasure has to be identified by its row and not by its number. Adding a row beyond
// 36 fails to compile, but dropping one compiles and leaves the last row with null texts and a
// zero.
TreasureWords TREASURES[36] = {
    {"Bent Nail", 10, "A rusty nail. Worth almost nothing, but it was the first thing you found."},
    {"Founder's Crown", 55500, "A golden circlet set with fen-pearls. A crown for a town."},
    {"Lucky Coin Purse", 9999, "A purse that always seems one coin short of full."},
    {"Silver Compass", 7650, "Its needle points to the nearest treasure, mostly."},
    {"Jade Frog", 8000, "A carved frog of green jade. The fen folk call it luck."},
    {"Sun Medallion", 15000, "A heavy bronze disc that stays warm in the dark."},
    {"Marsh Opal", 10050, "Colours swim inside it like fish in a pond."},
    {"Old Spyglass", 6000, "The lens is scratched, but the brass is fine."},
    {"Miner's Lamp", 7000, "A lamp that never quite goes out."},
    {"Clockwork Bird", 5250, "Wind it up and it sings a little out of tune."},
    {"Crystal Skull", 30000, "Clear as water and strangely cheerful."},
    {"Wooden Spoon", 150, "Someone carved their initials on it."},
    {"Ember Ruby", 12000, "It glows faintly, like a coal that refuses to die."},
    {"Tin Soldier", 580, "A toy with one arm raised in a salute."},
    {"Frost Sapphire", 12000, "Cold to the touch, even in summer."},
    {"Star Chart", 15300, "Maps the sky above the fens as it was long ago."},
    {"Ancient Key", 7500, "It opens nothing you have found. Yet."},
    {"Silk Banner", 5000, "A banner with the old crest of the fen lords."},
    {"Amber Bee", 6800, "A bee caught forever in golden amber."},
    {"Copper Kettle", 1280, "Dented, but it still whistles."},
    {"Glass Eye", 2000, "It seems to follow you around the room."},
    {"Iron Horseshoe", 1000, "Hang it over the door for luck."},
    {"Painted Fan", 2560, "Cranes fly across silk gone pale with age."},
    {"Pearl Necklace", 9800, "Forty pearls from the fen oysters."},
    {"Music Box", 3980, "Plays the first bars of a lullaby."},
    {"Carved Mask", 5800, "A festival mask with a wide, wooden smile."},
    {"Golden Goblet", 10000, "Heavy, bright, and rather vulgar."},
    {"Thunder Stone", 7600, "It crackles when you hold it."},
    {"Map Fragment", 4560, "A corner of a map of somewhere deeper."},
    {"Silver Bell", 7000, "Its ring carries through stone."},
    {"Dragon Scale", 12000, "Hard as steel and warm as skin."},
    {"Old Boots", 2980, "Worn thin by a long road. They still fit."},
    {"Gear of Ages", 8000, "A brass gear from a clock nobody remembers."},
    {"Moon Mirror", 8000, "Reflects only what the moon would see."},
    {"Fossil Fish", 5000, "A fish of stone, older than the fens."},
    {"Cracked Teacup", 500, "A single cup from a fine set."},
};

// Rows 0 to 18 are skills the player sets off, and rows 19 to 28 are the ones marked "Passive"; a
// skill inserted in the middle would move every later number. Limits and costs are written inside
// the strings, as in "Uses: 6" or "Costs 1 coin per moment", so they do not follow a change to the
// rules by themselves and the wording has to be updated with them.
SkillWords SKILLS[29] = {
    {"Wall Break", "Breaks the cracked wall you face.", "Any number of times"},
    {"Fire Burst", "A ring of fire destroys every gear and enemy around you.", "Uses: 1"},
    {"Time Stop", "Stops traps and enemies for a while. Costs 1 coin per moment.", "Uses: 6"},
    {"Heal", "Restores one life.", "Uses: 4"},
    {"Needle Release", "Turns the needle floor in front of you into plain floor.", "Uses: 9"},
    {"Chain Hook", "Throws a chain: grabs coins, hits switches, pulls you to posts.", "Any number of times"},
    {"Fire Shot", "A fireball that melts ice and lights lamps.", "Uses: 5"},
    {"Ice Shot", "An ice ball that freezes gears and enemies and puts out lamps.", "Uses: 5"},
    {"Dash", "Runs straight ahead at full speed until a wall.", "Any number of times"},
    {"Speed Up", "You walk twice as fast for a while.", "Uses: 2"},
    {"Light", "A flash of light lifts the darkness of this floor.", "Uses: 3"},
    {"Time Bomb", "Sets a bomb that blows up walls and enemies around it.", "Uses: 9"},
    {"Escape", "Float away and end the expedition safely.", "Uses: 1"},
    {"Mark", "Leaves a sign on the floor under you. One per floor visit.", "Once per floor"},
    {"Stealth", "Watchers do not notice you for a while.", "Uses: 2"},
    {"Super Armor", "Hits still cost a life but do not stun or push you.", "Uses: 2"},
    {"Full Heal", "Restores all your lives.", "Once per expedition"},
    {"Rose Shot", "A thrown rose that paralyses gears and enemies.", "Uses: 5"},
    {"Blade Rush", "Rush forward, cutting down what you touch.", "Uses: 3"},
    {"Trap Release", "Escape a scissors trap with two presses.", "Passive"},
    {"Extra Life", "One more life on every expedition.", "Passive"},
    {"Money Bonus", "Coins are worth half as much again.", "Passive"},
    {"Long Guard", "You stay safe longer after a hit.", "Passive"},
    {"Compass", "A compass points to the stairs down or the event.", "Passive"},
    {"See Through", "Tall walls and trees are always see-through.", "Passive"},
    {"Treasure Search", "Shows how many chests on the floor are still closed.", "Passive"},
    {"Level Bonus", "The whole party gains one more level after an expedition.", "Passive"},
    {"Life Penalty", "One life less on every expedition.", "Passive"},
    // Not "Wall Breaker": a companion's first skill is "Wall Break", and the two read as one.
    // The skill windows are pictures: the text names the action, as the key
    // configuration does, not a key that may be bound elsewhere.
    {"Stonebreaker's Knack", "Face a cracked block and press Decide to smash it.", "Passive"},
};

// The fourth floor is named in the sentence itself, so the text has to be edited if the exit's
// condition changes. This window has both a title and a text, whereas the TUTORIALS rows of the
// same type have a null text; code that handles WindowWords in general must allow for that null.
WindowWords EXIT_NOTICE = {
    "Not yet",
    "This way out opens only after you reach the fourth floor. Go deeper first, then bring your finds home.",
};

// The titles only: the texts name keys, so the game writes them with the
// keys bound (src/ui/tutorial_window.cpp).
WindowWords TUTORIALS[12] = {
    {"Welcome to Fennrow", nullptr},
    {"Expeditions", nullptr},
    {"In the dungeon", nullptr},
    // Window 3 opens on the first floor, where the first coins lie; window 4
    // on the second.
    {"Coins and chests", nullptr},
    {"Traps", nullptr},
    {"Gimmicks", nullptr},
    {"Switches, doors and lamps", nullptr},
    {"The gauge", nullptr},
    {"Building the town", nullptr},
    {"The end of the road", nullptr},
    {"Dungeon cleared", nullptr},
    {"Skills", nullptr},
};

// Rows 0 to 2 tell the player that the game will be saved, which makes them promises about what
// happens after a yes: keep them in step with the actions they confirm. Rows 3 and 4 hold the same
// general question twice, so a change of wording belongs in both.
WindowWords CHECKS[5] = {
    {"Set out?", "Go into this dungeon? The game will be saved first."},
    {"Save and quit?", "Save your progress and return to the title screen?"},
    {"Leave?", "Stop building and return to the town? The game will be saved."},
    {"Are you sure?", "Please confirm."},
    {"Are you sure?", "Please confirm."},
};
// Kept as a single window outside CHECKS, so it has no row number and changes to that table do not
// move it.
WindowWords BUILD_CHECK = {"Build the town?", "Open the land development screen?"};
// Both rows share a title, and the difference lies in the text: row 1 warns about an existing
// saved game, row 0 does not mention one. The warning is exact about timing, since the old save is
// replaced when the new game is first saved and not at the moment of confirming.
WindowWords NEW_GAME_CHECKS[2] = {
    {"New game?", "Start a new game from the very beginning?"},
    {"New game?", "Start again from the very beginning? Your saved game is replaced when the new one is saved."},
};
// The text gives no amount, so the same window fits a block of whatever price.
WindowWords BUY_CHECK = {"Buy this block?", "The price is taken from your money."};

// Rows 0 to 8 announce the places in the order of PLACES, so the Clock Tower is row 8 in both.
// Rows 9 to 12 are a companion, a dungeon, a skill slot and the first skill; a tenth place added
// after row 8 would push these four along. Rows 9 and 10 quote entries of TOWN_MENU by name.
WindowWords EVENTS[13] = {
    {"Post House opened!", "Travellers and letters arrive. Somebody new may stop by."},
    {"Hunters' Lodge opened!", "The trappers of the marsh have a home in town."},
    {"Quarry opened!", "Stone for building, and work for a mason."},
    {"Lamp Works opened!", "The streets of Fennrow are lit at night."},
    {"Watchtower opened!", "Someone is watching over the fens."},
    {"Herb Garden opened!", "Healing herbs grow in Fennrow now."},
    {"Academy opened!", "Scholars and mages come to study."},
    {"Chapel opened!", "The bells of Fennrow ring for the first time."},
    {"Clock Tower opened!", "The town keeps time. Fennrow is complete."},
    {"A new companion!", "Someone has joined you. Visit Characters and Party."},
    {"A new dungeon!", "A new dungeon has opened. Choose it from Go to a dungeon."},
    {"Skill slot opened!", "Rowan can now carry another skill."},
    // Shown right after "Skill slot opened!": it says what to do, not that again.
    {"Your first skill!", "It waits on the skill bar at the top of the dungeon screen. Its uses come back on every expedition."},
};

// The rows mix key hints, the screen headings in rows 1 to 4 and descriptions of menu entries, so
// the position alone tells them apart. Equal texts are repeated on purpose of position: "Z: decide
// X: cancel" fills rows 5, 14, 16, 17 and 22, and removing a copy would shift what follows. Mind
// the commas as well: without one, two neighbouring literals merge into a single row, later rows
// move up by one and the last becomes null, all without a compile error.
const char* HELP_LINES[30] = {
    "Arrows: choose    Z: decide    X: back",
    "TOWN",
    "CHARACTERS",
    "PARTY",
    "RESULTS AND LAND",
    "Z: decide    X: cancel",
    "Meet your companions, read their skills and hear their stories.",
    "Choose up to three companions for the next expedition.",
    "Change the keys or read the tutorials again.",
    "Key configuration: set a button for each action.",
    "Press the button you want for each action, from the top down.",
    "Tutorials: read again any tutorial you have seen.",
    "Z or X: close the window",
    "Save your progress and return to the title screen.",
    "Z: decide    X: cancel",
    "Pick a dungeon and set out. The game is saved before you leave.",
    "Z: decide    X: cancel",
    "Z: decide    X: cancel",
    "Z: next",
    "Z: close the party screen",
    "Z: add to or remove from the party    X: back to Close",
    "Arrows: move    Z: buy the block    X: leave",
    "Z: decide    X: cancel",
    "Up/Down: choose    Z: talk    S: skills    X: back",
    "Z: next page    Hold X: skip",
    // The character screen's line for what a character without talks or
    // skills can still do (the full one is above).
    "Up/Down: choose    S: skills    X: back",
    "Up/Down: choose    X: back",
    "Up/Down: choose    Z: talk    X: back",
    "S: skills    X: back",
    "X: back",
};
// Three companions and Rowan make a party of four. HELP_LINES[7] also says "up to three
// companions", so a different party size has to be written in both.
const char* PARTY_FULL_LINE = "The party is full: Rowan and three companions. Remove one to take another.";
// Describes the "Build the town" entry of TOWN_MENU. The other five entries have their
// descriptions inside HELP_LINES, at rows 6, 7, 8, 13 and 15, so look there for those.
const char* BUILD_HELP_LINE = "Spend your money on land to grow the town.";

// An entry's position stands for the choice, so reordering the words alone would put a label on
// another choice's place.
const char* TITLE_MENU[5] = {"New game", "Continue", "Staff roll", "Settings", "Quit"};
// Other texts send the player to these entries by name: EVENTS[9] mentions Characters and Party,
// and EVENTS[10] says "Go to a dungeon". Rename an entry and those sentences point to something
// the menu no longer shows.
const char* TOWN_MENU[6] = {"Characters", "Party", "Build the town", "Options", "Save and quit",
                                  "Go to a dungeon"};
// The first two entries are described by HELP_LINES[9] and HELP_LINES[11], which begin with the
// same names and need the same change if an entry is renamed.
const char* OPTION_MENU[3] = {"Key configuration", "Tutorials", "Settings"};
// HELP_LINES[10] asks for the buttons "from the top down", so this order is also the order in
// which the player is asked to set them. The last row of SKILLS tells the player to press Decide,
// which ties that text to the first name here.
const char* KEY_ACTIONS[6] = {"Decide", "Cancel", "Use skill", "Menu", "Previous skill", "Next skill"};
const char* KEY_HEADER = "Press a button for each action";

// The first five for a block to buy, the next five for the same kinds owned.
WindowWords KIND_WINDOWS[10] = {
    {"Town place", "Opens a place in town. New people may come."},
    {"Level up", "Every companion in the roster gains 2 levels."},
    {"Price up", "Coins are paid at a price rate 0.1 higher."},
    {"Life piece", "Four pieces make one more life."},
    {"Dungeon gate", "Opens the way to a new dungeon."},
    {"Town place", "Yours. This block gave the town a place."},
    {"Level up", "Yours. This block gave the companions 2 levels."},
    {"Price up", "Yours. This block raised the price rate by 0.1."},
    {"Life piece", "Yours. This block's piece counts towards a life."},
    {"Dungeon gate", "Yours. This block opened the way to a dungeon."},
};

// Rows 1, 2 and 5 repeat amounts that KIND_WINDOWS also states: 2 levels, 0.1 on the price rate
// and four pieces for a life. Change them together. The dungeon gates are not in one run: the
// second dungeon is row 13, while the third to the last are rows 16 to 19, so counting on from 13
// would reach the Clock Tower at 14. Rows 20, 22 and 23 carry the same text and need the same
// edit.
WindowWords BALLOONS[24] = {
    {"Plain land", "Nothing special, but it reaches farther blocks."},
    {"Level up!", "Everyone in the roster gains 2 levels."},
    {"Price up!", "Coins will be worth 0.1 more."},
    {"Too far!", "You can only buy land next to land you own."},
    {"Not enough money!", "Come back after another expedition."},
    {"Life piece", "Collect four to gain one more life."},
    {"Chapel", "Bells and a warden who guards the weak."},
    {"Hunters' Lodge", "A trapper is waiting for a home."},
    {"Herb Garden", "Herbs that heal, and a herbalist."},
    {"Post House", "Letters, rest, and a fast courier."},
    {"Lamp Works", "Light for the town, and a lamplighter."},
    {"Watchtower", "A scout keeps watch from up high."},
    {"Quarry", "Stone for the town, and a mason."},
    {"Dungeon gate", "Opens the Lanternless Mine, the second dungeon."},
    {"Clock Tower", "The last place. The town's heart."},
    {"Academy", "Maps and magic for curious minds."},
    {"Dungeon gate", "Opens the Sandwind Ruins, the third dungeon."},
    {"Dungeon gate", "Opens the Ember Depths, the fourth dungeon."},
    {"Dungeon gate", "Opens the Thunder Works, the fifth dungeon."},
    {"The last gate", "Opens The Deep Heart, the last dungeon. Are you ready?"},
    {"Fennrow", "Your town. Let's make it grow!"},
    {"Already yours", "This block is part of the town now. Nothing more to pay."},
    {"Fennrow", "Your town. Let's make it grow!"},
    {"Fennrow", "Your town. Let's make it grow!"},
};

// The lines form one short story in row order, from the heart slowing down to the town being
// complete, so the last row has to remain the closing sentence.
const char* ENDING_TEXTS[5] = {
    "The heart of the fens beats slower now.",
    "The waters drain away, and the ground holds firm.",
    "Lamps are lit along the road to Fennrow.",
    "Travellers come, and some of them stay.",
    "Fennrow is a town at last.",
};

// C++ requires these named members to appear in the order the struct declares them, so a new label
// goes in at its declared place and not simply at the end. A member left out compiles and, unless
// the struct gives it a default, ends up null. The spaces closing "Dungeon " and "About " are
// deliberate parts of the text: with a 3 put after it, the first reads "Dungeon 3", while the
// plain .dungeon label has no such space.
Labels LABEL = {
    .dungeon = "Dungeon",
    .floor = "Floor",
    .clear = "Clear",
    .treasure = "Treasure",
    .locked = "locked",
    .notSeen = "not seen yet",
    .cleared = "CLEAR",
    .floorMark = "F",
    .moneyHud = "MONEY",
    .currency = "G",
    .skillHud = "SKILL",
    .menuTitle = "Party and skills",
    .treasures = "Treasures",
    .resultsTitle = "Expedition results",
    .party = "Party",
    .treasuresFound = "Treasures found",
    .levelsGained = "Level up",
    .coins = "Coins",
    .priceRate = "Price rate",
    .paid = "Paid",
    .coinsPaid = "Coins paid",
    .total = "Total",
    .dungeonNumber = "Dungeon ",
    .newMark = "NEW",
    .profile = "Profile",
    .skills = "Skills",
    .level = "Lv",
    .leader = "Leader",
    .notYet = "not yet",
    .myParty = "My party",
    .expeditionParty = "Expedition party",
    .lives = "Lives",
    .active = "Active",
    .passive = "Passive",
    .companion = "Companion",
    .alwaysInParty = "Always in the party",
    .closeEntry = "Close",
    .loading = "Loading",
    .presents = "presents",
    .price = "Price",
    .money = "Money",
    .exit = "EXIT",
    .rest = "REST",
    .toFind = "to find",
    .allFound = "all found",
    .about = "About ",
};

// Named separately because staffRoll() uses it for the row that opens the cast. The roll takes the
// pointer when it is first built, so assigning a new heading after that leaves the old one in the
// roll.
const char* STAFF_CAST_HEADING = "Cast";

// The list is built on the first call and kept until the program ends; later calls skip the
// building and hand back the same vector. Two kinds of row need different handling: a pair of
// nulls is a gap between sections, while a heading has a real first text and an empty second one.
// Check for null before using either text as a string.
std::vector<StaffLine>& staffRoll() {
  static std::vector<StaffLine> roll = {
      {"FENNROW", ""},
      {nullptr, nullptr},
      {"Game design", "The Fennrow Project"},
      {"Programming", "The Fennrow Project"},
      {"Dungeon maps", "The Fennrow Project"},
      {"Art", "The Fennrow Project"},
      {"Sound and music", "The Fennrow Project"},
      {"Music encoding", "LAME"},
      {"Fonts", "DejaVu Sans, IPA Gothic"},
      {"Libraries", "SDL2, SDL_image, SDL_mixer, SDL_ttf"},
      {nullptr, nullptr},
      {STAFF_CAST_HEADING, ""},
      {"Rowan", "Founder of Fennrow"},
      {"Brigid", "Stonemason"},
      {"Lumi", "Lamplighter"},
      {"Tobias", "Courier"},
      {"Sable", "Scout"},
      {"Mirren", "Herbalist"},
      {"Oswin", "Cartographer"},
      {"Greta", "Trapper"},
      {"Pell", "Warden"},
      {"Ysolde", "Elementalist"},
      {"Corvin", "Clockmaker"},
      {"Nessa", "Wanderer"},
      {nullptr, nullptr},
      {"Special thanks", "Everyone who played"},
      {nullptr, nullptr},
      {"Thank you for playing", ""},
  };
  // Returned by reference, so a caller's edits stay in the roll for everyone who asks later.
  // Adding or removing rows can invalidate iterators and references into the vector that other
  // code still holds.
  return roll;
}
