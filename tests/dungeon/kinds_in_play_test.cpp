// Every trap, gear, walker and watcher kind on a floor of its own, drawn by
// the dungeon loop with the default content's pictures, three moments of
// each kept in the build folder's screenshots/kinds/ for a look. The shots
// must show the kind: the floor with it differs from the floor without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_fixture.h"
#include "save/save_data.h"
#include "support/fixtures.h"
#include "ui/actions.h"

namespace fs = std::filesystem;

namespace {

const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "screenshots" / "kinds";
// The title card is over after 230 reads; then three moments a second apart.
const int SHOT_AT[3] = {240, 300, 360};
constexpr int LAST_READ = 361;

struct Kind {
  const char* name;
  int code;
  enum { TRAP, MOVER, WATCHER } place;
};

const Kind KINDS[] = {
    {"needles", TILE_NEEDLES, Kind::TRAP},       {"scissors", TILE_SCISSORS, Kind::TRAP},
    {"spikes-a", TILE_SPIKES_A, Kind::TRAP},     {"spikes-b", TILE_SPIKES_B, Kind::TRAP},
    {"gear-0", TILE_GEAR_0, Kind::MOVER},        {"gear-1", TILE_GEAR_1, Kind::MOVER},
    {"gear-2", TILE_GEAR_2, Kind::MOVER},        {"gear-3", TILE_GEAR_3, Kind::MOVER},
    {"walker-0", TILE_WALKER_FIRST, Kind::MOVER}, {"walker-1", TILE_WALKER_FIRST + 1, Kind::MOVER},
    {"walker-2", TILE_WALKER_FIRST + 2, Kind::MOVER},
};

// Reads count up; Escape ends the expedition after the last shot.
struct Film {
  int reads = 0;
  std::string prefix;
};

int filmInput(int* bits, int* escape, void* user) {
  Film& f = *static_cast<Film*>(user);
  *bits = 0;
  for (int i = 0; i < 3; i++)
    if (f.reads == SHOT_AT[i]) saveLastFrame((f.prefix + "-" + std::to_string(i) + ".png").c_str());
  *escape = f.reads >= LAST_READ;
  f.reads++;
  return 1;
}

class KindsInPlay : public ExpeditionTest {
protected:
  void SetUp() override {
    ExpeditionTest::SetUp();
    const fs::path resource = fs::path(FENNROW_BINARY_DIR) / "content-plain" / "resource";
    if (!fs::is_directory(resource)) GTEST_SKIP() << "the default content is not built";
    fs::create_directory_symlink(resource, fs::path(dir) / "resource");
    fs::create_directories(SHOTS);
  }
  // Plays dungeon 0 with the floor of one kind and films it under name.
  void playKind(int code, int place, const std::string& name) {
    DungeonFixture d = walledDungeon();
    if (place == Kind::TRAP) {
      for (int r = 5; r <= 7; r++)
        for (int c = 5; c <= 7; c++) d.at(0, r, c) = code;
    } else if (place == Kind::MOVER) {
      // In a pen of walls, so that it stays in view while it goes.
      for (int i = 5; i <= 11; i++) d.at(0, 5, i) = d.at(0, 11, i) = d.at(0, i, 5) = d.at(0, i, 11) = TILE_WALL_SET_0;
      d.at(0, 8, 8) = code;
    } else if (place == Kind::WATCHER) {
      // In the player's row and column, so every watcher kind has a line to look along.
      d.at(0, 2, 12) = code;
      d.at(0, 10, 2) = code;
    }
    freshLoneExpedition();
    film = Film{0, (SHOTS / name).string()};
    const ReplayHooks filming{filmInput, nullptr, &film};
    setReplayHooks(&filming);
    readPad(PAD_KEYBOARD_AND_PAD1); // lets go of the last run's Escape
    play(d, 0, filming);
    setReplayHooks(nullptr);
  }
  Film film;
};

} // namespace

TEST_F(KindsInPlay, EachTrapGearWalkerAndWatcherKindIsDrawnOnItsFloor) {
  std::vector<Kind> kinds(std::begin(KINDS), std::end(KINDS));
  for (int k = 0; k < WATCHER_KINDS; k++)
    kinds.push_back({nullptr, TILE_WATCHER_FIRST + k, Kind::WATCHER});
  std::vector<std::string> names;
  for (const Kind& k : kinds)
    names.push_back(k.name ? k.name : "watcher-" + std::to_string(k.code - TILE_WATCHER_FIRST));

  // The same floors without the kind: the traps' floor is plain, the pen stands empty.
  std::string empty[3][3];
  for (int place : {Kind::TRAP, Kind::MOVER, Kind::WATCHER}) {
    const std::string name = "empty-" + std::to_string(place);
    playKind(0, place, name);
    for (int s = 0; s < 3; s++) {
      empty[place][s] = fixtures::readFile(SHOTS / (name + "-" + std::to_string(s) + ".png"));
      ASSERT_FALSE(empty[place][s].empty());
    }
  }
  for (size_t i = 0; i < kinds.size(); i++) {
    SCOPED_TRACE(names[i]);
    playKind(kinds[i].code, kinds[i].place, names[i]);
    for (int s = 0; s < 3; s++) {
      const std::string shot = fixtures::readFile(SHOTS / (names[i] + "-" + std::to_string(s) + ".png"));
      ASSERT_FALSE(shot.empty()) << "shot " << s;
      EXPECT_TRUE(shot != empty[kinds[i].place][s]) << "shot " << s << " looks like the floor without the kind";
    }
  }
}
