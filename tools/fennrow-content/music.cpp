// The tunes. Each is composed from a small style sheet: key, tempo, chord
// progression, instruments and a seed for the melody, which is built from
// two-bar motifs on the chord tones. Loops are rendered with their tails
// wrapped onto their beginnings, so the end flows into the start; an intro
// shares its loop's key and tempo and ends on the chord that leads into it.
#include "sound.h"
#include "synth.h"

#include <algorithm>

namespace {

struct Chord {
  int semi; // root, semitones above the key
  int q;    // 0 major, 1 minor, 2 diminished, 3 suspended
};

struct Style {
  double bpm;
  int key;                   // MIDI note of the tonic
  std::vector<int> scale;    // semitones of the scale
  std::vector<Chord> prog;   // one chord per bar
  int bars;                  // total bars (the progression repeats)
  Wave lead, bass;
  int drums;                 // 0 none, 1 light, 2 backbeat, 3 driving, 4 hand drums, 5 march
  int arp;                   // 0 none, 1 eighths, 2 sixteenths
  bool pad;
  int leadOctave;            // octave offset of the melody from the key
  double density;            // 0..1: how busy the melody is
  uint32_t seed;
  bool loop;
  bool heartbeat = false;
};

const std::vector<int> MAJOR = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MINOR = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> DORIAN = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> HARMONIC = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> PHRYG_DOM = {0, 1, 4, 5, 7, 8, 10};

std::vector<Style> styles() {
  std::vector<Style> s;
  // 0 town
  s.push_back({116, 60, MAJOR, {{0, 0}, {7, 0}, {9, 1}, {5, 0}, {0, 0}, {7, 0}, {5, 0}, {7, 0}}, 16, PULSE25,
               TRIANGLE, 1, 0, true, 1, 0.55, 11, true});
  // 1 first dungeons, intro
  s.push_back({124, 62, DORIAN, {{0, 1}, {5, 0}, {0, 1}, {5, 0}, {10, 0}, {5, 0}, {0, 1}, {7, 0}}, 16, PULSE12,
               TRIANGLE, 2, 1, true, 1, 0.45, 21, false});
  // 2 first dungeons, loop
  s.push_back({124, 62, DORIAN, {{0, 1}, {10, 0}, {5, 0}, {0, 1}, {3, 0}, {10, 0}, {5, 0}, {7, 0}}, 16, PULSE25,
               TRIANGLE, 2, 1, true, 1, 0.6, 22, true});
  // 3 ruins
  s.push_back({104, 64, PHRYG_DOM, {{0, 0}, {1, 0}, {0, 0}, {10, 1}, {8, 0}, {1, 0}, {5, 1}, {0, 0}}, 16, PULSE12,
               TRIANGLE, 4, 0, true, 1, 0.5, 31, true});
  // 4 ember depths, intro
  s.push_back({132, 57, HARMONIC, {{0, 1}, {0, 1}, {8, 0}, {8, 0}, {5, 1}, {5, 1}, {7, 0}, {7, 0}}, 18, SAW,
               SQUARE, 3, 1, true, 1, 0.4, 41, false});
  // 5 ember depths, loop
  s.push_back({132, 57, HARMONIC, {{0, 1}, {8, 0}, {5, 1}, {7, 0}, {0, 1}, {3, 0}, {10, 0}, {7, 0}}, 24, SQUARE,
               SQUARE, 3, 2, false, 1, 0.65, 42, true});
  // 6 thunder works
  s.push_back({140, 66, MINOR, {{0, 1}, {0, 1}, {10, 0}, {10, 0}, {8, 0}, {8, 0}, {7, 0}, {7, 0}}, 24, PULSE25,
               SQUARE, 3, 2, false, 0, 0.5, 51, true});
  // 7 the deep heart
  s.push_back({84, 48, MINOR, {{0, 1}, {8, 0}, {3, 0}, {10, 0}, {0, 1}, {5, 1}, {7, 0}, {7, 0}}, 12, TRIANGLE,
               SINE, 0, 1, true, 2, 0.3, 61, true});
  // 8 heartbeat layer (same length as 7)
  s.push_back({84, 36, MINOR, {{0, 1}}, 12, SINE, SINE, 0, 0, false, 0, 0, 71, true, true});
  // 9 panic
  s.push_back({168, 59, HARMONIC, {{0, 1}, {1, 0}, {0, 1}, {6, 2}, {0, 1}, {1, 0}, {7, 0}, {7, 0}}, 24, SQUARE,
               SQUARE, 3, 2, false, 1, 0.8, 81, true});
  // 10 land screen, intro
  s.push_back({100, 55, MAJOR, {{0, 0}, {5, 0}, {0, 0}, {7, 0}, {9, 1}, {5, 0}, {2, 1}, {7, 0}}, 14, PULSE25,
               TRIANGLE, 1, 1, true, 1, 0.5, 91, false});
  // 11 land screen, loop
  s.push_back({100, 55, MAJOR, {{0, 0}, {4, 1}, {5, 0}, {7, 0}, {0, 0}, {9, 1}, {2, 1}, {7, 0}}, 16, PULSE25,
               TRIANGLE, 1, 0, true, 1, 0.45, 92, true});
  // 12 title theme
  s.push_back({92, 63, MAJOR, {{0, 0}, {7, 0}, {9, 1}, {4, 1}, {5, 0}, {0, 0}, {5, 0}, {7, 0}}, 16, SAW,
               TRIANGLE, 5, 1, true, 1, 0.4, 101, true});
  // 13 game over
  s.push_back({72, 57, MINOR, {{0, 1}, {5, 1}, {8, 0}, {7, 0}, {0, 1}, {3, 0}, {5, 1}, {7, 0}}, 10, TRIANGLE,
               SINE, 0, 1, true, 1, 0.3, 111, true});
  // 14 ending, intro
  s.push_back({88, 65, MAJOR, {{0, 0}, {9, 1}, {5, 0}, {7, 0}, {0, 0}, {4, 1}, {5, 0}, {7, 0}}, 12, PULSE25,
               TRIANGLE, 0, 1, true, 1, 0.4, 121, false});
  // 15 ending, loop
  s.push_back({88, 65, MAJOR, {{0, 0}, {7, 0}, {9, 1}, {5, 0}, {2, 1}, {7, 0}, {0, 0}, {7, 0}}, 16, PULSE25,
               TRIANGLE, 1, 1, true, 1, 0.5, 122, true});
  // 16 the deep heart after the countdown
  s.push_back({150, 61, MINOR, {{0, 1}, {8, 0}, {10, 0}, {7, 0}, {0, 1}, {1, 0}, {10, 0}, {7, 0}}, 20, PULSE12,
               SQUARE, 3, 2, true, 1, 0.7, 131, true});
  return s;
}

std::vector<int> chordNotes(const Chord& c) {
  switch (c.q) {
  case 1: return {c.semi, c.semi + 3, c.semi + 7};
  case 2: return {c.semi, c.semi + 3, c.semi + 6};
  case 3: return {c.semi, c.semi + 5, c.semi + 7};
  default: return {c.semi, c.semi + 4, c.semi + 7};
  }
}

// Nearest MIDI note to `near` whose pitch class (relative to key) is in set.
int nearestIn(int near, int key, const std::vector<int>& set) {
  int best = near, bestD = 99;
  for (int d = 0; d < 12; ++d)
    for (int sgn : {1, -1}) {
      int n = near + sgn * d;
      int pc = ((n - key) % 12 + 12) % 12;
      for (int s : set)
        if (((s % 12) + 12) % 12 == pc && d < bestD) {
          best = n;
          bestD = d;
        }
    }
  return best;
}

int scaleStep(int note, int key, const std::vector<int>& scale, int steps) {
  int n = nearestIn(note, key, scale);
  int dir = steps > 0 ? 1 : -1;
  for (int i = 0; i != steps; i += dir) {
    int m = n + dir;
    while (true) {
      int pc = ((m - key) % 12 + 12) % 12;
      if (std::find(scale.begin(), scale.end(), pc) != scale.end()) break;
      m += dir;
    }
    n = m;
  }
  return n;
}

struct Note {
  double beat, len;
  int move; // 0 chord tone, +-1/2 scale steps
};

// A two-bar motif: rhythm and melodic moves.
std::vector<Note> makeMotif(Rng& r, double density) {
  static const std::vector<std::vector<double>> rhythms = {
      {1, 1, 1, 1},         {2, 1, 1},          {1, 0.5, 0.5, 1, 1}, {1.5, 0.5, 2},
      {0.5, 0.5, 1, 0.5, 0.5, 1}, {3, 1},       {1, 1, 2},           {0.5, 0.5, 0.5, 0.5, 1, 1}};
  std::vector<Note> m;
  double at = 0;
  for (int bar = 0; bar < 2; ++bar) {
    int pick = r.below((int)rhythms.size());
    if (density < 0.4) pick = r.below(2) ? 5 : 1;
    if (density > 0.7 && r.below(2)) pick = r.below(2) ? 7 : 4;
    if (bar == 1 && r.below(3) == 0) pick = r.below(2) ? 5 : 3; // breathe at the phrase end
    for (double len : rhythms[pick]) {
      int move = (at == std::floor(at) && ((int)at % 2 == 0)) ? 0 : (r.below(2) ? 1 : -1) * (1 + r.below(2));
      m.push_back({at, len, move});
      at += len;
    }
  }
  return m;
}

void kick(std::vector<float>& b, double t, double vol) {
  Tone k;
  k.wave = SINE;
  k.start = t;
  k.dur = 0.16;
  k.f0 = 140;
  k.f1 = 40;
  k.vol = vol;
  k.decay = 18;
  addTone(b, MUSIC_RATE, k);
}

void snare(std::vector<float>& b, double t, double vol, uint32_t seed) {
  Tone n;
  n.wave = NOISE;
  n.start = t;
  n.dur = 0.14;
  n.vol = vol;
  n.decay = 25;
  n.noiseStep = 2;
  addTone(b, MUSIC_RATE, n, seed);
  Tone k;
  k.wave = TRIANGLE;
  k.start = t;
  k.dur = 0.08;
  k.f0 = 220;
  k.f1 = 160;
  k.vol = vol * 0.6;
  k.decay = 30;
  addTone(b, MUSIC_RATE, k);
}

void hat(std::vector<float>& b, double t, double vol, uint32_t seed) {
  Tone n;
  n.wave = NOISE;
  n.start = t;
  n.dur = 0.04;
  n.vol = vol;
  n.decay = 80;
  addTone(b, MUSIC_RATE, n, seed);
}

void tom(std::vector<float>& b, double t, double f, double vol) {
  Tone k;
  k.wave = SINE;
  k.start = t;
  k.dur = 0.2;
  k.f0 = f;
  k.f1 = f * 0.7;
  k.vol = vol;
  k.decay = 14;
  addTone(b, MUSIC_RATE, k);
}

// 16 steps per bar: k kick, s snare, h hat, t/T toms, '.' rest.
const char* drumBar(int style, int bar) {
  switch (style) {
  case 1: return bar % 2 ? "k...h...k.h.h..." : "k...h...k...h...";
  case 2: return "k.h.s.h.k.hkshh.";
  case 3: return bar % 4 == 3 ? "k.hks.hkk.hks.ss" : "khhhskhhkhkhskhh";
  case 4: return bar % 2 ? "t..T..t.t.T.t..." : "t..T..t...T..t.t";
  case 5: return bar % 2 ? "k..ss.s.k..ss.s." : "k...s.s.k...s.ss";
  default: return "................";
  }
}

} // namespace

