#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tools::synth {

// Small building blocks shared by the effect and music synthesisers.

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Attack, then exponential decay with time constant `tau`.
inline double pluck(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Half a sine over [0, length]: a soft swell and fade.
inline double swell(double t, double length) {
  if (t <= 0.0 || t >= length) return 0.0;
  return std::sin(std::numbers::pi * t / length);
}

// Linear fade in over `in` seconds and out over the last `out` seconds of `length`.
inline double fades(double t, double length, double in, double out) {
  double g = 1.0;
  if (in > 0.0 && t < in) g = t / in;
  if (out > 0.0 && t > length - out) g = std::min(g, std::max(0.0, (length - t) / out));
  return g;
}

// Sine from a table with linear interpolation: much cheaper than std::sin where a piece
// needs millions of samples, and exact enough for music. Any phase in radians.
inline double tableSin(double phase) {
  constexpr int kSize = 4096;
  static const auto table = [] {
    std::array<double, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[std::size_t(i)] = std::sin(kTwoPi * i / kSize);
    return t;
  }();
  double x = phase / kTwoPi;
  x -= std::floor(x);
  const double pos = x * kSize;
  const int i = int(pos);
  const double f = pos - i;
  return table[std::size_t(i)] * (1.0 - f) + table[std::size_t(i) + 1] * f;
}

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A phase accumulator, so that a changing frequency sweeps without clicks.
struct Osc {
  double phase = 0.0;
  double step(double hz, double rate) {
    phase += kTwoPi * hz / rate;
    if (phase > kTwoPi) phase -= kTwoPi;
    return std::sin(phase);
  }
};

// One-pole low-pass.
struct OnePole {
  double y = 0.0;
  double step(double x, double cutoffHz, double rate) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / rate);
    y += a * (x - y);
    return y;
  }
};

// State-variable filter: band-pass and low-pass outputs with a sweepable centre.
struct Svf {
  double low = 0.0, band = 0.0;
  double bandpass(double x, double hz, double q, double rate) {
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(hz, rate / 6.0) / rate);
    const double high = x - low - band / q;
    band += f * high;
    low += f * band;
    return band;
  }
};

}  // namespace tools::synth
