// Scripted input for in-process main-loop tests: held bits for a number of
// reads, and checks that run when the script reaches them.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace scripted {

struct Step {
  int reads;
  int bits;
  std::function<void()> check;
};

inline std::vector<Step> steps;
inline size_t stepAt = 0;

// A replay hook: hands out the held bits read by read.
inline int nextInput(int* bits, int* escape, void*) {
  *escape = 0;
  while (stepAt < steps.size() && steps[stepAt].reads == 0) {
    if (steps[stepAt].check) steps[stepAt].check();
    stepAt++;
  }
  if (stepAt >= steps.size()) return 0;
  *bits = steps[stepAt].bits;
  if (--steps[stepAt].reads == 0) stepAt++;
  return 1;
}

inline Step hold(int reads, int bits = 0) { return {reads, bits, nullptr}; }
inline Step check(std::function<void()> f) { return {0, 0, std::move(f)}; }

} // namespace scripted
