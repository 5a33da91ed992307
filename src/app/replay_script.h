// Replay scripts: held keys per input read, screenshots, reports of the
// sounds playing, and window close.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ReplayOp { REPLAY_HOLD, REPLAY_SHOT, REPLAY_SOUNDS, REPLAY_FRAMES, REPLAY_CLOSE, REPLAY_PAD_KIND };

// The largest count a line gives: reads to hold keys for, frames to film
// (about 19 days of play).
constexpr long REPLAY_MAX_COUNT = 100000000;

struct ReplayStep {
  ReplayOp op;
  int reads = 0;    // REPLAY_HOLD: how many input reads
  int bits = 0;     // REPLAY_HOLD: InputBits held
  std::vector<int> controls; // REPLAY_HOLD: keys and pad buttons held ("key:Return", "pad:a")
  int frames = 0;   // REPLAY_FRAMES: how many presented frames to watch
  int every = 1;    // REPLAY_FRAMES: keep every so many of them
  int padKind = 0;  // REPLAY_PAD_KIND: the family the pad's buttons are shown in
  std::string path; // REPLAY_SHOT: absolute PNG path; REPLAY_SOUNDS: text file;
                    // REPLAY_FRAMES: PNG path prefix
  int line = 0;
};

struct ReplayScript {
  std::vector<ReplayStep> steps;
  size_t next = 0;     // next step to start
  int holdLeft = 0;    // reads left in the current hold
  int holdBits = 0;
  std::vector<int> holdControls;
  int closed = 0;
  int readsAfterEnd = 0;
  // Frames being filmed: presents left to watch, the spacing, the prefix,
  // presents seen and pictures written so far.
  int filmLeft = 0, filmEvery = 1, filmSeen = 0, filmShots = 0;
  std::string filmPrefix;
};

// Parses script text; paths are made absolute against baseDir. Returns false
// with a message naming the line on a bad instruction.
bool parseReplayScript(const std::string& text, const std::string& baseDir, ReplayScript& out, std::string& err);

// Takes the keys for the next input read, running shots on the way.
// Returns 0 once the script has ended or closed the window.
int replayNextInput(ReplayScript& s, int* bits);
// Called after every presented frame: writes the frames being filmed.
void replayOnPresent(ReplayScript& s);
// Runs the shots and sound reports that stand before the next hold (at exit).
void replayFlushShots(ReplayScript& s);
// Input reads still to come before the next shot or filming starts (0: at the
// next read); -1 when none is left. 64 bits: a script's lines together may
// hold more reads than an int counts.
int64_t readsBeforeNextShot(const ReplayScript& s);
