// The dungeon menu on the default content through the real game: a saved
// game with a full party and some treasures found, continued into the first
// dungeon, the menu opened on a found treasure and moved to one not found.
// The shots are kept in the build folder for a look at the menu's layout.
#include "dungeon/hud/dungeon_menu.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "support/fixtures.h"
#include "support/story_runner.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "screenshots";

using story::CONTINUE_TO_TOWN;
using story::NEW_GAME_TO_TOWN;
using story::SAVE_AND_QUIT;

struct Shot {
  SDL_Surface* s = nullptr;
  explicit Shot(const fs::path& p) {
    if (SDL_Surface* raw = IMG_Load(p.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Shot() { SDL_FreeSurface(s); }
  uint32_t at(int x, int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xffffff;
  }
};

// Pixels that differ between two shots inside a rectangle.
int differing(const Shot& a, const Shot& b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) n += a.at(x, y) != b.at(x, y);
  return n;
}

} // namespace

TEST(DungeonMenuShot, AFullPartyAndTheTreasuresFoundWithTheirExplanation) {
  if (!fs::exists(CONTENT / "map")) GTEST_SKIP() << "the default content is not built";
  const fs::path root = fixtures::tempDir("dungeon-menu-shot"), data = root / "data";
  fixtures::linkContent(CONTENT, data);
  fs::create_directories(SHOTS);

  ASSERT_EQ(fixtures::runReplay(data, NEW_GAME_TO_TOWN + SAVE_AND_QUIT).status, 0);
  std::string bytes = fixtures::readFile(data / "savedata/save.sav"), why;
  SaveData save;
  ASSERT_TRUE(decodeSave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), save, why)) << why;
  // Three companions with every slot open; grid 0 (treasure 21) found, grid 1
  // (treasure 11) not.
  const int32_t party[3] = {4, 8, 10};
  for (int k = 0; k < 3; k++) {
    save.partySlots[k] = party[k];
    save.characters[party[k]].joined = 1;
  }
  for (int c : {0, 4, 8, 10})
    for (uint8_t& open : save.characters[c].skillSlotOpen) open = 1;
  save.characters[8].skillSlotOpen[2] = 0;
  for (int t : {21, 31, 24, 9, 17, 3, 27, 6, 25, 12, 33, 0, 2, 1}) save.treasureFound[t] = 1;
  save.treasureFound[TREASURE_ORDER[1]] = 0;
  uint8_t out[1580];
  encodeSave(save, out);
  { std::ofstream(data / "savedata/save.sav", std::ios::binary).write(reinterpret_cast<char*>(out), sizeof out); }

  const fs::path before = SHOTS / "dungeon_menu_closed.png", found = SHOTS / "dungeon_menu_open.png",
                 unfound = SHOTS / "dungeon_menu_not_found.png";
  std::string script = CONTINUE_TO_TOWN + story::toDungeon() + story::ARRIVAL + "shot " + before.string() + "\n";
  // Open (23 frames of slide-in), then one step right in the grid.
  script += "1 a\n40\nshot " + found.string() + "\n1 right\n5\nshot " + unfound.string() + "\n";
  fixtures::ReplayResult run = fixtures::runReplay(data, script);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;

  Shot closed(before), open(found), missing(unfound);
  ASSERT_TRUE(closed.s && open.s && missing.s);
  // The panel covers the play view from (93, 96).
  EXPECT_GT(differing(closed, open, 93, 96, 454, 270), 454 * 270 / 2) << "the menu window is shown";
  // The explanation window (251 x 78 at (104, 371)) shows for the found
  // treasure only; the panel around it stays as it was.
  EXPECT_GT(differing(open, missing, 104, 371, 251, 78), 251 * 78 / 4);
  EXPECT_EQ(differing(open, missing, 93, 96, 250, 270), 0) << "the party side does not change";
  fs::remove_all(root);
}
