/*
 * A replay script is parsed whole into steps, then played back one input read at a time.
 * ReplayScript carries the position, the current hold and the filming state between calls.
 * replayNextInput moves along the steps: holds use up reads, while the other steps take effect at
 * once between two reads. Filming is only started there and then advances in replayOnPresent,
 * counted in presented frames instead of reads.
 */
#include "app/replay_script.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/platform.h"

// On failure out keeps the steps read before the bad line, so it is of use only when this returns
// true.
bool parseReplayScript(const std::string& text, const std::string& baseDir, ReplayScript& out, std::string& err) {
  out = ReplayScript{};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // The cut comes before any word is read, so a path cannot contain '#'. Blank and comment lines
    // are skipped but still counted, which keeps the line numbers in messages right.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    ReplayStep step;
    step.line = lineNo;
    if (first == "shot" || first == "sounds") {
      std::string path;
      // The rest of the line is the path, so spaces inside it survive; those at its end and a '\r'
      // are trimmed below.
      std::getline(words >> std::ws, path);
      while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r')) path.pop_back();
      if (path.empty()) {
        err = "line " + std::to_string(lineNo) + ": " + first + " needs a path";
        return false;
      }
      step.op = first == "shot" ? REPLAY_SHOT : REPLAY_SOUNDS;
      step.path = path[0] == '/' ? path : baseDir + "/" + path;
    } else if (first == "frames") {
      long n = 0, every = 0;
      std::string prefix;
      // std::ws drops the blanks in front, so a prefix that passes starts with a visible
      // character. The trimming below therefore cannot empty it, and prefix[0] exists.
      if (!(words >> n >> every) || n < 1 || every < 1 || n > REPLAY_MAX_COUNT ||
          !std::getline(words >> std::ws, prefix) || prefix.empty()) {
        err = "line " + std::to_string(lineNo) + ": frames needs a count, a spacing and a path prefix";
        return false;
      }
      while (!prefix.empty() && (prefix.back() == ' ' || prefix.back() == '\t' || prefix.back() == '\r')) prefix.pop_back();
      step.op = REPLAY_FRAMES;
      step.frames = static_cast<int>(n);
      step.every = static_cast<int>(every);
      step.path = prefix[0] == '/' ? prefix : baseDir + "/" + prefix;
    } else if (first == "close") {
      step.op = REPLAY_CLOSE;
    } else if (first == "padkind") {
      // The virtual pad of a headless run has no family of its own: this
      // shows its buttons as a PlayStation's or a Nintendo's would be.
      std::string kind;
      words >> kind;
      step.op = REPLAY_PAD_KIND;
      if (kind == "xbox") step.padKind = PAD_KIND_XBOX;
      else if (kind == "playstation") step.padKind = PAD_KIND_PLAYSTATION;
      else if (kind == "nintendo") step.padKind = PAD_KIND_NINTENDO;
      else {
        err = "line " + std::to_string(lineNo) + ": padkind needs xbox, playstation or nintendo, got '" + kind + "'";
        return false;
      }
    } else {
      if (first.find_first_not_of("0123456789") != std::string::npos) {
        err = "line " + std::to_string(lineNo) + ": expected a count of reads, 'shot', 'sounds', 'frames', 'padkind' or 'close', got '" + first + "'";
        return false;
      }
      // Digits alone: a count, which must fit (strtol stops at LONG_MAX).
      const long n = std::strtol(first.c_str(), nullptr, 10);
      // This range also makes the cast to int below lossless.
      if (n < 1 || n > REPLAY_MAX_COUNT) {
        err = "line " + std::to_string(lineNo) + ": a count of " + first + " reads does not fit: from 1 to " +
              std::to_string(REPLAY_MAX_COUNT) + " on a line";
        return false;
      }
      step.op = REPLAY_HOLD;
      step.reads = static_cast<int>(n);
      std::string key;
      while (words >> key) {
        // Names of single controls are tried first, then key names, whose bits are combined. A
        // count with no names after it is a hold with nothing pressed.
        if (int control = controlOfScriptName(key.c_str()); control >= 0) {
          step.controls.push_back(control);
          continue;
        }
        int bit = inputBitOfKeyName(key.c_str());
        if (!bit) {
          err = "line " + std::to_string(lineNo) + ": unknown key '" + key + "'";
          return false;
        }
        step.bits |= bit;
      }
    }
    out.steps.push_back(step);
  }
  return true;
}