int tuneCount() { return 17; }

Pcm renderTune(int tune) {
  static const std::vector<Style> all = styles();
  const Style& st = all[std::clamp(tune, 0, (int)all.size() - 1)];
  const double beat = 60.0 / st.bpm;
  const double barLen = 4 * beat;
  const double total = st.bars * barLen;
  const int R = MUSIC_RATE;
  std::vector<float> b((size_t)(total * R) + R * 3, 0.0f);
  Rng r(st.seed);

  if (st.heartbeat) {
    // Lub-dub on every beat, a low drone underneath.
    for (int i = 0; i < st.bars * 4; ++i) {
      double t = i * beat;
      tom(b, t, 62, 0.7);
      tom(b, t + beat * 0.28, 52, 0.5);
    }
    Tone d;
    d.wave = SINE;
    d.start = 0;
    d.dur = total + 0.5;
    d.f0 = d.f1 = midiHz(st.key);
    d.vol = 0.12;
    d.vibrato = 0.01;
    d.vibRate = 0.5;
    d.attack = 0.001;
    d.release = 0.001;
    addTone(b, R, d);
  } else {
    // Four motifs; the phrase plan repeats them with small changes.
    std::vector<std::vector<Note>> motifs;
    for (int i = 0; i < 4; ++i) motifs.push_back(makeMotif(r, st.density));
    static const int plan[8] = {0, 1, 0, 2, 3, 1, 0, 2};
    int melody = st.key + 12 * st.leadOctave + 7;
    for (int bar = 0; bar < st.bars; ++bar) {
      const Chord& ch = st.prog[bar % st.prog.size()];
      std::vector<int> tones = chordNotes(ch);
      double t0 = bar * barLen;
      // Bass.
      int root = st.key - 12 + ch.semi % 12;
      if (root > st.key - 5) root -= 12;
      for (int q = 0; q < 4; ++q) {
        int n = root;
        if (st.arp == 2 || st.drums == 3) n = (q % 2) ? root + 12 : root;
        else if (q == 2) n = root + 7;
        else if (q % 2) n = root + 12;
        if (st.bass == SINE && q % 2) continue;
        Tone t;
        t.wave = st.bass;
        t.start = t0 + q * beat;
        t.dur = beat * (st.bass == SINE ? 1.9 : 0.9);
        t.f0 = t.f1 = midiHz(n);
        t.vol = st.bass == SQUARE ? 0.12 : 0.3;
        t.decay = 1.5;
        t.release = 0.03;
        addTone(b, R, t);
      }
      // Pad: the chord, soft and held.
      if (st.pad) {
        for (int n : tones) {
          Tone t;
          t.wave = st.lead == SAW ? SAW : TRIANGLE;
          t.start = t0;
          t.dur = barLen;
          t.f0 = t.f1 = midiHz(st.key + n);
          t.vol = st.lead == SAW ? 0.035 : 0.07;
          t.attack = 0.15;
          t.release = 0.12;
          t.vibrato = 0.003;
          addTone(b, R, t);
        }
      }
      // Arpeggio.
      if (st.arp) {
        int steps = st.arp == 2 ? 16 : 8;
        for (int i = 0; i < steps; ++i) {
          int n = st.key + 12 + tones[i % 3] + (i % 6 >= 3 ? 12 : 0);
          Tone t;
          t.wave = PULSE12;
          t.start = t0 + i * barLen / steps;
          t.dur = barLen / steps * 0.9;
          t.f0 = t.f1 = midiHz(n);
          t.vol = 0.06;
          t.decay = 6;
          addTone(b, R, t);
        }
      }
      // Drums.
      const char* pat = drumBar(st.drums, bar);
      for (int i = 0; i < 16; ++i) {
        double t = t0 + i * barLen / 16;
        uint32_t seed = 1000u + bar * 16u + i;
        switch (pat[i]) {
        case 'k': kick(b, t, 0.55); break;
        case 's': snare(b, t, 0.3, seed); break;
        case 'h': hat(b, t, 0.1, seed); break;
        case 't': tom(b, t, 180, 0.35); break;
        case 'T': tom(b, t, 260, 0.3); break;
        default: break;
        }
      }
      // Melody: two-bar motifs from the plan, on this bar's chord tones.
      if (bar % 2 == 0) {
        int phrase = (bar / 2) % 8;
        const std::vector<Note>& m = motifs[plan[phrase]];
        for (size_t k = 0; k < m.size(); ++k) {
          const Note& nt = m[k];
          int inBar = bar + (int)(nt.beat / 4);
          if (inBar >= st.bars) break;
          const Chord& c2 = st.prog[inBar % st.prog.size()];
          std::vector<int> ct = chordNotes(c2);
          if (nt.move == 0) melody = nearestIn(melody, st.key, ct);
          else melody = scaleStep(melody, st.key, st.scale, nt.move);
          int lo = st.key + 12 * st.leadOctave, hi = lo + 19;
          while (melody < lo) melody += 12;
          while (melody > hi) melody -= 12;
          double len = nt.len;
          bool finalNote = inBar == st.bars - 1 && k + 1 == m.size();
          if (finalNote && !st.loop) len = std::max(len, 2.0);
          Tone t;
          t.wave = st.lead;
          t.start = t0 + nt.beat * beat;
          t.dur = len * beat * 0.92;
          if (!st.loop) t.dur = std::min(t.dur, total - t.start); // an intro hands over on the beat
          t.f0 = t.f1 = midiHz(melody);
          t.vol = st.lead == SAW ? 0.12 : st.lead == TRIANGLE ? 0.3 : 0.15;
          t.decay = 0.8;
          t.vibrato = len >= 1.5 ? 0.006 : 0;
          t.release = 0.04;
          addTone(b, R, t);
          // A quiet echo an eighth later gives the lead some room.
          Tone e = t;
          e.start += beat / 2;
          e.vol *= 0.3;
          if (!st.loop) e.dur = std::min(e.dur, total - e.start);
          if (e.dur > 0.01) addTone(b, R, e);
        }
      }
    }
  }

  size_t n = (size_t)(total * R);
  if (st.loop) {
    // Wrap the ringing tails onto the start so the loop point is seamless.
    for (size_t i = n; i < b.size(); ++i) b[i - n] += b[i];
    b.resize(n);
  } else {
    // An intro ends on the beat its loop starts on, which the game joins
    // sample for sample: anything ringing past it would be a late, quiet
    // seam. Its last few milliseconds close off without a click.
    size_t keep = std::min(b.size(), n);
    b.resize(keep);
    const size_t close = (size_t)(R * 0.003);
    for (size_t i = 0; i < close && i < keep; ++i) b[keep - 1 - i] *= (float)i / (float)close;
  }
  return toPcm(b, R, 0.7f);
}
