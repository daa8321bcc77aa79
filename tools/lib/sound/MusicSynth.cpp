/*
 * Composes and renders a short stereo piece from a name. The name seeds one random generator;
 * makePlan draws tempo, key and chords from it, then render draws the rhythm and melody and adds
 * each note to a Canvas of doubles, which becomes a normalised PcmBuffer at the end. Loops and
 * jingles share this path and differ in bar count, ending and whether the canvas wraps. Since all
 * draws come from one sequence, adding, removing or reordering one changes the music of existing
 * names.
 */
#include "tools/lib/sound/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/lib/sound/SoundRandom.h"
#include "tools/lib/sound/SynthKit.h"

namespace tools {

namespace {

using namespace synth;

constexpr double kRate = 44100.0;

// Writes into a stereo buffer; with `wrap` a write past the end continues at the start.
struct Canvas {
  std::vector<double> left, right;
  bool wrap = false;

  explicit Canvas(std::size_t frames, bool wrapAround)
      : left(frames, 0.0), right(frames, 0.0), wrap(wrapAround) {}

  void add(std::size_t frame, double v, double pan) {
    // In a loop of N frames, a note's sample at N + 5 is mixed onto frame 5, so release tails
    // sound under the opening bar.
    if (wrap) {
      frame %= left.size();
    } else if (frame >= left.size()) {
      return;
    }
    // Linear panning from -1 (left) to 1 (right): 0.25 gives factors 0.75 and 1.25, and the two
    // always add up to 2.
    left[frame] += v * (1.0 - pan);
    right[frame] += v * (1.0 + pan);
  }
};

// The choices that set one piece apart from another, drawn once by makePlan and only read
// afterwards.
struct Plan {
  double bpm = 100;
  int bars = 8;
  int root = 57;  // MIDI note of the key
  bool minor = false;
  std::array<int, 4> progression{};  // scale degrees, one chord per bar
  bool shaker = false;
  double brightness = 1.0;
};

// Semitones above the root for each of the seven scale degrees.
const int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};  // natural minor, for a calmer colour
// Degrees count from 0, so {0, 4, 5, 3} is the familiar I-V-vi-IV when the key is major.
const int kProgressions[6][4] = {{0, 4, 5, 3}, {0, 3, 4, 0}, {5, 3, 0, 4},
                                 {0, 5, 3, 4}, {0, 3, 0, 4}, {3, 4, 0, 0}};

// Maps a degree of any size or sign to a MIDI note. Division truncates towards zero, so negative
// degrees need their own rounding: degree -1 gives octave -1 and d = 6, in major root + 11 - 12,
// one semitone below the root. Degree 7 gives root + 12.
int scaleNote(const Plan& p, int degree) {
  const int* scale = p.minor ? kMinorScale : kMajorScale;
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int d = degree - octave * 7;
  return p.root + scale[d] + 12 * octave;
}

Plan makePlan(SoundRandom& rng, bool jingle) {
  Plan p;
  p.bpm = jingle ? rng.range(110, 130) : rng.range(92, 116);
  p.root = 53 + rng.below(9);
  p.minor = rng.below(4) == 0;
  const int* prog = kProgressions[rng.below(6)];
  std::copy(prog, prog + 4, p.progression.begin());
  p.shaker = rng.below(2) == 0;
  p.brightness = rng.range(0.7, 1.2);
  if (jingle) {
    p.bars = 2;
  } else {
    // 8 bars when they stay within about 20 s, else 4.
    const double eight = 8 * 4 * 60.0 / p.bpm;
    p.bars = eight <= 20.5 && rng.below(3) != 0 ? 8 : 4;
  }
  return p;
}

// A warm pad note: a few soft harmonics, slow attack and release.
void padNote(Canvas& c, double start, double length, double hz, double gain, double pan) {
  const double release = 0.6;
  const std::size_t from = std::size_t(start * kRate);
  const std::size_t count = std::size_t((length + release) * kRate);
  const double detune = 1.003;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    double env = std::min(1.0, t / 0.35);
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
    const double ph = kTwoPi * hz * t;
    const double s = tableSin(ph) + 0.3 * tableSin(2 * ph) + 0.1 * tableSin(3 * ph);
    const double s2 = tableSin(ph * detune);
    c.add(from + i, gain * env * s, -pan);
    c.add(from + i, gain * env * 0.6 * s2, pan);
  }
}

void bassNote(Canvas& c, double start, double length, double hz, double gain) {
  const std::size_t from = std::size_t(start * kRate);
  const std::size_t count = std::size_t((length + 0.1) * kRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    double env = pluck(t, 0.01, 0.45);
    // Past `length` the note fades to zero within the extra 0.1 s, so it does not stop with a
    // click.
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / 0.1);
    const double ph = kTwoPi * hz * t;
    c.add(from + i, gain * env * (tableSin(ph) + 0.25 * tableSin(2 * ph)), 0.0);
  }
}

// A mallet-like melody tone: the fundamental with a quickly fading bright partial.
void bellNote(Canvas& c, double start, double hz, double gain, double pan, double brightness) {
  const std::size_t from = std::size_t(start * kRate);
  // Each tone rings for 1.6 s whatever the rhythm, so melody notes overlap. The factor in the add
  // below fades the last 0.1 s to zero.
  const std::size_t count = std::size_t(1.6 * kRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    const double ph = kTwoPi * hz * t;
    const double s = tableSin(ph) * pluck(t, 0.005, 0.5) +
                     0.3 * brightness * tableSin(4.0 * ph) * pluck(t, 0.002, 0.08) +
                     0.12 * tableSin(2.0 * ph) * pluck(t, 0.003, 0.25);
    c.add(from + i, gain * s * std::min(1.0, (1.6 - t) / 0.1), pan);
  }
}

