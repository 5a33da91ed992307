// Sound effects, synthesized: each recipe is a few tones and noise bursts
// shaped to fit its name (a coin rings, a hit thumps, a fall whistles down).
#include "sound.h"
#include "synth.h"

#include <algorithm>
#include <cstdio>

// Turns numbered recipes into finished 16-bit samples and writes such samples out as WAV files.
// renderEffect has recipe mix tones, noise bursts and note runs into one float buffer through
// small helpers over addTone, then hands the mix to toPcm, which measures the loudest sample
// before converting. Layers may therefore add up past 1: at gain 0.85 a peak of 2.0 would reach
// 1.7, so the scale drops to 0.49 and the balance between layers survives. A silent or empty mix
// keeps the plain gain, so nothing divides by zero.
Pcm toPcm(const std::vector<float>& mixBuf, int rate, float gain) {
  float peak = 0;
  for (float x : mixBuf) peak = std::max(peak, std::fabs(x));
  float scale = gain;
  if (peak * scale > 0.98f) scale = 0.98f / peak;
  Pcm p;
  p.rate = rate;
  p.samples.resize(mixBuf.size());
  for (size_t i = 0; i < mixBuf.size(); ++i)
    p.samples[i] = (int16_t)std::lround(std::clamp(mixBuf[i] * scale, -1.0f, 1.0f) * 32767.0f);
  return p;
}