namespace {
// A failed write is reported with its script line and the replay goes on.
void writeOutput(const ReplayStep& st) {
  int failed = 0;
  if (st.op == REPLAY_SHOT) {
    failed = saveLastFrame(st.path.c_str()) != 0;
  } else {
    const std::string names = soundsPlaying();
    failed = writeFileAtomic(st.path.c_str(), names.data(), names.size(), false, nullptr) != 0;
  }
  if (failed) std::fprintf(stderr, "replay: line %d: cannot write %s\n", st.line, st.path.c_str());
}
} // namespace

int replayNextInput(ReplayScript& s, int* bits) {
  *bits = 0;
  if (s.closed) return 0;
  // Steps that take no reads run in a row here until a hold starts or the script ends. Hence a
  // shot written after "2 KEY" is taken when the third read is asked for, after the game has had
  // both held reads.
  while (s.holdLeft == 0) {
    if (s.next >= s.steps.size()) {
      s.closed = 1;
      holdReplayControls({});
      return 0;
    }
    const ReplayStep& st = s.steps[s.next++];
    if (st.op == REPLAY_FRAMES) {
      // A new frames step replaces filming still under way, and its pictures are numbered from 0
      // again.
      s.filmLeft = st.frames;
      s.filmEvery = st.every;
      s.filmSeen = s.filmShots = 0;
      s.filmPrefix = st.path;
    } else if (st.op == REPLAY_SHOT || st.op == REPLAY_SOUNDS) {
      writeOutput(st);
    } else if (st.op == REPLAY_CLOSE) {
      s.closed = 1;
      return 0;
    } else if (st.op == REPLAY_PAD_KIND) {
      setLastInputDevice(lastInputFromPad(), st.padKind);
    } else {
      s.holdLeft = st.reads;
      s.holdBits = st.bits;
      s.holdControls = st.controls;
    }
  }
  --s.holdLeft;
  *bits = s.holdBits;
  holdReplayControls(s.holdControls);
  return 1;
}

void replayFlushShots(ReplayScript& s) {
  // With reads left in the hold, the outputs after it are not due yet and are left out.
  if (s.holdLeft > 0) return;
  while (s.next < s.steps.size() && (s.steps[s.next].op == REPLAY_SHOT || s.steps[s.next].op == REPLAY_SOUNDS)) writeOutput(s.steps[s.next++]);
}

void replayOnPresent(ReplayScript& s) {
  if (s.filmLeft <= 0) return;
  --s.filmLeft;
  // Of 10 frames with a spacing of 5, the first and the sixth are written, with 0 and 1 after the
  // prefix.
  if (s.filmSeen++ % s.filmEvery != 0) return;
  const std::string path = s.filmPrefix + std::to_string(s.filmShots++) + ".png";
  if (saveLastFrame(path.c_str()) != 0) std::fprintf(stderr, "replay: cannot write %s\n", path.c_str());
}

int64_t readsBeforeNextShot(const ReplayScript& s) {
  // The sum starts with what is left of the current hold: 3 reads left, then a hold of 10, then a
  // shot gives 13. Steps other than holds add 0.
  int64_t reads = s.holdLeft;
  for (size_t i = s.next; i < s.steps.size(); ++i) {
    if (s.steps[i].op == REPLAY_SHOT || s.steps[i].op == REPLAY_FRAMES) return reads;
    // Nothing after a close is played, so a shot behind it does not count.
    if (s.steps[i].op == REPLAY_CLOSE) break;
    reads += s.steps[i].reads;
  }
  return -1;
}