void shakerHit(Canvas& c, double start, double gain, SoundRandom& rng) {
  const std::size_t from = std::size_t(start * kRate);
  const std::size_t count = std::size_t(0.06 * kRate);
  double prev = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    // One draw per sample from the shared generator: a change to the hit's length also changes the
    // bass notes drawn for later bars.
    const double n = rng.noise();
    const double high = n - prev;  // a first difference: keeps only the hiss
    prev = n;
    c.add(from + i, gain * high * pluck(t, 0.004, 0.015), -0.3);
  }
}

PcmBuffer render(std::string_view name, bool jingle) {
  SoundRandom rng(name);
  const Plan p = makePlan(rng, jingle);
  const double beat = 60.0 / p.bpm;
  const double bar = 4 * beat;
  const double length = p.bars * bar + (jingle ? 1.8 : 0.0);
  // The loop is exactly its bars long, rounded to a frame, so the restart falls on the beat: 8
  // bars at 100 bpm are 846720 frames. A jingle gets 1.8 s more for its last notes to ring.
  Canvas c(
      std::size_t(std::llround(p.bars * bar * kRate)) + (jingle ? std::size_t(1.8 * kRate) : 0),
      !jingle);

  // The melody: eighth-note patterns per bar, chord tones on strong beats, steps between.
  static const int kPentatonic[5] = {0, 1, 2, 4, 5};  // degrees of the scale used by the tune
  // One bit per eighth note, the highest bit first: 0b10001010 plays eighths 0, 4 and 6.
  static const unsigned kRhythms[6] = {0b10101010, 0b10001010, 0b10101000,
                                       0b11001010, 0b10100010, 0b10000000};
  // With 8 bars, bars 4 to 6 copy bars 0 to 2. The draw covers five patterns, leaving the
  // single-note one to the closing bar.
  std::vector<unsigned> rhythm(std::size_t(p.bars));
  for (int b = 0; b < p.bars; ++b) {
    // The second half repeats the first with a new ending, as children's songs do.
    rhythm[std::size_t(b)] =
        (b >= 4 && b < p.bars - 1) ? rhythm[std::size_t(b - 4)] : kRhythms[rng.below(5)];
  }
  // Replaces what the loop drew for the last bar. The jingle's pattern plays eighths 0 and 2, and
  // the melody loop relies on eighth 2 being set to place the final home note.
  rhythm[std::size_t(p.bars - 1)] = jingle ? 0b10100000u : kRhythms[rng.below(6)];
  int step = 2 + rng.below(3);
  for (int b = 0; b < p.bars; ++b) {
    const int chord = p.progression[std::size_t(b % 4)];
    for (int e = 0; e < 8; ++e) {
      if (!(rhythm[std::size_t(b)] & (0x80u >> e))) continue;
      const bool strong = e % 4 == 0;
      const bool last = b == p.bars - 1 && e == 2;
      int degree;
      if (last && jingle) {
        degree = 7;  // home, an octave up
      } else if (strong) {
        // Chords are stacked in thirds, so steps of two degrees from the chord's root reach its
        // three tones.
        degree = chord + 2 * rng.below(3);  // a tone of the bar's chord
      } else {
        // The walk moves at most one step and carries over from bar to bar, which keeps the line
        // smooth. Step 7 becomes pentatonic index 2 in the second octave, degree 2 + 7 = 9.
        step = std::clamp(step + rng.below(3) - 1, 0, 9);
        degree = kPentatonic[step % 5] + 7 * (step / 5);
      }
      const int note = std::clamp(scaleNote(p, degree) + 12, 60, 88);
      const double t = b * bar + e * beat / 2;
      bellNote(c, t, midiToHz(note), strong ? 0.22 : 0.17, 0.25, p.brightness);
    }
  }

  for (int b = 0; b < p.bars; ++b) {
    const int chord = p.progression[std::size_t(b % 4)];
    const double start = b * bar;
    // The jingle's last chord is held a second longer to fill the added tail.
    const bool tail = jingle && b == p.bars - 1;
    for (int k = 0; k < 3; ++k) {
      const int note = scaleNote(p, chord + 2 * k);
      padNote(c, start, tail ? bar + 1.0 : bar, midiToHz(note), 0.07, 0.3 * (k - 1));
    }
    const int bassRoot = scaleNote(p, chord) - 12;
    bassNote(c, start, beat * 1.8, midiToHz(bassRoot), 0.22);
    // The second bass note of the bar is the root or, half the time, the fifth above it.
    bassNote(c, start + 2 * beat, beat * 1.8, midiToHz(bassRoot + (rng.below(2) ? 7 : 0)), 0.18);
    if (p.shaker) {
      for (int e = 1; e < 8; e += 2) shakerHit(c, start + e * beat / 2, 0.05, rng);
    }
  }

  PcmBuffer pcm;
  pcm.sampleRate = int(kRate);
  pcm.channels = 2;
  pcm.samples.resize(c.left.size() * 2);
  for (std::size_t i = 0; i < c.left.size(); ++i) {
    double g = 1.0;
    if (jingle) g = fades(double(i) / kRate, length, 0.005, 1.2);
    pcm.samples[2 * i] = float(c.left[i] * g);
    pcm.samples[2 * i + 1] = float(c.right[i] * g);
  }
  // Overlapping notes can add up beyond 1, so the level is set only after mixing. One factor for
  // both channels keeps the stereo balance.
  pcm.normalize(0.6f);
  return pcm;
}

}  // namespace

PcmBuffer MusicSynth::renderLoop(std::string_view name) { return render(name, false); }

PcmBuffer MusicSynth::renderJingle(std::string_view name) { return render(name, true); }

}  // namespace tools