namespace {

using Buf = std::vector<float>;
// The helpers synthesize at this rate and renderEffect stamps the same rate on the result; if the
// two differed, effects would play at the wrong pitch and speed.
constexpr int R = EFFECT_RATE;

// Times are in seconds and f0 to f1 are the start and end pitch in Hz; passing the same value
// twice holds the note steady.
void tone(Buf& b, Wave w, double start, double dur, double f0, double f1, double vol, double decay = 0,
          double attack = 0.003, double vib = 0) {
  Tone t;
  t.wave = w;
  t.start = start;
  t.dur = dur;
  t.f0 = f0;
  t.f1 = f1;
  t.vol = vol;
  t.decay = decay;
  t.attack = attack;
  // The fade-out takes at most a third of the tone, so short blips keep some body: 0.04 s gets
  // about 0.013 s of release, and anything from 0.06 s up gets the full 0.02 s.
  t.release = std::min(0.02, dur / 3);
  t.vibrato = vib;
  addTone(b, R, t);
}

// The seed is fixed per call, so a recipe renders the same way each time; loops of bursts pass
// seed + i to give each burst its own.
void noise(Buf& b, double start, double dur, double vol, double decay, double step = 1, uint32_t seed = 99) {
  Tone t;
  t.wave = NOISE;
  t.start = start;
  t.dur = dur;
  t.vol = vol;
  t.decay = decay;
  t.attack = 0.002;
  t.release = std::min(0.02, dur / 3);
  t.noiseStep = step;
  addTone(b, R, t, seed);
}

// Notes are MIDI numbers, converted to Hz here. With len left at 0 each note lasts 1.6 steps and
// rings into the next one: a step of 0.06 s gives notes of 0.096 s.
void arp(Buf& b, Wave w, double start, double step, const std::vector<double>& notes, double vol,
         double len = 0, double decay = 8) {
  for (size_t i = 0; i < notes.size(); ++i) {
    double f = midiHz(notes[i]);
    tone(b, w, start + i * step, len > 0 ? len : step * 1.6, f, f, vol, decay);
  }
}

// The buffer starts empty and is never sized here, so this relies on addTone to extend it. Order
// matters within a case: lowPass works on what is already in the buffer, so layers added after it
// stay bright.
Buf recipe(int n) {
  Buf b;
  switch (n) {
  case 0: // miss: a dull falling blip
    tone(b, SQUARE, 0, 0.22, 330, 140, 0.35, 6);
    break;
  case 1: // skill select
    tone(b, PULSE25, 0, 0.05, 1320, 1320, 0.3);
    tone(b, PULSE25, 0.05, 0.07, 1760, 1760, 0.3, 20);
    break;
  case 2: // footstep
    noise(b, 0, 0.06, 0.5, 60, 3);
    lowPass(b, 0.25);
    break;
  case 3: // stairs up
    arp(b, SQUARE, 0, 0.06, {60, 64, 67, 72, 76}, 0.25);
    break;
  case 4: // stairs down
    arp(b, SQUARE, 0, 0.06, {76, 72, 67, 64, 60}, 0.25);
    break;
  case 5: // hit
    noise(b, 0, 0.2, 0.7, 18, 2, 7);
    tone(b, SQUARE, 0, 0.25, 180, 60, 0.5, 10);
    break;
  case 6: // coin: loud and high enough to ring over every dungeon's tune
    tone(b, SQUARE, 0, 0.07, midiHz(83), midiHz(83), 0.6);
    tone(b, SQUARE, 0.07, 0.3, midiHz(88), midiHz(88), 0.6, 6);
    break;
  case 7: // wall breaks
    noise(b, 0, 0.5, 0.8, 7, 4, 11);
    tone(b, TRIANGLE, 0, 0.4, 90, 40, 0.6, 6);
    // Five debris bursts start at 0.05, 0.13, 0.21, 0.29 and 0.37 s, the last ending at 0.42 s,
    // inside the 0.5 s rumble.
    for (int i = 0; i < 5; ++i) noise(b, 0.08 * i + 0.05, 0.05, 0.4, 40, 1, 20 + i);
    lowPass(b, 0.35);
    break;
  case 8: // chest opens: creak and sparkle
    tone(b, SAW, 0, 0.25, 180, 260, 0.25, 2, 0.02, 0.03);
    arp(b, TRIANGLE, 0.22, 0.05, {84, 88, 91, 96}, 0.3);
    break;
  case 9: // treasure fanfare
    // Length equals step here, so the four notes run end to end without overlap and finish at 0.44
    // s, exactly where the held chord below enters.
    arp(b, PULSE25, 0, 0.11, {67, 72, 76, 79}, 0.28, 0.11, 0);
    tone(b, PULSE25, 0.44, 0.9, midiHz(84), midiHz(84), 0.28, 2.5, 0.005, 0.01);
    tone(b, TRIANGLE, 0.44, 0.9, midiHz(76), midiHz(76), 0.3, 2.5);
    tone(b, TRIANGLE, 0.44, 0.9, midiHz(60), midiHz(60), 0.35, 2.5);
    arp(b, SINE, 0.6, 0.06, {96, 100, 103, 108}, 0.12);
    break;
  case 10: // scissors trap snaps shut
    noise(b, 0, 0.08, 0.8, 30, 1, 5);
    tone(b, SQUARE, 0, 0.15, 1400, 900, 0.3, 25);
    tone(b, SQUARE, 0.02, 0.15, 2100, 1500, 0.2, 25);
    break;
  case 11: // menu opens
    noise(b, 0, 0.12, 0.3, 10, 2, 3);
    // Filtered before the blip is added, so only the noise is muffled.
    lowPass(b, 0.2);
    tone(b, PULSE25, 0.06, 0.1, 880, 1320, 0.25, 10);
    break;
  case 12: // jump pad: boing
    tone(b, SQUARE, 0, 0.35, 200, 900, 0.3, 4, 0.003, 0.05);
    break;
  case 13: // falling into a hole
    tone(b, TRIANGLE, 0, 0.9, 1500, 150, 0.45, 1.5, 0.01, 0.02);
    tone(b, PULSE12, 0, 0.9, 1500, 150, 0.12, 1.5, 0.01, 0.02);
    break;
  case 14: // switch: click-clack
    noise(b, 0, 0.02, 0.6, 60, 1, 8);
    tone(b, SQUARE, 0.0, 0.04, 900, 900, 0.25, 50);
    noise(b, 0.07, 0.02, 0.6, 60, 1, 9);
    tone(b, SQUARE, 0.07, 0.12, 440, 440, 0.25, 25);
    break;
  case 15: // speed up
    arp(b, PULSE25, 0, 0.04, {72, 76, 79, 84, 88, 91}, 0.25);
    break;
  case 16: // slow down
    tone(b, SQUARE, 0, 0.45, 600, 180, 0.28, 3, 0.005, 0.08);
    break;
  case 17: // catapult: twang and whoosh
    tone(b, SAW, 0, 0.35, 220, 150, 0.4, 9);
    tone(b, TRIANGLE, 0, 0.35, 440, 300, 0.3, 9);
    noise(b, 0.05, 0.4, 0.35, 5, 2, 17);
    lowPass(b, 0.4);
    break;
  case 18: // warp
    // Three parallel sweeps at 1, 1.5 and 2 times the base pitch (300, 450 and 600 Hz at the
    // start), each entering 0.05 s after the last.
    for (int i = 0; i < 3; ++i) tone(b, SINE, i * 0.05, 0.6, 300 * (1 + i * 0.5), 1800 * (1 + i * 0.5), 0.2, 3, 0.01, 0.04);
    break;
  case 19: // chain rattles out
    for (int i = 0; i < 8; ++i) {
      noise(b, i * 0.035, 0.025, 0.4, 80, 1, 40 + i);
      // Each link clicks 90 Hz lower than the one before, from 2400 down to 1770 Hz.
      tone(b, SQUARE, i * 0.035, 0.03, 2400 - i * 90, 2400 - i * 90, 0.12, 80);
    }
    break;
  case 20: // mighty swing
    tone(b, SQUARE, 0, 0.18, 140, 70, 0.5, 10);
    noise(b, 0, 0.2, 0.4, 12, 3, 21);
    lowPass(b, 0.3);
    break;
  case 21: // flash of light
    noise(b, 0, 0.7, 0.4, 4, 1, 22);
    lowPass(b, 0.6);
    for (double m : {84.0, 88.0, 91.0}) tone(b, SINE, 0.05, 0.7, midiHz(m), midiHz(m), 0.2, 3, 0.05);
    break;
  case 22: // stealth: soft airy fwip
    noise(b, 0, 0.35, 0.4, 8, 1, 23);
    lowPass(b, 0.12);
    tone(b, SINE, 0, 0.35, 900, 300, 0.15, 6);
    break;
  case 23: // chime
    // The note number doubles as the timing switch: 79 sounds at once, 86 follows 0.12 s later.
    // Comparing doubles is exact here because both are whole numbers.
    for (double m : {79.0, 86.0}) tone(b, SINE, m == 79 ? 0 : 0.12, 0.8, midiHz(m), midiHz(m), 0.3, 4);
    break;
  case 24: // heal sparkle
    // Notes last 0.35 s but start every 0.07 s, so up to five sound together and blur into a
    // shimmer.
    arp(b, SINE, 0, 0.07, {72, 76, 79, 84, 88, 91, 96}, 0.25, 0.35, 6);
    break;
  case 25: // bomb
    noise(b, 0, 1.1, 0.9, 3.5, 6, 25);
    tone(b, SINE, 0, 0.9, 90, 30, 0.7, 3);
    lowPass(b, 0.25);
    break;
  case 26: // time stops
    tone(b, SQUARE, 0, 0.8, 880, 110, 0.2, 2, 0.01, 0.02);
    tone(b, SINE, 0, 0.8, 440, 55, 0.3, 2);
    for (int i = 0; i < 4; ++i) noise(b, 0.2 * i, 0.015, 0.4, 100, 1, 26 + i);
    break;
  case 27: // ice shot
    tone(b, TRIANGLE, 0, 0.3, 2000, 900, 0.3, 6, 0.003, 0.02);
    arp(b, SINE, 0.02, 0.03, {96, 100, 103, 98}, 0.15);
    break;
  case 28: // fire shot (8-bit)
    noise(b, 0, 0.35, 0.6, 6, 8, 28);
    tone(b, SQUARE, 0, 0.3, 300, 120, 0.25, 6);
    break;
  case 29: // ice shatters
    for (int i = 0; i < 6; ++i) noise(b, i * 0.03, 0.05, 0.5, 50, 1, 29 + i);
    for (int i = 0; i < 5; ++i) tone(b, SINE, i * 0.03, 0.2, 2500 + 300 * i, 2200 + 300 * i, 0.1, 15);
    break;
  case 30: // heal
    tone(b, SINE, 0, 0.4, midiHz(76), midiHz(76), 0.35, 5);
    tone(b, SINE, 0.12, 0.6, midiHz(83), midiHz(83), 0.35, 4);
    break;
  case 31: // blade swish
    noise(b, 0, 0.22, 0.7, 10, 1, 31);
    tone(b, SAW, 0, 0.2, 1500, 400, 0.15, 10);
    lowPass(b, 0.5);
    break;
  case 32: // fire burst
    noise(b, 0, 0.9, 0.8, 3, 10, 32);
    tone(b, SQUARE, 0, 0.8, 220, 55, 0.25, 3);
    lowPass(b, 0.5);
    break;
  case 33: // rose thrown
    tone(b, SINE, 0, 0.3, 1200, 1900, 0.3, 6, 0.01, 0.03);
    noise(b, 0, 0.2, 0.15, 12, 1, 33);
    break;
  case 34: // mark set
    tone(b, TRIANGLE, 0, 0.5, midiHz(74), midiHz(74), 0.4, 5);
    tone(b, TRIANGLE, 0, 0.5, midiHz(62), midiHz(62), 0.3, 5);
    break;
  case 35: // running steps
    for (int i = 0; i < 5; ++i) noise(b, i * 0.07, 0.04, 0.5, 70, 3, 35 + i);
    lowPass(b, 0.3);
    break;
  case 36: // resting: a soft, rising chord
    // The start time comes from the pitch: 60, 64, 67 and 72 enter at 0, 0.08, 0.14 and 0.24 s.
    for (double m : {60.0, 64.0, 67.0, 72.0}) tone(b, SINE, (m - 60) * 0.02, 1.0, midiHz(m), midiHz(m), 0.22, 2.5, 0.08);
    break;
  case 37: // cursor
    tone(b, PULSE25, 0, 0.04, 1568, 1568, 0.25, 30);
    break;
  case 38: // decide
    tone(b, PULSE25, 0, 0.06, midiHz(79), midiHz(79), 0.3);
    tone(b, PULSE25, 0.06, 0.12, midiHz(86), midiHz(86), 0.3, 15);
    break;
  case 39: // cancel
    tone(b, PULSE25, 0, 0.06, midiHz(74), midiHz(74), 0.3);
    tone(b, PULSE25, 0.06, 0.12, midiHz(67), midiHz(67), 0.3, 15);
    break;
  case 40: // failure: low buzz
    tone(b, SQUARE, 0, 0.12, 110, 110, 0.35);
    tone(b, SQUARE, 0.14, 0.18, 98, 98, 0.35, 8);
    break;
  // A number outside 0 to 40 still yields a short plain beep, not an empty buffer.
  default:
    tone(b, SINE, 0, 0.1, 440, 440, 0.3);
  }
  // At 22050 Hz this adds 441 samples, or 20 ms.
  b.resize(b.size() + R / 50, 0.0f); // a short silent tail
  return b;
}

// Low byte first, as WAV requires, whatever the byte order of the host. put32 builds on this by
// sending the low half first, so 0x12345678 becomes 78 56 34 12.
void put16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(v & 255);
  o.push_back((v >> 8) & 255);
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}

} // namespace

