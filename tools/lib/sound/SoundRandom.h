#pragma once

#include <cstdint>
#include <string_view>

namespace tools {

// A small deterministic generator (splitmix64) seeded from a sound's name, so the same name
// always gives the same sound on every machine and in every run.
class SoundRandom {
 public:
  explicit SoundRandom(std::uint64_t seed) : _state(seed) {}
  explicit SoundRandom(std::string_view name) : _state(hash(name)) {}

  // FNV-1a over the bytes.
  static std::uint64_t hash(std::string_view text);

  std::uint64_t next();
  // In [0, 1).
  double uniform();
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // In [0, n) for n > 0.
  int below(int n);
  // A value in [-1, 1), for noise.
  float noise() { return float(uniform() * 2.0 - 1.0); }

 private:
  std::uint64_t _state;
};

}  // namespace tools
