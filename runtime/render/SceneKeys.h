#pragma once

// What the walk over a display tree, its listing and its drawing share of their arithmetic: the
// running key of what a leaf shows and through what, the tests for a usable and an axis-aligned
// space, and the clip of nothing clipped yet.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"

namespace rt::scene_keys {

// A matrix that places something: finite, and not collapsing it.
inline bool usable(const Matrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && det != 0.0 && std::isfinite(det);
}

// Everything: no clip yet.
inline const Rectangle kUnclipped{-1e15, -1e15, 2e15, 2e15};

inline uint64_t mix(uint64_t h, uint64_t v) {
  // splitmix64's finaliser over the running hash and the value.
  uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

inline uint64_t mix(uint64_t h, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return mix(h, bits);
}

inline uint64_t mix(uint64_t h, const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, v);
  return h;
}

inline bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

}  // namespace rt::scene_keys
