// Sound: a tiny synthesizer for the effects and the tunes, a WAV writer and
// the MP3 encoding through the lame command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int EFFECT_RATE = 22050;
constexpr int MUSIC_RATE = 22050;

struct Pcm {
  int rate = EFFECT_RATE;
  std::vector<int16_t> samples; // mono
};

// Converts a float mix (about -1..1) to 16-bit, scaling down only if it clips.
Pcm toPcm(const std::vector<float>& mixBuf, int rate, float gain = 0.8f);

Pcm renderEffect(int recipe);
Pcm renderTune(int tune);
int tuneCount();
int effectCount();

bool writeWav(const Pcm& pcm, const std::string& file, std::string& err);

struct Mp3Job {
  std::string out;
  Pcm pcm;
  int kbps;
};
// Encodes every job with lame, at most `parallel` at a time. The WAV inputs
// go to tmpDir and are removed afterwards.
bool encodeMp3s(const std::vector<Mp3Job>& jobs, const std::string& tmpDir, int parallel, std::string& err);
