// Whole expeditions under random input: a dungeon of the default content or
// fourteen random floors that the map checker passes, a random party with
// random skills and save, and random held keys for up to some thousands of
// frames, through the real dungeon loop (headless, virtual time).
//
// The default content is taken from $FENNROW_CONTENT, else from the build's
// generated content; without it every input plays random floors.
//
// Input: byte 0 picks the dungeon and the floors; the next bytes the party,
// skills and save (73 bytes); random floors take 5 more (seed, density); every
// further byte is one input: the low seven bits hold up, right, down, left,
// decide, skill and menu, the high bit holds them for 8 frames instead of 1.
// When the input runs out, decide is tapped and Escape held (except in the
// windows whose Escape ends the game) until the dungeon returns.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_loop.h"
#include "dungeon/expedition_start.h"
#include "dungeon/dungeon_records.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_check.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/records/player_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "town/town.h"
#include "ui/widgets.h"

namespace fs = std::filesystem;

namespace {

constexpr int HEADER_BYTES = 3 + CHARACTER_COUNT * 5 + 10;
constexpr int RANDOM_FLOOR_BYTES = 5;
constexpr int LONG_HOLD = 8;
constexpr int MAX_OF_A_KIND = 12; // scattered cells of one value on a floor
// Reads after the input has run out: the dungeon must have returned by then.
constexpr int MAX_ESCAPE_READS = 20000;

struct Run {
  const uint8_t* keys;
  size_t keyCount;
  size_t next;
  int holdLeft;
  int heldBits;
  int escapeReads;
};

Run run;
std::string playRoot;       // the working directory the dungeon runs in
bool haveDefaultContent = false;
bool haveScripts = false;
std::vector<std::string> defaultMaps[DUNGEON_COUNT][2]; // [dungeon][layer][floor]

uint8_t byteAt(const uint8_t* data, size_t size, size_t i) { return i < size ? data[i] : 0; }

// The seven keys of one input byte as the game's input bits.
int bitsOf(uint8_t b) {
  int bits = 0;
  if (b & 1) bits |= INPUT_UP;
  if (b & 2) bits |= INPUT_RIGHT;
  if (b & 4) bits |= INPUT_DOWN;
  if (b & 8) bits |= INPUT_LEFT;
  if (b & 16) bits |= keyBindings[KEY_DECIDE];
  if (b & 32) bits |= keyBindings[KEY_USE_SKILL];
  if (b & 64) bits |= keyBindings[KEY_MENU];
  return bits;
}

int nextInput(int* bits, int* escape, void*) {
  *bits = 0;
  *escape = 0;
  if (run.holdLeft == 0 && run.next < run.keyCount) {
    uint8_t b = run.keys[run.next++];
    run.heldBits = bitsOf(b);
    run.holdLeft = (b & 0x80) ? LONG_HOLD : 1;
  }
  if (run.holdLeft > 0) {
    run.holdLeft--;
    *bits = run.heldBits;
    return 1;
  }
  // Escape ends the dungeon; a loop that never reads it again is a hang.
  // Windows that wait for decide alone (the early-exit notice) get it tapped.
  if (++run.escapeReads > MAX_ESCAPE_READS) {
    std::fprintf(stderr, "dungeon_play: the dungeon did not return after Escape\n");
    std::abort();
  }
  // Escape in a tutorial window or a conversation ends the game itself:
  // those are closed with decide. Elsewhere Escape is held and decide only
  // tapped now and then, for the windows that wait for it alone, so that the
  // dungeon's loop sees Escape before decide could open anything new.
  if (escapeQuitsWindow) {
    *escape = 0;
    *bits = run.escapeReads % 4 < 2 ? keyBindings[KEY_DECIDE] : 0;
  } else {
    *escape = 1;
    *bits = run.escapeReads % 4 == 2 ? keyBindings[KEY_DECIDE] : 0;
  }
  return 1;
}

std::string readText(const fs::path& p) {
  std::string text;
  if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

bool writeText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

void removePlayRoot() {
  std::error_code ec;
  if (!playRoot.empty()) fs::remove_all(playRoot, ec);
}

// The play root: every entry of the content linked in, except the maps (written
// per input) and the save folder (the game writes there).
void setUp() {
  const char* env = std::getenv("FENNROW_CONTENT");
  fs::path content = env ? env : FENNROW_DEFAULT_CONTENT;
  char templ[] = "/tmp/fennrow_dungeon_fuzz_XXXXXX";
  if (!mkdtemp(templ)) std::abort();
  playRoot = templ;
  std::atexit(removePlayRoot);
  std::error_code ec;
  fs::create_directories(fs::path(playRoot) / "map", ec);
  fs::create_directories(fs::path(playRoot) / "savedata", ec);
  if (fs::is_directory(content / "map", ec)) {
    haveDefaultContent = true;
    for (int d = 0; d < DUNGEON_COUNT; d++)
      for (int layer = MAP_FRONT; layer <= MAP_BACK; layer++)
        for (int f = 0; f < FLOOR_COUNT; f++) {
          std::string text = readText(mapFilePath(content.c_str(), layer, d, f));
          if (text.empty()) haveDefaultContent = false;
          defaultMaps[d][layer].push_back(text);
        }
    for (const fs::directory_entry& e : fs::directory_iterator(content, ec)) {
      std::string name = e.path().filename();
      if (name == "map" || name == "savedata") continue;
      fs::create_symlink(fs::absolute(e.path()), fs::path(playRoot) / name, ec);
    }
    // The inscriptions and event tiles read the dungeon scripts.
    haveScripts = fs::is_directory(content / "danjonConv", ec);
  }
  setHeadless(1);
  setVirtualTime(1);
  if (initKit() < 0) std::abort();
  setDrawTarget(DRAW_BACK_BUFFER);
  setDrawingSkipped(std::getenv("FENNROW_FUZZ_DRAW") == nullptr);
}

// A value any floor may hold anywhere: what the generator scatters.
int32_t scatterValue(uint32_t r) {
  static const int32_t values[] = {
      0,   0,   0,   0,   4,   10,  11,  12,  13,  14,  15,  16,  17,  163, 177, 195, 20,  21,  22,  23,  24,  30,
      31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  60,  61,  62,  63,  64,
      65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  76,  77,  78,  80,  81,  82,  83,  84,  85,  86,  87,  88,
      93,  97,  98,  130, 135, 139, 140, 145, 149, 200, 207, 215, 235, 240, 241, 242, 243, 244, 245, 246};
  return values[r % (sizeof values / sizeof values[0])];
}

uint32_t nextRandomValue(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

void carve(std::vector<int32_t>& g, int r0, int c0, int r1, int c1) {
  for (int c = std::min(c0, c1); c <= std::max(c0, c1); c++) g[r0 * MAP_SIZE + c] = 0;
  for (int r = std::min(r0, r1); r <= std::max(r0, r1); r++) g[r * MAP_SIZE + c1] = 0;
}

std::string gridText(const std::vector<int32_t>& g) {
  std::string text;
  text.reserve(CELLS_PER_FLOOR * 4);
  for (int r = 0; r < MAP_SIZE; r++)
    for (int c = 0; c < MAP_SIZE; c++) {
      text += std::to_string(g[r * MAP_SIZE + c]);
      text += c == MAP_SIZE - 1 ? '\n' : ',';
    }
  return text;
}

// Fourteen floors from a seed: walls round the edge, scattered gimmicks, a
// cleared path from the arrival to the stairs down, a landing point on every
// floor and the marker of every jump pad used.
void writeRandomFloors(int32_t dungeon, uint32_t seed, uint8_t density) {
  uint32_t s = seed | 1;
  const int fill = density % 70;
  for (int f = 0; f < FLOOR_COUNT; f++) {
    std::vector<int32_t> front(CELLS_PER_FLOOR, 0), back(CELLS_PER_FLOOR, 0);
    int placed[256] = {};
    for (int r = 0; r < MAP_SIZE; r++)
      for (int c = 0; c < MAP_SIZE; c++) {
        int32_t& v = front[r * MAP_SIZE + c];
        if (r == 0 || c == 0 || r == MAP_SIZE - 1 || c == MAP_SIZE - 1) {
          v = 10;
        } else if (static_cast<int>(nextRandomValue(s) % 100) < fill) {
          v = scatterValue(nextRandomValue(s));
          if (v == TILE_EVENT && !haveScripts) v = 0;
          // Within every table's room (the checker counts an overflow).
          if (++placed[v] > MAX_OF_A_KIND) v = 0;
        }
        if (nextRandomValue(s) % 8 == 0) {
          int32_t b = static_cast<int32_t>(nextRandomValue(s) % 50);
          back[r * MAP_SIZE + c] = b % 10 <= 7 ? b : 50 + b % 2;
        }
      }
    auto cell = [&](int r, int c) -> int32_t& { return front[r * MAP_SIZE + c]; };
    auto randomCell = [&](int& r, int& c) {
      r = 1 + static_cast<int>(nextRandomValue(s) % (MAP_SIZE - 2));
      c = 1 + static_cast<int>(nextRandomValue(s) % (MAP_SIZE - 2));
    };
    // A few gimmicks that need a target on the floor, with their target.
    int lr, lc;
    randomCell(lr, lc);
    cell(lr, lc) = TILE_LANDING;
    for (int k = 0; k < 3; k++) {
      int r, c;
      randomCell(r, c);
      uint32_t pick = nextRandomValue(s) % 4;
      if (pick == 0 && f < FLOOR_COUNT - 1) {
        cell(r, c) = TILE_HOLE;
      } else if (pick == 1) {
        int pad = static_cast<int>(nextRandomValue(s) % MARKER_COUNT);
        int mr, mc;
        randomCell(mr, mc);
        cell(r, c) = TILE_JUMP_PAD_FIRST + pad;
        cell(mr, mc) = TILE_MARKER_FIRST + pad;
      } else if (pick == 2 && haveScripts) {
        cell(r, c) = 100 + static_cast<int>(nextRandomValue(s) % 30);
      } else if (pick == 3 && haveScripts) {
        cell(r, c) = TILE_INSCRIPTION;
      }
    }
    int ar, ac, dr, dc;
    randomCell(ar, ac);
    randomCell(dr, dc);
    cell(ar, ac) = f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP;
    if (f < FLOOR_COUNT - 1) {
      if (dr == ar && dc == ac) dc = ac == 1 ? 2 : ac - 1;
      carve(front, ar, ac, dr, dc);
      cell(ar, ac) = f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP;
      cell(dr, dc) = TILE_STAIRS_DOWN;
    }
    writeText(mapFilePath(nullptr, MAP_FRONT, dungeon, f), gridText(front));
    writeText(mapFilePath(nullptr, MAP_BACK, dungeon, f), gridText(back));
  }
}

void writeDefaultFloors(int32_t dungeon) {
  for (int layer = MAP_FRONT; layer <= MAP_BACK; layer++)
    for (int f = 0; f < FLOOR_COUNT; f++)
      writeText(mapFilePath(nullptr, layer, dungeon, f), defaultMaps[dungeon][layer][f]);
}

// A save the town could have produced: any party, any skills in any slot.
// Header: party slots (3), then per character its level, three skills and a
// byte of open slots (5 x 12), then money (2), price rate, tutorials, cleared
// dungeons, life bonus and four bytes of treasures found.
void randomSave(const uint8_t* h) {
  saveData = SaveData{};
  for (int i = 0; i < 3; i++) saveData.partySlots[i] = h[i] % 16 < CHARACTER_COUNT ? h[i] % 16 : EMPTY_SLOT;
  for (int c = 0; c < CHARACTER_COUNT; c++) {
    const uint8_t* b = h + 3 + c * 5;
    CharacterRecord& ch = saveData.characters[c];
    ch.joined = 1;
    ch.level = 1 + b[0] % 99;
    for (int k = 0; k < 3; k++) {
      ch.skills[k] = b[1 + k] % 29;
      ch.skillSlotOpen[k] = (b[4] >> k) & 1;
    }
  }
  const uint8_t* m = h + 3 + CHARACTER_COUNT * 5;
  saveData.money = (m[1] << 8) | m[0];
  saveData.priceRate = 1.0 + (m[2] % 4) / 10.0;
  for (int t = 0; t < 16; t++) saveData.tutorialShown[t] = (m[3] >> (t % 8)) & 1;
  for (int d = 0; d < DUNGEON_COUNT; d++) saveData.dungeonCleared[d] = (m[4] >> d) & 1;
  saveData.town.lifeBonus = m[5] % 3;
  for (int t = 0; t < TREASURE_KINDS; t++) {
    saveData.treasureFound[t] = (m[6 + t % 4] >> (t / 4 % 8)) & 1;
    saveData.treasurePaid[t] = saveData.treasureFound[t] && (m[5] & 0x80);
  }
}

int playOneInput(const uint8_t* data, size_t size);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    setUp();
    ready = true;
  }
  if (size < 1 + HEADER_BYTES) return 0;
  // The game reads and writes relative to its root; the caller's directory
  // comes back afterwards.
  const fs::path callerDir = fs::current_path();
  if (chdir(playRoot.c_str()) != 0) std::abort();
  const int result = playOneInput(data, size);
  if (chdir(callerDir.c_str()) != 0) std::abort();
  return result;
}

namespace {

int playOneInput(const uint8_t* data, size_t size) {
  const int32_t dungeon = data[0] % DUNGEON_COUNT;
  const bool randomFloors = !haveDefaultContent || (data[0] & 0x40);
  size_t at = 1 + HEADER_BYTES;
  uint8_t header[HEADER_BYTES];
  std::memcpy(header, data + 1, HEADER_BYTES);

  if (randomFloors) {
    uint32_t seed = byteAt(data, size, at) | (byteAt(data, size, at + 1) << 8) |
                    (byteAt(data, size, at + 2) << 16) | (static_cast<uint32_t>(byteAt(data, size, at + 3)) << 24);
    writeRandomFloors(dungeon, seed, byteAt(data, size, at + 4));
    at += RANDOM_FLOOR_BYTES;
    // Only floors the checker passes: those are the floors a player can get.
    std::vector<MapProblem> problems;
    checkDungeonMaps(playRoot.c_str(), dungeon, problems);
    if (!problems.empty()) {
      if (std::getenv("FENNROW_FUZZ_VERBOSE"))
        for (const MapProblem& p : problems) std::fprintf(stderr, "%s\n", formatMapProblem(p).c_str());
      return -1;
    }
  } else {
    writeDefaultFloors(dungeon);
  }

  // Nothing of the run before may reach this one: an input that fails must
  // fail the same way when it is replayed alone.
  resetVirtualClock();
  resetDungeonRecords();
  resetSharedWidgets();
  newMarks = NewMarks{};
  escapeQuitsWindow = 0;
  inputBits = 0;
  setDefaultKeyBindings();
  randomSave(header);
  seedRandom(header[0] | (header[1] << 8));
  run = Run{data + std::min(at, size), size > at ? size - at : 0, 0, 0, 0, 0};
  ReplayHooks hooks{nextInput, nullptr, nullptr};
  setReplayHooks(&hooks);
  // One read with nothing held lets go of the last input's Escape.
  run.holdLeft = 1;
  readPad(PAD_KEYBOARD_AND_PAD1);

  deleteAllImages();
  selectedDungeon = dungeon;
  scene = SCENE_DUNGEON;
  loadDungeonTiles();
  loadDungeonImages();
  startExpedition();
  const int framesBefore = presentedFrames();
  runDungeon();
  setReplayHooks(nullptr);
  if (std::getenv("FENNROW_FUZZ_VERBOSE"))
    std::fprintf(stderr,
                 "dungeon_play: dungeon %d%s, %d frames, floor %d, phase %d, scene %d, life %d, money %d, "
                 "player at %d,%d\n",
                 dungeon, randomFloors ? " (random floors)" : "", presentedFrames() - framesBefore,
                 expedition.currentFloor, expedition.dungeonPhase, scene, life, saveData.money,
                 player.x, player.y);
  return 0;
}

} // namespace
