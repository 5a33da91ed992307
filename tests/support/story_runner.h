// The steps of the replay runner's scripts that walk the real game from its
// title to where a test wants to be and through the conversations on the way:
// one copy for every test that plays the game through fennrow-replay.
#pragma once

#include <filesystem>
#include <string>

namespace story {

// The prologue ended by a key; the title's zoom is over 30 reads later.
inline const std::string TO_TITLE_MENU = "20\n2 z\n30\n";
// New game confirmed, the wipes, and the two tutorial windows of the first
// town visit.
inline const std::string NEW_GAME_TO_TOWN = TO_TITLE_MENU + "1 z\n10\n1 z\n40\n3 z\n3\n3 z\n3\n";
// Continue (the cursor's row when a save exists) to the town.
inline const std::string CONTINUE_TO_TOWN = TO_TITLE_MENU + "1 z\n40\n";
// From the town menu on its first entry: save and quit, confirmed.
inline const std::string SAVE_AND_QUIT = "1 down\n1\n1 down\n1\n1 down\n1\n1 down\n1\n1 z\n10\n1 z\n20\n";
// From the town menu: the dungeon list, the row `list` moves to (the first
// when empty), confirmed; the game saves on departure.
inline std::string toDungeon(const std::string& list = "") { return "1 up\n1\n1 z\n10\n" + list + "1 z\n10\n1 z\n20\n"; }
// The title card and the tutorial windows of a first dungeon visit; decide on
// a plain floor facing down does nothing when no window is open.
inline const std::string ARRIVAL = "220\n2 z\n2\n5\n2 z\n2\n60\n2 z\n2\n";

// A conversation read to its end: each page typed out (a byte a read), kept
// as <shots>/<name>-<page>.png, then turned by decide.
inline std::string readPages(const std::filesystem::path& shots, const std::string& name, int pages) {
  std::string s;
  for (int p = 1; p <= pages; ++p)
    s += "400\nshot " + (shots / (name + "-" + std::to_string(p) + ".png")).string() + "\n1 z\n";
  return s;
}

} // namespace story
