// The whole game played by fennrow-bot, then the timedemo: the recorded keys
// played again by fennrow-replay with drawing skipped and with every frame
// drawn, one core, and the frames per second of each.
//
//   bench_bot [--seed S]... [--content DIR] [--frames BUDGET] [--drawn-reads N] [--language CODE]
//
// --language plays the whole game in the language pack CONTENT/lang/CODE
// (bot-bench/CODE/seed-S/): the rules are the same in every language.
// For each seed (1 when none is given) the bot plays a new game on a fresh
// copy of the content root until the ending or until it stops, writing its
// report and keys to build/bot-bench/seed-S/. The timedemo replays the first
// seed's keys (with every frame drawn, the first N reads of them when
// --drawn-reads is given: a whole game drawn takes long). Exit status 1 when the bot did not reach the ending on every
// seed, when a replay ends elsewhere than the bot did, or when a timedemo
// falls short of its goal (3000 frames per second without drawing, 600 with).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// " --language CODE" for the bot and the replays, "" for English.
std::string languageOption;

constexpr double GOAL_SKIPPED = 3000.0;
constexpr double GOAL_DRAWN = 600.0;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

void linkRoot(const fs::path& content, const fs::path& data) {
  fs::remove_all(data);
  fs::create_directories(data);
  for (const fs::directory_entry& e : fs::directory_iterator(content))
    if (e.path().filename() != "savedata") fs::create_symlink(fs::absolute(e.path()), data / e.path().filename());
}

std::string lastLine(const std::string& s) {
  std::string t = s;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  size_t nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

// Runs the replay of keys on a fresh root; frames played and frames per
// second of wall time, or false.
bool timedemo(const fs::path& content, const fs::path& dir, const fs::path& keys, int seed, bool draw, int* frames,
              double* fps) {
  const fs::path data = dir / (draw ? "replay-drawn" : "replay-skipped");
  linkRoot(content, data);
  const fs::path out = dir / (draw ? "replay-drawn.out" : "replay-skipped.out");
  const std::string cmd = "taskset -c 0 " + quoted(std::string(FENNROW_BINARY_DIR) + "/fennrow-replay") + " --data " +
                          quoted(data.string()) + " --input " + quoted(keys.string()) + " --seed " +
                          std::to_string(seed) + (draw ? "" : " --skip-drawing") + languageOption + " > " +
                          quoted(out.string()) +
                          " 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  const int rc = std::system(cmd.c_str());
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string report = readFile(out);
  if (rc != 0 || std::sscanf(report.c_str(), "replay: frames=%d", frames) != 1) {
    std::fprintf(stderr, "bench_bot: the replay failed (%s)\n", report.c_str());
    return false;
  }
  *fps = *frames / secs;
  return true;
}

// The first `reads` input reads of a replay script, as a script.
std::string firstReads(const std::string& script, long reads) {
  std::istringstream in(script);
  std::string out, line;
  while (reads > 0 && std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      out += line + "\n";
      continue;
    }
    long n = std::atol(line.c_str());
    if (n > reads) {
      const size_t keys = line.find_first_not_of("0123456789");
      line = std::to_string(reads) + (keys == std::string::npos ? "" : line.substr(keys));
    }
    reads -= n;
    out += line + "\n";
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  fs::path content = fs::path(FENNROW_BINARY_DIR) / "content";
  std::vector<int> seeds;
  std::string budget = "4000000";
  long drawnReads = 0;
  std::string language;
  for (int i = 1; i < argc; i++) {
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seeds.push_back(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--content") && i + 1 < argc) content = argv[++i];
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) budget = argv[++i];
    else if (!std::strcmp(argv[i], "--drawn-reads") && i + 1 < argc) drawnReads = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--language") && i + 1 < argc) language = argv[++i];
    else {
      std::fprintf(stderr,
                   "usage: bench_bot [--seed S]... [--content DIR] [--frames BUDGET] [--drawn-reads N] [--language CODE]\n");
      return 2;
    }
  }
  if (seeds.empty()) seeds.push_back(1);
  if (!fs::exists(content / "map/result.csv")) {
    std::fprintf(stderr, "bench_bot: no content in %s (build it first)\n", content.c_str());
    return 1;
  }
  content = fs::absolute(content);
  fs::path base = fs::path(FENNROW_BINARY_DIR) / "bot-bench";
  if (!language.empty()) {
    languageOption = std::string(" --language ") + ::quoted(language);
    base /= language;
  }
  bool ok = true;
  for (int seed : seeds) {
    const fs::path dir = base / ("seed-" + std::to_string(seed));
    fs::create_directories(dir);
    linkRoot(content, dir / "game");
    const fs::path keys = dir / "keys.txt", out = dir / "bot.out";
    const std::string cmd = quoted(std::string(FENNROW_BINARY_DIR) + "/fennrow-bot") + " --data " +
                            quoted((dir / "game").string()) + " --seed " + std::to_string(seed) + " --frames " + budget +
                            " --record " + quoted(keys.string()) + " --report " + quoted((dir / "report").string()) +
                            languageOption +
                            " > " + quoted(out.string()) + " 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    const std::string played = readFile(out);
    std::printf("seed %d:\n%s", seed, played.c_str());
    if (rc != 0) ok = false;
    if (seed != seeds.front()) continue;

    // The timedemo: the same keys, drawing skipped and every frame drawn.
    int botFrames = 0;
    const std::string last = lastLine(played);
    const char* f = std::strstr(last.c_str(), "expeditions, ");
    if (!f || std::sscanf(f, "expeditions, %d frames", &botFrames) != 1) {
      // A stopped bot: its frames are in the totals line.
      const char* t = std::strstr(played.c_str(), "expeditions, ");
      if (!t || std::sscanf(t, "expeditions, %d frames", &botFrames) != 1) botFrames = -1;
    }
    const fs::path partKeys = dir / "keys-drawn.txt";
    if (drawnReads > 0) std::ofstream(partKeys) << firstReads(readFile(keys), drawnReads);
    for (bool draw : {false, true}) {
      int frames = 0;
      double fps = 0;
      const bool part = draw && drawnReads > 0;
      if (!timedemo(content, dir, part ? partKeys : keys, seed, draw, &frames, &fps)) {
        ok = false;
        continue;
      }
      const double goal = draw ? GOAL_DRAWN : GOAL_SKIPPED;
      std::printf("timedemo %s: %d frames, %.0f frames per second on one core (goal %.0f)%s%s\n",
                  draw ? "with drawing" : "drawing skipped", frames, fps, goal, fps < goal ? ": SHORT OF THE GOAL" : "",
                  !part && frames != botFrames ? ": NOT THE BOT'S FRAME COUNT" : "");
      if (fps < goal || (!part && frames != botFrames)) ok = false;
      if (!part && readFile(dir / (draw ? "replay-drawn" : "replay-skipped") / "savedata/save.sav") !=
          readFile(dir / "game/savedata/save.sav")) {
        std::printf("timedemo %s: the save differs from the bot's\n", draw ? "with drawing" : "drawing skipped");
        ok = false;
      }
    }
  }
  return ok ? 0 : 1;
}
