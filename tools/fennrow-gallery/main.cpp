// fennrow-gallery: plays every screen a player meets through fennrow-replay
// on a content root and writes one contact sheet per area, an HTML page and
// the wall/floor contrast of each dungeon's first floor.
//
//   fennrow-gallery --content DIR --out DIR --work DIR [--only PREFIX]
//   fennrow-gallery --out DIR --work DIR --pairs BEFORE_SHOTS LIST
//
// --only plays just the visits whose names start with PREFIX and writes no
// sheet.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "content.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/floor_state.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/player_state.h"
#include "gallery.h"
#include "save/save_file.h"

namespace fs = std::filesystem;

namespace {

fs::path replayTool;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A data folder that reads the content root but writes its own saves; the
// map folder is linked file by file so a dungeon's floors can be replaced.
void makeDataDir(const fs::path& content, const fs::path& data) {
  fs::remove_all(data);
  fs::create_directories(data / "map");
  for (const fs::directory_entry& e : fs::directory_iterator(content)) {
    const std::string name = e.path().filename().string();
    if (name != "savedata" && name != "map") fs::create_symlink(fs::absolute(e.path()), data / name);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(content / "map"))
    fs::create_symlink(fs::absolute(e.path()), data / "map" / e.path().filename());
}

// Fourteen walled floors joined by stairs; on the first, the greeting
// inscription left of the way out, the event tile right of it.
void writeStoryDungeon(const fs::path& data, int dungeon, int inscription) {
  for (int f = 0; f < FLOOR_COUNT; f++) {
    std::vector<int> front(MAP_SIZE * MAP_SIZE, 0);
    auto at = [&](int r, int c) -> int& { return front[r * MAP_SIZE + c]; };
    for (int i = 0; i < MAP_SIZE; i++) at(0, i) = at(MAP_SIZE - 1, i) = at(i, 0) = at(i, MAP_SIZE - 1) = TILE_WALL_SET_0;
    at(2, 2) = f == 0 ? TILE_WAY_OUT : TILE_STAIRS_UP;
    if (f < FLOOR_COUNT - 1) at(2, 6) = TILE_STAIRS_DOWN;
    if (f == 0) {
      at(2, 1) = inscription;
      at(2, 3) = TILE_EVENT;
      at(2, 4) = TILE_WALL_SET_0;
    }
    std::string frontText, backText;
    for (int r = 0; r < MAP_SIZE; r++)
      for (int c = 0; c < MAP_SIZE; c++) {
        frontText += std::to_string(front[r * MAP_SIZE + c]) + (c == MAP_SIZE - 1 ? "\n" : ",");
        backText += std::string("0") + (c == MAP_SIZE - 1 ? "\n" : ",");
      }
    const std::string stem = std::to_string(dungeon) + "-" + std::to_string(f) + ".csv";
    fs::remove(data / "map" / ("map" + stem));
    fs::remove(data / "map" / ("backmap" + stem));
    std::ofstream(data / "map" / ("map" + stem)) << frontText;
    std::ofstream(data / "map" / ("backmap" + stem)) << backText;
  }
}

int runReplay(const fs::path& data, const fs::path& script, const fs::path& log) {
  const std::string cmd = "'" + replayTool.string() + "' --data '" + data.string() + "' --input '" + script.string() +
                          "' > '" + log.string() + "' 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Turns the gallery's "@shot" and "@frames" lines into the runner's own,
// collecting the shots with their captions.
std::string expandScript(const std::string& text, const fs::path& shots, std::vector<Shot>& out) {
  std::istringstream in(text);
  std::string line, result;
  while (std::getline(in, line)) {
    if (line.rfind("@", 0) != 0) {
      result += line + "\n";
      continue;
    }
    const size_t bar = line.find(" | ");
    const std::string caption = bar == std::string::npos ? "" : line.substr(bar + 3);
    std::istringstream words(line.substr(0, bar));
    std::string verb, name;
    words >> verb;
    if (verb == "@shot") {
      words >> name;
      const fs::path file = shots / (name + ".png");
      result += "shot " + file.string() + "\n";
      out.push_back({file.string(), caption});
    } else if (verb == "@frames") {
      int n = 0, k = 1;
      words >> n >> k >> name;
      result += "frames " + std::to_string(n) + " " + std::to_string(k) + " " + (shots / (name + "-")).string() + "\n";
      for (int i = 0; i < n / k; i++)
        out.push_back({(shots / (name + "-" + std::to_string(i) + ".png")).string(), caption + " " + std::to_string(i + 1)});
    }
  }
  return result;
}

struct Luma {
  double sum = 0;
  long n = 0;
  double mean() const { return n ? sum / n : 0; }
};

// Cells whose centre lies within this distance of the player's centre count
// as near: the part of the floor the darkness leaves lit.
constexpr int NEAR = 112;

// Mean luminance of the wall cells and of the plain floor cells on the
// first floor of a dungeon as its shot shows them: the floor is loaded as the
// dungeon loads it, the camera placed on the way out, and every whole cell
// clear of the HUD and the player is measured.
bool measureContrast(const fs::path& content, int dungeon, const std::string& shotFile, Luma& wall, Luma& floor,
                     Luma& nearWall, Luma& nearFloor) {
  SDL_Surface* raw = IMG_Load(shotFile.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  const fs::path here = fs::current_path();
  fs::current_path(content);
  expedition = ExpeditionState{};
  expedition.dungeon = dungeon;
  resetDungeonState();
  loadMaps(dungeon);
  loadBackMaps(dungeon);
  resetPlayer();
  centreCameraX();
  centreCameraY();
  fs::current_path(here);
  for (int r = 0; r < MAP_SIZE; r++)
    for (int c = 0; c < MAP_SIZE; c++) {
      const MapCell& cell = dungeonMap.floors[0][r][c];
      const int code = cell.code;
      const bool isWall = isWallSetPiece(code) || isLastDungeonSolid(code);
      const bool isFloor = code == TILE_FLOOR && cell.walkable;
      if (!isWall && !isFloor) continue;
      // Where the shot shows the cell and the player.
      const int cx = screenX(cellLeft(c)), cy = screenY(cellTop(r)), px = screenX(player.x), py = screenY(player.y);
      if (cx < 0 || cy < 60 || cx + 32 > 640 || cy + 32 > 480) continue;
      if (cx + 32 > 508 && cy + 32 > 411) continue; // money panel
      if (cx + 32 > px - 8 && cx < px + 44 && cy + 32 > py && cy < py + 48) continue;
      Luma& l = isWall ? wall : floor;
      const int dx = cx + 16 - (px + 18), dy = cy + 16 - (py + 24);
      const bool near = dx * dx + dy * dy <= NEAR * NEAR;
      Luma& n = isWall ? nearWall : nearFloor;
      for (int y = cy; y < cy + 32; y++)
        for (int x = cx; x < cx + 32; x++) {
          const uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
          const double luma = 0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
          l.sum += luma;
          l.n++;
          if (near) {
            n.sum += luma;
            n.n++;
          }
        }
    }
  SDL_FreeSurface(s);
  return wall.n > 0 && floor.n > 0;
}

std::string slugOf(const std::string& name) {
  std::string s;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) s += static_cast<char>(std::tolower(c));
    else if (!s.empty() && s.back() != '-') s += '-';
  }
  while (!s.empty() && s.back() == '-') s.pop_back();
  return s;
}

// Before/after pairs: each line of the list names a pair, a shot and the
// region to cut from it ("NAME SHOT X Y W H"); the before shot is the one of
// that name under `before`, the after shot the last gallery run's.
int writePairs(const fs::path& before, const fs::path& list, const fs::path& out, const fs::path& work) {
  std::ifstream in(list);
  std::string line, err;
  int failures = 0;
  const fs::path dir = out / "before-after";
  fs::create_directories(dir);
  IMG_Init(IMG_INIT_PNG);
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream w(line);
    std::string name, shot;
    int x = 0, y = 0, wd = 640, ht = 480;
    w >> name >> shot >> x >> y >> wd >> ht;
    const fs::path after = work / "shots" / (shot + ".png");
    if (!writePair((before / (shot + ".png")).string(), after.string(), x, y, wd, ht, (dir / name).string(), err)) {
      std::fprintf(stderr, "fennrow-gallery: %s: %s\n", name.c_str(), err.c_str());
      failures++;
    }
  }
  return failures ? 1 : 0;
}

