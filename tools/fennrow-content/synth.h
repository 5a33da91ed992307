// Oscillators and envelopes shared by the effects and the tunes. Everything
// is computed from the sample index, so renders are bit-for-bit repeatable.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

enum Wave { SINE, SQUARE, PULSE25, PULSE12, TRIANGLE, SAW, NOISE };

struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 1u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
  int below(int n) { return n > 0 ? (int)(next() % (uint32_t)n) : 0; }
};

inline double osc(Wave w, double phase, uint32_t& noise) {
  double p = phase - std::floor(phase);
  switch (w) {
  case SINE: return std::sin(2 * M_PI * p);
  case SQUARE: return p < 0.5 ? 1.0 : -1.0;
  case PULSE25: return p < 0.25 ? 1.0 : -1.0;
  case PULSE12: return p < 0.125 ? 1.0 : -1.0;
  case TRIANGLE: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  case SAW: return 2 * p - 1;
  case NOISE:
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return ((noise & 0xFFFF) / 32767.5) - 1.0;
  }
  return 0;
}

inline double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

// One note or sweep added into buf: frequency glides from f0 to f1 (exponential),
// amplitude has a linear attack and an exponential decay towards the end,
// with a short release so nothing clicks.
struct Tone {
  Wave wave = SQUARE;
  double start = 0, dur = 0.1; // seconds
  double f0 = 440, f1 = 440;
  double vol = 0.3;
  double attack = 0.005;
  double decay = 0;      // per second; 0 = sustain
  double release = 0.01; // seconds of fade at the end
  double vibrato = 0, vibRate = 6;
  double noiseStep = 1;  // noise: samples per new random value (pitch of the noise)
};

inline void addTone(std::vector<float>& buf, int rate, const Tone& t, uint32_t seed = 0x1234567u) {
  int s0 = (int)std::lround(t.start * rate);
  int n = (int)std::lround(t.dur * rate);
  double phase = 0;
  uint32_t noise = seed;
  double held = 0;
  int stepCount = 0;
  for (int i = 0; i < n; ++i) {
    int at = s0 + i;
    if (at < 0) continue;
    if ((size_t)at >= buf.size()) buf.resize(at + 1, 0.0f);
    double tt = (double)i / rate;
    double frac = n > 1 ? (double)i / (n - 1) : 0;
    double f = t.f0 * std::pow(t.f1 / t.f0, frac);
    if (t.vibrato > 0) f *= 1.0 + t.vibrato * std::sin(2 * M_PI * t.vibRate * tt);
    double v;
    if (t.wave == NOISE) {
      if (stepCount-- <= 0) {
        held = osc(NOISE, 0, noise);
        stepCount = (int)std::max(0.0, t.noiseStep - 1);
      }
      v = held;
    } else {
      v = osc(t.wave, phase, noise);
    }
    phase += f / rate;
    double env = tt < t.attack ? tt / t.attack : 1.0;
    if (t.decay > 0) env *= std::exp(-t.decay * (tt - std::min(tt, t.attack)));
    double left = t.dur - tt;
    if (left < t.release) env *= std::max(0.0, left / t.release);
    buf[at] += (float)(v * env * t.vol);
  }
}

// One-pole low-pass over a whole buffer (softens noise and squares).
inline void lowPass(std::vector<float>& buf, double k) {
  double y = 0;
  for (float& x : buf) {
    y += k * (x - y);
    x = (float)y;
  }
}
