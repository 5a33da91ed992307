// Replay scripts: held keys per input read, screenshots, reports of the
// sounds playing, and window close.
#pragma once

#include <string>
#include <vector>

enum ReplayOp { REPLAY_HOLD, REPLAY_SHOT, REPLAY_SOUNDS, REPLAY_CLOSE };

struct ReplayStep {
  ReplayOp op;
  int reads = 0;    // REPLAY_HOLD: how many input reads
  int bits = 0;     // REPLAY_HOLD: InputBits held
  std::string path; // REPLAY_SHOT: absolute PNG path; REPLAY_SOUNDS: text file
  int line = 0;
};

struct ReplayScript {
  std::vector<ReplayStep> steps;
  size_t next = 0;     // next step to start
  int holdLeft = 0;    // reads left in the current hold
  int holdBits = 0;
  int closed = 0;
  int readsAfterEnd = 0;
};

// Parses script text; paths are made absolute against baseDir. Returns false
// with a message naming the line on a bad instruction.
bool parseReplayScript(const std::string& text, const std::string& baseDir, ReplayScript& out, std::string& err);

// Takes the keys for the next input read, running shots on the way.
// Returns 0 once the script has ended or closed the window.
int replayNextInput(ReplayScript& s, int* bits);
// Runs the shots and sound reports that stand before the next hold (at exit).
void replayFlushShots(ReplayScript& s);