// Kept by hand: it must match the cases in recipe, numbered 0 to 40 without gaps, so a new case
// needs a new count.
int effectCount() { return 41; }

Pcm renderEffect(int n) { return toPcm(recipe(n), R, 0.85f); }

// The whole file is built in memory before opening the target. err is set only when the result is
// false.
bool writeWav(const Pcm& pcm, const std::string& file, std::string& err) {
  std::vector<uint8_t> o;
  uint32_t data = (uint32_t)pcm.samples.size() * 2;
  o.insert(o.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples.
  put32(o, 36 + data);
  o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(o, 16);
  put16(o, 1); // PCM
  put16(o, 1); // mono
  put32(o, (uint32_t)pcm.rate);
  // Bytes per second: one channel at 2 bytes a sample. The next two fields, 2 bytes per frame and
  // 16 bits per sample, must agree with it.
  put32(o, (uint32_t)pcm.rate * 2);
  put16(o, 2);
  put16(o, 16);
  o.insert(o.end(), {'d', 'a', 't', 'a'});
  put32(o, data);
  // The cast keeps the two's complement bits, so -1 is stored as FF FF.
  for (int16_t s : pcm.samples) put16(o, (uint16_t)s);
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    err = "cannot write " + file;
    return false;
  }
  bool ok = std::fwrite(o.data(), 1, o.size(), f) == o.size();
  // fclose comes first in the expression so that it runs even after a short write; it can also
  // report buffered data that failed to reach the disk.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) err = "cannot write " + file;
  return ok;
}