int usage() {
  std::fprintf(stderr, "usage: fennrow-gallery --content DIR --out DIR --work DIR [--only PREFIX]\n"
                       "       fennrow-gallery --out DIR --work DIR --pairs BEFORE_SHOTS LIST\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  fs::path content, out, work, pairsFrom, pairsList;
  std::string only;
  for (int i = 1; i < argc; i++) {
    if (!std::strcmp(argv[i], "--content") && i + 1 < argc) content = argv[++i];
    else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--work") && i + 1 < argc) work = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
    else if (!std::strcmp(argv[i], "--pairs") && i + 2 < argc) {
      pairsFrom = argv[++i];
      pairsList = argv[++i];
    }
    else return usage();
  }
  if (!pairsFrom.empty() && !out.empty() && !work.empty()) return writePairs(pairsFrom, pairsList, out, work);
  if (content.empty() || out.empty() || work.empty()) return usage();
  content = fs::absolute(content);
  out = fs::absolute(out);
  work = fs::absolute(work);
  replayTool = fs::absolute(fs::path(argv[0]).parent_path() / "fennrow-replay");
  if (!fs::exists(content / "map") || !fs::exists(replayTool)) {
    std::fprintf(stderr, "fennrow-gallery: no content in %s or no %s\n", content.c_str(), replayTool.c_str());
    return 1;
  }
  std::string err;
  if (SDL_Init(0) != 0 || !openFont(err)) {
    std::fprintf(stderr, "fennrow-gallery: %s\n", err.empty() ? SDL_GetError() : err.c_str());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  fs::create_directories(work);
  fs::create_directories(out);

  // A new game saved at once: every preset starts from it.
  const fs::path baseData = work / "base";
  makeDataDir(content, baseData);
  std::ofstream(work / "base.script") << "20\n2 z\n30\n1 z\n10\n1 z\n40\n3 z\n3\n3 z\n3\n"
                                         "1 down\n1\n1 down\n1\n1 down\n1\n1 down\n1\n1 z\n10\n1 z\n20\n";
  runReplay(baseData, work / "base.script", work / "base.log");
  const std::string baseBytes = readFile(baseData / "savedata/save.sav");
  SaveData base;
  if (!decodeSave(reinterpret_cast<const uint8_t*>(baseBytes.data()), baseBytes.size(), base, err)) {
    std::fprintf(stderr, "fennrow-gallery: the new game's save: %s\n", err.c_str());
    return 1;
  }

  std::vector<Area> areas;
  std::map<std::string, std::string> shotOf; // shot name -> file
  int failures = 0;
  for (const Visit& v : galleryVisits()) {
    if (!only.empty() && v.name.rfind(only, 0) != 0) continue;
    const fs::path dir = work / v.name, shots = work / "shots";
    fs::create_directories(shots);
    makeDataDir(content, dir / "data");
    if (v.storyDungeon >= 0) writeStoryDungeon(dir / "data", v.storyDungeon, v.inscription);
    if (v.preset != PRESET_NONE) {
      SaveData s = base;
      applyPreset(v.preset, s);
      uint8_t bytes[1580];
      encodeSave(s, bytes);
      fs::create_directories(dir / "data/savedata");
      std::ofstream(dir / "data/savedata/save.sav", std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
    }
    std::vector<Shot> taken;
    std::ofstream(dir / "script") << expandScript(v.script, shots, taken);
    for (const Shot& s : taken) fs::remove(s.file);
    const int status = runReplay(dir / "data", dir / "script", dir / "log");
    int missing = 0;
    for (const Shot& s : taken) {
      missing += !fs::exists(s.file);
      shotOf[fs::path(s.file).stem().string()] = s.file;
    }
    std::printf("%-14s exit %d, %zu shots%s\n", v.name.c_str(), status, taken.size(),
                missing ? (", " + std::to_string(missing) + " missing").c_str() : "");
    if (status != 0 || missing) failures++;
    Area* a = nullptr;
    for (Area& e : areas)
      if (e.name == v.area) a = &e;
    if (!a) {
      areas.push_back({v.area, slugOf(v.area), {}});
      a = &areas.back();
    }
    a->shots.insert(a->shots.end(), taken.begin(), taken.end());
  }

  std::vector<std::string> contrast;
  for (int d = 0; d < DUNGEON_COUNT; d++) {
    auto it = shotOf.find("dungeon-" + std::to_string(d));
    if (it == shotOf.end()) continue;
    Luma wall, floor, nearWall, nearFloor;
    if (!measureContrast(content, d, it->second, wall, floor, nearWall, nearFloor)) {
      std::printf("dungeon %d: no wall or no floor cell in view\n", d);
      continue;
    }
    const double all = std::fabs(wall.mean() - floor.mean());
    const double lit = nearWall.n && nearFloor.n ? std::fabs(nearWall.mean() - nearFloor.mean()) : -1;
    char line[300];
    std::snprintf(line, sizeof line,
                  "<tr><td>%d</td><td>%.1f</td><td>%.1f</td><td>%.1f</td><td>%.1f</td></tr>", d, wall.mean(),
                  floor.mean(), all, lit);
    std::printf("dungeon %d: walls %.1f, floor %.1f, difference %.1f; within %d px of the player %.1f\n", d,
                wall.mean(), floor.mean(), all, NEAR, lit);
    contrast.push_back(line);
  }

  if (only.empty()) {
    for (const Area& a : areas)
      if (!writeSheet(a, (out / (a.slug + ".png")).string(), err)) {
        std::fprintf(stderr, "fennrow-gallery: %s\n", err.c_str());
        failures++;
      }
    std::vector<std::string> pairs;
    if (fs::exists(out / "before-after"))
      for (const fs::directory_entry& e : fs::directory_iterator(out / "before-after")) {
        const std::string n = e.path().filename().string();
        const size_t at = n.rfind("-before.png");
        if (at != std::string::npos && at + 11 == n.size()) pairs.push_back(n.substr(0, at));
      }
    std::sort(pairs.begin(), pairs.end());
    writeIndex(areas, contrast, pairs, (out / "index.html").string());
  }
  std::printf("shots in %s\n", (work / "shots").c_str());
  return failures ? 1 : 0;
}
