/*
 * Hashes text and draws pseudo-random numbers with wrapping 64-bit arithmetic, so the same text or
 * starting state gives the same values on every run.
 */
#include "tools/lib/sound/SoundRandom.h"

namespace tools {

std::uint64_t SoundRandom::hash(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::uint64_t SoundRandom::next() {
  std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result is
// at least 0 and below 1.
double SoundRandom::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// Gives 0 to n - 1; a non-positive n gives 0 without advancing the state.
int SoundRandom::below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }

}  // namespace tools
